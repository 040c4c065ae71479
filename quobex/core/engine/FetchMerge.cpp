/*
 * Applies a background fetch's results to the main thread's alert tree and its side data. begin()
 * zeroes every group's new count and returns the snapshot that workers start from. apply() is then
 * called once per result and dispatches to keyword-alert, list or watch handling. Each of these
 * finds or makes its group and alert nodes, marks known products, and sends new ones through
 * addFoundProduct. finish() records how many checks failed and writes the trimmed latest-alert
 * index, unless loadIndex found the file unreadable. The tree, seen list, checks and watches are
 * changed in place through the pointers in FetchData.
 */
#include "quobex/core/engine/FetchMerge.h"

#include "quobex/core/engine/FetchSession.h"
#include "quobex/core/files/LatestAlerts.h"
#include "quobex/core/stores/Stores.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/TextList.h"

#include <exception>

namespace quobex {

namespace {

// The record of a group or alert node that a keyword search creates.
void initAlertRecord(TAlertNodeData& data, const AlertKey& key)
{
    data.Keyword = key.keyword;
    data.Localization = key.localization;
    // The group takes its name as ItemType, because FindGroup finds a group node by its ItemType;
    // snapshot() relies on the same match.
    data.ItemType = key.group;
    data.IsNew = kFalse;
    data.IsRead = kFalse;
    data.Reserved = -1;
}

} // namespace

// setClock can replace this clock; applyWatches falls back to the current time if it is left
// empty.
FetchMerge::FetchMerge(FetchData data) : m_data(data), m_clock([] { return QDateTime::currentDateTimeUtc(); }) {}

FetchSnapshot FetchMerge::begin()
{
    AlertTree& tree = *m_data.tree;
    // Only groups are reset here. An alert's NewCount is reset when its own result is applied.
    for (int g = 0; g < tree.root()->childCount(); ++g) {
        AlertNode* group = tree.root()->child(g);
        group->data.NewCount = 0;
        tree.Invalidate(group);
    }
    return snapshot();
}

FetchSnapshot FetchMerge::snapshot() const
{
    const AlertTree& tree = *m_data.tree;
    FetchSnapshot snapshot;
    for (int g = 0; g < tree.root()->childCount(); ++g) {
        const AlertNode* group = tree.root()->child(g);
        // The tree finds the first group of an item type only, and in it the
        // first alert of a keyword and localization.
        if (tree.FindGroup(group->data.ItemType) != group)
            continue;
        for (int a = 0; a < group->childCount(); ++a) {
            const AlertNode* alert = group->child(a);
            const AlertKey key = AlertKey::of(*alert);
            // A key seen earlier keeps the node recorded first, which is the one findAlertNode
            // reaches.
            if (snapshot.nodes.contains(key))
                continue;
            FetchSnapshot::Node node{{}, alert->data.ItemType, alert->data.Localization};
            for (int i = 0; i < alert->childCount(); ++i)
                node.asins.insert(alert->child(i)->data.ASIN);
            snapshot.nodes.insert(key, std::move(node));
        }
    }
    // The alerts as they stand when the fetch begins: one added meanwhile
    // waits for the next fetch.
    if (m_data.definitions && m_data.definitions->isConsistent())
        snapshot.alerts = *m_data.definitions;
    // A missing seen list, filter set or watch list leaves that snapshot field
    // default-constructed.
    if (m_data.seen)
        snapshot.seen = *m_data.seen;
    if (m_data.filters)
        snapshot.filters = *m_data.filters;
    if (m_data.watches)
        snapshot.watches = *m_data.watches;
    return snapshot;
}

void FetchMerge::loadIndex(const QString& path)
{
    // The path is kept even when loading throws; finish() then consults m_indexUnreadable instead.
    m_indexPath = path;
    try {
        LatestAlerts::load(path, m_index);
    } catch (const std::exception&) {
        // Unreadable: the fetch must not write an index of only its own
        // ASINs over it. The file stays as it is, and the owner's reading of
        // it after the fetch tells the user.
        m_indexUnreadable = true;
    }
}

QString FetchMerge::finish(int keep)
{
    // The fetch is stamped with the current UTC time. m_failed counts results whose check failed,
    // dropped ones included.
    if (m_data.checks)
        m_data.checks->recordFetch(QDateTime::currentDateTimeUtc(), m_failed);
    // Because added ASINs are prepended, trimming drops the oldest entries. For example, 130
    // entries with keep 100 loses the last 30 loaded, and keep 0 empties the list.
    if (m_index.size() > keep)
        m_index.resize(keep);
    // With no path given, or an unreadable index, nothing is written and the result is empty, just
    // as on success.
    if (m_indexPath.isEmpty() || m_indexUnreadable)
        return {};
    try {
        platform::TextList::save(m_indexPath, m_index);
    } catch (const platform::IoError& e) {
        // The previous index stays whole; the user is told which file.
        return QString::fromLocal8Bit(e.what());
    }
    return {};
}

AlertNode* FetchMerge::findAlertNode(const AlertKey& key) const
{
    // Returns null if either the group or the alert is missing; FindAlert is never called with a
    // null group.
    AlertNode* group = m_data.tree->FindGroup(key.group);
    return group ? m_data.tree->FindAlert(group, key.keyword, key.localization) : nullptr;
}

bool FetchMerge::stillDefined(const AlertKey& key) const
{
    if (!m_data.definitions)
        return true;
    const AlertDefinitions& defs = *m_data.definitions;
    // Inconsistent definitions count every alert as deleted, so applyKeywordAlert drops every
    // result.
    if (!defs.isConsistent())
        return false;
    // The definition lists hold code-page bytes, so the key is converted first. All three fields
    // must match at the same index.
    const QByteArray keyword = platform::CodePage::fromUnicode(key.keyword);
    const QByteArray itemType = platform::CodePage::fromUnicode(key.group);
    const QByteArray localization = platform::CodePage::fromUnicode(key.localization);
    for (qsizetype i = 0; i < defs.count(); ++i) {
        if (defs.KeywordList.at(i) == keyword && defs.ItemTypeList.at(i) == itemType &&
            defs.LocalizationList.at(i) == localization)
            return true;
    }
    return false;
}

bool FetchMerge::knownProduct(AlertNode* alert, const AlertKey& key, const QString& asin)
{
    // A product still in the tree loses its new mark and is noted in the seen list again.
    if (AlertNode* known = m_data.tree->FindItem(alert, asin)) {
        known->data.IsNew = kFalse;
        m_data.tree->Invalidate(known);
        if (m_data.seen)
            m_data.seen->see(key, asin);
        return true;
    }
    // A product whose node is gone but which the seen list still holds also counts as known, so it
    // does not return as new.
    if (m_data.seen && m_data.seen->contains(key, asin)) {
        m_data.seen->see(key, asin);
        return true;
    }
    return false;
}

AlertNode* FetchMerge::addFoundProduct(AlertNode* alert, const AlertKey& key, const TAlertNodeData& record,
                                       const AlertKey& stamp, bool seen, const QString& mark)
{
    AlertTree& tree = *m_data.tree;
    // New products go on top, so the alert's children run from newest to oldest.
    AlertNode* added = tree.InsertFirstChild(alert);
    added->data = record;
    added->data.Keyword = stamp.keyword;
    added->data.Localization = stamp.localization;
    added->data.ItemType = stamp.group;
    added->data.IsNew = kTrue;
    added->data.IsRead = kFalse;
    tree.Invalidate(added);
    // Counts read from the items file may hold any value: they wrap rather
    // than overflow.
    alert->data.UnreadCount = countMore(alert->data.UnreadCount, 1);
    alert->data.NewCount = countMore(alert->data.NewCount, 1);
    tree.Invalidate(alert);
    // The alert must have a parent group, because the group's counts are raised unconditionally.
    AlertNode* group = alert->parent();
    group->data.UnreadCount = countMore(group->data.UnreadCount, 1);
    group->data.NewCount = countMore(group->data.NewCount, 1);
    tree.Invalidate(group);
    // newTitles is dereferenced without a check; FetchData requires it.
    m_data.newTitles->append(platform::CodePage::fromUnicode(added->data.Title));
    if (m_data.news) {
        m_data.news->items.append({added->data.Title,
                                   QString::fromLatin1(InfoOf(StoreOfLocalization(added->data.Localization)).displayName),
                                   added->data.DetailPageURL, mark});
    }
    m_index.prepend(platform::CodePage::fromUnicode(added->data.ASIN));
    // applyWatches passes false here, so an announced watch product never becomes known through
    // the seen list.
    if (seen && m_data.seen)
        m_data.seen->see(key, added->data.ASIN);
    return added;
}

void FetchMerge::recordCheck(AlertNode* alert, const AlertKey& key, const CheckFailure& failure, const QString& note)
{
    // With no checks store, nothing is recorded and the alert node is not invalidated.
    if (!m_data.checks)
        return;
    if (failure.failed())
        m_data.checks->recordFailure(key, failure, m_clock());
    else
        m_data.checks->recordGood(key, m_clock());
    // The note is set on every check, including an empty one.
    m_data.checks->setNote(key, note);
    m_data.tree->Invalidate(alert);
}

bool FetchMerge::apply(const FetchResult& result)
{
    // Prices are gathered before dispatching, so a result dropped below still contributes its
    // prices.
    for (const connect::StoreReply& reply : result.replies)
        m_prices += reply.prices;
    switch (result.kind) {
    case FetchResult::Kind::KeywordAlert:
        return applyKeywordAlert(result);
    case FetchResult::Kind::List:
        applyList(result);
        return true;
    case FetchResult::Kind::Watches:
        applyWatches(result);
        return true;
    }
    // Reached only for a kind value outside the three cases, which counts as dropped.
    return false;
}

bool FetchMerge::applyKeywordAlert(const FetchResult& result)
{
    // With no replies, QList::value yields a default StoreReply: no failure and no products.
    const connect::StoreReply& reply = result.replies.value(0);
    // The failure is counted before the drop test, so a deleted alert's failed result still
    // counts.
    if (reply.failure.failed())
        ++m_failed;
    const AlertKey& key = result.key;
    AlertTree& tree = *m_data.tree;
    // Deleted meanwhile: its nodes must not come back.
    if (!stillDefined(key) || (result.hadNode && !findAlertNode(key)))
        return false;
    // Reached when the alert is still defined and either had no node when the fetch began or still
    // has one. A missing group or alert is made again here.
    AlertNode* group = tree.FindGroup(key.group);
    if (!group) {
        group = tree.AddChild(tree.root());
        initAlertRecord(group->data, key);
        tree.Invalidate(group);
    }
    AlertNode* alert = tree.FindAlert(group, key.keyword, key.localization);
    if (!alert) {
        alert = tree.AddChild(group);
        initAlertRecord(alert->data, key);
        tree.Invalidate(alert);
    }
    // The alert's count starts from zero for each result, and addFoundProduct raises it once per
    // product added.
    alert->data.NewCount = 0;
    tree.Invalidate(alert);

    const ValueFilter filter = m_data.filters ? m_data.filters->filterFor(key) : ValueFilter();
    for (const FoundProduct& product : reply.products) {
        // Known products are tested first, so an unread known product is still marked. An unread
        // unknown one is not noted as seen and is offered again next fetch.
        if (knownProduct(alert, key, product.record.ASIN) || !product.read)
            continue;
        // A product the filter does not take is not counted as seen either:
        // a later fetch in which it passes brings it then.
        if (!filter.passes(product.offer))
            continue;
        addFoundProduct(alert, key, product.record, key);
    }
    recordCheck(alert, key, reply.failure, reply.note);
    return true;
}

void FetchMerge::applyList(const FetchResult& result)
{
    const connect::StoreReply& reply = result.replies.value(0);
    if (reply.failure.failed())
        ++m_failed;
    const AlertKey& key = result.key;
    AlertTree& tree = *m_data.tree;
    // The built-in group comes back whenever the user deleted it: every
    // fetch brings it.
    AlertNode* group = tree.FindGroup(key.group);
    if (!group) {
        group = tree.AddChild(tree.root());
        group->data.ItemType = key.group;
        tree.Invalidate(group);
    }
    // Only the first list of a group zeroes the group's count, so the group's later lists add to
    // the same count.
    if (result.firstOfGroup) {
        group->data.NewCount = 0;
        tree.Invalidate(group);
    }
    AlertNode* alert = tree.FindAlert(group, key.keyword, key.localization);
    if (!alert) {
        alert = tree.AddChild(group);
        alert->data.Keyword = key.keyword;
        alert->data.Localization = key.localization;
        // The list's keyword also serves as the alert's item type.
        alert->data.ItemType = key.keyword;
        tree.Invalidate(alert);
    }
    alert->data.NewCount = 0;
    tree.Invalidate(alert);
    // Added products are stamped with the alert's item type and the result's productKeyword rather
    // than the list key.
    const AlertKey stamp{alert->data.ItemType, result.productKeyword, alert->data.Localization};
    for (const FoundProduct& product : reply.products) {
        if (knownProduct(alert, key, product.record.ASIN) || !product.read)
            continue;
        // List products pass no value filter.
        addFoundProduct(alert, key, product.record, stamp);
    }
    // A list the store does not offer says so on its node, once, as a state:
    // no request was sent, so nothing failed.
    recordCheck(alert, key, reply.failure, reply.note);
}

void FetchMerge::applyWatches(const FetchResult& result)
{
    const AlertKey& key = result.key;
    AlertTree& tree = *m_data.tree;
    AlertNode* group = tree.FindGroup(key.group);
    // Nodes made here are invalidated by the NewCount resets that follow.
    if (!group) {
        group = tree.AddChild(tree.root());
        group->data.ItemType = key.group;
        group->data.Keyword = key.keyword;
        group->data.IsNew = kFalse;
        group->data.IsRead = kFalse;
    }
    group->data.NewCount = 0;
    tree.Invalidate(group);
    AlertNode* alert = tree.FindAlert(group, key.keyword, key.localization);
    if (!alert) {
        alert = tree.AddChild(group);
        alert->data.Keyword = key.keyword;
        alert->data.Localization = key.localization;
        alert->data.ItemType = key.group;
        alert->data.IsNew = kFalse;
        alert->data.IsRead = kFalse;
    }
    alert->data.NewCount = 0;
    tree.Invalidate(alert);

    CheckFailure failure;
    for (const connect::StoreReply& reply : result.replies) {
        CheckFailure unreadable;
        for (const FoundProduct& product : reply.products) {
            const QString& asin = product.record.ASIN;
            PriceWatch* watch = nullptr;
            if (m_data.watches) {
                // The loop does not stop at the first match, so the last watch with this store and
                // ASIN is used.
                for (PriceWatch& w : *m_data.watches) {
                    if (w.store == result.store && w.asin == asin)
                        watch = &w;
                }
            }
            if (!watch)
                continue; // ended meanwhile
            const OfferValues& values = product.offer;
            // A watch begun before any price was known measures from the first one.
            if (!watch->startPrice && values.price) {
                watch->startPrice = values.price;
                watch->currency = values.currency;
            }
            // The history marks measure against the prices before this fetch.
            const bool readsHistory = watch->lowest != LowestSpan::None || watch->belowAveragePercent;
            // History is requested only when the watch measures against it and a history function
            // is set; otherwise the list is empty.
            const QList<PriceSpan> history =
                readsHistory && m_data.history ? m_data.history(result.store, asin) : QList<PriceSpan>();
            const WatchStep step = StepWatch(*watch, {values.price, values.currency, values.available}, history,
                                             m_clock ? m_clock() : QDateTime::currentDateTimeUtc());
            // With nothing to announce, the watch still takes its stepped state, and no node is
            // made.
            if (!step.announce) {
                *watch = step.watch;
                continue;
            }
            // A product announced before comes to the top again, new.
            if (AlertNode* before = tree.FindItem(alert, asin))
                tree.DeleteNode(before);
            if (!product.read) {
                // The watch stays as it was: the crossing is told once the record reads.
                if (!unreadable.failed())
                    unreadable = reply.unreadable.value(asin);
                continue;
            }
            *watch = step.watch;
            TAlertNodeData record = product.record;
            record.ASIN = asin;
            addFoundProduct(alert, key, record, key, false, step.mark);
        }
        // An unreadable product's failure takes the place of the reply's own failure. Across
        // replies, the first failing batch is the one recorded.
        const CheckFailure batch = unreadable.failed() ? unreadable : reply.failure;
        if (batch.failed() && !failure.failed())
            failure = batch;
    }
    recordCheck(alert, key, failure);
    // Unlike keyword alerts and lists, a watch result is counted once, after its check is
    // recorded, and only when a batch failed.
    if (failure.failed())
        ++m_failed;
}

} // namespace quobex
