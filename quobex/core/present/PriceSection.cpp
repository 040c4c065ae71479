#include "quobex/core/present/PriceSection.h"

namespace quobex {

namespace {

QString dateOf(const QDateTime& at)
{
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

QString mark(const char* label, const PriceChart::Mark& mark, const QString& currency, const char* since)
{
    return QStringLiteral("<strong>%1:</strong> %2 %3 %4")
        .arg(QLatin1String(label), ShowAmount(mark.amount, currency), QLatin1String(since), dateOf(mark.since));
}

} // namespace

QString PriceHistorySection(const PriceChart& chart, const QString& chartSource)
{
    QString html = QStringLiteral("<p><strong><font color=\"#006699\" size=\"2\" face=\"Arial, Helvetica, "
                                  "sans-serif\">Price History</font></strong><br>");
    if (!chartSource.isEmpty())
        html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"Price history\"><br>")
                    .arg(chartSource.toHtmlEscaped())
                    .arg(kPriceChartWidth)
                    .arg(kPriceChartHeight);
    html += QStringLiteral("<font size=\"1\" face=\"Verdana\">") + mark("Lowest", chart.lowest, chart.currency, "on") +
            QStringLiteral("<br>") + mark("Highest", chart.highest, chart.currency, "on") + QStringLiteral("<br>") +
            mark("Current", chart.current, chart.currency, "since") + QStringLiteral("</font></p>");
    return html;
}

} // namespace quobex
