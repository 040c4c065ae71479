#include "quobex/core/connect/creators/CreatorsConnection.h"

#include "quobex/core/connect/creators/CreatorsRequests.h"

#include <algorithm>
#include <limits>
#include <numeric>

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
    for (const std::unique_ptr<CreatorsClient>& client : m_clients) {
        if (client)
            client->forgetRefusal();
    }
}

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
    }
    return Route{client.get(), m_account.partnerTag(store), QByteArray(InfoOf(store).marketplace)};
}

ItemsReading CreatorsConnection::searchKeywords(const Route& route, const QByteArray& itemType, const QString& keyword)
{
    SearchRequest request;
    request.partnerTag = route.partnerTag;
    request.marketplace = route.marketplace;
    request.keywords = keyword;
    request.searchIndex = SearchIndexOf(itemType);
    return search(route, SearchItemsBody(request));
}

ItemsReading CreatorsConnection::searchList(const Route& route, List list, const QByteArray& browseNodeId,
                                            const QByteArray& itemType)
{
    SearchRequest request;
    request.partnerTag = route.partnerTag;
    request.marketplace = route.marketplace;
    request.browseNodeId = browseNodeId;
    request.searchIndex = SearchIndexOf(itemType);
    if (list == List::NewReleases)
        request.sortBy = "NewestArrivals";
    else
        request.salesRank = true;
    ItemsReading reading = search(route, SearchItemsBody(request));
    if (list == List::TopSellers && !reading.failure.failed()) {
        QList<qsizetype> order(reading.items.size());
        std::iota(order.begin(), order.end(), 0);
        const auto rank = [&reading](qsizetype i) {
            const qint64 r = reading.salesRanks.at(i);
            return r < 0 ? std::numeric_limits<qint64>::max() : r;
        };
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return rank(a) < rank(b); });
        ItemsReading sorted;
        for (qsizetype i : order) {
            sorted.items.append(reading.items.at(i));
            sorted.salesRanks.append(reading.salesRanks.at(i));
            sorted.offers.append(reading.offers.at(i));
        }
        sorted.errors = reading.errors;
        reading = std::move(sorted);
    }
    return reading;
}

ItemsReading CreatorsConnection::getItems(const Route& route, const QList<QByteArray>& asins)
{
    return search(route, GetItemsBody(route.partnerTag, route.marketplace, asins), "getItems");
}

ItemsReading CreatorsConnection::search(const Route& route, const QByteArray& body, const char* operation)
{
    const CreatorsReply reply = route.client->call(operation, route.marketplace, body);
    ItemsReading reading;
    if (reply.failure.kind == CreatorsFailure::Kind::NotFound)
        return reading;
    if (reply.failure.kind == CreatorsFailure::Kind::NotEligible)
        m_notEligible = true;
    if (reply.failure.failed()) {
        reading.failure = reply.failure;
        return reading;
    }
    return ReadItemsReply(reply.body, route.partnerTag, m_endpoints);
}

} // namespace quobex::connect
