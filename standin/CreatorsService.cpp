#include "standin/CreatorsService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>

namespace standin {

namespace {

HttpReply json(int status, const QJsonObject& body)
{
    return {status, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

HttpReply error(int status, const char* type, const char* reason, const QString& message, const QJsonObject& extra = {})
{
    QJsonObject o = extra;
    o.insert(QLatin1String("type"), QLatin1String(type));
    if (reason)
        o.insert(QLatin1String("reason"), QLatin1String(reason));
    o.insert(QLatin1String("message"), message);
    return json(status, o);
}

HttpReply invalid(const QString& field, const QString& message)
{
    return error(400, "ValidationException", "FieldValidationFailed", message,
                 {{QLatin1String("fieldList"), QJsonArray{field}}});
}

// The catalogue's index of a search index of the current API.
QString catalogueIndex(const QString& searchIndex)
{
    static const QHash<QString, QString> renamed = {
        {QStringLiteral("All"), QStringLiteral("Blended")},
        {QStringLiteral("MoviesAndTV"), QStringLiteral("DVD")},
        {QStringLiteral("Fashion"), QStringLiteral("Apparel")},
        {QStringLiteral("GroceryAndGourmetFood"), QStringLiteral("GourmetFood")},
        {QStringLiteral("HomeAndKitchen"), QStringLiteral("Kitchen")},
        {QStringLiteral("EverythingElse"), QStringLiteral("Miscellaneous")},
        {QStringLiteral("GardenAndOutdoor"), QStringLiteral("OutdoorLiving")},
        {QStringLiteral("Computers"), QStringLiteral("PCHardware")},
        {QStringLiteral("SportsAndOutdoors"), QStringLiteral("SportingGoods")},
        {QStringLiteral("ToolsAndHomeImprovement"), QStringLiteral("Tools")},
        {QStringLiteral("ToysAndGames"), QStringLiteral("Toys")},
    };
    if (renamed.contains(searchIndex))
        return renamed.value(searchIndex);
    return searchIndexes().contains(searchIndex) && searchIndex != QLatin1String("Blended") ? searchIndex : QString();
}

QJsonObject money(Store store, int amount)
{
    const bool wholeUnits = store == Store::JP;
    return {{QLatin1String("amount"), wholeUnits ? double(amount) : amount / 100.0},
            {QLatin1String("currency"), currencyCode(store)},
            {QLatin1String("displayAmount"), formatPrice(store, amount)}};
}

QJsonObject attribute(const QString& value, const QString& label)
{
    return {{QLatin1String("displayValue"), value},
            {QLatin1String("label"), label},
            {QLatin1String("locale"), QLatin1String("en_US")}};
}

QJsonObject item(const Catalogue& catalogue, const CatalogueEntry& e, const QString& partnerTag)
{
    const servicereplies::Product p = catalogue.product(e);
    QJsonObject info{{QLatin1String("title"), attribute(e.title, QStringLiteral("Title"))}};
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
    for (const auto& [name, value] : e.attributes) {
        if (name == QLatin1String("Binding"))
            classifications.insert(QLatin1String("binding"), attribute(value, QStringLiteral("Binding")));
        else if (name == QLatin1String("ProductGroup"))
            classifications.insert(QLatin1String("productGroup"), attribute(value, QStringLiteral("ProductGroup")));
    }
    if (!classifications.isEmpty())
        info.insert(QLatin1String("classifications"), classifications);
    if (!e.publicationDate.isEmpty()) {
        info.insert(
            QLatin1String("productInfo"),
            QJsonObject{{QLatin1String("releaseDate"), attribute(e.publicationDate + QStringLiteral("T00:00:00.000Z"),
                                                                 QStringLiteral("ReleaseDate"))}});
    }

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
    if (e.salesRank > 0) {
        o.insert(
            QLatin1String("browseNodeInfo"),
            QJsonObject{{QLatin1String("websiteSalesRank"), QJsonObject{{QLatin1String("salesRank"), e.salesRank}}}});
    }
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
    if (request.method != "POST")
        return error(400, "ValidationException", "UnknownOperation", QStringLiteral("Only POST is served."));
    std::lock_guard lock(m_mutex);
    if (request.path == "/auth/o2/token")
        return token(request, nowMs);
    if (request.path.startsWith("/catalog/v1/"))
        return operation(request, nowMs, elapsedMinutes);
    return error(404, "ResourceNotFoundException", nullptr, QStringLiteral("No such resource."));
}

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
    if (scope != (major == 3 ? "creatorsapi::default" : "creatorsapi/default"))
        return json(400, {{QLatin1String("error"), QLatin1String("invalid_scope")}});
    const QByteArray value = (major == 3 ? "Atc|standin-" : "standin-v2-") + QByteArray::number(++m_issued);
    m_tokens.insert(value, {nowMs + qint64(m_options.tokenLifetimeS) * 1000, major});
    QJsonObject reply{{QLatin1String("access_token"), QString::fromLatin1(value)},
                      {QLatin1String("expires_in"), m_options.tokenLifetimeS}};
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
    const QList<QByteArray> parts = request.authorization.mid(7).split(',');
    const QByteArray value = parts.value(0).trimmed();
    const QByteArray version = parts.size() > 1 ? parts.at(1).trimmed() : QByteArray();
    const auto found = m_tokens.constFind(value);
    if (found == m_tokens.constEnd())
        return error(401, "UnauthorizedException", "InvalidToken", QStringLiteral("Invalid token."));
    if (nowMs >= found->expiresMs)
        return error(401, "UnauthorizedException", "TokenExpired", QStringLiteral("Authentication token has expired."));
    if (found->major == 2 ? !version.startsWith("Version 2.") : !version.isEmpty())
        return error(401, "UnauthorizedException", "InvalidIssuer",
                     QStringLiteral("The credential version does not match the token."));

    if (m_options.throttleEvery > 0 && ++m_operations % m_options.throttleEvery == 0) {
        return error(429, "ThrottleException", nullptr,
                     QStringLiteral("The request was denied due to request throttling. Please verify the number "
                                    "of requests made per second."),
                     {{QLatin1String("retryAfterSeconds"), 1}});
    }

    Store store = Store::US;
    if (!storeOfMarketplace(request.marketplace, &store))
        return error(400, "ValidationException", "Other", QStringLiteral("Missing or unknown x-marketplace header."));
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
    if (!document.isObject())
        return error(400, "ValidationException", "CannotParse", QStringLiteral("The request body is not JSON."));
    const QJsonObject body = document.object();
    const QString tag = body.value(QLatin1String("partnerTag")).toString();
    if (tag.isEmpty() || tag.size() > 64)
        return invalid(QStringLiteral("partnerTag"), QStringLiteral("Request validation failed."));

    const QByteArray op = request.path.mid(12);
    if (op == "searchItems") {
        int count = 0;
        int page = 0;
        if (!intField(body, "itemCount", 1, 10, 10, &count))
            return invalid(QStringLiteral("itemCount"), QStringLiteral("itemCount must be 1 to 10."));
        if (!intField(body, "itemPage", 1, 10, 1, &page))
            return invalid(QStringLiteral("itemPage"), QStringLiteral("itemPage must be 1 to 10."));
        const QString index = catalogueIndex(body.value(QLatin1String("searchIndex")).toString(QStringLiteral("All")));
        if (index.isEmpty())
            return invalid(QStringLiteral("searchIndex"), QStringLiteral("Unknown searchIndex."));
        const QString keywords = body.value(QLatin1String("keywords")).toString().simplified();
        const QByteArray node = body.value(QLatin1String("browseNodeId")).toString().toLatin1();
        QList<const CatalogueEntry*> found;
        if (!keywords.isEmpty()) {
            found = m_catalogue.search(store, index, keywords, elapsedMinutes);
        } else if (!node.isEmpty()) {
            const QString nodeIndex = browseNodeIndex(node);
            if (nodeIndex.isEmpty())
                return invalid(QStringLiteral("browseNodeId"), QStringLiteral("Unknown browseNodeId."));
            found = body.value(QLatin1String("sortBy")).toString() == QLatin1String("NewestArrivals")
                        ? m_catalogue.newReleases(store, nodeIndex, elapsedMinutes)
                        : m_catalogue.topSellers(store, nodeIndex, elapsedMinutes);
        } else {
            return invalid(QStringLiteral("keywords"),
                           QStringLiteral("At least one of keywords, actor, artist, author, brand, title or "
                                          "browseNodeId is required."));
        }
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
        const QStringList ids = stringList(body.value(QLatin1String("itemIds")));
        if (ids.isEmpty() || ids.size() > 10)
            return invalid(QStringLiteral("itemIds"), QStringLiteral("itemIds takes 1 to 10 ids."));
        QList<const CatalogueEntry*> found;
        QJsonArray errors;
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
        QJsonObject reply{
            {QLatin1String("itemsResult"), QJsonObject{{QLatin1String("items"), itemsOf(m_catalogue, found, tag, elapsedMinutes)}}}};
        if (!errors.isEmpty())
            reply.insert(QLatin1String("errors"), errors);
        return json(200, reply);
    }
    if (op == "getBrowseNodes") {
        const QStringList ids = stringList(body.value(QLatin1String("browseNodeIds")));
        if (ids.isEmpty() || ids.size() > 10)
            return invalid(QStringLiteral("browseNodeIds"), QStringLiteral("browseNodeIds takes 1 to 10 ids."));
        QJsonArray nodes;
        QJsonArray errors;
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
    return error(400, "ValidationException", "UnknownOperation", QStringLiteral("Unknown operation."));
}

} // namespace standin
