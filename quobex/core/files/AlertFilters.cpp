/*
 * Converts value filters and price watches between the texts users type and whole numbers in the
 * currency's smallest unit. It also tests offers against a filter and keeps each alert's filter in
 * a file of record lines. decimal() is the one parser behind readValueFilter, readWatchText and
 * amountInPriceText, and showDecimal is the reverse used by showValueFilter and showWatchChoice.
 * AlertFilters holds only non-empty filters. fromRecords drops any line whose fields fail to read,
 * so a bad line costs only that alert's filter.
 */
#include "quobex/core/files/AlertFilters.h"

#include "quobex/core/stores/Stores.h"

#include "platform/SaveFile.h"
#include "quobex/core/files/RecordLines.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>

namespace quobex {

namespace {

// First field of each line; fromRecords skips lines with any other.
const QString kFilterRecord = QStringLiteral("filter");

// Limits that keep the arithmetic below far from overflow; no offer comes near.
constexpr qint64 kMaxAmount = 1'000'000'000'000LL;

// An unset limit is written as an empty field, which read() turns back into no limit.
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
    // Only the plain form that field() writes is taken back. For example "+5", "-5" or "abc" make
    // the whole line unread.
    if (!ok || value < 0 || value > highest || text.startsWith(QLatin1Char('+')))
        return false;
    into = value;
    return true;
}

// Read through the 64-bit version. Since highest is an int, a value that passes fits the cast.
bool read(const QString& text, int highest, std::optional<int>& into)
{
    std::optional<qint64> wide;
    if (!read(text, qint64(highest), wide))
        return false;
    if (wide)
        into = int(*wide);
    return true;
}

// A decimal number of at most `decimals` places, as whole units of its last
// place; none when it is not one.
std::optional<qint64> decimal(QString text, int decimals)
{
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString places = point < 0 ? QString() : text.mid(point + 1);
    // Refuses an empty text, more places than allowed, more than 12 whole digits (which keeps the
    // scaling below in range) and a point with nothing after it.
    if ((whole.isEmpty() && places.isEmpty()) || places.size() > decimals || whole.size() > 12 ||
        (point >= 0 && places.isEmpty()))
        return std::nullopt;
    // Only ASCII digits pass, so signs, inner spaces and a second point (left in places) are
    // refused.
    for (const QChar c : whole + places) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    // Missing places are filled with zeros: "7" with 2 decimals becomes 7, 70, then 700.
    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong();
    for (int i = 0; i < decimals; ++i)
        value = value * 10 + (i < places.size() ? places.at(i).digitValue() : 0);
    return value;
}

// Example: 1250 with 2 decimals gives "12.50", 5 gives "0.05", and 45 with 1 decimal gives "4.5".
QString showDecimal(qint64 value, int decimals)
{
    if (decimals == 0)
        return QString::number(value);
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    return QStringLiteral("%1.%2").arg(value / unit).arg(value % unit, decimals, 10, QLatin1Char('0'));
}

} // namespace

// Currency decimals come from the store the localization belongs to.
int currencyDecimalsOf(const QString& localization)
{
    return InfoOf(StoreOfLocalization(QStringView(localization))).currencyDecimals;
}

// Blank fields give no limit. The first field that fails stops the reading and leaves filter
// unset, with a refusal naming that field. Example: saving "30 %" becomes "30", then 30, and
// rating "4.5" becomes 45, checked against 50 (five stars).
ValueFilterEntry readValueFilter(const ValueFilterText& text, int currencyDecimals)
{
    ValueFilterEntry entry;
    ValueFilter filter;
    if (!text.maxPrice.trimmed().isEmpty()) {
        filter.maxPrice = decimal(text.maxPrice, currencyDecimals);
        if (!filter.maxPrice || *filter.maxPrice > kMaxAmount) {
            entry.refusal =
                currencyDecimals == 0
                    ? QCoreApplication::translate("AlertFilters",
                                                  "The highest price must be a whole number, such as 1500.")
                    : QCoreApplication::translate("AlertFilters", "The highest price must be an amount such as 12.50.");
            return entry;
        }
    }
    QString saving = text.minSaving.trimmed();
    if (saving.endsWith(QLatin1Char('%')))
        saving = saving.chopped(1).trimmed();
    if (!saving.isEmpty()) {
        const std::optional<qint64> percent = decimal(saving, 0);
        if (!percent || *percent > 100) {
            entry.refusal = QCoreApplication::translate("AlertFilters",
                                                        "The least saving must be a whole percentage from 0 to 100.");
            return entry;
        }
        filter.minSavingPercent = int(*percent);
    }
    if (!text.minRating.trimmed().isEmpty()) {
        const std::optional<qint64> tenths = decimal(text.minRating, 1);
        if (!tenths || *tenths > 50) {
            entry.refusal = QCoreApplication::translate(
                "AlertFilters", "The least rating must be a number of stars from 0 to 5, such as 4.5.");
            return entry;
        }
        filter.minRatingTenths = int(*tenths);
    }
    entry.filter = filter;
    return entry;
}

// Checked in the order target price, drop, below-average. A 0 drop or below-average percent is
// refused rather than read as unset.
WatchEntry readWatchText(const WatchText& text, int currencyDecimals)
{
    WatchEntry entry;
    WatchChoice choice;
    choice.backInStock = text.backInStock;
    if (!text.targetPrice.trimmed().isEmpty()) {
        choice.targetPrice = decimal(text.targetPrice, currencyDecimals);
        if (!choice.targetPrice || *choice.targetPrice > kMaxAmount) {
            entry.refusal =
                currencyDecimals == 0
                    ? QCoreApplication::translate("AlertFilters",
                                                  "The target price must be a whole number, such as 1500.")
                    : QCoreApplication::translate("AlertFilters", "The target price must be an amount such as 12.50.");
            return entry;
        }
    }
    QString drop = text.dropPercent.trimmed();
    if (drop.endsWith(QLatin1Char('%')))
        drop = drop.chopped(1).trimmed();
    if (!drop.isEmpty()) {
        const std::optional<qint64> percent = decimal(drop, 0);
        if (!percent || *percent < 1 || *percent > 99) {
            entry.refusal =
                QCoreApplication::translate("AlertFilters", "The drop must be a whole percentage from 1 to 99.");
            return entry;
        }
        choice.dropPercent = int(*percent);
    }
    choice.lowest = text.lowest;
    QString below = text.belowAverage.trimmed();
    if (below.endsWith(QLatin1Char('%')))
        below = below.chopped(1).trimmed();
    if (!below.isEmpty()) {
        const std::optional<qint64> percent = decimal(below, 0);
        if (!percent || *percent < 1 || *percent > 99) {
            entry.refusal = QCoreApplication::translate(
                "AlertFilters", "The percentage below the average must be a whole number from 1 to 99.");
            return entry;
        }
        choice.belowAveragePercent = int(*percent);
    }
    // Only a choice that asks for at least one thing is accepted.
    if (!choice.targetPrice && !choice.dropPercent && !choice.backInStock && choice.lowest == LowestSpan::None &&
        !choice.belowAveragePercent) {
        entry.refusal = QCoreApplication::translate(
            "AlertFilters", "Give a target price, a drop in percent, a lowest price, a percentage below "
                            "the average or back in stock.");
        return entry;
    }
    entry.choice = choice;
    return entry;
}

// The reverse of readWatchText: unset parts stay empty texts.
WatchText showWatchChoice(const WatchChoice& choice, int currencyDecimals)
{
    WatchText text;
    if (choice.targetPrice)
        text.targetPrice = showDecimal(*choice.targetPrice, currencyDecimals);
    if (choice.dropPercent)
        text.dropPercent = QString::number(*choice.dropPercent);
    text.backInStock = choice.backInStock;
    text.lowest = choice.lowest;
    if (choice.belowAveragePercent)
        text.belowAverage = QString::number(*choice.belowAveragePercent);
    return text;
}

// Skips to the first digit, then takes the run of digits, points and commas. For example "$26.37"
// gives 2637 and "EUR 5,20" gives 520 with 2 decimals. A text with no digit gives none.
std::optional<qint64> amountInPriceText(const QString& text, int currencyDecimals)
{
    qsizetype start = 0;
    while (start < text.size() && !text.at(start).isDigit())
        ++start;
    qsizetype end = start;
    while (end < text.size() &&
           (text.at(end).isDigit() || text.at(end) == QLatin1Char('.') || text.at(end) == QLatin1Char(',')))
        ++end;
    if (start == end)
        return std::nullopt;
    return decimal(text.mid(start, end - start), currencyDecimals);
}

// The reverse of readValueFilter: unset parts stay empty, and the rating is shown in stars.
ValueFilterText showValueFilter(const ValueFilter& filter, int currencyDecimals)
{
    ValueFilterText text;
    if (filter.maxPrice)
        text.maxPrice = showDecimal(*filter.maxPrice, currencyDecimals);
    if (filter.minSavingPercent)
        text.minSaving = QString::number(*filter.minSavingPercent);
    if (filter.minRatingTenths)
        text.minRating = showDecimal(*filter.minRatingTenths, 1);
    return text;
}

// Parts are tested in the order price, saving, rating, and the first one that fails stops the
// test.
bool ValueFilter::passes(const OfferValues& offer) const
{
    if (maxPrice && (!offer.price || *offer.price > *maxPrice))
        return false;
    if (minSavingPercent) {
        // A saving needs a price and a positive list price in the same currency, both within
        // kMaxAmount. Even a 0% limit holds back an offer without them.
        if (!offer.price || !offer.listPrice || offer.currency != offer.listCurrency || *offer.listPrice <= 0 ||
            *offer.listPrice > kMaxAmount || *offer.price > kMaxAmount)
            return false;
        // saving / list >= percent / 100, in whole numbers.
        if ((*offer.listPrice - *offer.price) * 100 < qint64(*minSavingPercent) * *offer.listPrice)
            return false;
    }
    if (minRatingTenths && (!offer.ratingTenths || *offer.ratingTenths < *minRatingTenths))
        return false;
    return true;
}

// Because an empty filter removes the entry, the file never holds a line that sets no limit.
void AlertFilters::set(const AlertKey& alert, const ValueFilter& filter)
{
    if (filter.isEmpty())
        m_filters.remove(alert);
    else
        m_filters.insert(alert, filter);
}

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
    QByteArray out = kHeader + '\n';
    for (const AlertKey& key : keys) {
        const ValueFilter& filter = m_filters[key];
        // Seven fields; fromRecords accepts only lines of exactly 7.
        out += RecordLines::line({kFilterRecord, key.group, key.keyword, key.localization, field(filter.maxPrice),
                                  field(filter.minSavingPercent), field(filter.minRatingTenths)});
    }
    return out;
}

// A line passes only when all three limits read, and a later line for the same alert replaces an
// earlier one. A line whose limits are all empty passes but stores nothing, because set() removes
// empty filters.
AlertFilters AlertFilters::fromRecords(const QList<QStringList>& records)
{
    AlertFilters filters;
    for (const QStringList& record : records) {
        if (record.size() != 7 || record.at(0) != kFilterRecord)
            continue;
        ValueFilter filter;
        if (read(record.at(4), kMaxAmount, filter.maxPrice) && read(record.at(5), 100, filter.minSavingPercent) &&
            read(record.at(6), 50, filter.minRatingTenths))
            filters.set({record.at(1), record.at(2), record.at(3)}, filter);
    }
    return filters;
}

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
