/*
 * Turns a product's price spans into what the price-history part of the page shows. MakePriceChart
 * keeps only the rows in the newest row's currency, picks the lowest, highest and current marks,
 * and lays the prices out as a step line scaled to the unit square. ShowAmount writes an amount
 * given in the smallest unit as text.
 */
#include "quobex/core/prices/PriceChart.h"

#include <algorithm>

namespace quobex {

QString ShowAmount(qint64 amount, const QString& currency)
{
    // The yen (and the won) have no smaller unit; the other currencies of
    // the stores have cents.
    if (currency == QLatin1String("JPY") || currency == QLatin1String("KRW"))
        return QStringLiteral("%1 %2").arg(amount).arg(currency);
    // The sign is handled apart, so -5 cents shows as "-0.05 USD" and not as a negative remainder.
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = amount < 0 ? -amount : amount;
    return QStringLiteral("%1%2.%3 %4")
        .arg(sign)
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'))
        .arg(currency);
}

std::optional<PriceChart> MakePriceChart(const QList<PriceSpan>& history)
{
    if (history.isEmpty())
        return std::nullopt;
    // The newest row's currency decides; rows in any other currency are dropped before counting.
    const QString currency = history.back().currency;
    QList<PriceSpan> rows;
    for (const PriceSpan& span : history) {
        if (span.currency == currency)
            rows.append(span);
    }
    // Two rows are needed even within one currency.
    if (rows.size() < 2)
        return std::nullopt;

    PriceChart chart;
    chart.currency = currency;
    chart.rows = int(rows.size());
    chart.lowest = {rows.front().amount, rows.front().firstSeen};
    chart.highest = chart.lowest;
    for (const PriceSpan& span : std::as_const(rows)) {
        // Ties go to the latest time the product came to that price.
        if (span.amount <= chart.lowest.amount)
            chart.lowest = {span.amount, span.firstSeen};
        if (span.amount >= chart.highest.amount)
            chart.highest = {span.amount, span.firstSeen};
    }
    chart.current = {rows.back().amount, rows.back().firstSeen};

    const qint64 start = rows.front().firstSeen.toSecsSinceEpoch();
    // The span is at least one second wide, so rows that all share one second do not divide by
    // zero.
    const qint64 end = std::max(rows.back().lastSeen.toSecsSinceEpoch(), start + 1);
    const double range = double(chart.highest.amount - chart.lowest.amount);
    const auto x = [&](const QDateTime& at) {
        return std::clamp(double(at.toSecsSinceEpoch() - start) / double(end - start), 0.0, 1.0);
    };
    const auto y = [&](qint64 amount) { return range > 0 ? double(amount - chart.lowest.amount) / range : 0.5; };
    // A price holds from its first sighting until the next price's.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PriceSpan& span = rows.at(i);
        // Each price gives two points, where it starts and where the next one starts, so the line
        // runs flat and then jumps. The last row runs to its own last sighting. For rows at 0
        // (price 10) and 100 (price 20, last seen 200), the points are (0,0), (0.5,0), (0.5,1),
        // (1,1).
        const QDateTime until = i + 1 < rows.size() ? rows.at(i + 1).firstSeen : span.lastSeen;
        chart.line.append({x(span.firstSeen), y(span.amount)});
        chart.line.append({x(until), y(span.amount)});
    }
    return chart;
}

} // namespace quobex
