#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/connect/StoreConnection.h"

#include "platform/XmlDocument.h"

#include <QByteArray>

#include <functional>

namespace quobex {

// The stores through the retired 2005 web service: one XML request per
// operation, and for a built-in list, which names only ASIN and title, one
// ItemLookup for every product new to it before the next entry is read.
// Replies are read into records and offers on the calling thread.
class Ecs2005Connection : public connect::StoreConnection {
public:
    // Sends one request and returns its reply; throws platform::HttpError
    // when it fails.
    using Fetcher = std::function<QByteArray(const QByteArray& url)>;

    explicit Ecs2005Connection(Endpoints endpoints, Fetcher fetcher = {});

    const Endpoints& endpoints() const { return m_endpoints; }
    void setFetcher(Fetcher fetcher);

    bool serves(const QByteArray&) override { return true; }
    connect::StoreReply searchKeywords(const QByteArray& itemType, const QByteArray& keyword,
                                       const QByteArray& localization, const connect::ProductWanted& wanted) override;
    connect::StoreReply readList(const connect::ListRequest& list, const connect::ProductIsNew& isNew) override;
    connect::StoreReply lookUp(const QByteArray& localization, const QStringList& asins) override;

    // Sends a request and parses its reply into `document`. Returns why that
    // failed: the request, a reply that does not parse, or the service's
    // own error in it.
    CheckFailure loadReply(platform::XmlDocument& document, const QByteArray& url) const;

private:
    Endpoints m_endpoints;
    Fetcher m_fetcher;
    platform::XmlDocument m_document;
    // Item lookups of a list load here, so the list reply in m_document
    // stays as it was parsed while its walk goes on.
    platform::XmlDocument m_lookupDocument;
};

} // namespace quobex
