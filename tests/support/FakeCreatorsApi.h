#pragma once

#include "tests/support/LoopbackServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <mutex>

namespace testsupport {

// The store's current product API on a loopback port: a token address
// ("/auth/o2/token", either token style) and POST /catalog/v1/<operation>.
// Each answers with the replies a test queued, in turn; with none queued the
// token address issues a new token ("token-1", "token-2" ...) and an
// operation checks the Bearer token (401 InvalidToken for one it did not
// issue) and then gives its default reply, or an empty result. Every request
// is recorded with its headers and body.
class FakeCreatorsApi {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        // A file of tests/fixtures, e.g. "creators/error-429-throttled.json".
        static Reply fixture(int status, const QString& name);
    };

    // Listens at once.
    FakeCreatorsApi();
    ~FakeCreatorsApi();
    FakeCreatorsApi(const FakeCreatorsApi&) = delete;
    FakeCreatorsApi& operator=(const FakeCreatorsApi&) = delete;

    // "http://127.0.0.1:<port>"
    QByteArray apiBase() const { return m_server.url(""); }
    QByteArray tokenUrl() const { return m_server.url("/auth/o2/token"); }

    void queueTokenReply(const Reply& reply);
    void setTokenLifetime(int seconds);
    void queueReply(const QByteArray& operation, const Reply& reply);
    void setDefaultReply(const QByteArray& operation, const Reply& reply);

    QList<LoopbackServer::Request> requests() const { return m_server.requests(); }
    // Those whose target is `target` ("/auth/o2/token", "/catalog/v1/searchItems").
    QList<LoopbackServer::Request> requestsTo(const QByteArray& target) const;
    void clearRequests() { m_server.clearRequests(); }
    int tokensIssued() const;

    // A header of a recorded request, empty when it has none.
    static QByteArray header(const LoopbackServer::Request& request, const char* name);

private:
    LoopbackServer m_server;
    mutable std::mutex m_mutex;
    QList<Reply> m_tokenReplies;
    QMap<QByteArray, QList<Reply>> m_queued;
    QMap<QByteArray, Reply> m_defaults;
    QList<QByteArray> m_issued;
    int m_lifetime = 3600;
};

} // namespace testsupport
