// Recording the prices of one fetch that sees 1 000 products, as the price
// recorder does after each fetch (on its own thread, so the window never
// waits for it): into a history that already holds a year of daily fetches
// of them (thinning included), a third of the prices changed. The target is
// under 50 ms. The first fetch after a start also opens and checks the file.
//
//   bench_price_recording [folder]   (default: a temporary folder)

#include "quobex/core/prices/PriceHistory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace quobex;

namespace {

constexpr int kProducts = 1000;
constexpr int kDays = 400;
constexpr int kRuns = 9;

QList<PriceSample> fetchOfDay(int day)
{
    QList<PriceSample> samples;
    samples.reserve(kProducts);
    for (int i = 0; i < kProducts; ++i) {
        // A third of the products change price every day.
        const qint64 amount = 1000 + i + ((i % 3 == day % 3) ? day : 0);
        samples.append({QStringLiteral("us"), QStringLiteral("B%1").arg(i, 9, 10, QLatin1Char('0')), amount,
                        QStringLiteral("USD")});
    }
    return samples;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const QString path = folder + QStringLiteral("/quobex_prices.sqlite");
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-kDays);
    QDateTime now = start;
    PriceHistory history(path, [&now] { return now; });

    std::printf("filling %d days of %d products...\n", kDays, kProducts);
    for (int day = 0; day < kDays; ++day) {
        now = start.addDays(day);
        if (history.record(fetchOfDay(day)).failed()) {
            std::fprintf(stderr, "recording failed\n");
            return 1;
        }
    }

    QList<qint64> times;
    for (int run = 0; run < kRuns; ++run) {
        now = start.addDays(kDays + run);
        const QList<PriceSample> samples = fetchOfDay(kDays + run);
        QElapsedTimer clock;
        clock.start();
        const PriceHistoryFailure failure = history.record(samples);
        times.append(clock.nsecsElapsed());
        if (failure.failed()) {
            std::fprintf(stderr, "recording failed: %s\n", qPrintable(failure.message));
            return 1;
        }
    }
    // The first fetch after a start: the file is opened and checked, and
    // every product is read from it once.
    now = now.addDays(1);
    PriceHistory restarted(path, [&now] { return now; });
    QElapsedTimer coldClock;
    coldClock.start();
    restarted.open();
    const qint64 openTime = coldClock.nsecsElapsed();
    if (restarted.record(fetchOfDay(kDays + kRuns)).failed())
        return 1;
    const qint64 coldTime = coldClock.nsecsElapsed();

    std::sort(times.begin(), times.end());
    std::printf("record %d products: median %.1f ms, worst %.1f ms (target: under 50 ms)\n", kProducts,
                times.at(kRuns / 2) / 1e6, times.back() / 1e6);
    std::printf("first fetch after a start: open and check %.1f ms, then record %.1f ms\n", openTime / 1e6,
                (coldTime - openTime) / 1e6);
    return 0;
}
