#pragma once

#include "quobex/core/prices/PriceHistory.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace quobex {

// What the details page tells of a product's price history: the lowest,
// highest and current price, each with the date it began, and the line of
// the chart. Only the rows in the current price's currency count.
struct PriceChart {
    struct Mark {
        qint64 amount = 0;
        QDateTime since; // UTC: when the product first had this price (the latest time it came to it)
    };
    QString currency;
    Mark lowest;
    Mark highest;
    Mark current;
    int rows = 0;
    // The price as steps over time, from the first sighting to the last:
    // x from 0 (first) to 1 (last), y from 0 (lowest) to 1 (highest; 0.5
    // throughout when the price never changed).
    QList<QPointF> line;
};

// The chart of `history` (oldest row first); none with fewer than two rows
// in the current currency, where there is nothing to compare.
std::optional<PriceChart> MakePriceChart(const QList<PriceSpan>& history);

// An amount in the smallest unit as the currency writes it: "12.99 USD",
// "1500 JPY".
QString ShowAmount(qint64 amount, const QString& currency);

} // namespace quobex
