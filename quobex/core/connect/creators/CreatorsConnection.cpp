/*
 * Routes item requests to the product API. route() maps a localization to its store and lazily
 * builds one CreatorsClient per region, shared by that region's stores; send() runs a call through
 * that client and reads the reply into an ItemsReading. beginFetch() starts a check with a
 * kCheckDeadlineMs deadline on every existing client, and clients built later in the same fetch
 * get the same deadline. The mutex guards the client table and the deadline.
 */
#include "quobex/core/connect/creators/CreatorsConnection.h"

#include "quobex/core/connect/creators/CreatorsRequests.h"

namespace quobex::connect {

CreatorsConnection::CreatorsConnection(CreatorsAccount account, const Endpoints& endpoints, Transport transport,
                                       Clock clock)
    : m_account(std::move(account)), m_endpoints(endpoints), m_transport(std::move(transport)),
      m_clock(std::move(clock))
{
}

bool CreatorsConnection::routesAny() const
{
    for (Store s : {Store::US, Store::CA, Store::UK, Store::DE, Store::FR, Store::JP}) {
        if (m_account.reaches(s))
            return true;
    }
    return false;
}

void CreatorsConnection::beginFetch()
{
    std::lock_guard lock(m_mutex);
    m_checkDeadlineMs = m_clock.nowMs() + CreatorsClient::kCheckDeadlineMs;
    for (const std::unique_ptr<CreatorsClient>& client : m_clients) {
        if (client)
            client->beginCheck(m_checkDeadlineMs);
    }
}

// Returns nothing, and builds no client, when the store has no tag or its region has no complete
// credential.
std::optional<CreatorsConnection::Route> CreatorsConnection::route(const QByteArray& localization)
{
    const Store store = StoreOfLocalization(localization);
    if (!m_account.reaches(store))
        return std::nullopt;
    const Region region = InfoOf(store).region;
    std::lock_guard lock(m_mutex);
    std::unique_ptr<CreatorsClient>& client = m_clients[size_t(region)];
    if (!client) {
        const Credential& credential = m_account.credential(region);
        client = std::make_unique<CreatorsClient>(credential, m_endpoints.creatorsApi,
                                                  TokenUrlOf(credential, m_endpoints.creatorsTokenUrl), m_transport,
                                                  m_clock);
        // A client built once a fetch has begun joins that fetch's check and deadline.
        if (m_checkDeadlineMs > 0)
            client->beginCheck(m_checkDeadlineMs);
    }
    // The Route holds a raw pointer to the client that m_clients owns.
    return Route{client.get(), store, m_account.partnerTag(store), QByteArray(InfoOf(store).marketplace)};
}

ItemsReading CreatorsConnection::searchKeywords(const Route& route, const QByteArray& searchIndex,
                                                const QString& keyword)
{
    SearchRequest request;
    request.partnerTag = route.partnerTag;
    request.marketplace = route.marketplace;
    request.keywords = keyword;
    request.searchIndex = searchIndex;
    return send(route, "searchItems", [&request](bool withUnconfirmed) {
        // Both attempts copy the same request and differ only in unconfirmedResources.
        SearchRequest r = request;
        r.unconfirmedResources = withUnconfirmed;
        return SearchItemsBody(r);
    });
}

ItemsReading CreatorsConnection::getItems(const Route& route, const QList<QByteArray>& asins)
{
    return send(route, "getItems", [&](bool withUnconfirmed) {
        return GetItemsBody(route.partnerTag, route.marketplace, asins, withUnconfirmed);
    });
}

namespace {

// A refusal of the request's resources: a 400 whose fields or words name them.
bool refusesResources(const CreatorsFailure& f)
{
    // Only a Refused 400 counts. Field names match ignoring case, so fields ["Resources"] count,
    // as does a message naming any unconfirmed resource or the word "resources".
    if (f.kind != CreatorsFailure::Kind::Refused || f.httpStatus != 400)
        return false;
    for (const QString& field : f.fields) {
        if (field.compare(QLatin1String("resources"), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const QString& resource : UnconfirmedResources()) {
        if (f.message.contains(resource, Qt::CaseInsensitive))
            return true;
    }
    return f.message.contains(QLatin1String("resources"), Qt::CaseInsensitive);
}

} // namespace

ItemsReading CreatorsConnection::send(const Route& route, const char* operation,
                                      const std::function<QByteArray(bool withUnconfirmed)>& body)
{
    // Once a request of this connection was refused for its resources, every later send goes
    // without them from its first attempt.
    const bool withUnconfirmed = !m_withoutUnconfirmed;
    CreatorsReply reply = route.client->call(operation, route.marketplace, body(withUnconfirmed));
    if (withUnconfirmed && refusesResources(reply.failure)) {
        m_withoutUnconfirmed = true;
        reply = route.client->call(operation, route.marketplace, body(false));
    }
    ItemsReading reading;
    // NotFound gives an empty reading with no failure.
    if (reply.failure.kind == CreatorsFailure::Kind::NotFound)
        return reading;
    // The refusal is recorded on the connection, and the failure is still returned below.
    if (reply.failure.kind == CreatorsFailure::Kind::NotEligible)
        m_notEligible = true;
    if (reply.failure.failed()) {
        reading.failure = reply.failure;
        return reading;
    }
    return ReadItemsReply(reply.body, route.partnerTag, m_endpoints);
}

} // namespace quobex::connect
