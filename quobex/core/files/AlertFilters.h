#pragma once

#include "quobex/core/model/AlertKey.h"
#include "quobex/core/model/OfferValues.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quobex {

// What a keyword alert asks of a product's offer before it is announced.
// Each part may be empty; a filter with no part lets everything through.
struct ValueFilter {
    // The highest price of a new copy, in the smallest unit of the alert's
    // store's currency (cents, pence, yen).
    std::optional<qint64> maxPrice;
    // The least saving against the list price, in whole percent.
    std::optional<int> minSavingPercent;
    // The least average customer rating, in tenths of a star (4.5: 45).
    std::optional<int> minRatingTenths;

    bool operator==(const ValueFilter&) const = default;
    bool isEmpty() const { return !maxPrice && !minSavingPercent && !minRatingTenths; }

    // Whether an offer passes every part that is set. A part the offer
    // cannot show it meets (no price, no list price in the same currency,
    // no rating) holds it back: the product is looked at again in each
    // fetch and passes once its reply shows it.
    bool passes(const OfferValues& offer) const;
};

// A filter as the dialogs show it and the user types it: the highest price
// in the currency's main unit ("12.50"), the least saving in percent ("30"),
// the least rating in stars ("4.5"). Empty texts are no limit.
struct ValueFilterText {
    QString maxPrice;
    QString minSaving;
    QString minRating;

    bool operator==(const ValueFilterText&) const = default;
};

// What was typed, read: the filter, or why not (the text names the field).
struct ValueFilterEntry {
    std::optional<ValueFilter> filter;
    QString refusal;
};

// How many decimals the currency of a localization's store has: none for
// the yen, two for the others.
int currencyDecimalsOf(const QString& localization);
// Reads typed texts; a decimal comma counts as a point, a trailing "%" after
// the saving is allowed.
ValueFilterEntry readValueFilter(const ValueFilterText& text, int currencyDecimals);
ValueFilterText showValueFilter(const ValueFilter& filter, int currencyDecimals);

// A price watch as the Watch Price dialog shows it and the user types it:
// the target price in the currency's main unit ("12.50"), the drop in
// percent ("20"); empty texts are not asked for.
// The span a "new lowest price" is measured over.
enum class LowestSpan { None, SinceWatch, Days90, Ever };

struct WatchText {
    QString targetPrice;
    QString dropPercent;
    bool backInStock = false;
    LowestSpan lowest = LowestSpan::None;
    QString belowAverage = {}; // percent below the 90-day average

    bool operator==(const WatchText&) const = default;
};

// What a watch waits for, read: prices in the smallest unit.
struct WatchChoice {
    std::optional<qint64> targetPrice;
    std::optional<int> dropPercent; // 1 to 99
    bool backInStock = false;
    LowestSpan lowest = LowestSpan::None;
    std::optional<int> belowAveragePercent = {}; // 1 to 99

    bool operator==(const WatchChoice&) const = default;
};

// What was typed, read: the choice, or why not (the text names the field).
struct WatchEntry {
    std::optional<WatchChoice> choice;
    QString refusal;
};

// Reads typed texts as readValueFilter does; at least one part must be set.
WatchEntry readWatchText(const WatchText& text, int currencyDecimals);
WatchText showWatchChoice(const WatchChoice& choice, int currencyDecimals);
// The first amount in a price as the store writes it for people ("$26.37",
// "EUR 5,20"), in the smallest unit; none when it has no plain one.
std::optional<qint64> amountInPriceText(const QString& text, int currencyDecimals);

// The value filters of the keyword alerts, in a file of their own in the
// data folder (the alert definition files stay as they are). An alert
// without an entry has no filter.
class AlertFilters {
public:
    static inline const QByteArray kHeader = QByteArrayLiteral("Quobex alert filters 1");

    // The alert's filter; an empty one when it has none.
    ValueFilter filterFor(const AlertKey& alert) const { return m_filters.value(alert); }
    // Sets the alert's filter; an empty filter removes it.
    void set(const AlertKey& alert, const ValueFilter& filter);
    // An alert deleted: its filter goes with it. True when it had one.
    bool forget(const AlertKey& alert);
    int count() const { return int(m_filters.size()); }

    QByteArray serialize() const;
    // A line that cannot be read is passed over; a file of another format
    // gives no filters.
    static AlertFilters parse(const QByteArray& text);
    // A missing or unreadable file gives no filters.
    static AlertFilters load(const QString& path);
    // Replaces the file atomically. Throws IoError; the old file then stays whole.
    void save(const QString& path) const;

private:
    static AlertFilters fromRecords(const QList<QStringList>& records);

    QHash<AlertKey, ValueFilter> m_filters;
};

} // namespace quobex
