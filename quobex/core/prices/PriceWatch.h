#pragma once

#include "quobex/core/files/AlertFilters.h"

#include <QDateTime>
#include <QList>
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
    // What it waits for in the product's own history: a new lowest price
    // over a span, or a price this far below the 90-day average.
    LowestSpan lowest = LowestSpan::None;
    std::optional<int> belowAveragePercent = {};
    // Where it stands: the last crossing has been announced (the price has
    // not risen above the mark since); the store last listed the product as
    // unavailable.
    bool announced = false;
    bool unavailable = false;
    // The history marks' own crossings: a new lowest announced (re-armed when
    // the price rises again); a price below the average announced (re-armed
    // when it is no longer).
    bool lowestAnnounced = false;
    bool averageAnnounced = false;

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
    // What is told with it: "lowest in 90 days: 23.10 USD, was 26.37 USD".
    QString mark;
};

// One price of a product over a span of time: first seen at one fetch, seen
// unchanged up to the last.
struct PriceSpan {
    qint64 amount = 0;
    QString currency;
    QDateTime firstSeen; // UTC
    QDateTime lastSeen;  // UTC
};

// The crossing rule. A price at or below the target, or the given percent
// below the start price, is announced once, when it first gets there; a
// price above the mark again re-arms the watch, so the next fall is a new
// crossing. A price in another currency than the watch's, or no price,
// leaves the price part as it stands. With backInStock, a product the store
// listed as unavailable is announced once when it is available again.
//
// The history marks read `history` (the product's prices before this
// sighting, oldest first) in the sighting's currency, as of `now`. A new
// lowest price is one below every price of its span; announced once, it is
// not announced again until the price has risen and fallen below again. A
// price N % below the 90-day average (each price weighted by how long it
// held, at least an hour) is announced once, until it is no longer.
WatchStep StepWatch(const PriceWatch& watch, const WatchSighting& seen, const QList<PriceSpan>& history = {},
                    const QDateTime& now = {});

} // namespace quobex
