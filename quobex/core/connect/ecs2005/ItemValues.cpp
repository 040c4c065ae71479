/*
 * Reads prices, rating and availability from an Item without changing the reply. find stops at the
 * first missing step. plainText refuses any element holding elements. ReadOfferValues keeps a
 * price only when its Amount is all digits and it has a currency. An offer is marked unavailable
 * by a zero TotalNew or by the wording of its availability text.
 */
#include "quobex/core/connect/ecs2005/ItemValues.h"

#include <cmath>
#include <initializer_list>

namespace quobex {

namespace {

QDomElement find(QDomElement element, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // A null element would stay null anyway. Stopping early just skips the remaining lookups.
        if (element.isNull())
            break;
        element = element.firstChildElement(QString::fromLatin1(name));
    }
    return element;
}

// The element's own text; none when it is missing or holds elements.
std::optional<QString> plainText(const QDomElement& element)
{
    if (element.isNull())
        return std::nullopt;
    QString result;
    // Text nodes are joined; comments and other non-element nodes add nothing.
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            return std::nullopt;
        if (n.isText())
            result += n.nodeValue();
    }
    // Whitespace-only text becomes an empty string, not "none", so callers still test for empty.
    return result.trimmed();
}

// An amount is whole units of the currency's smallest unit: digits only.
std::optional<qint64> amountOf(const QDomElement& price)
{
    const std::optional<QString> text = plainText(price.firstChildElement(QStringLiteral("Amount")));
    // Fifteen digits at most stay far inside qint64, so toLongLong cannot overflow. "1999" gives
    // 1999; "19.99", "-5" or "" give none.
    if (!text || text->isEmpty() || text->size() > 15)
        return std::nullopt;
    for (const QChar c : *text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text->toLongLong();
}

QString currencyOf(const QDomElement& price)
{
    return plainText(price.firstChildElement(QStringLiteral("CurrencyCode"))).value_or(QString());
}

} // namespace

OfferValues ReadOfferValues(const QDomElement& item)
{
    OfferValues values;
    const QDomElement lowest = find(item, {"OfferSummary", "LowestNewPrice"});
    values.price = amountOf(lowest);
    values.currency = currencyOf(lowest);
    // A price is only a price in a known currency.
    if (values.currency.isEmpty())
        values.price.reset();
    const QDomElement list = find(item, {"ItemAttributes", "ListPrice"});
    values.listPrice = amountOf(list);
    values.listCurrency = currencyOf(list);
    if (values.listCurrency.isEmpty())
        values.listPrice.reset();

    if (const std::optional<QString> rating = plainText(find(item, {"CustomerReviews", "AverageRating"}))) {
        bool ok = false;
        const double stars = rating->toDouble(&ok);
        // The rating must parse and lie within 0 to 5. "4.5" gives 45 tenths; "4.54" rounds to 45.
        if (ok && std::isfinite(stars) && stars >= 0 && stars <= 5)
            values.ratingTenths = int(std::lround(stars * 10));
    }
    // No new copy on offer, or an offer that says it cannot be had now.
    if (plainText(find(item, {"OfferSummary", "TotalNew"})) == QStringLiteral("0"))
        values.available = false;
    // Only the first Offer's first OfferListing is read. Lower-casing lets "Out of Stock" match.
    const QString availability =
        plainText(find(item, {"Offers", "Offer", "OfferListing", "Availability"})).value_or(QString()).toLower();
    if (availability.contains(QLatin1String("out of stock")) || availability.contains(QLatin1String("unavailable")) ||
        availability.contains(QLatin1String("not available")))
        values.available = false;
    return values;
}

QString ReadItemASIN(const QDomElement& item)
{
    return plainText(item.firstChildElement(QStringLiteral("ASIN"))).value_or(QString());
}

} // namespace quobex
