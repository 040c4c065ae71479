#pragma once

#include "quobex/core/files/AlertChecks.h"
#include "quobex/core/model/FoundProduct.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quobex::connect {

// What one operation brought from a store, read on the calling thread.
struct StoreReply {
    // Why the operation failed, as its check records it: the request, the
    // reply, or the first product or list entry that could not be read or
    // looked up (the others still count). Kind None: it went well.
    CheckFailure failure;
    // The products in the reply's order.
    QList<FoundProduct> products;
    // Every price the replies held, in the order seen, known products too.
    QList<SeenPrice> prices;
    // A lookup's products whose records could not be read, by ASIN: the
    // caller decides whether that fails anything.
    QHash<QString, CheckFailure> unreadable;
    // What the alert's or list's node says of how it is checked, for people,
    // apart from any failure: the search index used where the store lacks
    // the item type's own, or that the store offers no such list. Empty:
    // nothing to say.
    QString note;
};

// Whether a product is wanted in full: its ASIN and its offer as the reply
// gives them. A product not wanted is passed over with its ASIN only.
using ProductWanted = std::function<bool(const QString& asin, const OfferValues& offer)>;
// Whether a product of a built-in list is new to it, so that it must be
// looked up in full.
using ProductIsNew = std::function<bool(const QString& asin)>;

// A built-in list as the alert node's records name it: its group ("Top
// Sellers", "New Releases"), item type ("Books", "DVD", "Music") and store.
struct ListRequest {
    QString groupName;
    QString itemType;
    QByteArray localization;
};

// One way to reach a store. Each operation sends its requests, reads the
// replies into values and returns them; none touches the caller's data.
// A worker asked to stop gets platform::Interrupted from the next request.
class StoreConnection {
public:
    virtual ~StoreConnection() = default;

    // Whether this way serves the store of `localization`.
    virtual bool serves(const QByteArray& localization) = 0;

    // The keyword search of an alert (single-byte item type, keyword and
    // localization, as the alert lists hold them). `wanted` is asked of each
    // product in reply order before its record is read.
    virtual StoreReply searchKeywords(const QByteArray& itemType, const QByteArray& keyword,
                                      const QByteArray& localization, const ProductWanted& wanted) = 0;

    // A built-in list, newest entry last. `isNew` is asked of each entry in
    // list order; a protocol whose list names products only may look a new
    // one up in full before it reads the next entry. A way that offers no
    // such list sends nothing and says so in the reply's note.
    virtual StoreReply readList(const ListRequest& list, const ProductIsNew& isNew) = 0;

    // Up to kMaxLookupIds products of one store by their ASINs. Each is read
    // once, in the reply's order; one the reply does not hold fails the
    // lookup (missingProducts), the others still count.
    virtual StoreReply lookUp(const QByteArray& localization, const QStringList& asins) = 0;
};

inline constexpr int kMaxLookupIds = 10;

// Which way serves a store, decided here only: the store's current API for
// every store it routes, the 2005 protocol for every other.
class StoreRoutes {
public:
    StoreRoutes(std::shared_ptr<StoreConnection> legacy, std::shared_ptr<StoreConnection> current)
        : m_legacy(std::move(legacy)), m_current(std::move(current))
    {
    }
    StoreConnection& connectionFor(const QByteArray& localization) const
    {
        return m_current && m_current->serves(localization) ? *m_current : *m_legacy;
    }

private:
    std::shared_ptr<StoreConnection> m_legacy;
    std::shared_ptr<StoreConnection> m_current;
};

// The check's failure for products a lookup's reply did not hold; `words`
// are the store's, when it gave any.
CheckFailure missingProducts(const QStringList& missing, const QString& words);

// The browse node of a built-in list's item type ("Books" 283155, "DVD" 130,
// "Music" 5174); empty for any other.
QByteArray BrowseNodeIdOf(const QString& itemType);
// The response group of a built-in list's group ("Top Sellers" TopSellers,
// "New Releases" NewReleases); empty for any other.
QByteArray ResponseGroupOf(const QString& groupName);

} // namespace quobex::connect
