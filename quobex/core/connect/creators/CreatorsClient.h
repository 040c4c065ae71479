#pragma once

#include "quobex/core/connect/creators/CreatorsAccount.h"
#include "quobex/core/connect/creators/CreatorsFailure.h"

#include "platform/HttpClient.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <mutex>

namespace quobex::connect {

// Sends one HTTP POST whose reply body may hold at most `maxBodyBytes`;
// throws platform::HttpError when no reply came (or a larger one).
using Transport = std::function<platform::HttpClient::Reply(
    const QByteArray& url, const platform::HttpClient::Headers& headers, const QByteArray& body, qint64 maxBodyBytes)>;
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
// second apart, token requests counted with them. A 429 waits what the store
// asks (retryAfterSeconds, at most kMaxRetryWaitMs) or else 1, 2, 4 ... s,
// and tries again up to kMaxThrottleRetries times before the call fails as
// Throttled; the wait holds for every call of the credential, so a later
// call waits only what is left of it. Every request names the program and
// its version in its User-Agent. Calls may come from any thread, one at a
// time.
//
// A check (one fetch) begins with beginCheck(). A token address that fails
// (refuses the credential, does not answer, throttles, errs) is asked once
// per check: every later call of the check fails at once with that failure.
// A check has a deadline: a call that would be sent, or wait, past it fails
// as OutOfTime without being sent.
class CreatorsClient {
public:
    CreatorsClient(Credential credential, QByteArray apiBase, QByteArray tokenUrl, Transport transport,
                   Clock clock = Clock::system());

    // POSTs `body` to /catalog/v1/<operation> of the store at `marketplace`.
    CreatorsReply call(const QByteArray& operation, const QByteArray& marketplace, const QByteArray& body);

    const Credential& credential() const { return m_credential; }

    // A check begins: a failure of the token address in an earlier one is
    // forgotten (a mended credential or address is tried again), and the
    // calls until the next one must be sent by `deadlineMs` of the clock
    // (0: no deadline).
    void beginCheck(qint64 deadlineMs);
    // beginCheck() without a deadline.
    void forgetRefusal() { beginCheck(0); }

    static constexpr qint64 kMinIntervalMs = 1000;
    static constexpr qint64 kTokenMarginMs = 30000;
    static constexpr qint64 kDefaultTokenLifetimeS = 3600;
    static constexpr int kMaxThrottleRetries = 3;
    static constexpr qint64 kMaxRetryWaitMs = 60000;
    // How long one check may send requests: long enough for a few hundred
    // alerts at one request a second, short enough that a stalled store
    // cannot hold the next check back for an hour.
    static constexpr qint64 kCheckDeadlineMs = 20 * 60 * 1000;
    static constexpr qsizetype kMaxTokenBytes = 8192;
    // The largest reply of the token address, and the largest error body
    // read; an item reply may be larger (kMaxItemReplyBytes).
    static constexpr qint64 kMaxTokenReplyBytes = 64 * 1024;
    static constexpr qint64 kMaxErrorBodyBytes = 64 * 1024;
    static constexpr qint64 kMaxItemReplyBytes = 4 * 1024 * 1024;
    // "Quobex/1.0.8.49"
    static QByteArray userAgent();

private:
    CreatorsFailure ensureToken();
    QByteArray authorization() const;
    // Waits until the next request may leave: a second after the last one
    // (token requests and API requests share one pace), and not before a
    // throttle's wait has passed. False, without waiting, when that is past
    // the check's deadline.
    bool pace();
    CreatorsFailure outOfTime() const;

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
    qint64 m_notBeforeMs = 0;
    qint64 m_deadlineMs = 0;
    std::atomic<qint64> m_nextDeadlineMs{0};
    std::atomic<bool> m_checkBegun{false};
};

// What a failed reply's body says: {"type","reason","message"} and, for a
// 429, retryAfterSeconds (-1 when absent). "__type" stands for "type", with
// its namespace cut off. Any body that is not such an object gives empty words.
// fieldList may be strings (the documentation's sample) or objects with a
// "name" (the SDKs' model).
struct ErrorBody {
    QString type;
    QString reason;
    QString message;
    QStringList fields;
    double retryAfterSeconds = -1;
};
ErrorBody ReadErrorBody(const QByteArray& body);

} // namespace quobex::connect
