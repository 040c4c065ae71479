/*
 * Answers HTTP requests for an item-lookup web service, using the Catalogue as its data. A token
 * endpoint issues bearer tokens to one configured client. Requests under /catalog/v1/ run
 * searchItems, getItems or getBrowseNodes, but only after the token, its version, the throttle,
 * the marketplace header, the JSON body and the partner tag all pass, in that order. Every reply
 * is JSON built by json, error or invalid; validation faults are 400 ValidationException replies
 * that carry a fieldList. answer holds m_mutex through all token and operation work, which guards
 * the token table and the counters shared across requests.
 */
#include "standin/CreatorsService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>
#include <functional>

namespace standin {

namespace {

// Serializes the body as compact JSON, with the given status and a JSON content type.
HttpReply json(int status, const QJsonObject& body)
{
    return {status, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

// The error body holds type, an optional reason (nullptr leaves it out) and a message, plus any
// extra fields. An extra key named type, reason or message is overwritten by these.
HttpReply error(int status, const char* type, const char* reason, const QString& message, const QJsonObject& extra = {})
{
    QJsonObject o = extra;
    o.insert(QLatin1String("type"), QLatin1String(type));
    if (reason)
        o.insert(QLatin1String("reason"), QLatin1String(reason));
    o.insert(QLatin1String("message"), message);
    return json(status, o);
}

// Builds a 400 ValidationException that names exactly one field in fieldList. The reason defaults
// to FieldValidationFailed.
HttpReply invalid(const QString& field, const QString& message, const char* reason = "FieldValidationFailed")
{
    return error(400, "ValidationException", reason, message, {{QLatin1String("fieldList"), QJsonArray{field}}});
}

// The search indexes each store accepts, as the store's locale reference
// pages list them (webservices.amazon.<tld>/paapi5/documentation/
// locale-reference/<country>, to which the current API's searchItems page
// refers), from the copy in the public repository Jakiboy/apaapi,
// src/includes/bin/categories.json (commit c7491c0). The stand-in keeps a
// copy of its own, so that it checks Quobex rather than agreeing with it.
const QStringList& acceptedIndexes(Store store)
{
    // Each list is split once, on first use. contains is case-sensitive, so an index name must
    // match exactly, case included.
    static const QStringList us =
        QStringLiteral(
            "AmazonVideo Apparel Appliances ArtsAndCrafts Automotive Baby Beauty Books Classical Collectibles "
            "Computers "
            "DigitalEducationalResources DigitalMusic Electronics EverythingElse Fashion FashionBaby FashionBoys "
            "FashionGirls FashionMen FashionWomen GardenAndOutdoor GiftCards GroceryAndGourmetFood Handmade "
            "HealthPersonalCare HomeAndKitchen Industrial Jewelry KindleStore LocalServices Luggage LuxuryBeauty "
            "Magazines MobileAndAccessories MobileApps MoviesAndTV Music MusicalInstruments OfficeProducts PetSupplies "
            "Photo Shoes Software SportsAndOutdoors ToolsAndHomeImprovement ToysAndGames VHS VideoGames Watches")
            .split(QLatin1Char(' '));
    static const QStringList ca =
        QStringLiteral(
            "Apparel Automotive Baby Beauty Books Classical Electronics EverythingElse ForeignBooks GardenAndOutdoor "
            "GiftCards GroceryAndGourmetFood Handmade HealthPersonalCare HomeAndKitchen Industrial Jewelry KindleStore "
            "Luggage LuxuryBeauty MobileApps MoviesAndTV Music MusicalInstruments OfficeProducts PetSupplies Shoes "
            "Software SportsAndOutdoors ToolsAndHomeImprovement ToysAndGames VHS VideoGames Watches")
            .split(QLatin1Char(' '));
    static const QStringList uk =
        QStringLiteral(
            "AmazonVideo Apparel Appliances Automotive Baby Beauty Books Classical Computers DigitalMusic Electronics "
            "EverythingElse Fashion GardenAndOutdoor GiftCards GroceryAndGourmetFood Handmade HealthPersonalCare "
            "HomeAndKitchen Industrial Jewelry KindleStore Lighting Luggage LuxuryBeauty MobileApps MoviesAndTV Music "
            "MusicalInstruments OfficeProducts PetSupplies Shoes Software SportsAndOutdoors ToolsAndHomeImprovement "
            "ToysAndGames VHS VideoGames Watches")
            .split(QLatin1Char(' '));
    static const QStringList de =
        QStringLiteral(
            "AmazonVideo Apparel Appliances Automotive Baby Beauty Books Classical Computers DigitalMusic Electronics "
            "EverythingElse Fashion ForeignBooks GardenAndOutdoor GiftCards GroceryAndGourmetFood Handmade "
            "HealthPersonalCare HomeAndKitchen Industrial Jewelry KindleStore Lighting Luggage LuxuryBeauty Magazines "
            "MobileApps MoviesAndTV Music MusicalInstruments OfficeProducts PetSupplies Photo Shoes Software "
            "SportsAndOutdoors ToolsAndHomeImprovement ToysAndGames VHS VideoGames Watches")
            .split(QLatin1Char(' '));
    static const QStringList fr =
        QStringLiteral(
            "Apparel Appliances Automotive Baby Beauty Books Computers DigitalMusic Electronics EverythingElse Fashion "
            "ForeignBooks GardenAndOutdoor GiftCards GroceryAndGourmetFood Handmade HealthPersonalCare HomeAndKitchen "
            "Industrial Jewelry KindleStore Lighting Luggage LuxuryBeauty MobileApps MoviesAndTV Music "
            "MusicalInstruments OfficeProducts PetSupplies Shoes Software SportsAndOutdoors ToolsAndHomeImprovement "
            "ToysAndGames VHS VideoGames Watches")
            .split(QLatin1Char(' '));
    static const QStringList jp =
        QStringLiteral(
            "AmazonVideo Apparel Appliances Automotive Baby Beauty Books Classical Computers CreditCards DigitalMusic "
            "Electronics EverythingElse Fashion FashionBaby FashionMen FashionWomen ForeignBooks GiftCards "
            "GroceryAndGourmetFood HealthPersonalCare Hobbies HomeAndKitchen Industrial Jewelry KindleStore MobileApps "
            "MoviesAndTV Music MusicalInstruments OfficeProducts PetSupplies Shoes Software SportsAndOutdoors "
            "ToolsAndHomeImprovement Toys VideoGames Watches")
            .split(QLatin1Char(' '));
    // An unknown Store value falls back to the US list.
    switch (store) {
    case Store::US:
        return us;
    case Store::CA:
        return ca;
    case Store::UK:
        return uk;
    case Store::DE:
        return de;
    case Store::FR:
        return fr;
    case Store::JP:
        return jp;
    }
    return us;
}

// The catalogue's indexes (those of the retired service) whose products a
// search index of the current API holds; empty for "All", which holds all.
QStringList catalogueIndexes(const QString& searchIndex)
{
    // Names that are not keys here map to themselves, so "Books" holds only the catalogue's
    // "Books". Several current indexes can share one catalogue index; for example, PCHardware sits
    // under both Computers and Electronics, and OutdoorLiving under both GardenAndOutdoor and
    // ToolsAndHomeImprovement.
    static const QHash<QString, QStringList> held = {
        {QStringLiteral("Apparel"), {QStringLiteral("Apparel")}},
        {QStringLiteral("Fashion"), {QStringLiteral("Apparel")}},
        {QStringLiteral("MoviesAndTV"), {QStringLiteral("DVD"), QStringLiteral("Video"), QStringLiteral("VHS")}},
        {QStringLiteral("Music"), {QStringLiteral("Music"), QStringLiteral("Classical")}},
        {QStringLiteral("DigitalMusic"), {QStringLiteral("DigitalMusic"), QStringLiteral("MusicTracks")}},
        {QStringLiteral("GroceryAndGourmetFood"), {QStringLiteral("GourmetFood")}},
        {QStringLiteral("HomeAndKitchen"), {QStringLiteral("Kitchen")}},
        {QStringLiteral("EverythingElse"), {QStringLiteral("Miscellaneous")}},
        {QStringLiteral("GardenAndOutdoor"), {QStringLiteral("OutdoorLiving")}},
        {QStringLiteral("Computers"), {QStringLiteral("PCHardware")}},
        {QStringLiteral("Electronics"),
         {QStringLiteral("Electronics"), QStringLiteral("PCHardware"), QStringLiteral("Photo"),
          QStringLiteral("Wireless"), QStringLiteral("WirelessAccessories")}},
        {QStringLiteral("MobileAndAccessories"), {QStringLiteral("Wireless"), QStringLiteral("WirelessAccessories")}},
        {QStringLiteral("SportsAndOutdoors"), {QStringLiteral("SportingGoods")}},
        {QStringLiteral("ToolsAndHomeImprovement"), {QStringLiteral("Tools"), QStringLiteral("OutdoorLiving")}},
        {QStringLiteral("ToysAndGames"), {QStringLiteral("Toys")}},
    };
    // An empty result means no index restriction, not an empty set. The caller tells these apart
    // by also checking for "All".
    if (searchIndex == QLatin1String("All"))
        return {};
    return held.value(searchIndex, {searchIndex});
}

// The resources the documentation's tables name for searchItems and
// getItems, and (`unconfirmed`) those only the official SDKs name.
bool knownItemResource(const QString& resource, bool unconfirmed, bool search)
{
    // These lists are split once. search additionally allows searchRefinements, which getItems
    // refuses, and unconfirmed opens the four names in sdkOnly.
    static const QStringList documented =
        QStringLiteral(
            "browseNodeInfo.browseNodes browseNodeInfo.browseNodes.ancestor browseNodeInfo.browseNodes.salesRank "
            "browseNodeInfo.websiteSalesRank images.primary.small images.primary.medium images.primary.large "
            "images.variants.small images.variants.medium images.variants.large itemInfo.byLineInfo "
            "itemInfo.classifications itemInfo.contentInfo itemInfo.contentRating itemInfo.externalIds "
            "itemInfo.features itemInfo.manufactureInfo itemInfo.productInfo itemInfo.technicalInfo itemInfo.title "
            "itemInfo.tradeInInfo offersV2.listings.availability offersV2.listings.condition "
            "offersV2.listings.dealDetails offersV2.listings.isBuyBoxWinner offersV2.listings.loyaltyPoints "
            "offersV2.listings.merchantInfo offersV2.listings.price offersV2.listings.type parentASIN")
            .split(QLatin1Char(' '));
    static const QStringList sdkOnly = {
        QStringLiteral("customerReviews.count"), QStringLiteral("customerReviews.starRating"),
        QStringLiteral("images.primary.highRes"), QStringLiteral("images.variants.highRes")};
    return documented.contains(resource) || (search && resource == QLatin1String("searchRefinements")) ||
           (unconfirmed && sdkOnly.contains(resource));
}

// The first resource of `body` not in `known`; empty when all are (or none is named).
QString unknownResource(const QJsonObject& body, const std::function<bool(const QString&)>& known)
{
    // An absent resources key passes. A non-array, or any non-string element, is reported as
    // "resources" itself. Otherwise the first unknown name is returned, so a reply names only one
    // bad resource even if there are several.
    const QJsonValue resources = body.value(QLatin1String("resources"));
    if (resources.isUndefined())
        return {};
    if (!resources.isArray())
        return QStringLiteral("resources");
    for (const QJsonValue& v : resources.toArray()) {
        if (!v.isString() || !known(v.toString()))
            return v.isString() ? v.toString() : QStringLiteral("resources");
    }
    return {};
}

// JP amounts are whole yen. Other stores divide cents by 100, so 1999 becomes 19.99, sent
// alongside the currency code and the formatted display text.
QJsonObject money(Store store, int amount)
{
    const bool wholeUnits = store == Store::JP;
    return {{QLatin1String("amount"), wholeUnits ? double(amount) : amount / 100.0},
            {QLatin1String("currency"), currencyCode(store)},
            {QLatin1String("displayAmount"), formatPrice(store, amount)}};
}

// Every attribute is labelled en_US, whatever the store.
QJsonObject attribute(const QString& value, const QString& label)
{
    return {{QLatin1String("displayValue"), value},
            {QLatin1String("label"), label},
            {QLatin1String("locale"), QLatin1String("en_US")}};
}

// Builds one item object from the entry exactly as given, so callers pass the price-moved copy
// from Catalogue::at. catalogue.product is used only for the page and image URLs.
QJsonObject item(const Catalogue& catalogue, const CatalogueEntry& e, const QString& partnerTag)
{
    const servicereplies::Product p = catalogue.product(e);
    QJsonObject info{{QLatin1String("title"), attribute(e.title, QStringLiteral("Title"))}};
    // A "Studio" role reports the byline as the manufacturer. Any other non-empty byline becomes
    // one contributor, whose roleType is the role in lower case. An empty byline adds no
    // byLineInfo.
    if (e.bylineRole == QLatin1String("Studio")) {
        // A maker is no contributor.
        info.insert(QLatin1String("byLineInfo"),
                    QJsonObject{{QLatin1String("manufacturer"), attribute(e.byline, QStringLiteral("Manufacturer"))}});
    } else if (!e.byline.isEmpty()) {
        info.insert(QLatin1String("byLineInfo"),
                    QJsonObject{{QLatin1String("contributors"),
                                 QJsonArray{QJsonObject{{QLatin1String("name"), e.byline},
                                                        {QLatin1String("role"), e.bylineRole},
                                                        {QLatin1String("roleType"), e.bylineRole.toLower()}}}}});
    }
    QJsonObject classifications;
    // Only the Binding and ProductGroup attributes become classifications; the other attributes
    // are left out of the item.
    for (const auto& [name, value] : e.attributes) {
        if (name == QLatin1String("Binding"))
            classifications.insert(QLatin1String("binding"), attribute(value, QStringLiteral("Binding")));
        else if (name == QLatin1String("ProductGroup"))
            classifications.insert(QLatin1String("productGroup"), attribute(value, QStringLiteral("ProductGroup")));
    }
    if (!classifications.isEmpty())
        info.insert(QLatin1String("classifications"), classifications);
    // The date gets a midnight UTC time appended, so "2004-05-01" becomes
    // "2004-05-01T00:00:00.000Z".
    if (!e.publicationDate.isEmpty()) {
        info.insert(
            QLatin1String("productInfo"),
            QJsonObject{{QLatin1String("releaseDate"), attribute(e.publicationDate + QStringLiteral("T00:00:00.000Z"),
                                                                 QStringLiteral("ReleaseDate"))}});
    }

    // The request's partner tag is appended to the page URL as a query. Both image sizes have
    // fixed dimensions, whatever the product.
    QJsonObject o{
        {QLatin1String("asin"), e.asin},
        {QLatin1String("detailPageURL"),
         p.detailPageUrl + QStringLiteral("?tag=") + partnerTag + QStringLiteral("&linkCode=osi")},
        {QLatin1String("itemInfo"), info},
        {QLatin1String("images"),
         QJsonObject{{QLatin1String("primary"),
                      QJsonObject{{QLatin1String("medium"), QJsonObject{{QLatin1String("url"), p.mediumImageUrl},
                                                                        {QLatin1String("height"), 160},
                                                                        {QLatin1String("width"), 120}}},
                                  {QLatin1String("small"), QJsonObject{{QLatin1String("url"), p.smallImageUrl},
                                                                       {QLatin1String("height"), 75},
                                                                       {QLatin1String("width"), 56}}}}}}}};
    if (!e.averageRating.isEmpty()) {
        o.insert(QLatin1String("customerReviews"),
                 QJsonObject{
                     {QLatin1String("count"), e.totalReviews},
                     {QLatin1String("starRating"), QJsonObject{{QLatin1String("value"), e.averageRating.toDouble()}}}});
    }
    // A salesRank of 0 means no rank, and the browseNodeInfo block is left out.
    if (e.salesRank > 0) {
        o.insert(
            QLatin1String("browseNodeInfo"),
            QJsonObject{{QLatin1String("websiteSalesRank"), QJsonObject{{QLatin1String("salesRank"), e.salesRank}}}});
    }
    // With no new price, offersV2 is left out entirely. Savings appear only when the list price is
    // above the new price. For example, list 2000 and new 1500 give saved = 500 and a percentage
    // of lround(25.0) = 25.
    if (e.lowestNewPrice > 0) {
        QJsonObject price{{QLatin1String("money"), money(e.store, e.lowestNewPrice)}};
        if (e.listPrice > e.lowestNewPrice) {
            price.insert(QLatin1String("savingBasis"),
                         QJsonObject{{QLatin1String("money"), money(e.store, e.listPrice)},
                                     {QLatin1String("savingBasisType"), QLatin1String("LIST_PRICE")},
                                     {QLatin1String("savingBasisTypeLabel"), QLatin1String("List Price")}});
            const int saved = e.listPrice - e.lowestNewPrice;
            price.insert(QLatin1String("savings"),
                         QJsonObject{{QLatin1String("money"), money(e.store, saved)},
                                     {QLatin1String("percentage"), int(std::lround(100.0 * saved / e.listPrice))}});
        }
        // There is a single listing, always in stock, new, and the buy-box winner.
        const QJsonObject listing{
            {QLatin1String("isBuyBoxWinner"), true},
            {QLatin1String("price"), price},
            {QLatin1String("availability"), QJsonObject{{QLatin1String("type"), QLatin1String("IN_STOCK")},
                                                        {QLatin1String("message"), QLatin1String("In Stock")}}},
            {QLatin1String("condition"), QJsonObject{{QLatin1String("value"), QLatin1String("New")}}},
            {QLatin1String("merchantInfo"), QJsonObject{{QLatin1String("name"), QLatin1String("Stand-in Store")}}},
        };
        o.insert(QLatin1String("offersV2"), QJsonObject{{QLatin1String("listings"), QJsonArray{listing}}});
    }
    return o;
}

// Each entry is moved to the elapsed minute before it is described, so reply prices follow
// Catalogue::at, and items keep the order of entries.
QJsonArray itemsOf(const Catalogue& catalogue, const QList<const CatalogueEntry*>& entries, const QString& tag,
                   int elapsedMinutes)
{
    QJsonArray items;
    for (const CatalogueEntry* entry : entries)
        items.append(item(catalogue, catalogue.at(*entry, elapsedMinutes), tag));
    return items;
}

// An integer field within [low, high], or `fallback` when absent; false
// when present and not such an integer.
bool intField(const QJsonObject& o, const char* name, int low, int high, int fallback, int* value)
{
    // An absent value takes fallback. A present value must be a JSON number with no fraction and
    // lie within [low, high]. For example, with high 10, the value 3 passes, while 3.5, "3" and 11
    // fail.
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) {
        *value = fallback;
        return true;
    }
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d != std::floor(d) || d < low || d > high)
        return false;
    *value = int(d);
    return true;
}

// Non-string elements are skipped, and a non-array value gives an empty list, which callers then
// refuse as a missing list.
QStringList stringList(const QJsonValue& value)
{
    QStringList out;
    for (const QJsonValue& v : value.toArray()) {
        if (v.isString())
            out.append(v.toString());
    }
    return out;
}

} // namespace

CreatorsService::CreatorsService(const Catalogue& catalogue) : CreatorsService(catalogue, Options{}) {}

CreatorsService::CreatorsService(const Catalogue& catalogue, Options options)
    : m_catalogue(catalogue), m_options(std::move(options))
{
}

// Matches the x-marketplace value exactly, case included, against six hostnames. On false, store
// is left untouched.
bool CreatorsService::storeOfMarketplace(const QByteArray& marketplace, Store* store)
{
    static const QHash<QByteArray, Store> stores = {
        {"www.amazon.com", Store::US}, {"www.amazon.ca", Store::CA}, {"www.amazon.co.uk", Store::UK},
        {"www.amazon.de", Store::DE},  {"www.amazon.fr", Store::FR}, {"www.amazon.co.jp", Store::JP},
    };
    if (!stores.contains(marketplace))
        return false;
    *store = stores.value(marketplace);
    return true;
}

HttpReply CreatorsService::answer(const Request& request, qint64 nowMs, int elapsedMinutes)
{
    // The method is checked before the lock is taken. Each POST then holds m_mutex for its whole
    // handling, so token issue and operations run one at a time.
    if (request.method != "POST")
        return error(400, "ValidationException", "UnknownOperation", QStringLiteral("Only POST is served."));
    std::lock_guard lock(m_mutex);
    if (request.path == "/auth/o2/token")
        return token(request, nowMs);
    if (request.path.startsWith("/catalog/v1/"))
        return operation(request, nowMs, elapsedMinutes);
    return error(404, "ResourceNotFoundException", nullptr, QStringLiteral("No such resource."));
}

// A form body yields a version 2 token and a JSON body a version 3 token. Any other content type
// leaves every field empty and fails as unsupported_grant_type. Grant, client and scope are
// checked in that order, so the first one that fails names the error.
HttpReply CreatorsService::token(const Request& request, qint64 nowMs)
{
    QByteArray id, secret, grant, scope;
    int major = 0;
    if (request.contentType.startsWith("application/x-www-form-urlencoded")) {
        const QUrlQuery form(QString::fromUtf8(request.body));
        const auto value = [&form](const char* name) {
            return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded).toUtf8();
        };
        id = value("client_id");
        secret = value("client_secret");
        grant = value("grant_type");
        scope = value("scope");
        major = 2;
    } else if (request.contentType.startsWith("application/json")) {
        const QJsonObject o = QJsonDocument::fromJson(request.body).object();
        id = o.value(QLatin1String("client_id")).toString().toUtf8();
        secret = o.value(QLatin1String("client_secret")).toString().toUtf8();
        grant = o.value(QLatin1String("grant_type")).toString().toUtf8();
        scope = o.value(QLatin1String("scope")).toString().toUtf8();
        major = 3;
    }
    if (grant != "client_credentials")
        return json(400, {{QLatin1String("error"), QLatin1String("unsupported_grant_type")}});
    if (id != m_options.clientId || secret != m_options.clientSecret)
        return json(400, {{QLatin1String("error"), QLatin1String("invalid_client")}});
    // The scope spelling depends on the version: "::" for JSON requests and "/" for form requests.
    if (scope != (major == 3 ? "creatorsapi::default" : "creatorsapi/default"))
        return json(400, {{QLatin1String("error"), QLatin1String("invalid_scope")}});
    // The token text carries a running counter, so each issued token is distinct. Tokens stay in
    // m_tokens with their expiry and version, and nothing here removes them.
    const QByteArray value = (major == 3 ? "Atc|standin-" : "standin-v2-") + QByteArray::number(++m_issued);
    // For example, with tokenLifetimeS 3600 at nowMs 1000, the token expires at 3601000.
    m_tokens.insert(value, {nowMs + qint64(m_options.tokenLifetimeS) * 1000, major});
    QJsonObject reply{{QLatin1String("access_token"), QString::fromLatin1(value)},
                      {QLatin1String("expires_in"), m_options.tokenLifetimeS}};
    // token_type is lower case for version 3 and capitalised for version 2; only version 3 echoes
    // the scope.
    if (major == 3) {
        reply.insert(QLatin1String("token_type"), QLatin1String("bearer"));
        reply.insert(QLatin1String("scope"), QLatin1String("creatorsapi::default"));
    } else {
        reply.insert(QLatin1String("token_type"), QLatin1String("Bearer"));
    }
    return json(200, reply);
}

HttpReply CreatorsService::operation(const Request& request, qint64 nowMs, int elapsedMinutes)
{
    // Authorization: "Bearer <token>" (3.x) or "Bearer <token>, Version 2.x".
    if (!request.authorization.startsWith("Bearer "))
        return error(401, "UnauthorizedException", "MissingCredential", QStringLiteral("Missing credential."));
    // After "Bearer " (7 characters), the header is split on commas: the first part is the token
    // and the second is the version text.
    const QList<QByteArray> parts = request.authorization.mid(7).split(',');
    const QByteArray value = parts.value(0).trimmed();
    const QByteArray version = parts.size() > 1 ? parts.at(1).trimmed() : QByteArray();
    const auto found = m_tokens.constFind(value);
    if (found == m_tokens.constEnd())
        return error(401, "UnauthorizedException", "InvalidToken", QStringLiteral("Invalid token."));
    // A token counts as expired from exactly its expiresMs onward.
    if (nowMs >= found->expiresMs)
        return error(401, "UnauthorizedException", "TokenExpired", QStringLiteral("Authentication token has expired."));
    // A version 2 token needs a "Version 2." suffix, and a version 3 token must have none, so
    // sending a token in the wrong style fails even while it is valid.
    if (found->major == 2 ? !version.startsWith("Version 2.") : !version.isEmpty())
        return error(401, "UnauthorizedException", "InvalidIssuer",
                     QStringLiteral("The credential version does not match the token."));

    // Counts every operation that passes authentication. With throttleEvery 5, the 5th, 10th and
    // later multiples get a 429 with retryAfterSeconds 1, while 0 turns throttling off. The count
    // is taken before the marketplace and body checks, so requests that would fail those checks
    // still count.
    if (m_options.throttleEvery > 0 && ++m_operations % m_options.throttleEvery == 0) {
        return error(429, "ThrottleException", nullptr,
                     QStringLiteral("The request was denied due to request throttling. Please verify the number "
                                    "of requests made per second."),
                     {{QLatin1String("retryAfterSeconds"), 1}});
    }

    // Store::US is only a starting value, since an unknown marketplace is refused on the next
    // line.
    Store store = Store::US;
    if (!storeOfMarketplace(request.marketplace, &store))
        return error(400, "ValidationException", "Other", QStringLiteral("Missing or unknown x-marketplace header."));
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
    if (!document.isObject())
        return error(400, "ValidationException", "CannotParse", QStringLiteral("The request body is not JSON."));
    const QJsonObject body = document.object();
    const QString tag = body.value(QLatin1String("partnerTag")).toString();
    // partnerTag must be a string of 1 to 64 characters; a missing or non-string value counts as
    // empty.
    if (tag.isEmpty() || tag.size() > 64)
        return invalid(QStringLiteral("partnerTag"), QStringLiteral("Request validation failed."));

    // The text after "/catalog/v1/" (12 characters) names the operation.
    const QByteArray op = request.path.mid(12);
    if (op == "searchItems") {
        int count = 0;
        int page = 0;
        // itemCount defaults to 10 and itemPage to 1; both must lie from 1 to 10.
        if (!intField(body, "itemCount", 1, 10, 10, &count))
            return invalid(QStringLiteral("itemCount"), QStringLiteral("itemCount must be 1 to 10."));
        if (!intField(body, "itemPage", 1, 10, 1, &page))
            return invalid(QStringLiteral("itemPage"), QStringLiteral("itemPage must be 1 to 10."));
        const QString index = body.value(QLatin1String("searchIndex")).toString(QStringLiteral("All"));
        // searchIndex defaults to "All", which is always accepted even though no store's list
        // names it.
        if (!acceptedIndexes(store).contains(index) && index != QLatin1String("All"))
            return invalid(QStringLiteral("searchIndex"),
                           QStringLiteral("The value %1 provided in the request for searchIndex is invalid.")
                               .arg(index.left(100)));
        // Unconfirmed resources are allowed unless refuseUnconfirmedResources is set.
        const QString refused = unknownResource(body, [this](const QString& r) {
            return knownItemResource(r, !m_options.refuseUnconfirmedResources, true);
        });
        if (!refused.isEmpty())
            return invalid(QStringLiteral("resources"),
                           QStringLiteral("The value %1 provided in the request for resources is invalid.")
                               .arg(refused.left(100)));
        // The documentation: at least one of these is mandatory; a browse
        // node or an index only narrows a search.
        QStringList words;
        // Every non-empty text field is simplified and joined into one keyword string, so actor,
        // author and the rest all narrow the same word match against the product text.
        for (const char* field : {"keywords", "actor", "artist", "author", "brand", "title"})
            words << body.value(QLatin1String(field)).toString().simplified();
        words.removeAll(QString());
        if (words.isEmpty())
            return invalid(QStringLiteral("keywords"),
                           QStringLiteral("At least one of keywords, actor, artist, author, brand, title is "
                                          "mandatory."));
        const QString keywords = words.join(QLatin1Char(' '));
        const QByteArray node = body.value(QLatin1String("browseNodeId")).toString().toLatin1();
        QStringList held = catalogueIndexes(index);
        // A browse node replaces the index restriction. If the index is "All" or holds the node's
        // catalogue index, only that one index remains; otherwise held becomes empty and, since a
        // node is set and the index is not "All", nothing matches. An unknown node is refused.
        if (!node.isEmpty()) {
            const QString nodeIndex = browseNodeIndex(node);
            if (nodeIndex.isEmpty())
                return invalid(QStringLiteral("browseNodeId"), QStringLiteral("Unknown browseNodeId."));
            held = held.isEmpty() || held.contains(nodeIndex) ? QStringList{nodeIndex} : QStringList{};
        }
        QList<const CatalogueEntry*> found;
        // The search runs over every index in the store and then keeps the products whose index is
        // held, preserving the catalogue's newest-first order.
        for (const CatalogueEntry* entry :
             m_catalogue.search(store, QStringLiteral("Blended"), keywords, elapsedMinutes)) {
            if (held.isEmpty() ? index == QLatin1String("All") || node.isEmpty() : held.contains(entry->index))
                found.append(entry);
        }
        // Page p shows items from (p-1)*count onward. For example, with count 10 and 23 found,
        // page 3 shows 3 items and page 4 is empty and becomes a 404. totalResultCount is the
        // count before paging.
        const QList<const CatalogueEntry*> shown = found.mid((page - 1) * count, count);
        if (shown.isEmpty()) {
            return error(404, "ResourceNotFoundException", nullptr,
                         QStringLiteral("No results found for your search request"),
                         {{QLatin1String("resourceType"), QLatin1String("SearchResult")},
                          {QLatin1String("resourceId"), keywords}});
        }
        return json(200, {{QLatin1String("searchResult"),
                           QJsonObject{{QLatin1String("items"), itemsOf(m_catalogue, shown, tag, elapsedMinutes)},
                                       {QLatin1String("totalResultCount"), int(found.size())}}}});
    }
    if (op == "getItems") {
        // An empty list or one with more than 10 string ids is refused before the resources are
        // checked.
        const QStringList ids = stringList(body.value(QLatin1String("itemIds")));
        if (ids.isEmpty() || ids.size() > 10)
            return invalid(QStringLiteral("itemIds"), QStringLiteral("itemIds takes 1 to 10 ids."));
        const QString refused = unknownResource(body, [this](const QString& r) {
            return knownItemResource(r, !m_options.refuseUnconfirmedResources, false);
        });
        if (!refused.isEmpty())
            return invalid(QStringLiteral("resources"),
                           QStringLiteral("The value %1 provided in the request for resources is invalid.")
                               .arg(refused.left(100)));
        QList<const CatalogueEntry*> found;
        QJsonArray errors;
        // An id that is not found adds an ItemNotAccessible error without failing the request;
        // only a request where none is found becomes a 404. Duplicate ids are looked up and
        // returned once per occurrence.
        for (const QString& id : ids) {
            if (const CatalogueEntry* entry = m_catalogue.find(store, id, elapsedMinutes))
                found.append(entry);
            else
                errors.append(
                    QJsonObject{{QLatin1String("code"), QLatin1String("ItemNotAccessible")},
                                {QLatin1String("message"),
                                 QStringLiteral("The ItemId %1 is not accessible through the Creators API.").arg(id)}});
        }
        if (found.isEmpty()) {
            return error(404, "ResourceNotFoundException", nullptr,
                         QStringLiteral("No items found for the requested item IDs."),
                         {{QLatin1String("resourceType"), QLatin1String("Item")},
                          {QLatin1String("resourceId"), ids.join(QLatin1Char(','))}});
        }
        // Items come in request order, and the errors for ids that were not found ride alongside
        // them.
        QJsonObject reply{{QLatin1String("itemsResult"),
                           QJsonObject{{QLatin1String("items"), itemsOf(m_catalogue, found, tag, elapsedMinutes)}}}};
        if (!errors.isEmpty())
            reply.insert(QLatin1String("errors"), errors);
        return json(200, reply);
    }
    if (op == "getBrowseNodes") {
        const QStringList ids = stringList(body.value(QLatin1String("browseNodeIds")));
        if (ids.isEmpty() || ids.size() > 10)
            return invalid(QStringLiteral("browseNodeIds"), QStringLiteral("browseNodeIds takes 1 to 10 ids."));
        // Only the two browseNodes resources are accepted for this operation.
        const QString refused = unknownResource(body, [](const QString& r) {
            return r == QLatin1String("browseNodes.ancestor") || r == QLatin1String("browseNodes.children");
        });
        if (!refused.isEmpty())
            return invalid(QStringLiteral("resources"),
                           QStringLiteral("The value %1 provided in the request for resources is invalid.")
                               .arg(refused.left(100)));
        QJsonArray nodes;
        QJsonArray errors;
        // Each known id becomes a root node named by its catalogue index, and an unknown id gives
        // an error entry. Unlike getItems, a request where every id is unknown still returns 200,
        // with an empty node list.
        for (const QString& id : ids) {
            const QString index = browseNodeIndex(id.toLatin1());
            if (index.isEmpty()) {
                errors.append(
                    QJsonObject{{QLatin1String("code"), QLatin1String("InvalidParameterValue")},
                                {QLatin1String("message"),
                                 QStringLiteral("The BrowseNodeId %1 provided in the request is invalid.").arg(id)}});
                continue;
            }
            nodes.append(QJsonObject{{QLatin1String("id"), id},
                                     {QLatin1String("displayName"), index},
                                     {QLatin1String("contextFreeName"), index},
                                     {QLatin1String("isRoot"), true}});
        }
        QJsonObject reply{{QLatin1String("browseNodesResult"), QJsonObject{{QLatin1String("browseNodes"), nodes}}}};
        if (!errors.isEmpty())
            reply.insert(QLatin1String("errors"), errors);
        return json(200, reply);
    }
    // Any other name under /catalog/v1/ is refused as an unknown operation.
    return error(400, "ValidationException", "UnknownOperation", QStringLiteral("Unknown operation."));
}

} // namespace standin
