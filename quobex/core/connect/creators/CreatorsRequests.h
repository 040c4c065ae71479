#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The request bodies of the store's current API, as compact JSON. Every
// body names the partner tag and the marketplace (the store also reads it
// from the x-marketplace header).
namespace quobex::connect {

// What searchItems and getItems ask each item to carry: everything the
// product record is made of, as the documentation's resource tables name it.
const QStringList& ItemResources();
// What only the official SDKs name (the star rating and review count), not
// the documentation: asked for too until the store refuses it.
const QStringList& UnconfirmedResources();

// The largest counts one request may carry.
inline constexpr int kMaxItemIds = 10;
inline constexpr int kMaxItemCount = 10;
inline constexpr int kMaxBrowseNodeIds = 10;

struct SearchRequest {
    QByteArray partnerTag;
    QByteArray marketplace;
    QString keywords;        // empty: none sent
    QByteArray searchIndex;  // empty: none sent
    QByteArray browseNodeId; // empty: none sent
    QByteArray sortBy;       // empty: the store's default order
    int itemCount = kMaxItemCount;
    int itemPage = 1;
    // Also UnconfirmedResources().
    bool unconfirmedResources = true;
};

QByteArray SearchItemsBody(const SearchRequest& request);
// At most kMaxItemIds ids: the rest are left out (callers split first).
QByteArray GetItemsBody(const QByteArray& partnerTag, const QByteArray& marketplace, const QList<QByteArray>& itemIds,
                        bool unconfirmedResources = true);
QByteArray GetBrowseNodesBody(const QByteArray& partnerTag, const QByteArray& marketplace,
                              const QList<QByteArray>& browseNodeIds);

// `ids` in requests of at most kMaxItemIds each, in order.
QList<QList<QByteArray>> SplitItemIds(const QList<QByteArray>& ids);

} // namespace quobex::connect
