#include "quobex/core/engine/FetchSession.h"

#include "quobex/core/connect/ecs2005/ItemReader.h"
#include "quobex/core/connect/ecs2005/RequestUrls.h"
#include "quobex/core/connect/ecs2005/ServiceFetch.h"

#include "quobex/core/connect/creators/CreatorsConnection.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Synchronize.h"

#include <QThread>

namespace quobex {

namespace {

// The record of a group or alert node that a keyword search creates.
void initAlertRecord(TAlertNodeData& data, const QString& keyword, const QString& localization, const QString& itemType)
{
    data.Keyword = keyword;
    data.Localization = localization;
    data.ItemType = itemType;
    data.IsNew = kFalse;
    data.IsRead = kFalse;
    data.Reserved = -1;
}

} // namespace

FetchSession::FetchSession(Endpoints endpoints, AlertTree& tree, QList<QByteArray>& newTitles)
    : m_endpoints(std::move(endpoints)), m_tree(tree), m_newTitles(newTitles), m_fetcher(RequestServiceReply),
      m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
}

CheckFailure FetchSession::loadReply(platform::XmlDocument& document, const QByteArray& url) const
{
    QByteArray body;
    try {
        body = m_fetcher(url);
    } catch (const platform::HttpError& e) {
        // A request given up because the worker is to stop is no failure of the alert.
        if (QThread::currentThread()->isInterruptionRequested())
            throw platform::Interrupted();
        return DescribeRequestFailure(e);
    }
    try {
        document.load(body);
    } catch (const platform::XmlError& e) {
        CheckFailure failure;
        failure.kind = CheckFailure::Kind::Unparseable;
        failure.message = body.isEmpty() ? QStringLiteral("the reply was empty") : QString::fromLocal8Bit(e.what());
        return failure;
    }
    return ServiceErrorIn(document);
}

void FetchSession::recordCheck(const AlertKey& key, const CheckFailure& failure)
{
    if (!m_checks)
        return;
    platform::Synchronize([&] {
        // An alert deleted meanwhile is not brought back as a record either.
        AlertNode* alert = findAlertNode(key);
        if (!alert)
            return;
        if (failure.failed())
            m_checks->recordFailure(key, failure, m_clock());
        else
            m_checks->recordGood(key, m_clock());
        m_tree.Invalidate(alert);
    });
}

bool FetchSession::knownProduct(AlertNode* alert, const AlertKey& key, const QString& asin)
{
    if (AlertNode* known = m_tree.FindItem(alert, asin)) {
        markKnown(known);
        if (m_seen)
            m_seen->see(key, asin);
        return true;
    }
    if (m_seen && m_seen->contains(key, asin)) {
        m_seen->see(key, asin);
        return true;
    }
    return false;
}

AlertNode* FetchSession::findAlertNode(const AlertKey& key) const
{
    AlertNode* group = m_tree.FindGroup(key.group);
    return group ? m_tree.FindAlert(group, key.keyword, key.localization) : nullptr;
}

void FetchSession::announceNewItem(AlertNode* alert, const AlertNode* item)
{
    // Counts read from the items file may hold any value: they wrap rather
    // than overflow.
    alert->data.UnreadCount = countMore(alert->data.UnreadCount, 1);
    alert->data.NewCount = countMore(alert->data.NewCount, 1);
    m_tree.Invalidate(alert);
    AlertNode* group = alert->parent();
    group->data.UnreadCount = countMore(group->data.UnreadCount, 1);
    group->data.NewCount = countMore(group->data.NewCount, 1);
    m_tree.Invalidate(group);
    m_newTitles.append(platform::CodePage::fromUnicode(item->data.Title));
    m_latestAlertIndex.prepend(platform::CodePage::fromUnicode(item->data.ASIN));
}

void FetchSession::prepareAlertNode(const SearchInputs& in)
{
    AlertNode* group = m_tree.FindGroup(in.itemType);
    if (!group) {
        group = m_tree.AddChild(m_tree.root());
        initAlertRecord(group->data, in.key.keyword, in.key.localization, in.itemType);
        m_tree.Invalidate(group);
    }
    AlertNode* alert = m_tree.FindAlert(group, in.key.keyword, in.key.localization);
    if (!alert) {
        alert = m_tree.AddChild(group);
        initAlertRecord(alert->data, in.key.keyword, in.key.localization, in.itemType);
        m_tree.Invalidate(alert);
    }
    alert->data.NewCount = 0;
    m_tree.Invalidate(alert);
}

FetchSession::ItemMerge FetchSession::mergeItem(const SearchInputs& in, const QDomElement& item,
                                                const OfferValues& values, CheckFailure& fault)
{
    AlertNode* alert = findAlertNode(in.key);
    if (!alert)
        return ItemMerge::Gone;
    QString asin;
    try {
        asin = platform::Xml::text(platform::Xml::child(item, QStringLiteral("ASIN")));
    } catch (const platform::XmlError& e) {
        fault.kind = CheckFailure::Kind::Unparseable;
        fault.subject = QStringLiteral("a product");
        fault.message = QString::fromLocal8Bit(e.what());
        return ItemMerge::Unreadable;
    }
    if (knownProduct(alert, in.key, asin))
        return ItemMerge::Merged;
    if (m_filters && !m_filters->filterFor(in.key).passes(values))
        return ItemMerge::Merged;
    AlertNode* added = m_tree.InsertFirstChild(alert);
    try {
        ReadItemElement(item, added->data, m_endpoints);
    } catch (const platform::XmlError& e) {
        // Half a record is not kept: the product is new again next time.
        m_tree.DeleteNode(added);
        fault.kind = CheckFailure::Kind::Unparseable;
        fault.subject = QStringLiteral("product ") + asin;
        fault.message = QString::fromLocal8Bit(e.what());
        return ItemMerge::Unreadable;
    }
    addedItem(in, alert, added);
    return ItemMerge::Merged;
}

void FetchSession::addedItem(const SearchInputs& in, AlertNode* alert, AlertNode* added)
{
    added->data.Keyword = in.key.keyword;
    added->data.Localization = in.key.localization;
    added->data.ItemType = in.itemType;
    added->data.IsNew = kTrue;
    added->data.IsRead = kFalse;
    m_tree.Invalidate(added);
    announceNewItem(alert, added);
    if (m_seen)
        m_seen->see(in.key, added->data.ASIN);
}

FetchSession::ItemMerge FetchSession::mergeRecord(const SearchInputs& in, const TAlertNodeData& record,
                                                  const OfferValues& values)
{
    AlertNode* alert = findAlertNode(in.key);
    if (!alert)
        return ItemMerge::Gone;
    if (knownProduct(alert, in.key, record.ASIN))
        return ItemMerge::Merged;
    if (m_filters && !m_filters->filterFor(in.key).passes(values))
        return ItemMerge::Merged;
    AlertNode* added = m_tree.InsertFirstChild(alert);
    added->data = record;
    addedItem(in, alert, added);
    return ItemMerge::Merged;
}

CheckFailure CheckFailureOf(const connect::CreatorsFailure& f)
{
    using Kind = connect::CreatorsFailure::Kind;
    CheckFailure failure;
    switch (f.kind) {
    case Kind::None:
    case Kind::NotFound:
        return failure;
    case Kind::NoAnswer:
        failure.kind = CheckFailure::Kind::NoAnswer;
        failure.message = f.message;
        return failure;
    case Kind::TimedOut:
        failure.kind = CheckFailure::Kind::TimedOut;
        failure.message = f.message;
        return failure;
    case Kind::Unparseable:
        failure.kind = CheckFailure::Kind::Unparseable;
        failure.message = f.message;
        return failure;
    default:
        break;
    }
    // The store's words, then what they mean where they do not say it.
    failure.kind = CheckFailure::Kind::ServiceError;
    failure.httpStatus = f.httpStatus;
    QString words = f.message;
    if (!f.reason.isEmpty())
        words += (words.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') + f.reason + QLatin1Char(')');
    switch (f.kind) {
    case Kind::NotEligible:
        // What it means is told once in a run (NotEligibleNote), not in every check.
        if (words.isEmpty())
            words = QStringLiteral("the account is not eligible");
        break;
    case Kind::Throttled:
        words = QStringLiteral("throttled: the store kept asking for fewer requests") +
                (words.isEmpty() ? QString() : QStringLiteral(" - ") + words);
        break;
    case Kind::TokenRefused:
        words = QStringLiteral("the store did not accept the credential") +
                (words.isEmpty() ? QString() : QStringLiteral(" - ") + words);
        break;
    default:
        if (words.isEmpty())
            words = QStringLiteral("HTTP status %1").arg(f.httpStatus);
        break;
    }
    failure.message = words;
    return failure;
}

CheckFailure FetchSession::searchCreators(const SearchInputs& in, const QByteArray& itemType, const QByteArray& keyword,
                                          const QByteArray& localization)
{
    const std::optional<connect::CreatorsConnection::Route> route = m_creators->route(localization);
    const connect::ItemsReading reading =
        m_creators->searchKeywords(*route, itemType, platform::CodePage::toUnicode(keyword));
    if (reading.failure.failed())
        return CheckFailureOf(reading.failure);
    for (qsizetype i = 0; i < reading.items.size(); ++i) {
        const TAlertNodeData& record = reading.items[i];
        notePrice(record.ASIN, reading.offers[i], in.key.localization);
        ItemMerge merged = ItemMerge::Merged;
        platform::Synchronize([&] { merged = mergeRecord(in, record, reading.offers[i]); });
        if (merged == ItemMerge::Gone)
            break;
    }
    return {};
}

void FetchSession::UpdateStatus(const QByteArray& text)
{
    platform::Synchronize([&] {
        if (m_status)
            m_status(text);
    });
}

CheckFailure FetchSession::SearchKeywordAlert(const QByteArray& itemType, const QByteArray& keyword,
                                              const QByteArray& localization, const DefinitionCheck& stillDefined)
{
    SearchInputs in;
    in.itemType = platform::CodePage::toUnicode(itemType);
    in.key = {in.itemType, platform::CodePage::toUnicode(keyword), platform::CodePage::toUnicode(localization)};

    bool defined = true;
    platform::Synchronize([&] {
        // Checked in the same hand-over that makes the nodes: a deleted alert
        // must not come back.
        defined = !stillDefined || stillDefined();
        if (defined)
            prepareAlertNode(in);
    });
    if (!defined)
        return {};

    if (m_creators && m_creators->route(localization)) {
        const CheckFailure failure = searchCreators(in, itemType, keyword, localization);
        recordCheck(in.key, failure);
        return failure;
    }

    CheckFailure failure = loadReply(m_document, ItemSearchUrl(m_endpoints, itemType, keyword, localization));
    if (!failure.failed()) {
        forEachItem(m_document, [&](const QDomElement& item) {
            // What the product offers, for the price history and the
            // alert's filter: read as the reply came, without adding to it.
            const OfferValues values = ReadOfferValues(item);
            notePrice(item, values, in.key.localization);
            ItemMerge merged = ItemMerge::Merged;
            CheckFailure fault;
            platform::Synchronize([&] { merged = mergeItem(in, item, values, fault); });
            // One unreadable product fails the check; the others still count.
            if (merged == ItemMerge::Unreadable && !failure.failed())
                failure = fault;
            return merged != ItemMerge::Gone;
        });
    }
    recordCheck(in.key, failure);
    return failure;
}

void FetchSession::notePrice(const QDomElement& item, const OfferValues& values, const QString& localization)
{
    if (values.price)
        notePrice(ReadItemASIN(item), values, localization);
}

void FetchSession::notePrice(const QString& asin, const OfferValues& values, const QString& localization)
{
    if (values.price && !asin.isEmpty())
        m_seenPrices.append({asin, localization, *values.price, values.currency});
}

void FetchSession::markKnown(AlertNode* item)
{
    item->data.IsNew = kFalse;
    m_tree.Invalidate(item);
}

void FetchSession::forEachItem(const platform::XmlDocument& reply, const std::function<bool(const QDomElement&)>& visit)
{
    const QDomElement items = platform::Xml::child(reply.documentElement(), QStringLiteral("Items"));
    if (!items.hasChildNodes())
        return;
    for (QDomNode n = items.firstChild().nextSibling(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement() && n.nodeName() == QLatin1String("Item") && !visit(n.toElement()))
            return;
    }
}

} // namespace quobex
