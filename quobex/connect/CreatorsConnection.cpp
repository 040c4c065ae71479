/*
 * Routes requests for a localization to a per-region client of the store's current API, built the
 * first time it is needed, and runs keyword searches through it. route checks that the account
 * reaches the localization's store. Under the mutex it then creates or reuses the one client for
 * that store's region, so stores of one region share a client. The Route it returns holds a raw
 * pointer to a client this connection owns, plus the store's partner tag and marketplace;
 * searchKeywords sends searchItems through that client and reads the reply.
 */
#include "quobex/connect/CreatorsConnection.h"

#include "quobex/connect/CreatorsRequests.h"

namespace quobex::connect {

CreatorsConnection::CreatorsConnection(CreatorsAccount account, const Endpoints& endpoints, Transport transport,
                                       Clock clock)
    : m_account(std::move(account)), m_endpoints(endpoints), m_transport(std::move(transport)),
      m_clock(std::move(clock))
{
}

bool CreatorsConnection::routesAny() const
{
    // Stops at the first store the account reaches; false when no store has both a complete
    // regional credential and a partner tag.
    for (Store s : {Store::US, Store::CA, Store::UK, Store::DE, Store::FR, Store::JP}) {
        if (m_account.reaches(s))
            return true;
    }
    return false;
}

std::optional<CreatorsConnection::Route> CreatorsConnection::route(const QByteArray& localization)
{
    const Store store = StoreOfLocalization(localization);
    if (!m_account.reaches(store))
        return std::nullopt;
    const Region region = RegionOf(store);
    std::lock_guard lock(m_mutex);
    // A reference into the slot, so the null check and the creation below fill it in place; the
    // lock keeps two threads from building the same region's client twice.
    std::unique_ptr<CreatorsClient>& client = m_clients[size_t(region)];
    if (!client) {
        const Credential& credential = m_account.credential(region);
        client = std::make_unique<CreatorsClient>(credential, m_endpoints.creatorsApi,
                                                  TokenUrlOf(credential, m_endpoints.creatorsTokenUrl), m_transport,
                                                  m_clock);
    }
    // The pointer refers to the slot's client, which this method never replaces once it has made
    // it.
    return Route{client.get(), m_account.partnerTag(store), MarketplaceOf(store)};
}

ItemsReading CreatorsConnection::searchKeywords(const Route& route, const QByteArray& itemType, const QString& keyword)
{
    SearchRequest request;
    request.partnerTag = route.partnerTag;
    request.marketplace = route.marketplace;
    request.keywords = keyword;
    request.searchIndex = SearchIndexOf(itemType);
    const CreatorsReply reply = route.client->call("searchItems", route.marketplace, SearchItemsBody(request));
    ItemsReading reading;
    // A NotFound reply counts as a search with no products: the reading comes back empty with no
    // failure set.
    if (reply.failure.kind == CreatorsFailure::Kind::NotFound)
        return reading;
    if (reply.failure.failed()) {
        reading.failure = reply.failure;
        return reading;
    }
    return ReadItemsReply(reply.body, route.partnerTag, m_endpoints);
}

} // namespace quobex::connect
