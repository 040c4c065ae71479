#include "quobex/core/connect/ecs2005/Ecs2005Connection.h"

#include "quobex/core/connect/ecs2005/ItemReader.h"
#include "quobex/core/connect/ecs2005/ItemValues.h"
#include "quobex/core/connect/ecs2005/RequestUrls.h"
#include "quobex/core/connect/ecs2005/ServiceFetch.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"

#include <QSet>
#include <QThread>

namespace quobex {

namespace {

using platform::Xml::child;
using platform::Xml::text;

QString entryElementOf(const QByteArray& responseGroup)
{
    if (responseGroup == "TopSellers")
        return QStringLiteral("TopSeller");
    if (responseGroup == "NewReleases")
        return QStringLiteral("NewRelease");
    return {};
}

CheckFailure unreadable(const QString& subject, const platform::XmlError& e)
{
    CheckFailure failure;
    failure.kind = CheckFailure::Kind::Unparseable;
    failure.subject = subject;
    failure.message = QString::fromLocal8Bit(e.what());
    return failure;
}

void notePrice(connect::StoreReply& reply, const QString& asin, const OfferValues& values,
               const QByteArray& localization)
{
    if (values.price && !asin.isEmpty())
        reply.prices.append({asin, platform::CodePage::toUnicode(localization), *values.price, values.currency});
}

// Calls `visit` for every "Item" of the reply's "Items" after the first
// child, which is the service's echo of the request and never looked at,
// whatever it is; stops when `visit` returns false.
void forEachItem(const platform::XmlDocument& reply, const std::function<bool(const QDomElement&)>& visit)
{
    const QDomElement items = child(reply.documentElement(), QStringLiteral("Items"));
    if (!items.hasChildNodes())
        return;
    for (QDomNode n = items.firstChild().nextSibling(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement() && n.nodeName() == QLatin1String("Item") && !visit(n.toElement()))
            return;
    }
}

} // namespace

Ecs2005Connection::Ecs2005Connection(Endpoints endpoints, Fetcher fetcher)
    : m_endpoints(std::move(endpoints)), m_fetcher(fetcher ? std::move(fetcher) : Fetcher(RequestServiceReply))
{
}

void Ecs2005Connection::setFetcher(Fetcher fetcher)
{
    m_fetcher = fetcher ? std::move(fetcher) : Fetcher(RequestServiceReply);
}

CheckFailure Ecs2005Connection::loadReply(platform::XmlDocument& document, const QByteArray& url) const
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

connect::StoreReply Ecs2005Connection::searchKeywords(const QByteArray& itemType, const QByteArray& keyword,
                                                      const QByteArray& localization,
                                                      const connect::ProductWanted& wanted)
{
    connect::StoreReply reply;
    reply.failure = loadReply(m_document, ItemSearchUrl(m_endpoints, itemType, keyword, localization));
    if (reply.failure.failed())
        return reply;
    // What this search brought already is known from then on, as the tree
    // holds it; one that could not be read stays new.
    QSet<QString> brought;
    forEachItem(m_document, [&](const QDomElement& item) {
        // The offer is read as the reply came, before the record adds to it.
        FoundProduct product;
        product.offer = ReadOfferValues(item);
        notePrice(reply, ReadItemASIN(item), product.offer, localization);
        try {
            product.record.ASIN = text(child(item, QStringLiteral("ASIN")));
        } catch (const platform::XmlError& e) {
            if (!reply.failure.failed())
                reply.failure = unreadable(QStringLiteral("a product"), e);
            return true;
        }
        if (!brought.contains(product.record.ASIN) && (!wanted || wanted(product.record.ASIN, product.offer))) {
            try {
                ReadItemElement(item, product.record, m_endpoints);
                product.read = true;
                brought.insert(product.record.ASIN);
            } catch (const platform::XmlError& e) {
                // Half a record is not kept: the product is new again next time.
                if (!reply.failure.failed())
                    reply.failure = unreadable(QStringLiteral("product ") + product.record.ASIN, e);
                return true;
            }
        }
        reply.products.append(std::move(product));
        return true;
    });
    return reply;
}

connect::StoreReply Ecs2005Connection::readList(const connect::ListRequest& list, const connect::ProductIsNew& isNew)
{
    connect::StoreReply reply;
    const QByteArray responseGroup = ResponseGroupOf(list.groupName);
    const QString entryName = entryElementOf(responseGroup);
    reply.failure =
        loadReply(m_document, BrowseNodeLookupUrl(m_endpoints, list.localization, list.itemType, list.groupName));
    if (reply.failure.failed())
        return reply;

    QSet<QString> brought;
    const QDomElement entries =
        child(child(child(m_document.documentElement(), QStringLiteral("BrowseNodes")), QStringLiteral("BrowseNode")),
              QString::fromLatin1(responseGroup));
    // Unlike the search replies, the list has no echo in front: its first
    // entry counts like every other.
    for (QDomNode n = entries.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement() || n.nodeName() != entryName)
            continue;
        const QDomElement entry = n.toElement();
        CheckFailure fault;
        FoundProduct product;
        bool lookUp = false;
        try {
            product.record.ASIN = text(child(entry, QStringLiteral("ASIN")));
            // A product the list holds already is only marked: nothing else of
            // its entry is read. The title of a new one comes from the list.
            lookUp = !brought.contains(product.record.ASIN) && isNew(product.record.ASIN);
            if (lookUp)
                product.record.Title = text(child(entry, QStringLiteral("Title")));
        } catch (const platform::XmlError& e) {
            fault = unreadable(QStringLiteral("a list entry"), e);
            lookUp = false;
            product.record.ASIN.clear();
        }
        const QString asin = product.record.ASIN;
        if (lookUp) {
            // LookupItem: the product in full. When that fails, the product
            // is dropped and the list goes on.
            fault = loadReply(m_lookupDocument, ItemLookupUrl(m_endpoints, list.localization, asin));
            if (fault.failed()) {
                fault.subject = QStringLiteral("product ") + asin;
            } else {
                forEachItem(m_lookupDocument, [&](const QDomElement& candidate) {
                    if (ReadItemASIN(candidate) == asin) {
                        product.offer = ReadOfferValues(candidate);
                        notePrice(reply, asin, product.offer, list.localization);
                    }
                    return true;
                });
                // Every matching Item is read in turn, so the last one decides.
                try {
                    forEachItem(m_lookupDocument, [&](const QDomElement& candidate) {
                        if (text(child(candidate, QStringLiteral("ASIN"))) == asin)
                            ReadItemElement(candidate, product.record, m_endpoints, ItemReadMode::Details);
                        return true;
                    });
                    product.read = true;
                    brought.insert(asin);
                    reply.products.append(std::move(product));
                } catch (const platform::XmlError& e) {
                    // Half a record is not kept: the product is new again next time.
                    fault = unreadable(QStringLiteral("product ") + asin, e);
                }
            }
        } else if (!fault.failed()) {
            reply.products.append(std::move(product));
        }
        if (fault.failed() && !reply.failure.failed())
            reply.failure = fault;
    }
    return reply;
}

connect::StoreReply Ecs2005Connection::lookUp(const QByteArray& localization, const QStringList& asins)
{
    connect::StoreReply reply;
    QStringList missing = asins;
    const CheckFailure failure = loadReply(m_lookupDocument, ItemLookupUrl(m_endpoints, localization, asins));
    // The service's error for one unknown product comes with the others'
    // Items: those still count.
    if (failure.failed() && failure.kind != CheckFailure::Kind::ServiceError) {
        reply.failure = failure;
        return reply;
    }
    try {
        forEachItem(m_lookupDocument, [&](const QDomElement& item) {
            FoundProduct product;
            product.record.ASIN = ReadItemASIN(item);
            if (!missing.removeAll(product.record.ASIN))
                return true;
            product.offer = ReadOfferValues(item);
            notePrice(reply, product.record.ASIN, product.offer, localization);
            try {
                ReadItemElement(item, product.record, m_endpoints);
                product.read = true;
            } catch (const platform::XmlError& e) {
                reply.unreadable.insert(product.record.ASIN,
                                        unreadable(QStringLiteral("product ") + product.record.ASIN, e));
            }
            reply.products.append(std::move(product));
            return true;
        });
    } catch (const platform::XmlError&) {
        // A reply without Items: every product it was asked for is missing.
    }
    reply.failure = connect::missingProducts(missing, failure.message);
    return reply;
}

} // namespace quobex
