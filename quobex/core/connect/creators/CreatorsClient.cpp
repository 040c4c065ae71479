/*
 * Talks to the store's product API for one credential. call() gets or reuses an OAuth
 * client-credentials token through ensureToken(), spaces every request with pace(), POSTs the JSON
 * body, and sorts a reply other than 200 into a CreatorsFailure using ReadErrorBody(). Token
 * requests and API requests go through the same injected Transport and Clock. One mutex in call()
 * guards the token, the pace times, the throttle wait and the remembered token refusal;
 * beginCheck() only leaves a deadline in atomics, which the next call() takes up under that mutex.
 * describe() and NotEligibleNote() turn failures into translated text for people.
 */
#include "quobex/core/connect/creators/CreatorsClient.h"

#include "platform/Errors.h"
#include "quobex/core/config/Version.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace quobex::connect {

namespace {

// Maps a transport error to a failure: a timeout becomes TimedOut and any other error becomes
// NoAnswer, with the error's own text as the message. Callers may overwrite the kind, as
// ensureToken() does.
CreatorsFailure transportFailure(const platform::HttpError& e)
{
    // A request given up because the worker is to stop is no failure of the check.
    if (QThread::currentThread()->isInterruptionRequested())
        throw platform::Interrupted();
    CreatorsFailure f;
    f.kind = e.kind() == platform::HttpError::Kind::TimedOut ? CreatorsFailure::Kind::TimedOut
                                                             : CreatorsFailure::Kind::NoAnswer;
    f.message = QString::fromLocal8Bit(e.what());
    return f;
}

// Percent-encodes a credential value for the 2.x form body, so a value holding '&', '=' or '+'
// cannot split or change the form's fields.
QByteArray formValue(const QByteArray& value)
{
    return QUrl::toPercentEncoding(QString::fromUtf8(value));
}

// The token goes into a header as it is, so it must be 1 to kMaxTokenBytes (8192) bytes of
// printable ASCII with no space or control byte; "ab c" fails on its space.
bool usableToken(const QByteArray& token)
{
    return !token.isEmpty() && token.size() <= CreatorsClient::kMaxTokenBytes &&
           std::all_of(token.begin(), token.end(), [](char c) { return uchar(c) > 0x20 && uchar(c) < 0x7f; });
}

} // namespace

// Builds one sentence: the kind's fixed words, then the message and reason when present. Refused
// with status 400, message "bad value" and reason "X" gives "The store refused the request (HTTP
// status 400): bad value (X)."; with neither, only the words and the full stop. Kind None gives an
// empty string.
QString CreatorsFailure::describe() const
{
    QString what;
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::NoAnswer:
        what = QCoreApplication::translate("CreatorsFailure", "The store did not answer");
        break;
    case Kind::TimedOut:
        what = QCoreApplication::translate("CreatorsFailure", "The store did not answer in time");
        break;
    case Kind::TokenRefused:
        what = QCoreApplication::translate("CreatorsFailure", "The store did not accept the credential");
        break;
    case Kind::SignInNoAnswer:
        what = QCoreApplication::translate("CreatorsFailure", "The store's sign-in did not answer");
        break;
    case Kind::SignInThrottled:
        what = QCoreApplication::translate("CreatorsFailure", "The store's sign-in asked to slow down");
        break;
    case Kind::SignInError:
        what = QCoreApplication::translate("CreatorsFailure",
                                           "The store's sign-in had an error of its own (HTTP status %1)")
                   .arg(httpStatus);
        break;
    case Kind::OutOfTime:
        what = QCoreApplication::translate("CreatorsFailure", "The check ran out of time before this request");
        break;
    case Kind::Unauthorized:
        what = QCoreApplication::translate("CreatorsFailure", "The store refused the credential's token");
        break;
    case Kind::NotEligible:
        what = QCoreApplication::translate(
            "CreatorsFailure", "The store does not let this account use its product API yet: it asks for 10 "
                               "qualified sales in the last 30 days");
        break;
    case Kind::Refused:
        what = QCoreApplication::translate("CreatorsFailure", "The store refused the request (HTTP status %1)")
                   .arg(httpStatus);
        break;
    case Kind::NotFound:
        what = QCoreApplication::translate("CreatorsFailure", "The store found nothing");
        break;
    case Kind::Throttled:
        what = QCoreApplication::translate("CreatorsFailure", "The store kept asking for fewer requests (throttled)");
        break;
    case Kind::ServerError:
        what = QCoreApplication::translate("CreatorsFailure", "The store had an error of its own (HTTP status %1)")
                   .arg(httpStatus);
        break;
    case Kind::Unparseable:
        what = QCoreApplication::translate("CreatorsFailure", "The store's reply could not be read");
        break;
    }
    QString words = message;
    if (!reason.isEmpty())
        words += (words.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') + reason + QLatin1Char(')');
    if (!words.isEmpty())
        what += QStringLiteral(": ") + words;
    return what + QLatin1Char('.');
}

// A longer explanation for people of the not-eligible refusal; it uses no field of any failure.
QString NotEligibleNote()
{
    return QCoreApplication::translate(
        "CreatorsFailure",
        "The store refused its product API to your associate account (AssociateNotEligible). The store opens the "
        "API to an account once it has made 10 qualified sales in the last 30 days, and closes it again when the "
        "account falls below that. Until then the alerts of the stores reached through your account show as "
        "failed checks; the other stores are checked as before.");
}

// Each request gets its own HttpClient, capped at the caller's body limit; an HttpError from
// post() goes to the caller, and call() and ensureToken() catch it.
Transport HttpTransport()
{
    return [](const QByteArray& url, const platform::HttpClient::Headers& headers, const QByteArray& body,
              qint64 maxBodyBytes) {
        platform::HttpClient client;
        client.setMaxBodyBytes(maxBodyBytes);
        return client.post(url, headers, body);
    };
}

Clock Clock::system()
{
    Clock c;
    c.nowMs = [] {
        // One timer for the whole process, started by the first nowMs() of any system clock, so
        // every system Clock shares the same zero and never runs backwards.
        static QElapsedTimer timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return timer.elapsed();
    };
    c.sleepMs = [](qint64 ms) {
        // In short steps, so a worker asked to stop does not sit out a long wait.
        QElapsedTimer waited;
        waited.start();
        // What is left is worked out again from the real elapsed time after each step: 120 ms
        // sleeps 50, 50, then about 20, and checks for interruption before each step.
        for (qint64 left = ms; left > 0; left = ms - waited.elapsed()) {
            if (QThread::currentThread()->isInterruptionRequested())
                throw platform::Interrupted();
            QThread::msleep(ulong(std::min<qint64>(left, 50)));
        }
    };
    return c;
}

ErrorBody ReadErrorBody(const QByteArray& body)
{
    ErrorBody e;
    // A body over kMaxErrorBodyBytes is not parsed at all: every word stays empty and
    // retryAfterSeconds stays -1. A body that is not a JSON object parses to an empty object, with
    // the same result.
    if (body.size() > CreatorsClient::kMaxErrorBodyBytes)
        return e;
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    // Only string values count, each cut to 1000 characters, so a number or an object in these
    // places reads as empty.
    const auto text = [](const QJsonValue& v) { return v.isString() ? v.toString().left(1000) : QString(); };
    e.type = text(o.value(QLatin1String("type")));
    if (e.type.isEmpty()) {
        e.type = text(o.value(QLatin1String("__type")));
        // Keeps what follows the last '#': "ns#Name" gives "Name". Without a '#', lastIndexOf
        // gives -1 and mid(0) keeps the whole string.
        e.type = e.type.mid(e.type.lastIndexOf(QLatin1Char('#')) + 1);
    }
    e.reason = text(o.value(QLatin1String("reason")));
    e.message = text(o.value(QLatin1String("message")));
    for (const QJsonValue& field : o.value(QLatin1String("fieldList")).toArray()) {
        const QString name = field.isObject() ? text(field.toObject().value(QLatin1String("name"))) : text(field);
        // Empty names are dropped and at most 100 names are kept.
        if (!name.isEmpty() && e.fields.size() < 100)
            e.fields.append(name);
    }
    const QJsonValue retry = o.value(QLatin1String("retryAfterSeconds"));
    // Only a finite, non-negative number is taken; a string, a negative or a missing value leaves
    // -1, which callers read as no advice.
    if (retry.isDouble() && std::isfinite(retry.toDouble()) && retry.toDouble() >= 0)
        e.retryAfterSeconds = retry.toDouble();
    return e;
}

CreatorsClient::CreatorsClient(Credential credential, QByteArray apiBase, QByteArray tokenUrl, Transport transport,
                               Clock clock)
    : m_credential(std::move(credential)), m_apiBase(std::move(apiBase)), m_tokenUrl(std::move(tokenUrl)),
      m_transport(std::move(transport)), m_clock(std::move(clock))
{
    while (m_apiBase.endsWith('/'))
        m_apiBase.chop(1);
}

CreatorsFailure CreatorsClient::ensureToken()
{
    // The token is reused while the clock is more than kTokenMarginMs before expiry: a 3600 s
    // token taken at 0 ms is reused until 3,570,000 ms. A token that lives under 30 s is never
    // reused.
    if (!m_token.isEmpty() && m_clock.nowMs() < m_tokenExpiresMs - kTokenMarginMs)
        return {};
    // Cleared first, so any failure below leaves the client without a token.
    m_token.clear();
    // A secret kept on this machine travels only under TLS; a loopback
    // stand-in gets only the secrets given to it in the environment.
    if (m_credential.storedSecret && !m_tokenUrl.startsWith("https://")) {
        CreatorsFailure f;
        f.kind = CreatorsFailure::Kind::TokenRefused;
        f.message = QStringLiteral("a stored secret is sent only to an https:// token address, and %1 is not one")
                        .arg(QString::fromUtf8(m_tokenUrl.left(200)));
        m_refusal = f;
        return f;
    }

    platform::HttpClient::Headers headers{{"Accept", "application/json"}, {"User-Agent", userAgent()}};
    QByteArray body;
    // Version 3.x sends the credential as a JSON body and 2.x as a URL-encoded form; the scope
    // differs in its separator too ("creatorsapi::default" against "creatorsapi/default").
    if (m_credential.major() == 3) {
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        QJsonObject o;
        o.insert(QLatin1String("grant_type"), QLatin1String("client_credentials"));
        o.insert(QLatin1String("client_id"), QString::fromUtf8(m_credential.id));
        o.insert(QLatin1String("client_secret"), QString::fromUtf8(m_credential.secret));
        o.insert(QLatin1String("scope"), QLatin1String("creatorsapi::default"));
        body = QJsonDocument(o).toJson(QJsonDocument::Compact);
    } else {
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
        body = "grant_type=client_credentials&client_id=" + formValue(m_credential.id) +
               "&client_secret=" + formValue(m_credential.secret) + "&scope=creatorsapi/default";
    }

    // The token request keeps the same one-per-second pace and throttle wait as API requests.
    // Running out of time here is not kept in m_refusal.
    if (!pace())
        return outOfTime();
    // Whatever goes wrong here holds for the rest of the check: every alert
    // of the credential would meet the same address.
    const auto remember = [this](CreatorsFailure f) {
        m_refusal = f;
        return f;
    };
    // The time before sending is the base for the token's expiry and for a throttle's wait, so
    // time spent in the request counts against the token.
    const qint64 now = m_clock.nowMs();
    platform::HttpClient::Reply reply;
    try {
        reply = m_transport(m_tokenUrl, headers, body, kMaxTokenReplyBytes);
    } catch (const platform::HttpError& e) {
        CreatorsFailure f = transportFailure(e);
        // A timeout and no answer from the token address both count as SignInNoAnswer.
        f.kind = CreatorsFailure::Kind::SignInNoAnswer;
        return remember(f);
    }

    CreatorsFailure f;
    f.kind = CreatorsFailure::Kind::TokenRefused;
    f.httpStatus = reply.status;
    // A body that is not a JSON object gives an empty object, so the lookups below read as absent.
    const QJsonObject o = QJsonDocument::fromJson(reply.body).object();
    if (reply.status != 200) {
        // OAuth's own error shape: {"error", "error_description"}.
        const auto text = [&o](const char* name) {
            const QJsonValue v = o.value(QLatin1String(name));
            return v.isString() ? v.toString().left(1000) : QString();
        };
        f.reason = text("error");
        f.message = text("error_description");
        // Only a 429 pushes the shared wait: retryAfterSeconds 120 gives min(120000, 60000) =
        // 60000 ms from when the request left. The failure is still remembered, so the rest of the
        // check fails at once with SignInThrottled.
        if (reply.status == 429) {
            f.kind = CreatorsFailure::Kind::SignInThrottled;
            const ErrorBody error = ReadErrorBody(reply.body);
            if (error.retryAfterSeconds >= 0)
                m_notBeforeMs = std::max(
                    m_notBeforeMs, now + qint64(std::min(error.retryAfterSeconds * 1000.0, double(kMaxRetryWaitMs))));
        } else if (reply.status >= 500) {
            f.kind = CreatorsFailure::Kind::SignInError;
        } else if (f.message.isEmpty() && f.reason.isEmpty()) {
            f.message = QStringLiteral("HTTP status %1").arg(reply.status);
        }
        return remember(f);
    }
    const QJsonValue token = o.value(QLatin1String("access_token"));
    const QJsonValue type = o.value(QLatin1String("token_type"));
    const QJsonValue expires = o.value(QLatin1String("expires_in"));
    const QByteArray value = token.isString() ? token.toString().toUtf8() : QByteArray();
    if (!usableToken(value)) {
        f.message = QStringLiteral("the answer holds no usable token");
        return remember(f);
    }
    // A missing token_type is accepted. Any other value must equal "bearer", ignoring case; a
    // value that is not a string turns into an empty string through toString() and fails.
    if (!type.isUndefined() && type.toString().compare(QLatin1String("bearer"), Qt::CaseInsensitive) != 0) {
        f.message = QStringLiteral("the token is not a bearer token");
        return remember(f);
    }
    // expires_in is clamped to 0..86400 s, and a missing or non-numeric value keeps 3600 s. With
    // 0, the token is stored, but the margin check makes the next call ask again.
    double lifetime = kDefaultTokenLifetimeS;
    if (expires.isDouble() && std::isfinite(expires.toDouble()))
        lifetime = std::clamp(expires.toDouble(), 0.0, 86400.0);
    m_token = value;
    m_tokenExpiresMs = now + qint64(lifetime * 1000);
    return {};
}

void CreatorsClient::beginCheck(qint64 deadlineMs)
{
    // Taken up by the next call: the main thread that begins a check never
    // waits for a worker's call that is still sleeping out a throttle.
    m_nextDeadlineMs = deadlineMs;
    // m_nextDeadlineMs is stored before the flag, so a call that sees the flag reads this
    // deadline.
    m_checkBegun = true;
}

QByteArray CreatorsClient::userAgent()
{
    return "Quobex/" + kVersionText;
}

// The message gives the whole budget: kCheckDeadlineMs / 60000 = 20 minutes.
CreatorsFailure CreatorsClient::outOfTime() const
{
    CreatorsFailure f;
    f.kind = CreatorsFailure::Kind::OutOfTime;
    f.message = QStringLiteral("a check may take %1 minutes at most").arg(kCheckDeadlineMs / 60000);
    return f;
}

// A 2.x header carries the credential's version after the token, e.g. "Bearer abc, Version 2.1";
// 3.x sends "Bearer abc" only.
QByteArray CreatorsClient::authorization() const
{
    QByteArray value = "Bearer " + m_token;
    if (m_credential.major() == 2)
        value += ", Version " + m_credential.version;
    return value;
}

bool CreatorsClient::pace()
{
    qint64 earliest = m_notBeforeMs;
    if (m_sentBefore)
        earliest = std::max(earliest, m_lastSentMs + kMinIntervalMs);
    const qint64 now = m_clock.nowMs();
    // Say the last request left at 5000 ms, it is now 5400 ms and no throttle applies: earliest is
    // 6000, so pace sleeps 600 ms. With a deadline of 5900 it returns false and records nothing.
    const qint64 leaves = std::max(now, earliest);
    if (m_deadlineMs > 0 && leaves >= m_deadlineMs)
        return false;
    if (leaves > now)
        m_clock.sleepMs(leaves - now);
    m_sentBefore = true;
    // The time after any sleep is recorded, so the next request is spaced from when this one
    // really left.
    m_lastSentMs = m_clock.nowMs();
    return true;
}

CreatorsReply CreatorsClient::call(const QByteArray& operation, const QByteArray& marketplace, const QByteArray& body)
{
    std::lock_guard lock(m_mutex);
    // exchange() takes up a pending beginCheck() once; only then is an earlier token refusal
    // forgotten and the new deadline applied.
    if (m_checkBegun.exchange(false)) {
        m_refusal = {};
        m_deadlineMs = m_nextDeadlineMs;
    }
    // A token failure remembered in this check answers every later call without sending a request.
    if (m_refusal.failed())
        return {m_refusal, {}};
    const QByteArray url = m_apiBase + "/catalog/v1/" + operation;
    bool renewedToken = false;
    int throttled = 0;
    // Each pass gets or renews the token and sends once; a pass that continues is either a renewal
    // after a 401 or a retry after a throttle.
    for (;;) {
        CreatorsReply result;
        result.failure = ensureToken();
        if (result.failure.failed())
            return result;

        const platform::HttpClient::Headers headers{{"Content-Type", "application/json"},
                                                    {"Accept", "application/json"},
                                                    {"User-Agent", userAgent()},
                                                    {"Authorization", authorization()},
                                                    {"x-marketplace", marketplace}};
        if (!pace()) {
            result.failure = outOfTime();
            return result;
        }
        platform::HttpClient::Reply reply;
        try {
            reply = m_transport(url, headers, body, kMaxItemReplyBytes);
        } catch (const platform::HttpError& e) {
            result.failure = transportFailure(e);
            return result;
        }
        if (reply.status == 200) {
            result.body = reply.body;
            return result;
        }

        const ErrorBody error = ReadErrorBody(reply.body);
        CreatorsFailure& f = result.failure;
        f.httpStatus = reply.status;
        f.type = error.type;
        f.reason = error.reason;
        f.message = error.message;
        f.fields = error.fields;
        // Only TokenExpired or InvalidToken asks for a new token, and only once per call; a second
        // 401 or any other reason is Unauthorized.
        if (reply.status == 401) {
            if (!renewedToken &&
                (error.reason == QLatin1String("TokenExpired") || error.reason == QLatin1String("InvalidToken"))) {
                renewedToken = true;
                m_token.clear();
                continue;
            }
            f.kind = CreatorsFailure::Kind::Unauthorized;
        } else if (reply.status == 429) {
            // Without the store's advice, the wait doubles with each retry: 1000 ms, 2000, 4000,
            // and 8000 set by the last 429 before the call fails. That makes four requests in all
            // before Throttled.
            const qint64 wait = error.retryAfterSeconds >= 0
                                    ? qint64(std::min(error.retryAfterSeconds * 1000.0, double(kMaxRetryWaitMs)))
                                    : qint64(1000) << std::min(throttled, kMaxThrottleRetries);
            // Every call of the credential waits it out from now on, this
            // one's retry and the next call alike.
            m_notBeforeMs = std::max(m_notBeforeMs, m_clock.nowMs() + wait);
            if (throttled < kMaxThrottleRetries) {
                ++throttled;
                continue;
            }
            f.kind = CreatorsFailure::Kind::Throttled;
        } else if (reply.status == 403 && error.reason == QLatin1String("AssociateNotEligible")) {
            f.kind = CreatorsFailure::Kind::NotEligible;
        } else if (reply.status == 404 && error.type == QLatin1String("ResourceNotFoundException")) {
            f.kind = CreatorsFailure::Kind::NotFound;
        } else if (reply.status >= 500) {
            f.kind = CreatorsFailure::Kind::ServerError;
        } else {
            f.kind = CreatorsFailure::Kind::Refused;
        }
        return result;
    }
}

} // namespace quobex::connect
