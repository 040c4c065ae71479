/*
 * Serves a token endpoint and catalog operations on a loopback server so tests can script how the
 * API answers. Token requests take queued replies first and otherwise issue numbered bearer
 * tokens. Catalog requests take that operation's queued replies first, then reject tokens that
 * were never issued, then answer with a set default or an empty result. m_mutex guards the state
 * that the handlers share with the test's setters.
 */
#include "tests/support/FakeCreatorsApi.h"

#include "tests/support/Fixtures.h"

namespace testsupport {

namespace {

void answer(httplib::Response& res, const FakeCreatorsApi::Reply& reply)
{
    res.status = reply.status;
    res.set_content(reply.body.toStdString(), "application/json");
}

} // namespace

FakeCreatorsApi::Reply FakeCreatorsApi::Reply::fixture(int status, const QString& name)
{
    return {status, testsupport::fixture(name)};
}

FakeCreatorsApi::FakeCreatorsApi()
{
    auto& s = m_server.server();
    s.Post("/auth/o2/token", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(m_mutex);
        if (!m_tokenReplies.isEmpty()) {
            answer(res, m_tokenReplies.takeFirst());
            return;
        }
        // Numbered by issue order, so the first is "token-1" and the next "token-2". Queued token
        // replies issue nothing and leave the count unchanged.
        const QByteArray token = "token-" + QByteArray::number(m_issued.size() + 1);
        m_issued.append(token);
        // expires_in is whatever setTokenLifetime last set.
        answer(res, {200, "{\"access_token\":\"" + token + "\",\"expires_in\":" + QByteArray::number(m_lifetime) +
                              ",\"token_type\":\"Bearer\"}"});
    });
    s.Post("/catalog/v1/([A-Za-z]+)", [this](const httplib::Request& req, httplib::Response& res) {
        // The regex capture is the operation name, for example "searchItems" for
        // /catalog/v1/searchItems.
        const QByteArray operation = QByteArray::fromStdString(req.matches[1]);
        std::lock_guard lock(m_mutex);
        QList<Reply>& queue = m_queued[operation];
        // Queued replies skip the token check, so a scripted error is returned even without a
        // valid token.
        if (!queue.isEmpty()) {
            answer(res, queue.takeFirst());
            return;
        }
        // "Bearer <token>" or "Bearer <token>, Version 2.2".
        const QByteArray authorization = QByteArray::fromStdString(req.get_header_value("Authorization"));
        // mid(7) drops "Bearer " and the comma split drops any version suffix. For example,
        // "Bearer token-2, Version 2.2" yields "token-2".
        const QByteArray token = authorization.mid(7).split(',').value(0);
        if (!authorization.startsWith("Bearer ") || !m_issued.contains(token)) {
            answer(res,
                   {401, R"({"type":"UnauthorizedException","message":"Invalid token.","reason":"InvalidToken"})"});
            return;
        }
        // Without a default, searchItems gets an empty search result and every other operation
        // gets an empty itemsResult.
        if (m_defaults.contains(operation))
            answer(res, m_defaults.value(operation));
        else if (operation == "searchItems")
            answer(res, {200, R"({"searchResult":{"items":[],"totalResultCount":0}})"});
        else
            answer(res, {200, R"({"itemsResult":{"items":[]}})"});
    });
    m_server.start();
}

FakeCreatorsApi::~FakeCreatorsApi()
{
    m_server.stop();
}

void FakeCreatorsApi::queueTokenReply(const Reply& reply)
{
    std::lock_guard lock(m_mutex);
    m_tokenReplies.append(reply);
}

void FakeCreatorsApi::setTokenLifetime(int seconds)
{
    std::lock_guard lock(m_mutex);
    m_lifetime = seconds;
}

void FakeCreatorsApi::queueReply(const QByteArray& operation, const Reply& reply)
{
    std::lock_guard lock(m_mutex);
    m_queued[operation].append(reply);
}

void FakeCreatorsApi::setDefaultReply(const QByteArray& operation, const Reply& reply)
{
    std::lock_guard lock(m_mutex);
    m_defaults.insert(operation, reply);
}

QList<LoopbackServer::Request> FakeCreatorsApi::requestsTo(const QByteArray& target) const
{
    QList<LoopbackServer::Request> out;
    // Keeps the server's recorded requests whose target matches exactly, in their recorded order.
    for (const LoopbackServer::Request& r : m_server.requests()) {
        if (r.target == target)
            out.append(r);
    }
    return out;
}

int FakeCreatorsApi::tokensIssued() const
{
    std::lock_guard lock(m_mutex);
    return int(m_issued.size());
}

QByteArray FakeCreatorsApi::header(const LoopbackServer::Request& request, const char* name)
{
    const auto found = request.headers.find(name);
    // A header that is absent yields an empty array.
    return found == request.headers.end() ? QByteArray() : QByteArray::fromStdString(found->second);
}

} // namespace testsupport
