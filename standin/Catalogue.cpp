/*
 * Reads a JSON product catalogue and answers queries over it that depend on a minute counter. A
 * product shows only in its own store, and only once the minute reaches its appears value, so
 * later minutes see more products. load fills the entry list once; search, find, topSellers and
 * newReleases then return pointers into that list, so those pointers stay valid only while the
 * Catalogue lives unchanged. at applies a clock-driven price change to a copy of an entry, and
 * product turns an entry into the reply form, with prices formatted for the store and page and
 * image URLs built on the image host.
 */
#include "standin/Catalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace standin {

namespace {

struct StoreInfo {
    Store store;
    const char* name;
};
// One table serves both storeName and storeFromName, so the two directions cannot disagree. A new
// store needs a row here as well as cases in formatPrice and currencyCode.
constexpr StoreInfo kStoreNames[] = {{Store::US, "US"}, {Store::CA, "CA"}, {Store::UK, "UK"},
                                     {Store::DE, "DE"}, {Store::FR, "FR"}, {Store::JP, "JP"}};

// Inserts the separator every three digits, counting from the right. For example, 1234567 becomes
// "1234567", gets a separator at index 4 and then at index 1, and ends as "1,234,567". Numbers
// with three digits or fewer are left as they are.
QString grouped(int whole, QChar separator)
{
    QString digits = QString::number(whole);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, separator);
    return digits;
}

// This is the only test of whether a product exists in a store at a given minute; every lookup
// below uses it, so they all agree.
bool visible(const CatalogueEntry& entry, Store store, int elapsedMinutes)
{
    return entry.store == store && entry.appears <= elapsedMinutes;
}

} // namespace

// A value not found in the table falls back to "US".
QByteArray storeName(Store store)
{
    for (const auto& info : kStoreNames) {
        if (info.store == store)
            return info.name;
    }
    return "US";
}

// The match ignores case, so "uk" gives Store::UK. On false, store is left untouched.
bool storeFromName(const QByteArray& name, Store* store)
{
    for (const auto& info : kStoreNames) {
        if (name.compare(info.name, Qt::CaseInsensitive) == 0) {
            *store = info.store;
            return true;
        }
    }
    return false;
}

// amount is in the store's smallest unit. For example, US 123456 gives "$1,234.56", DE 123456
// gives "EUR 1.234,56", and JP 1500 gives "￥ 1,500", with no cents part for yen. The cents are
// zero-padded, so 5 cents shows as ".05".
QString formatPrice(Store store, int amount)
{
    const QString cents = QStringLiteral("%1").arg(amount % 100, 2, 10, QLatin1Char('0'));
    switch (store) {
    case Store::US:
        return QStringLiteral("$") + grouped(amount / 100, u',') + u'.' + cents;
    case Store::CA:
        return QStringLiteral("CDN$ ") + grouped(amount / 100, u',') + u'.' + cents;
    case Store::UK:
        return QStringLiteral("£") + grouped(amount / 100, u',') + u'.' + cents;
    case Store::DE:
    case Store::FR:
        return QStringLiteral("EUR ") + grouped(amount / 100, u'.') + u',' + cents;
    case Store::JP:
        return QStringLiteral("￥ ") + grouped(amount, u',');
    }
    return {};
}

// DE and FR both give EUR, matching the shared euro format in formatPrice.
QString currencyCode(Store store)
{
    switch (store) {
    case Store::US:
        return QStringLiteral("USD");
    case Store::CA:
        return QStringLiteral("CAD");
    case Store::UK:
        return QStringLiteral("GBP");
    case Store::DE:
    case Store::FR:
        return QStringLiteral("EUR");
    case Store::JP:
        return QStringLiteral("JPY");
    }
    return {};
}

// A function-local static, built once on first call; callers get a reference to the same list
// every time.
const QStringList& searchIndexes()
{
    static const QStringList indexes = {"Apparel",
                                        "Baby",
                                        "Blended",
                                        "Books",
                                        "Classical",
                                        "DVD",
                                        "DigitalMusic",
                                        "Electronics",
                                        "GourmetFood",
                                        "HealthPersonalCare",
                                        "Jewelry",
                                        "Kitchen",
                                        "Magazines",
                                        "Miscellaneous",
                                        "Music",
                                        "MusicTracks",
                                        "MusicalInstruments",
                                        "OfficeProducts",
                                        "OutdoorLiving",
                                        "PCHardware",
                                        "PetSupplies",
                                        "Photo",
                                        "Restaurants",
                                        "Software",
                                        "SportingGoods",
                                        "Tools",
                                        "Toys",
                                        "VHS",
                                        "Video",
                                        "VideoGames",
                                        "Wireless",
                                        "WirelessAccessories"};
    return indexes;
}

// Title, byline, keywords, index and every attribute value are joined with spaces and lower-cased.
// search matches each word as a substring of this text, so "rock" also matches "rocket", and a
// word may also match across two joined fields.
QString CatalogueEntry::searchText() const
{
    QStringList parts{title, byline, keywords, index};
    for (const auto& attribute : attributes)
        parts << attribute.second;
    return parts.join(u' ').toLower();
}

// Any read, parse or shape fault throws. A catalogue with no products also throws, so a Catalogue
// that loads always holds at least one entry.
Catalogue Catalogue::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the catalogue " + path.toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull())
        throw std::runtime_error("the catalogue " + path.toStdString() +
                                 " is not JSON: " + error.errorString().toStdString());

    Catalogue catalogue;
    // A missing or non-array "products" key gives an empty loop, which ends in the no-products
    // throw below.
    for (const QJsonValue& value : document.object().value(QLatin1String("products")).toArray()) {
        const QJsonObject o = value.toObject();
        CatalogueEntry e;
        e.asin = o.value(QLatin1String("asin")).toString();
        // Store and ASIN are the only required fields. Every other field defaults to an empty
        // string or 0 when it is missing or has the wrong type.
        if (!storeFromName(o.value(QLatin1String("store")).toString().toLatin1(), &e.store) || e.asin.isEmpty())
            throw std::runtime_error("a product of the catalogue has no ASIN or an unknown store");
        e.index = o.value(QLatin1String("index")).toString();
        e.title = o.value(QLatin1String("title")).toString();
        // byline is a two-element array of [role, name]; missing elements give empty strings.
        const QJsonArray byline = o.value(QLatin1String("byline")).toArray();
        e.bylineRole = byline.at(0).toString();
        e.byline = byline.at(1).toString();
        for (const QJsonValue& pair : o.value(QLatin1String("attributes")).toArray())
            e.attributes.append({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
        e.publicationDate = o.value(QLatin1String("publicationDate")).toString();
        e.listPrice = o.value(QLatin1String("listPrice")).toInt();
        e.lowestNewPrice = o.value(QLatin1String("lowestNewPrice")).toInt();
        e.lowestUsedPrice = o.value(QLatin1String("lowestUsedPrice")).toInt();
        e.totalNew = o.value(QLatin1String("totalNew")).toInt();
        e.averageRating = o.value(QLatin1String("averageRating")).toString();
        e.totalReviews = o.value(QLatin1String("totalReviews")).toInt();
        e.review = o.value(QLatin1String("review")).toString();
        e.keywords = o.value(QLatin1String("keywords")).toString();
        // tracks is an array of discs, and each disc is an array of track titles.
        for (const QJsonValue& disc : o.value(QLatin1String("tracks")).toArray()) {
            QStringList tracks;
            for (const QJsonValue& track : disc.toArray())
                tracks << track.toString();
            e.discs << tracks;
        }
        e.appears = o.value(QLatin1String("appears")).toInt();
        e.salesRank = o.value(QLatin1String("salesRank")).toInt();
        catalogue.m_entries.append(e);
    }
    if (catalogue.m_entries.isEmpty())
        throw std::runtime_error("the catalogue " + path.toStdString() + " holds no products");
    return catalogue;
}

QList<const CatalogueEntry*> Catalogue::search(Store store, const QString& searchIndex, const QString& keywords,
                                               int elapsedMinutes) const
{
    // Keywords are lower-cased and split on any run of whitespace. Empty keywords give no words,
    // and all_of over no words is true, so then every visible product in the index matches.
    const QStringList words = keywords.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<const CatalogueEntry*> found;
    for (const CatalogueEntry& entry : m_entries) {
        if (!visible(entry, store, elapsedMinutes))
            continue;
        // "Blended" skips the index check and searches every index of the store.
        if (searchIndex != QLatin1String("Blended") && entry.index != searchIndex)
            continue;
        const QString text = entry.searchText();
        if (std::all_of(words.begin(), words.end(), [&](const QString& word) { return text.contains(word); }))
            found.append(&entry);
    }
    // Newest first, so what just appeared is on the first page.
    std::stable_sort(found.begin(), found.end(), [](const CatalogueEntry* a, const CatalogueEntry* b) {
        // Within the same appears minute, the lower salesRank comes first. stable_sort keeps
        // catalogue order for products that tie on both.
        return a->appears != b->appears ? a->appears > b->appears : a->salesRank < b->salesRank;
    });
    return found;
}

// If an ASIN repeats within a store, the first visible entry in file order wins.
const CatalogueEntry* Catalogue::find(Store store, const QString& asin, int elapsedMinutes) const
{
    for (const CatalogueEntry& entry : m_entries) {
        if (entry.asin == asin && visible(entry, store, elapsedMinutes))
            return &entry;
    }
    return nullptr;
}

QList<const CatalogueEntry*> Catalogue::topSellers(Store store, const QString& index, int elapsedMinutes) const
{
    QList<const CatalogueEntry*> pool;
    for (const CatalogueEntry& entry : m_entries) {
        if (visible(entry, store, elapsedMinutes) && entry.index == index)
            pool.append(&entry);
    }
    // Ranked with the lowest salesRank first; stable_sort keeps file order for equal ranks.
    std::stable_sort(pool.begin(), pool.end(),
                     [](const CatalogueEntry* a, const CatalogueEntry* b) { return a->salesRank < b->salesRank; });
    // With ten or fewer products, the whole ranked list is returned without rotating.
    if (pool.size() <= kListLength)
        return pool;
    // A window over the ranked products that moves on by one now and then:
    // one product drops out, one is new to the list.
    const qsizetype start = (elapsedMinutes / kTopSellerMinutes) % pool.size();
    // start is (elapsedMinutes / 7) % pool size. For example, with 12 products at minute 20, start
    // is 2 and the list holds ranks 2 to 11. At minute 84, start is 12 % 12 = 0. When start is
    // near the end, the modulo wraps the window back to the top ranks.
    QList<const CatalogueEntry*> list;
    for (qsizetype i = 0; i < kListLength; ++i)
        list.append(pool[(start + i) % pool.size()]);
    return list;
}

QList<const CatalogueEntry*> Catalogue::newReleases(Store store, const QString& index, int elapsedMinutes) const
{
    QList<const CatalogueEntry*> pool;
    for (const CatalogueEntry& entry : m_entries) {
        if (visible(entry, store, elapsedMinutes) && entry.index == index)
            pool.append(&entry);
    }
    std::stable_sort(pool.begin(), pool.end(), [](const CatalogueEntry* a, const CatalogueEntry* b) {
        // The latest appears minute comes first. Ties fall to the later publicationDate, which is
        // compared as text.
        return a->appears != b->appears ? a->appears > b->appears : a->publicationDate > b->publicationDate;
    });
    // mid returns fewer than ten products when the pool is smaller than ten.
    return pool.mid(0, kListLength);
}

// kind is a small hash of the ASIN, kept below 1000; its last digit picks the price path, so each
// ASIN always follows the same path. Negative minutes count as 0. Digits 0 to 2 fall: at minute
// 23, 23/5 = 4 steps gives 92 %, and the 60 % floor is reached at minute 100. Digits 3 and 4 rise:
// at minute 23, 23/7 = 3 steps gives 106 %, capped at 130 % from minute 105. Digit 5 gives 55 %
// from minute 4.
int Catalogue::percentOfPrice(const QString& asin, int elapsedMinutes)
{
    int kind = 0;
    for (const QChar c : asin)
        kind = (kind * 31 + c.unicode()) % 1000;
    const int minutes = std::max(elapsedMinutes, 0);
    switch (kind % 10) {
    case 0:
    case 1:
    case 2:
        return std::max(60, 100 - 2 * (minutes / 5));
    case 3:
    case 4:
        return std::min(130, 100 + 2 * (minutes / 7));
    case 5:
        return minutes >= 4 ? 55 : 100;
    default:
        return 100;
    }
}

CatalogueEntry Catalogue::at(const CatalogueEntry& entry, int elapsedMinutes) const
{
    CatalogueEntry moved = entry;
    // The price is multiplied in 64 bits before dividing, so large prices cannot overflow, and the
    // result is truncated. For example, 1999 at 92 % gives 183908 / 100 = 1839. Only
    // lowestNewPrice moves; the list and used prices stay as loaded.
    moved.lowestNewPrice = int(qint64(entry.lowestNewPrice) * percentOfPrice(entry.asin, elapsedMinutes) / 100);
    return moved;
}

// A price of 0 counts as absent: its amount and text fields are left unset, along with totalNew or
// totalUsed.
servicereplies::Product Catalogue::product(const CatalogueEntry& e) const
{
    servicereplies::Product p;
    // m_imageHost is "host:port", and the detail page URL and both image URLs are built on it.
    const QString site = QStringLiteral("http://") + QString::fromLatin1(m_imageHost);
    p.asin = e.asin;
    p.detailPageUrl =
        site + QStringLiteral("/exec/obidos/ASIN/") + e.asin + u'/' + QString::fromLatin1(storeName(e.store)).toLower();
    p.title = e.title;
    p.bylineRole = e.bylineRole;
    p.byline = e.byline;
    p.attributes = e.attributes;
    // The publication date goes out as one more attribute, after the catalogue's own attributes.
    if (!e.publicationDate.isEmpty())
        p.attributes.append({QStringLiteral("PublicationDate"), e.publicationDate});
    p.currency = currencyCode(e.store);
    if (e.listPrice > 0) {
        p.listAmount = e.listPrice;
        p.listPrice = formatPrice(e.store, e.listPrice);
    }
    if (e.lowestNewPrice > 0) {
        p.lowestNewAmount = e.lowestNewPrice;
        p.lowestNewPrice = formatPrice(e.store, e.lowestNewPrice);
        p.totalNew = e.totalNew;
    }
    if (e.lowestUsedPrice > 0) {
        p.lowestUsedAmount = e.lowestUsedPrice;
        p.lowestUsedPrice = formatPrice(e.store, e.lowestUsedPrice);
        // The used-offer count comes from totalNew. For example, 7 new offers give 1 + 7/3 = 3
        // used offers, and there is always at least one.
        p.totalUsed = 1 + e.totalNew / 3;
    }
    p.averageRating = e.averageRating;
    p.totalReviews = e.totalReviews;
    p.editorialReview = e.review;
    p.smallImageUrl = site + QStringLiteral("/images/P/") + e.asin + QStringLiteral(".01._SCTHUMBZZZ_.jpg");
    p.mediumImageUrl = site + QStringLiteral("/images/P/") + e.asin + QStringLiteral(".01._SCMZZZZZZZ_.jpg");
    p.discs = e.discs;
    p.salesRank = e.salesRank;
    return p;
}

} // namespace standin
