/*
 * Keeps one value filter per alert (a price ceiling, a minimum saving percent and a minimum rating
 * in tenths) in a map keyed by the alert, and turns the map to and from a line-based record file.
 * serialize writes the header and then one sorted "filter" record per alert. parse and load hand
 * the text or file to RecordLines and rebuild the map through fromRecords, which skips records of
 * the wrong shape and records with out-of-range numbers. Both reading and fromRecords go through
 * set, so a filter that limits nothing is never kept in the map.
 */
#include "quobex/store/AlertFilters.h"

#include "platform/SaveFile.h"
#include "quobex/store/RecordLines.h"

#include <algorithm>
#include <tuple>

namespace quobex {

namespace {

// Each record's first field must equal this. fromRecords skips records with any other first field,
// so other record kinds can share the file without harm.
const QString kFilterRecord = QStringLiteral("filter");

// Limits that keep the arithmetic below far from overflow; no offer comes near.
constexpr qint64 kMaxAmount = 1'000'000'000'000LL;

// An absent limit is written as an empty field, which read turns back into no limit, so a value
// survives a save and reload unchanged.
QString field(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QString();
}

QString field(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

// An empty field is no limit; anything but a plain number in range makes
// the line unreadable.
bool read(const QString& text, qint64 highest, std::optional<qint64>& into)
{
    if (text.isEmpty())
        return true;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // toLongLong accepts a leading '+', so it is refused here to let only plain digits through.
    // For example, "-5", "+5", "abc", or any number above highest makes the whole line unreadable.
    if (!ok || value < 0 || value > highest || text.startsWith(QLatin1Char('+')))
        return false;
    into = value;
    return true;
}

// The range check runs in 64 bits against highest, so the cast to int below cannot overflow.
bool read(const QString& text, int highest, std::optional<int>& into)
{
    std::optional<qint64> wide;
    if (!read(text, qint64(highest), wide))
        return false;
    // An empty field leaves into as it was, which for a fresh ValueFilter means no limit.
    if (wide)
        into = int(*wide);
    return true;
}

} // namespace

// Every limit that is set must be met, and an unset limit lets anything through. An offer with no
// price fails a set price ceiling rather than passing it.
bool ValueFilter::passes(const OfferValues& offer) const
{
    if (maxPrice && (!offer.price || *offer.price > *maxPrice))
        return false;
    // The saving test needs a price and a list price in the same currency, and a list price above
    // zero. Amounts above kMaxAmount fail outright. For example, with list 2000, price 1500 and
    // percent 25, the saving is 500, 500*100 = 50000, which is not below 25*2000 = 50000, so it
    // passes; at 26 percent it fails.
    if (minSavingPercent) {
        if (!offer.price || !offer.listPrice || offer.currency != offer.listCurrency || *offer.listPrice <= 0 ||
            *offer.listPrice > kMaxAmount || *offer.price > kMaxAmount)
            return false;
        // saving / list >= percent / 100, in whole numbers.
        if ((*offer.listPrice - *offer.price) * 100 < qint64(*minSavingPercent) * *offer.listPrice)
            return false;
    }
    // Ratings are compared as whole tenths, so no floating-point rounding takes part.
    if (minRatingTenths && (!offer.ratingTenths || *offer.ratingTenths < *minRatingTenths))
        return false;
    return true;
}

// Giving an empty filter removes any earlier filter for the alert, so clearing every limit is how
// a filter is deleted.
void AlertFilters::set(const AlertKey& alert, const ValueFilter& filter)
{
    if (filter.isEmpty())
        m_filters.remove(alert);
    else
        m_filters.insert(alert, filter);
}

// Returns whether the alert had a filter to remove.
bool AlertFilters::forget(const AlertKey& alert)
{
    return m_filters.remove(alert);
}

QByteArray AlertFilters::serialize() const
{
    // Alerts in a fixed order, so the same filters always make the same file.
    QList<AlertKey> keys = m_filters.keys();
    std::sort(keys.begin(), keys.end(), [](const AlertKey& a, const AlertKey& b) {
        return std::tie(a.group, a.keyword, a.localization) < std::tie(b.group, b.keyword, b.localization);
    });
    // kHeader comes first because RecordLines::parse and load are given the same header when the
    // file is read back.
    QByteArray out = kHeader + '\n';
    for (const AlertKey& key : keys) {
        const ValueFilter& filter = m_filters[key];
        out += RecordLines::line({kFilterRecord, key.group, key.keyword, key.localization, field(filter.maxPrice),
                                  field(filter.minSavingPercent), field(filter.minRatingTenths)});
    }
    return out;
}

AlertFilters AlertFilters::fromRecords(const QList<QStringList>& records)
{
    AlertFilters filters;
    for (const QStringList& record : records) {
        // A record needs exactly seven fields: the record name, the three parts of the alert key,
        // and the three limits. Lines of any other shape are skipped, and the rest of the file
        // still loads.
        if (record.size() != 7 || record.at(0) != kFilterRecord)
            continue;
        ValueFilter filter;
        // If any limit is unreadable, the whole record is dropped. The accepted ranges are 0 to
        // kMaxAmount for price, 0 to 100 for percent, and 0 to 50 tenths for rating. A record
        // whose limits are all empty gives an empty filter, which set discards.
        if (read(record.at(4), kMaxAmount, filter.maxPrice) && read(record.at(5), 100, filter.minSavingPercent) &&
            read(record.at(6), 50, filter.minRatingTenths))
            filters.set({record.at(1), record.at(2), record.at(3)}, filter);
    }
    return filters;
}

// Text and file both pass through fromRecords, so the same skipping rules apply to each.
AlertFilters AlertFilters::parse(const QByteArray& text)
{
    return fromRecords(RecordLines::parse(text, kHeader));
}

AlertFilters AlertFilters::load(const QString& path)
{
    return fromRecords(RecordLines::load(path, kHeader));
}

void AlertFilters::save(const QString& path) const
{
    platform::SaveFile::write(path, serialize());
}

} // namespace quobex
