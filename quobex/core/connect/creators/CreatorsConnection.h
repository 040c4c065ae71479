#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/connect/creators/CreatorsAccount.h"
#include "quobex/core/connect/creators/CreatorsClient.h"
#include "quobex/core/connect/creators/CreatorsItems.h"

#include <QByteArray>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace quobex::connect {

// Which stores go through the current API and how: one client, and with it
// one token and one pace, per region's credential, kept for as long as the
// connection lives (across fetches). A store whose region has no complete
// credential or which has no partner tag is not routed: it keeps the 2005
// protocol.
class CreatorsConnection {
public:
    CreatorsConnection(CreatorsAccount account, const Endpoints& endpoints, Transport transport = HttpTransport(),
                       Clock clock = Clock::system());

    struct Route {
        CreatorsClient* client = nullptr;
        QByteArray partnerTag;
        QByteArray marketplace;
    };
    // The route of a localization's store, or none.
    std::optional<Route> route(const QByteArray& localization);
    bool routesAny() const;

    // A fetch begins: credentials refused in an earlier one are tried again.
    void beginFetch();
    // Whether a request was refused as AssociateNotEligible since the last
    // call; the answer clears it.
    bool takeNotEligible() { return m_notEligible.exchange(false); }

    // One searchItems for a keyword alert: the keyword in the search index
    // of its item type. A search that found nothing is no failure.
    ItemsReading searchKeywords(const Route& route, const QByteArray& itemType, const QString& keyword);

    // What the API offers nearest to a built-in list of a browse node: its
    // newest products (sorted by NewestArrivals), or its top sellers (the
    // store's own order, then by sales rank in the whole store, products
    // without one last). Neither is the store's own list, which the API
    // does not serve.
    enum class List { TopSellers, NewReleases };
    ItemsReading searchList(const Route& route, List list, const QByteArray& browseNodeId, const QByteArray& itemType);

    // One getItems for up to kMaxItemIds products by their ASINs (more are
    // left out). A product the store does not know is missing from the
    // items, with the store's words in the errors.
    ItemsReading getItems(const Route& route, const QList<QByteArray>& asins);

private:
    ItemsReading search(const Route& route, const QByteArray& body, const char* operation = "searchItems");

    CreatorsAccount m_account;
    Endpoints m_endpoints;
    Transport m_transport;
    Clock m_clock;
    std::mutex m_mutex;
    std::array<std::unique_ptr<CreatorsClient>, kRegionCount> m_clients;
    std::atomic<bool> m_notEligible{false};
};

} // namespace quobex::connect
