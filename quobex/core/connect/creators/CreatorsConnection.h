#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/connect/creators/CreatorsAccount.h"
#include "quobex/core/connect/creators/CreatorsClient.h"
#include "quobex/core/connect/creators/CreatorsItems.h"

#include <QByteArray>

#include <array>
#include <atomic>
#include <functional>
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
        Store store = Store::US;
        QByteArray partnerTag;
        QByteArray marketplace;
    };
    // The route of a localization's store, or none.
    std::optional<Route> route(const QByteArray& localization);
    bool routesAny() const;

    // A fetch begins: each credential's check begins (a token address that
    // failed in an earlier one is tried again) with its deadline.
    void beginFetch();
    // Whether a request was refused as AssociateNotEligible since the last
    // call; the answer clears it.
    bool takeNotEligible() { return m_notEligible.exchange(false); }

    // One searchItems for a keyword alert: the keyword in the search index
    // `searchIndex`, one the route's store lists (SearchIndexIn). A search
    // that found nothing is no failure.
    ItemsReading searchKeywords(const Route& route, const QByteArray& searchIndex, const QString& keyword);

    // One getItems for up to kMaxItemIds products by their ASINs (more are
    // left out). A product the store does not know is missing from the
    // items, with the store's words in the errors.
    ItemsReading getItems(const Route& route, const QList<QByteArray>& asins);

    // Whether the requests of this run leave out the resources only the
    // SDKs name (customerReviews.*): the store refused one of them.
    bool leavesOutUnconfirmedResources() const { return m_withoutUnconfirmed; }

private:
    // Sends the body `body(withUnconfirmed)` gives. A 400 that names the
    // resources while they include the unconfirmed ones is sent once more
    // without them, and every later request of the run leaves them out.
    ItemsReading send(const Route& route, const char* operation,
                      const std::function<QByteArray(bool withUnconfirmed)>& body);

    CreatorsAccount m_account;
    Endpoints m_endpoints;
    Transport m_transport;
    Clock m_clock;
    std::mutex m_mutex;
    std::array<std::unique_ptr<CreatorsClient>, kRegionCount> m_clients;
    std::atomic<bool> m_notEligible{false};
    std::atomic<bool> m_withoutUnconfirmed{false};
    // When the current fetch's checks must end, by the clock; 0: no fetch began.
    qint64 m_checkDeadlineMs = 0;
};

} // namespace quobex::connect
