#pragma once

#include "quobex/core/connect/creators/CreatorsAccount.h"
#include "quobex/core/connect/creators/CreatorsFailure.h"

#include "platform/HttpClient.h"

#include <QByteArray>

#include <functional>
#include <mutex>

namespace quobex::connect {

// Sends one HTTP POST; throws platform::HttpError when no reply came.
using Transport = std::function<platform::HttpClient::Reply(
    const QByteArray& url, const platform::HttpClient::Headers& headers, const QByteArray& body)>;
// A Transport over a fresh platform::HttpClient for every request.
Transport HttpTransport();

// Time as the client sees it: a monotonic clock in milliseconds and a wait.
// The default wait gives up with platform::Interrupted when the worker is
// asked to stop.
struct Clock {
    std::function<qint64()> nowMs;
    std::function<void(qint64 ms)> sleepMs;
    static Clock system();
};

// What a call brought: the body of a 200, or the failure.
struct CreatorsReply {
    CreatorsFailure failure;
    QByteArray body;
};

// The API as one credential reaches it. One token is asked for and reused
// until 30 s before it expires; a 401 TokenExpired or InvalidToken asks for
// a new one and sends the request once more. Requests leave at least one
// second apart, token requests counted with them. A 429 waits what the store asks (retryAfterSeconds, at most
// kMaxRetryWaitMs) or else 1, 2, 4 ... s, and tries again up to
// kMaxThrottleRetries times before the call fails as Throttled. Calls may
// come from any thread, one at a time.
class CreatorsClient {
public:
    CreatorsClient(Credential credential, QByteArray apiBase, QByteArray tokenUrl, Transport transport,
                   Clock clock = Clock::system());

    // POSTs `body` to /catalog/v1/<operation> of the store at `marketplace`.
    CreatorsReply call(const QByteArray& operation, const QByteArray& marketplace, const QByteArray& body);

    const Credential& credential() const { return m_credential; }

    // A credential the token address refused (an HTTP 4xx other than 429:
    // invalid client, bad secret) is not offered again: every later call
    // fails with the same failure at once, until forgetRefusal(). Each fetch
    // begins by forgetting, so a mended credential is tried again.
    void forgetRefusal();

    static constexpr qint64 kMinIntervalMs = 1000;
    static constexpr qint64 kTokenMarginMs = 30000;
    static constexpr qint64 kDefaultTokenLifetimeS = 3600;
    static constexpr int kMaxThrottleRetries = 3;
    static constexpr qint64 kMaxRetryWaitMs = 60000;
    static constexpr qsizetype kMaxTokenBytes = 8192;

private:
    CreatorsFailure ensureToken();
    // Token requests and API requests share one pace.
    QByteArray authorization() const;
    void pace();

    Credential m_credential;
    QByteArray m_apiBase;
    QByteArray m_tokenUrl;
    Transport m_transport;
    Clock m_clock;
    std::mutex m_mutex;

    QByteArray m_token;
    qint64 m_tokenExpiresMs = 0;
    CreatorsFailure m_refusal;
    bool m_sentBefore = false;
    qint64 m_lastSentMs = 0;
};

// What a failed reply's body says: {"type","reason","message"} and, for a
// 429, retryAfterSeconds (-1 when absent). "__type" stands for "type", with
// its namespace cut off. Any body that is not such an object gives empty words.
struct ErrorBody {
    QString type;
    QString reason;
    QString message;
    double retryAfterSeconds = -1;
};
ErrorBody ReadErrorBody(const QByteArray& body);

} // namespace quobex::connect
