#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace quobex {

// A watch on one product of one store: what it waits for, and where it
// stands. Kept in the price history's `watches` table.
struct PriceWatch {
    QString store;
    QString asin;
    QDateTime started; // UTC
    // The price when the watch began, in the smallest unit, and its currency;
    // a drop in percent is measured from it.
    std::optional<qint64> startPrice;
    QString currency;
    // What it waits for; any may be unset.
    std::optional<qint64> targetPrice; // at or below
    std::optional<int> dropPercent;    // at least this far below the start price
    bool backInStock = false;
    // Where it stands: the last crossing has been announced (the price has
    // not risen above the mark since); the store last listed the product as
    // unavailable.
    bool announced = false;
    bool unavailable = false;

    bool operator==(const PriceWatch&) const = default;
};

// What one fetch saw of a watched product.
struct WatchSighting {
    std::optional<qint64> price; // none: the reply gave no price
    QString currency;
    bool available = true; // false: listed as unavailable or out of stock
};

// The watch after a sighting, and whether the sighting is to be announced.
struct WatchStep {
    PriceWatch watch;
    bool announce = false;
};

// The crossing rule. A price at or below the target, or the given percent
// below the start price, is announced once, when it first gets there; a
// price above the mark again re-arms the watch, so the next fall is a new
// crossing. A price in another currency than the watch's, or no price,
// leaves the price part as it stands. With backInStock, a product the store
// listed as unavailable is announced once when it is available again.
WatchStep StepWatch(const PriceWatch& watch, const WatchSighting& seen);

} // namespace quobex
