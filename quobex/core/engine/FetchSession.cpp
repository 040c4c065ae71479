/*
 * Carries out each step of a fetch on the worker and returns a FetchResult built only from the
 * snapshot and the store's replies. SearchKeywordAlert and FetchList build the result's key, note
 * whether the snapshot held that alert node, and give the store connection a predicate that
 * decides which products are read into records. CheckWatches gathers one store's watched ASINs
 * from the snapshot and looks them up in batches. Every request goes through connectionFor, which
 * chooses between the 2005 connection and, once set, the current one.
 */
#include "quobex/core/engine/FetchSession.h"

#include <QCoreApplication>

#include "quobex/core/connect/creators/CreatorsStore.h"
#include "quobex/core/prices/PriceHistory.h"

#include "platform/CodePage.h"

namespace quobex {

namespace {

const QString kTopSellers = QStringLiteral("Top Sellers");
const QString kNewReleases = QStringLiteral("New Releases");
// Written without a final dot; it resolves to the U.S. store all the same.
const QString kCategoryLocalization = QStringLiteral("U.S.A");

} // namespace

// m_legacy always exists; m_current stays null until setCreators is given a connection.
FetchSession::FetchSession(Endpoints endpoints) : m_legacy(std::make_shared<Ecs2005Connection>(std::move(endpoints))) {}

void FetchSession::setCreators(std::shared_ptr<connect::CreatorsConnection> creators)
{
    // A null connection clears m_current, so every store goes back to the 2005 protocol.
    m_current = creators ? std::make_shared<connect::CreatorsStore>(std::move(creators)) : nullptr;
}

connect::StoreConnection& FetchSession::connectionFor(const QByteArray& localization) const
{
    // The routes are built afresh on each call, so a setCreators made since then counts from the
    // next request on.
    return connect::StoreRoutes(m_legacy, m_current).connectionFor(localization);
}

FetchResult FetchSession::SearchKeywordAlert(const QByteArray& itemType, const QByteArray& keyword,
                                             const QByteArray& localization)
{
    FetchResult result;
    result.kind = FetchResult::Kind::KeywordAlert;
    result.key = {platform::CodePage::toUnicode(itemType), platform::CodePage::toUnicode(keyword),
                  platform::CodePage::toUnicode(localization)};
    // Decided by the snapshot: an alert added since the fetch began has no node here.
    result.hadNode = m_snapshot.nodes.contains(result.key);
    const ValueFilter filter = m_snapshot.filters.filterFor(result.key);
    const AlertKey& key = result.key;
    result.replies.append(
        connectionFor(localization)
            .searchKeywords(itemType, keyword, localization, [&](const QString& asin, const OfferValues& offer) {
                // A product the alert already knows is skipped before its offer is asked; only
                // unknown products that also pass the filter are read.
                return !m_snapshot.isKnown(key, asin) && filter.passes(offer);
            }));
    return result;
}

QList<FetchSession::ListRow> FetchSession::builtInLists()
{
    // Rows of one group must stay adjacent: Execute sets firstOfGroup only when the group changes,
    // so the three Top Sellers rows come before the three New Releases rows.
    return {
        {kTopSellers, QStringLiteral("Books")}, {kTopSellers, QStringLiteral("DVD")},
        {kTopSellers, QStringLiteral("Music")}, {kNewReleases, QStringLiteral("Books")},
        {kNewReleases, QStringLiteral("DVD")},  {kNewReleases, QStringLiteral("Music")},
    };
}

QString FetchSession::statusOf(const ListRow& row)
{
    return QCoreApplication::translate("FetchStatus", "Fetching results for %1 (%2, %3)")
        .arg(row.group, row.itemType, kCategoryLocalization);
}

FetchResult FetchSession::FetchList(const ListRow& row, bool firstOfGroup)
{
    FetchResult result;
    result.kind = FetchResult::Kind::List;
    // The key always uses kCategoryLocalization, so the node is found by it whatever localization
    // its records name.
    result.key = {row.group, row.itemType, kCategoryLocalization};
    result.firstOfGroup = firstOfGroup;
    // What the request names comes from the records: the alert node's item
    // type and localization, its group node's item type (the group name).
    connect::ListRequest request{row.group, row.itemType, platform::CodePage::fromUnicode(kCategoryLocalization)};
    const auto node = m_snapshot.nodes.constFind(result.key);
    if (node != m_snapshot.nodes.cend()) {
        result.hadNode = true;
        request.itemType = node->itemType;
        request.localization = platform::CodePage::fromUnicode(node->localization);
    }
    result.productKeyword = QString::fromLatin1(connect::ResponseGroupOf(row.group));
    const AlertKey& key = result.key;
    // The connection is chosen by the request's localization, which may be the node's own rather
    // than kCategoryLocalization.
    result.replies.append(connectionFor(request.localization).readList(request, [&](const QString& asin) {
        // A list the user deleted meanwhile is made again with every product
        // new, as its seen list is forgotten.
        return (m_withdrawn && m_withdrawn(key)) || !m_snapshot.isKnown(key, asin);
    }));
    return result;
}

QStringList FetchSession::watchedStores() const
{
    QStringList stores;
    // Stores keep the order of their first watch, without repeats: watches in stores A, B, A give
    // [A, B].
    for (const PriceWatch& watch : m_snapshot.watches) {
        if (!stores.contains(watch.store))
            stores.append(watch.store);
    }
    return stores;
}

QString FetchSession::watchStatusOf(const QString& store)
{
    return QCoreApplication::translate("FetchStatus", "Fetching results for %1 (%2)")
        .arg(kWatchGroup, localizationOfStore(store));
}

FetchResult FetchSession::CheckWatches(const QString& store)
{
    FetchResult result;
    result.kind = FetchResult::Kind::Watches;
    result.store = store;
    result.key = {kWatchGroup, kWatchAlertKeyword, localizationOfStore(store)};
    QStringList asins;
    for (const PriceWatch& watch : m_snapshot.watches) {
        if (watch.store == store)
            asins.append(watch.asin);
    }
    const QByteArray localization = platform::CodePage::fromUnicode(result.key.localization);
    connect::StoreConnection& connection = connectionFor(localization);
    // With a batch size of ten, 23 ASINs give lookups of 10, 10 and 3, so three replies.
    for (qsizetype i = 0; i < asins.size(); i += connect::kMaxLookupIds)
        result.replies.append(connection.lookUp(localization, asins.mid(i, connect::kMaxLookupIds)));
    return result;
}

} // namespace quobex
