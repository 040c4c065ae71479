// The price watches of every fetch: after the alerts and the lists, each
// watched product is looked up again, its price noted, and its watch stepped
// by the crossing rule. What crosses is announced as a new product in the
// "Price Watches" group of the tree.

#include "quobex/core/engine/FetchSession.h"

#include "quobex/core/connect/ecs2005/ItemReader.h"
#include "quobex/core/connect/ecs2005/RequestUrls.h"

#include "quobex/core/connect/creators/CreatorsConnection.h"
#include "quobex/core/prices/PriceHistory.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Synchronize.h"

namespace quobex {

namespace {

// The check's failure for products a reply did not hold.
CheckFailure missingProducts(const QStringList& missing, const QString& words)
{
    CheckFailure failure;
    if (missing.isEmpty())
        return failure;
    failure.kind = CheckFailure::Kind::ServiceError;
    failure.subject = (missing.size() == 1 ? QStringLiteral("product ") : QStringLiteral("products ")) +
                      missing.join(QStringLiteral(", "));
    failure.message = words.isEmpty() ? QStringLiteral("the store did not return it") : words;
    return failure;
}

} // namespace

int FetchSession::CheckWatches()
{
    if (!m_watches)
        return 0;
    // The watches as they stand now: one begun meanwhile waits for the next
    // fetch; one ended meanwhile is not stepped (sightWatch finds it gone).
    QList<QPair<QString, QString>> watched;
    platform::Synchronize([&] {
        for (const PriceWatch& watch : *m_watches)
            watched.append({watch.store, watch.asin});
    });
    QStringList stores;
    for (const auto& [store, asin] : watched) {
        if (!stores.contains(store))
            stores.append(store);
    }
    int failed = 0;
    for (const QString& store : stores) {
        QStringList asins;
        for (const auto& [watchStore, asin] : watched) {
            if (watchStore == store)
                asins.append(asin);
        }
        const QString localization = localizationOfStore(store);
        UpdateStatus(platform::CodePage::fromUnicode(QStringLiteral("Fetching results for ") + kWatchGroup +
                                                     QStringLiteral(" (") + localization + QStringLiteral(")")));
        const AlertKey key = findWatchAlert(localization);
        CheckFailure failure;
        for (qsizetype i = 0; i < asins.size(); i += kMaxLookupIds) {
            const CheckFailure batch = lookUpWatched(key, store, asins.mid(i, kMaxLookupIds));
            if (batch.failed() && !failure.failed())
                failure = batch;
        }
        recordCheck(key, failure);
        if (failure.failed())
            ++failed;
    }
    return failed;
}

AlertKey FetchSession::findWatchAlert(const QString& localization)
{
    platform::Synchronize([&] {
        AlertNode* group = m_tree.FindGroup(kWatchGroup);
        if (!group) {
            group = m_tree.AddChild(m_tree.root());
            group->data.ItemType = kWatchGroup;
            group->data.Keyword = kWatchAlertKeyword;
            group->data.IsNew = kFalse;
            group->data.IsRead = kFalse;
        }
        group->data.NewCount = 0;
        m_tree.Invalidate(group);
        AlertNode* alert = m_tree.FindAlert(group, kWatchAlertKeyword, localization);
        if (!alert) {
            alert = m_tree.AddChild(group);
            alert->data.Keyword = kWatchAlertKeyword;
            alert->data.Localization = localization;
            alert->data.ItemType = kWatchGroup;
            alert->data.IsNew = kFalse;
            alert->data.IsRead = kFalse;
        }
        alert->data.NewCount = 0;
        m_tree.Invalidate(alert);
    });
    return {kWatchGroup, kWatchAlertKeyword, localization};
}

CheckFailure FetchSession::lookUpWatched(const AlertKey& key, const QString& store, const QStringList& asins)
{
    const QByteArray localization = platform::CodePage::fromUnicode(key.localization);
    QStringList missing = asins;
    CheckFailure failure;
    if (m_creators && m_creators->route(localization)) {
        QList<QByteArray> ids;
        for (const QString& asin : asins)
            ids.append(platform::CodePage::fromUnicode(asin));
        const std::optional<connect::CreatorsConnection::Route> route = m_creators->route(localization);
        const connect::ItemsReading reading = m_creators->getItems(*route, ids);
        if (reading.failure.failed()) {
            failure = CheckFailureOf(reading.failure);
            if (failure.failed())
                return failure;
        }
        for (qsizetype i = 0; i < reading.items.size(); ++i) {
            const TAlertNodeData& record = reading.items[i];
            if (!missing.removeAll(record.ASIN))
                continue; // not asked for
            notePrice(record.ASIN, reading.offers[i], key.localization);
            CheckFailure fault;
            platform::Synchronize([&] {
                sightWatch(
                    key, store, record.ASIN, reading.offers[i], [&](TAlertNodeData& data) { data = record; }, fault);
            });
        }
        return missingProducts(missing, reading.errors.join(QStringLiteral("; ")));
    }

    failure = loadReply(m_lookupDocument, ItemLookupUrl(m_endpoints, localization, asins));
    // The service's error for one unknown product comes with the others'
    // Items: those still count.
    if (failure.failed() && failure.kind != CheckFailure::Kind::ServiceError)
        return failure;
    CheckFailure unreadable;
    try {
        forEachItem(m_lookupDocument, [&](const QDomElement& item) {
            const QString asin = ReadItemASIN(item);
            if (!missing.removeAll(asin))
                return true;
            const OfferValues values = ReadOfferValues(item);
            notePrice(asin, values, key.localization);
            CheckFailure fault;
            platform::Synchronize([&] {
                sightWatch(
                    key, store, asin, values, [&](TAlertNodeData& data) { ReadItemElement(item, data, m_endpoints); },
                    fault);
            });
            if (fault.failed() && !unreadable.failed())
                unreadable = fault;
            return true;
        });
    } catch (const platform::XmlError&) {
        // A reply without Items: every product it was asked for is missing.
    }
    if (unreadable.failed())
        return unreadable;
    return missingProducts(missing, failure.message);
}

bool FetchSession::sightWatch(const AlertKey& key, const QString& store, const QString& asin, const OfferValues& values,
                              const std::function<void(TAlertNodeData&)>& fill, CheckFailure& fault)
{
    PriceWatch* watch = nullptr;
    for (PriceWatch& w : *m_watches) {
        if (w.store == store && w.asin == asin)
            watch = &w;
    }
    if (!watch)
        return true; // ended meanwhile
    // A watch begun before any price was known measures from the first one.
    if (!watch->startPrice && values.price) {
        watch->startPrice = values.price;
        watch->currency = values.currency;
    }
    const WatchStep step = StepWatch(*watch, {values.price, values.currency, values.available});
    AlertNode* alert = step.announce ? findAlertNode(key) : nullptr;
    // Without its node (the user deleted it meanwhile) the crossing goes untold.
    if (!alert) {
        *watch = step.watch;
        return true;
    }
    // A product announced before comes to the top again, new.
    if (AlertNode* before = m_tree.FindItem(alert, asin))
        m_tree.DeleteNode(before);
    AlertNode* added = m_tree.InsertFirstChild(alert);
    try {
        fill(added->data);
    } catch (const platform::XmlError& e) {
        m_tree.DeleteNode(added);
        fault.kind = CheckFailure::Kind::Unparseable;
        fault.subject = QStringLiteral("product ") + asin;
        fault.message = QString::fromLocal8Bit(e.what());
        return false; // the watch stays as it was: the crossing is told once the record reads
    }
    *watch = step.watch;
    added->data.ASIN = asin;
    added->data.Keyword = key.keyword;
    added->data.Localization = key.localization;
    added->data.ItemType = key.group;
    added->data.IsNew = kTrue;
    added->data.IsRead = kFalse;
    m_tree.Invalidate(added);
    announceNewItem(alert, added);
    return true;
}

} // namespace quobex
