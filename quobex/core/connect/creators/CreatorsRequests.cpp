/*
 * Builds the compact JSON bodies for searchItems, getItems and getBrowseNodes. Each body starts
 * from common, which holds the partner tag and marketplace, and then adds its operation's fields.
 * The two item requests take their resource list from resourcesOf, which appends
 * UnconfirmedResources when asked. Counts are clamped and id lists cut to the limits in the
 * header, and SplitItemIds prepares longer ASIN lists for getItems.
 */
#include "quobex/core/connect/creators/CreatorsRequests.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace quobex::connect {

namespace {

QJsonObject common(const QByteArray& partnerTag, const QByteArray& marketplace)
{
    QJsonObject o;
    o.insert(QLatin1String("partnerTag"), QString::fromUtf8(partnerTag));
    o.insert(QLatin1String("marketplace"), QString::fromUtf8(marketplace));
    return o;
}

QJsonArray strings(const QList<QByteArray>& values, qsizetype most)
{
    QJsonArray a;
    // Keeps only the first `most` values, each decoded as UTF-8.
    for (qsizetype i = 0; i < values.size() && i < most; ++i)
        a.append(QString::fromUtf8(values.at(i)));
    return a;
}

QByteArray compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

const QStringList& ItemResources()
{
    static const QStringList resources = {
        QStringLiteral("itemInfo.title"),
        QStringLiteral("itemInfo.byLineInfo"),
        QStringLiteral("itemInfo.classifications"),
        QStringLiteral("itemInfo.contentInfo"),
        QStringLiteral("itemInfo.productInfo"),
        QStringLiteral("images.primary.medium"),
        QStringLiteral("offersV2.listings.price"),
        QStringLiteral("offersV2.listings.availability"),
        QStringLiteral("offersV2.listings.condition"),
        QStringLiteral("offersV2.listings.isBuyBoxWinner"),
        QStringLiteral("offersV2.listings.merchantInfo"),
    };
    return resources;
}

const QStringList& UnconfirmedResources()
{
    static const QStringList resources = {
        QStringLiteral("customerReviews.count"),
        QStringLiteral("customerReviews.starRating"),
    };
    return resources;
}

namespace {

QJsonArray resourcesOf(bool unconfirmed)
{
    // Works on a copy, so appending the unconfirmed names never changes the shared static list.
    QStringList resources = ItemResources();
    if (unconfirmed)
        resources += UnconfirmedResources();
    return QJsonArray::fromStringList(resources);
}

} // namespace

QByteArray SearchItemsBody(const SearchRequest& r)
{
    QJsonObject o = common(r.partnerTag, r.marketplace);
    // Empty fields are left out of the body rather than sent as empty strings.
    if (!r.keywords.isEmpty())
        o.insert(QLatin1String("keywords"), r.keywords);
    if (!r.searchIndex.isEmpty())
        o.insert(QLatin1String("searchIndex"), QString::fromLatin1(r.searchIndex));
    if (!r.browseNodeId.isEmpty())
        o.insert(QLatin1String("browseNodeId"), QString::fromLatin1(r.browseNodeId));
    if (!r.sortBy.isEmpty())
        o.insert(QLatin1String("sortBy"), QString::fromLatin1(r.sortBy));
    // Out-of-range counts are pulled into bounds rather than refused: an itemCount of 0 becomes 1
    // and 25 becomes kMaxItemCount; a page of 12 becomes 10.
    o.insert(QLatin1String("itemCount"), std::clamp(r.itemCount, 1, kMaxItemCount));
    o.insert(QLatin1String("itemPage"), std::clamp(r.itemPage, 1, 10));
    o.insert(QLatin1String("resources"), resourcesOf(r.unconfirmedResources));
    return compact(o);
}

QByteArray GetItemsBody(const QByteArray& partnerTag, const QByteArray& marketplace, const QList<QByteArray>& itemIds,
                        bool unconfirmedResources)
{
    QJsonObject o = common(partnerTag, marketplace);
    // Ids past kMaxItemIds are dropped without notice, so callers split longer lists with
    // SplitItemIds first.
    o.insert(QLatin1String("itemIds"), strings(itemIds, kMaxItemIds));
    o.insert(QLatin1String("itemIdType"), QLatin1String("ASIN"));
    o.insert(QLatin1String("resources"), resourcesOf(unconfirmedResources));
    return compact(o);
}

QByteArray GetBrowseNodesBody(const QByteArray& partnerTag, const QByteArray& marketplace,
                              const QList<QByteArray>& browseNodeIds)
{
    QJsonObject o = common(partnerTag, marketplace);
    o.insert(QLatin1String("browseNodeIds"), strings(browseNodeIds, kMaxBrowseNodeIds));
    o.insert(QLatin1String("resources"),
             QJsonArray{QStringLiteral("browseNodes.ancestor"), QStringLiteral("browseNodes.children")});
    return compact(o);
}

QList<QList<QByteArray>> SplitItemIds(const QList<QByteArray>& ids)
{
    QList<QList<QByteArray>> parts;
    // With 23 ids the parts hold 10, 10 and 3; an empty list gives no parts, and so no request.
    for (qsizetype i = 0; i < ids.size(); i += kMaxItemIds)
        parts.append(ids.mid(i, kMaxItemIds));
    return parts;
}

} // namespace quobex::connect
