/*
 * Advances one price watch by one sighting. StepWatch copies the watch and tests the price against
 * the target or drop mark, against a new lowest over a span, and against a time-weighted 90-day
 * average of the same-currency history. It then checks back-in-stock. Each rule keeps its own flag
 * in the copy, so a crossing is told once and re-armed only when its condition lapses. The texts
 * of all rules that fired are joined with "; " into the step's mark, and the returned watch is
 * what the next call should get.
 */
#include "quobex/core/prices/PriceWatch.h"

#include "quobex/core/prices/PriceChart.h"

#include <QCoreApplication>

#include <algorithm>

namespace quobex {

namespace {

// Whether `price` (in the watch's currency) is at the watch's mark.
bool atMark(const PriceWatch& watch, qint64 price)
{
    // Either mark alone is enough. Drop example: start 2000 at 10 % gives 2000 × 90 = 180000, so
    // 1800 is at the mark and 1801 is not. An unset or non-positive start never matches.
    if (watch.targetPrice && price <= *watch.targetPrice)
        return true;
    // price <= start × (100 − percent) / 100, in whole numbers.
    return watch.dropPercent && watch.startPrice && *watch.startPrice > 0 &&
           price * 100 <= *watch.startPrice * (100 - qint64(*watch.dropPercent));
}

// Called only after atMark held, so when the target test fails the drop rule must have matched;
// that is why dropPercent and startPrice are read unchecked. The target text wins when both hold.
QString markOfPrice(const PriceWatch& watch, qint64 price, const QString& currency)
{
    const QString now = ShowAmount(price, currency);
    if (watch.targetPrice && price <= *watch.targetPrice)
        return QCoreApplication::translate("PriceWatch", "at or below your target of %1: %2").arg(ShowAmount(*watch.targetPrice, currency), now);
    return QCoreApplication::translate("PriceWatch", "%1 % below %2: %3")
        .arg(*watch.dropPercent)
        .arg(ShowAmount(*watch.startPrice, currency), now);
}

constexpr qint64 kDay = 24 * 3600;
// Shared by the Days90 lowest and the average window, and their texts say 90 days, so changing it
// means changing them too.
constexpr qint64 kAverageDays = 90;

QString spanName(LowestSpan span)
{
    switch (span) {
    case LowestSpan::SinceWatch:
        return QCoreApplication::translate("PriceWatch", "lowest since the watch began");
    case LowestSpan::Days90:
        return QCoreApplication::translate("PriceWatch", "lowest in 90 days");
    case LowestSpan::Ever:
        return QCoreApplication::translate("PriceWatch", "lowest ever recorded here");
    case LowestSpan::None:
        break;
    }
    return {};
}

} // namespace

WatchStep StepWatch(const PriceWatch& watch, const WatchSighting& seen, const QList<PriceSpan>& history,
                    const QDateTime& now)
{
    WatchStep step{watch, false, {}};
    PriceWatch& next = step.watch;
    QStringList marks;
    const bool comparable = seen.price && (watch.currency.isEmpty() || seen.currency == watch.currency) &&
                            (watch.targetPrice || watch.dropPercent);
    if (comparable) {
        const bool crossed = atMark(watch, *seen.price);
        if (crossed && !watch.announced) {
            step.announce = true;
            marks.append(markOfPrice(watch, *seen.price, seen.currency));
        }
        // Set to the current state, not only raised: a price back above the mark clears it, so the
        // next fall announces again.
        next.announced = crossed;
    }

    // The product's own history, in the currency of this sighting.
    if (seen.price && (watch.lowest != LowestSpan::None || watch.belowAveragePercent)) {
        const qint64 price = *seen.price;
        QList<PriceSpan> same;
        for (const PriceSpan& span : history) {
            if (span.currency == seen.currency)
                same.append(span);
        }
        const QDateTime at = now.isValid() ? now : QDateTime::currentDateTimeUtc();
        // The price the last check saw, if any.
        const bool seenBefore = !same.isEmpty();
        // The 0 default never reaches a text, because a lowest is only found when some span
        // exists, and then previous holds a real price.
        const qint64 previous = seenBefore ? same.last().amount : 0;
        if (watch.lowest != LowestSpan::None) {
            // Ever, or SinceWatch with an invalid start, leaves from invalid, so every span
            // counts.
            QDateTime from;
            if (watch.lowest == LowestSpan::SinceWatch)
                from = watch.started;
            else if (watch.lowest == LowestSpan::Days90)
                from = at.addSecs(-kAverageDays * kDay);
            std::optional<qint64> lowest;
            for (const PriceSpan& span : same) {
                if (from.isValid() && span.lastSeen < from)
                    continue;
                lowest = lowest ? std::min(*lowest, span.amount) : span.amount;
            }
            // A price equal to the lowest is no new low. Once told, the flag clears only when a
            // price exceeds the last one seen, so a steady fall is not retold at each check.
            if (watch.lowestAnnounced) {
                // Armed again once the price has risen.
                if (seenBefore && price > previous)
                    next.lowestAnnounced = false;
            } else if (lowest && price < *lowest) {
                next.lowestAnnounced = true;
                step.announce = true;
                marks.append(QCoreApplication::translate("PriceWatch", "%1: %2, was %3")
                                 .arg(spanName(watch.lowest), ShowAmount(price, seen.currency),
                                      ShowAmount(previous, seen.currency)));
            }
        }
        if (watch.belowAveragePercent) {
            const QDateTime from = at.addSecs(-kAverageDays * kDay);
            // Each price weighs the time it held within the 90 days, at least an hour.
            long double sum = 0;
            long double weights = 0;
            for (const PriceSpan& span : same) {
                if (span.lastSeen < from)
                    continue;
                const QDateTime start = std::max(span.firstSeen, from);
                // The added hour keeps a span seen at a single fetch from weighing nothing.
                // Example: 2000 held two days weighs 176400 and 1000 seen once weighs 3600, so the
                // average is 356400000 / 180000 = 1980; at 10 %, a price of 1782 or less is below
                // it.
                const long double weight = std::max<qint64>(start.secsTo(span.lastSeen), 0) + 3600;
                sum += weight * span.amount;
                weights += weight;
            }
            // With no span in the window, averageAnnounced stays as it was.
            if (weights > 0) {
                const long double average = sum / weights;
                const bool below = price * 100.0L <= average * (100 - *watch.belowAveragePercent);
                if (below && !watch.averageAnnounced) {
                    step.announce = true;
                    marks.append(QCoreApplication::translate("PriceWatch", "%1 % below its 90-day average of %2: %3")
                                     .arg(*watch.belowAveragePercent)
                                     .arg(ShowAmount(qint64(average + 0.5L), seen.currency),
                                          ShowAmount(price, seen.currency)));
                }
                next.averageAnnounced = below;
            }
        }
    }

    // This check runs whatever the price or currency. The flag only moves while backInStock is
    // set, so availability is announced only if an earlier sighting saw the product unavailable.
    if (watch.backInStock) {
        if (!seen.available) {
            next.unavailable = true;
        } else if (watch.unavailable) {
            next.unavailable = false;
            step.announce = true;
            marks.append(seen.price ? QCoreApplication::translate("PriceWatch", "back in stock at %1").arg(ShowAmount(*seen.price, seen.currency))
                                    : QCoreApplication::translate("PriceWatch", "back in stock"));
        }
    }
    step.mark = marks.join(QStringLiteral("; "));
    return step;
}

} // namespace quobex
