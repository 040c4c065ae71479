#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/connect/ecs2005/Ecs2005Connection.h"
#include "quobex/core/engine/FetchResult.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QStringList>
#include <functional>

#include <memory>

namespace quobex {

namespace connect {
class CreatorsConnection;
} // namespace connect

// The work of one fetch cycle on its worker: each operation reaches the
// store through the way that serves it (StoreRoutes), and returns what it
// brought as a value. It reads only its snapshot, never the main thread's
// data; FetchMerge applies its results there.
//
// Failures stay with what they concern: a request that fails or a reply
// that does not parse or reports an error of the service ends only its
// alert's search or its list; a product whose lookup fails, or whose record
// cannot be read, is dropped (so it is new again next time) and the rest
// goes on. A worker asked to stop gets platform::Interrupted from its next
// request.
//
// A product the alert knows (its node holds it, or its seen list has it) is
// not read into a record; neither is a new product of a keyword alert whose
// offer does not pass the alert's filter.
class FetchSession {
public:
    using Fetcher = Ecs2005Connection::Fetcher;

    explicit FetchSession(Endpoints endpoints);
    FetchSession(const FetchSession&) = delete;
    FetchSession& operator=(const FetchSession&) = delete;

    const Endpoints& endpoints() const { return m_legacy->endpoints(); }

    // How the 2005 protocol's requests are sent; RequestServiceReply unless replaced.
    void setFetcher(Fetcher fetcher) { m_legacy->setFetcher(std::move(fetcher)); }
    // The stores reached through the store's current API; every other store,
    // and every store without it, keeps the 2005 protocol.
    void setCreators(std::shared_ptr<connect::CreatorsConnection> creators);
    void setSnapshot(FetchSnapshot snapshot) { m_snapshot = std::move(snapshot); }
    // Whether the user deleted an alert or list since the snapshot was
    // taken: a deleted list knows none of its products any more. Asked on
    // the worker; none: nothing is deleted.
    void setWithdrawn(std::function<bool(const AlertKey&)> withdrawn) { m_withdrawn = std::move(withdrawn); }
    const FetchSnapshot& snapshot() const { return m_snapshot; }

    // Searches one keyword alert (single-byte item type, keyword and
    // localization, as the alert lists hold them).
    FetchResult SearchKeywordAlert(const QByteArray& itemType, const QByteArray& keyword,
                                   const QByteArray& localization);

    // The six built-in lists, top sellers then new releases of books, DVDs
    // and music in the U.S. store.
    struct ListRow {
        QString group;
        QString itemType;
    };
    static QList<ListRow> builtInLists();
    // The progress text of a list.
    static QString statusOf(const ListRow& row);
    // Reads one list; through the 2005 protocol every product new to it is
    // looked up in full before the next entry is read.
    FetchResult FetchList(const ListRow& row, bool firstOfGroup);

    // The tree's group of price watches: one alert node per store below it,
    // named by kWatchAlertKeyword and the store's localization.
    static inline const QString kWatchGroup = QStringLiteral("Price Watches");
    static inline const QString kWatchAlertKeyword = QStringLiteral("Watched products");
    // The stores of the snapshot's watches, in the order the watches began.
    QStringList watchedStores() const;
    // The progress text of a store's watches.
    static QString watchStatusOf(const QString& store);
    // Looks up every watched product of one store, in lookups of up to ten.
    FetchResult CheckWatches(const QString& store);

private:
    std::shared_ptr<Ecs2005Connection> m_legacy;
    std::shared_ptr<connect::StoreConnection> m_current;
    std::function<bool(const AlertKey&)> m_withdrawn;
    FetchSnapshot m_snapshot;

    connect::StoreConnection& connectionFor(const QByteArray& localization) const;
};

} // namespace quobex
