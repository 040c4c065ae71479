#include "quobex/core/prices/PriceWatch.h"

namespace quobex {

namespace {

// Whether `price` (in the watch's currency) is at the watch's mark.
bool atMark(const PriceWatch& watch, qint64 price)
{
    if (watch.targetPrice && price <= *watch.targetPrice)
        return true;
    // price <= start × (100 − percent) / 100, in whole numbers.
    return watch.dropPercent && watch.startPrice && *watch.startPrice > 0 &&
           price * 100 <= *watch.startPrice * (100 - qint64(*watch.dropPercent));
}

} // namespace

WatchStep StepWatch(const PriceWatch& watch, const WatchSighting& seen)
{
    WatchStep step{watch, false};
    PriceWatch& next = step.watch;
    const bool comparable = seen.price && (watch.currency.isEmpty() || seen.currency == watch.currency) &&
                            (watch.targetPrice || watch.dropPercent);
    if (comparable) {
        const bool crossed = atMark(watch, *seen.price);
        if (crossed && !watch.announced)
            step.announce = true;
        next.announced = crossed;
    }
    if (watch.backInStock) {
        if (!seen.available) {
            next.unavailable = true;
        } else if (watch.unavailable) {
            next.unavailable = false;
            step.announce = true;
        }
    }
    return step;
}

} // namespace quobex
