/*
 * Turns a searchItems or getItems JSON reply into display records, numeric offers and sales ranks.
 * ReadItemsReply parses the body and takes the items of searchResult or, failing that,
 * itemsResult. For each item it calls readItem for the shown record and readOffer for the numbers;
 * both pick the listing through chosenListing, so the price texts and the amounts describe the
 * same offer. Every lookup goes through at and text, so a missing or mistyped field reads as empty
 * instead of failing. Items are filtered before anything is appended, which keeps items, offers
 * and salesRanks index-aligned.
 */
#include "quobex/core/connect/creators/CreatorsItems.h"

#include "quobex/core/connect/RatingImage.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <initializer_list>

namespace quobex::connect {

namespace {

// The value at a path of object keys; undefined where any step is missing
// or not an object.
QJsonValue at(QJsonValue value, std::initializer_list<const char*> path)
{
    // Each key descends one level, and a non-object at any step, the start included, ends the walk
    // with Undefined, which later at() and text() calls also read as missing; at({"a":1},
    // {"a","b"}) gives Undefined because 1 is not an object.
    for (const char* key : path) {
        if (!value.isObject())
            return QJsonValue(QJsonValue::Undefined);
        value = value.toObject().value(QLatin1String(key));
    }
    return value;
}

// Strings are cut to kMaxTextChars, and finite numbers become text with up to 12 significant
// digits (59.49 reads "59.49", 1234 reads "1234"); booleans, null, objects and arrays give an
// empty string.
QString text(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().left(kMaxTextChars);
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return QString::number(value.toDouble(), 'g', 12);
    return {};
}

// An attribute of itemInfo: {"displayValue": ..., "label": ..., "locale": ...}.
QString display(const QJsonValue& attribute)
{
    return text(at(attribute, {"displayValue"}));
}

QJsonArray array(const QJsonValue& value)
{
    return value.isArray() ? value.toArray() : QJsonArray();
}

QString webAddress(const QString& address)
{
    return address.startsWith(QLatin1String("https://")) || address.startsWith(QLatin1String("http://")) ? address
                                                                                                         : QString();
}

// One to twenty ASCII letters or digits; an empty ASIN fails too, so an item whose asin is missing
// or not a string is also passed over.
bool plainAsin(const QString& asin)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{1,20}$"));
    return form.match(asin).hasMatch();
}

// The detail page as the store gives it, with the partner tag added when
// the store left it out.
QString detailPage(const QString& address, const QByteArray& partnerTag)
{
    // A page that is not an http(s) address stays empty, and without a partner tag the store's
    // address is returned unchanged.
    const QString page = webAddress(address);
    if (page.isEmpty() || partnerTag.isEmpty())
        return page;
    const QUrl url(page);
    const QStringList pairs = url.query().split(QLatin1Char('&'));
    for (const QString& pair : pairs) {
        if (pair.startsWith(QLatin1String("tag=")))
            return page;
    }
    return page + (url.hasQuery() ? QLatin1Char('&') : QLatin1Char('?')) + QLatin1String("tag=") +
           QString::fromLatin1(partnerTag);
}

// Of several listings the buy box's counts; without one, the first.
QJsonValue chosenListing(const QJsonValue& offers)
{
    // Only the first kMaxListEntries listings are searched for a buy-box winner; if none is found
    // there, the first listing is used. With no listings it returns a null value, which at() reads
    // as missing, so every offer field stays empty.
    const QJsonArray listings = array(at(offers, {"listings"}));
    for (qsizetype i = 0; i < listings.size() && i < kMaxListEntries; ++i) {
        if (at(listings.at(i), {"isBuyBoxWinner"}).toBool(false))
            return listings.at(i);
    }
    return listings.isEmpty() ? QJsonValue() : listings.at(0);
}

// The by-line: the first contributor of the highest-ranking role (author,
// then director, artist, creator, actor), else the manufacturer or brand.
QString byLine(const QJsonValue& byLineInfo)
{
    const QJsonArray contributors = array(at(byLineInfo, {"contributors"}));
    // The role is the outer loop, so rank beats order: an author listed after an actor still wins.
    // roleType is compared case-insensitively, and contributors without a name are skipped.
    for (const char* role : {"author", "director", "artist", "creator", "actor"}) {
        for (qsizetype i = 0; i < contributors.size() && i < kMaxListEntries; ++i) {
            const QJsonValue c = contributors.at(i);
            const QString name = text(at(c, {"name"}));
            if (!name.isEmpty() && text(at(c, {"roleType"})).compare(QLatin1String(role), Qt::CaseInsensitive) == 0)
                return name;
        }
    }
    // Manufacturer is tried before brand; with neither, the by-line is empty.
    for (const char* attribute : {"manufacturer", "brand"}) {
        const QString name = display(at(byLineInfo, {attribute}));
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// An ISO date ("2013-03-01T00:00:00.000Z") by its day; any other text as it is.
QString day(const QString& date)
{
    // "2013-03-01T00:00:00.000Z" and "2013-03-01" both give "2013-03-01", while "March 2013" is
    // kept whole.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(T.*)?$"));
    return iso.match(date).hasMatch() ? date.left(10) : date;
}

// Collects label and value rows, and add() drops any row whose value is empty, so no label appears
// without content. list() renders the rows as an HTML bullet list and lines() as "label: value"
// lines with the value in red. Both escape labels and values as HTML.
class Fragment {
public:
    void add(const QString& label, const QString& value)
    {
        if (!value.isEmpty())
            m_rows.append({label, value});
    }
    QString list() const
    {
        // With no rows the result is empty, not "<ul></ul>", so a product with no details has an
        // empty fragment.
        if (m_rows.isEmpty())
            return {};
        QString out = QStringLiteral("<ul>");
        for (const auto& [label, value] : m_rows)
            out += QLatin1String("<li><strong>") + label.toHtmlEscaped() + QLatin1String("</strong>: ") +
                   value.toHtmlEscaped() + QLatin1String("</li>");
        return out + QLatin1String("</ul>");
    }
    QString lines() const
    {
        QString out;
        for (const auto& [label, value] : m_rows)
            out += QLatin1String("<strong>") + label.toHtmlEscaped() +
                   QLatin1String("</strong>: <font color=\"cc0000\">") + value.toHtmlEscaped() +
                   QLatin1String("</font><br>");
        return out;
    }

private:
    QList<std::pair<QString, QString>> m_rows;
};

// Each contributor becomes a row labelled by its role, falling back to roleType and then
// "Contributor". A contributor with no name yields no row. The fixed attributes follow in a fixed
// order, with dates cut to their day. The review count is present only when the reply carries
// customerReviews.
QString productDetails(const QJsonValue& item)
{
    const QJsonValue info = at(item, {"itemInfo"});
    Fragment f;
    const QJsonArray contributors = array(at(info, {"byLineInfo", "contributors"}));
    for (qsizetype i = 0; i < contributors.size() && i < kMaxListEntries; ++i) {
        const QJsonValue c = contributors.at(i);
        QString role = text(at(c, {"role"}));
        if (role.isEmpty())
            role = text(at(c, {"roleType"}));
        f.add(role.isEmpty() ? QStringLiteral("Contributor") : role, text(at(c, {"name"})));
    }
    f.add(QStringLiteral("Brand"), display(at(info, {"byLineInfo", "brand"})));
    f.add(QStringLiteral("Manufacturer"), display(at(info, {"byLineInfo", "manufacturer"})));
    f.add(QStringLiteral("Binding"), display(at(info, {"classifications", "binding"})));
    f.add(QStringLiteral("Product Group"), display(at(info, {"classifications", "productGroup"})));
    f.add(QStringLiteral("Edition"), display(at(info, {"contentInfo", "edition"})));
    f.add(QStringLiteral("Pages"), display(at(info, {"contentInfo", "pagesCount"})));
    f.add(QStringLiteral("Publication Date"), day(display(at(info, {"contentInfo", "publicationDate"}))));
    f.add(QStringLiteral("Release Date"), day(display(at(info, {"productInfo", "releaseDate"}))));
    f.add(QStringLiteral("Customer Reviews"), text(at(item, {"customerReviews", "count"})));
    return f.list();
}

// The store's availability type in words, for listings without a message.
QString availabilityWords(const QString& type)
{
    // An unknown or empty type maps to an empty string, so the Availability row is left out.
    static const QHash<QString, QString> words = {
        {QStringLiteral("AVAILABLE_DATE"), QStringLiteral("Available at a later date")},
        {QStringLiteral("IN_STOCK"), QStringLiteral("In Stock")},
        {QStringLiteral("IN_STOCK_SCARCE"), QStringLiteral("Only a few left in stock")},
        {QStringLiteral("LEADTIME"), QStringLiteral("Ships later")},
        {QStringLiteral("OUT_OF_STOCK"), QStringLiteral("Out of Stock")},
        {QStringLiteral("PREORDER"), QStringLiteral("Pre-order")},
        {QStringLiteral("UNAVAILABLE"), QStringLiteral("Unavailable")},
    };
    return words.value(type);
}

QString offer(const QJsonValue& listing)
{
    Fragment f;
    // The store's own message is preferred; the type is turned into words only when there is no
    // message.
    QString availability = text(at(listing, {"availability", "message"}));
    if (availability.isEmpty())
        availability = availabilityWords(text(at(listing, {"availability", "type"})));
    f.add(QStringLiteral("Availability"), availability);
    f.add(QStringLiteral("Condition"), text(at(listing, {"condition", "value"})));
    const QString saved = text(at(listing, {"price", "savings", "money", "displayAmount"}));
    const QString percent = text(at(listing, {"price", "savings", "percentage"}));
    // The percentage is shown only next to an amount: "$5.00" with 10 gives "$5.00 (10%)". A
    // percentage alone yields an empty value, and so no row.
    f.add(QStringLiteral("Saving"),
          percent.isEmpty() || saved.isEmpty() ? saved : saved + QStringLiteral(" (") + percent + QStringLiteral("%)"));
    f.add(QStringLiteral("Sold by"), text(at(listing, {"merchantInfo", "name"})));
    return f.lines();
}

TAlertNodeData readItem(const QJsonValue& item, const QByteArray& partnerTag, const Endpoints& endpoints)
{
    TAlertNodeData r;
    const QJsonValue asin = at(item, {"asin"});
    // Only a string counts as an ASIN; a number here leaves it empty, and the item is then skipped
    // by ReadItemsReply.
    r.ASIN = asin.isString() ? asin.toString().left(kMaxTextChars) : QString();
    r.DetailPageURL = detailPage(text(at(item, {"detailPageURL"})), partnerTag);
    r.Title = display(at(item, {"itemInfo", "title"}));
    // The first http(s) picture address of medium, large and small, in that order, becomes the
    // image.
    for (const char* size : {"medium", "large", "small"}) {
        r.ImageURL = webAddress(text(at(item, {"images", "primary", size, "url"})));
        if (!r.ImageURL.isEmpty())
            break;
    }
    r.ProductDetails = productDetails(item);
    r.Origin = ProductOrigin::Creators;
    const QJsonValue listing = chosenListing(at(item, {"offersV2"}));
    r.Offers = offer(listing);
    r.Price = text(at(listing, {"price", "money", "displayAmount"}));
    const QJsonValue basis = at(listing, {"price", "savingBasis"});
    const QJsonValue basisType = at(basis, {"savingBasisType"});
    // The saving basis counts as the list price when its type is missing or LIST_PRICE; any other
    // type leaves ListPrice empty, so no saving is shown against it.
    if (!basisType.isString() || basisType.toString() == QLatin1String("LIST_PRICE"))
        r.ListPrice = text(at(basis, {"money", "displayAmount"}));
    r.ByLine = byLine(at(item, {"itemInfo", "byLineInfo"}));
    const QJsonValue stars = at(item, {"customerReviews", "starRating", "value"});
    // Only a number from 0 to 5 gives a rating image. It is formatted with up to 6 significant
    // digits, so 4.5 becomes "4.5".
    if (stars.isDouble() && stars.toDouble() >= 0 && stars.toDouble() <= 5)
        r.RatingImageURL = RatingImageURL(QString::number(stars.toDouble(), 'g', 6), endpoints.imageHost);
    return r;
}

OfferValues readOffer(const QJsonValue& item)
{
    OfferValues values;
    const QJsonValue listing = chosenListing(at(item, {"offersV2"}));
    const QJsonValue money = at(listing, {"price", "money"});
    const QString currency = text(at(money, {"currency"}));
    values.price = SmallestUnits(at(money, {"amount"}), currency);
    // The currency is kept only when the amount parsed, so a currency never stands without a
    // price; the list price follows the same rule.
    if (values.price)
        values.currency = currency;
    const QJsonValue basis = at(listing, {"price", "savingBasis"});
    const QJsonValue basisType = at(basis, {"savingBasisType"});
    if (!basisType.isString() || basisType.toString() == QLatin1String("LIST_PRICE")) {
        const QString listCurrency = text(at(basis, {"money", "currency"}));
        values.listPrice = SmallestUnits(at(basis, {"money", "amount"}), listCurrency);
        if (values.listPrice)
            values.listCurrency = listCurrency;
    }
    const QJsonValue stars = at(item, {"customerReviews", "starRating", "value"});
    if (stars.isDouble() && stars.toDouble() >= 0 && stars.toDouble() <= 5)
        values.ratingTenths = int(stars.toDouble() * 10 + 0.5);
    const QString type = text(at(listing, {"availability", "type"}));
    // Only OUT_OF_STOCK and UNAVAILABLE count as unavailable. A missing type, including an item
    // with no listing at all, counts as available.
    values.available = type != QLatin1String("OUT_OF_STOCK") && type != QLatin1String("UNAVAILABLE");
    return values;
}

} // namespace

std::optional<qint64> SmallestUnits(const QJsonValue& amount, const QString& currency)
{
    // Requires a JSON number and a three-character currency; the currency is matched
    // case-sensitively against the list below.
    if (!amount.isDouble() || currency.size() != 3)
        return std::nullopt;
    const double value = amount.toDouble();
    // Written as a negation, so NaN, which fails both comparisons, is also rejected, along with
    // negatives and amounts of 1e12 or more.
    if (!(value >= 0 && value < 1e12))
        return std::nullopt;
    // ISO 4217 currencies without minor units among the stores' and their
    // neighbours'.
    static const QStringList whole = {QStringLiteral("JPY"), QStringLiteral("KRW"), QStringLiteral("CLP"),
                                      QStringLiteral("ISK"), QStringLiteral("VND")};
    const double scale = whole.contains(currency) ? 1 : 100;
    // Adding 0.5 before truncation rounds to the nearest unit. For example, 59.49 * 100 lands just
    // below 5949 in binary, and rounding still gives 5949.
    return qint64(value * scale + 0.5);
}

ItemsReading ReadItemsReply(const QByteArray& body, const QByteArray& partnerTag, const Endpoints& endpoints)
{
    ItemsReading reading;
    QJsonParseError error{};
    // A body over kMaxReplyBytes is not parsed at all. The failure message then says it is too
    // large, rather than giving a parse error.
    const QJsonDocument document =
        body.size() <= kMaxReplyBytes ? QJsonDocument::fromJson(body, &error) : QJsonDocument();
    if (!document.isObject()) {
        reading.failure.kind = CreatorsFailure::Kind::Unparseable;
        reading.failure.message = body.size() > kMaxReplyBytes ? QStringLiteral("the reply is too large")
                                  : error.error != QJsonParseError::NoError
                                      ? error.errorString()
                                      : QStringLiteral("the reply is not a JSON object");
        return reading;
    }
    const QJsonObject root = document.object();
    QJsonArray items = array(at(root, {"searchResult", "items"}));
    // itemsResult is read only when searchResult has no items or is absent.
    if (items.isEmpty())
        items = array(at(root, {"itemsResult", "items"}));
    // The limit counts every item read, skipped ones included, so at most kMaxItems entries are
    // examined.
    for (qsizetype i = 0; i < items.size() && i < kMaxItems; ++i) {
        TAlertNodeData record = readItem(items.at(i), partnerTag, endpoints);
        // The skip comes before any append, which keeps items, offers and salesRanks the same
        // length and aligned by index.
        if (!plainAsin(record.ASIN))
            continue;
        reading.items.append(std::move(record));
        reading.offers.append(readOffer(items.at(i)));
        const QJsonValue rank = at(items.at(i), {"browseNodeInfo", "websiteSalesRank", "salesRank"});
        const double value = rank.isDouble() ? rank.toDouble() : -1;
        // A rank is kept only from 1 to below 1e15, with any fraction truncated (12.7 gives 12);
        // anything else, or no rank, gives -1.
        reading.salesRanks.append(value >= 1 && value < 1e15 ? qint64(value) : -1);
    }
    // Partial errors are gathered even when there are items, and they never set the failure. An
    // entry with neither code nor message is dropped, and one with both reads "code: message".
    const QJsonArray errors = array(root.value(QLatin1String("errors")));
    for (qsizetype i = 0; i < errors.size() && i < kMaxListEntries; ++i) {
        const QString code = text(at(errors.at(i), {"code"}));
        const QString message = text(at(errors.at(i), {"message"}));
        if (!code.isEmpty() || !message.isEmpty())
            reading.errors.append(code.isEmpty()      ? message
                                  : message.isEmpty() ? code
                                                      : code + QStringLiteral(": ") + message);
    }
    return reading;
}

} // namespace quobex::connect
