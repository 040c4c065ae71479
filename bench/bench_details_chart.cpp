// Opening the details page of a product with 1 000 price rows: reading its
// history, the chart drawn and encoded, the page built and shown in the
// page view, as a selection in the tree does. The target is under 100 ms.
//
//   QT_QPA_PLATFORM=offscreen bench_details_chart [folder]   (default: a temporary folder)

#include "platform/ui/WebView.h"
#include "quobex/core/present/DetailsPage.h"
#include "quobex/gui/PriceChartImage.h"
#include "quobex/core/present/PriceSection.h"
#include "quobex/core/prices/PriceChart.h"
#include "quobex/core/prices/PriceHistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace quobex;

namespace {

constexpr int kRows = 1000;
constexpr int kRuns = 9;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const QString path = folder + QStringLiteral("/quobex_prices.sqlite");
    QDateTime now = QDateTime::currentDateTimeUtc().addSecs(-3600LL * kRows);
    {
        PriceHistory history(path, [&now] { return now; });
        for (int i = 0; i < kRows; ++i) {
            now = now.addSecs(3600);
            // A price that wanders, fetched hourly: every fetch a new row.
            const qint64 amount = 1000 + (i * 37) % 500;
            if (history.record({{QStringLiteral("us"), QStringLiteral("B000000001"), amount, QStringLiteral("USD")}})
                    .failed())
                return 1;
        }
    }

    TAlertNodeData item;
    item.ASIN = QStringLiteral("B000000001");
    item.Title = QStringLiteral("A product with a long history");
    item.Localization = QStringLiteral("U.S.A.");
    platform::ui::WebView view;
    view.resize(800, 600);
    QList<qint64> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        const QList<PriceSpan> spans = PriceHistory::read(path, storeOfLocalization(item.Localization), item.ASIN);
        QString section;
        if (const std::optional<PriceChart> chart = MakePriceChart(spans))
            section = PriceHistorySection(*chart, PriceChartAddress(*chart, kPriceChartWidth, kPriceChartHeight));
        view.ShowHtml(BuildDetailsPage(item, {}, QLocale::c(), section));
        times.append(clock.nsecsElapsed());
        if (spans.size() != kRows || section.isEmpty()) {
            std::fprintf(stderr, "expected %d rows and a chart, got %lld\n", kRows, qlonglong(spans.size()));
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("details page with a %d-row chart: median %.1f ms, worst %.1f ms (target: under 100 ms)\n", kRows,
                times.at(kRuns / 2) / 1e6, times.back() / 1e6);
    return 0;
}
