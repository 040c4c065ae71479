/*
 * Sends one mail through a libcurl easy handle and turns the outcome into a Result value. send
 * checks the Mail fields, builds the smtp or smtps URL, sets the envelope sender and recipients,
 * and feeds the message through readMessage from an Upload cursor. The progress callback lets a
 * worker thread that was asked to stop abort the transfer. Once curl_easy_perform returns, its
 * code and the server's last reply code are mapped to a Result kind and a text that never includes
 * the password.
 */
#include "platform/SmtpClient.h"

#include <QThread>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// Read cursor over the message for readMessage: the bytes and how many have been handed over so
// far.
struct Upload {
    const QByteArray* data = nullptr;
    qsizetype offset = 0;
};

// Called by libcurl until it returns 0, which ends the upload; a 10-byte message read into 4-byte
// buffers goes out as 4, 4, 2, then 0.
size_t readMessage(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype left = upload->data->size() - upload->offset;
    const qsizetype n = std::min(room, left);
    if (n > 0) {
        std::memcpy(buffer, upload->data->constData() + upload->offset, size_t(n));
        upload->offset += n;
    }
    return size_t(n);
}

// Lets a worker asked to stop give up the send.
int progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    QThread* thread = QThread::currentThread();
    return thread && thread->isInterruptionRequested() ? 1 : 0;
}

// Reports every byte of server output as taken, so the transfer goes on without storing it.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

SmtpClient::Result failure(SmtpClient::Result::Kind kind, const QString& text)
{
    return {kind, text};
}

} // namespace

SmtpClient::Result SmtpClient::send(const Mail& mail) const
{
    using Kind = Result::Kind;
    // Checked before curl is touched, so a mail with no server, sender or recipient fails as
    // Setup.
    if (mail.host.isEmpty() || mail.from.isEmpty() || mail.recipients.isEmpty())
        return failure(Kind::Setup, QStringLiteral("The mail has no server, sender or recipient"));
    // Control bytes in an address would end the SMTP command early.
    const auto hasControl = [](const QByteArray& text) {
        // The unsigned cast keeps UTF-8 bytes above 0x7F from reading as negative and counting as
        // control characters; only bytes below 0x20, such as CR and LF, are refused.
        return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    };
    if (hasControl(mail.host) || hasControl(mail.from) ||
        std::any_of(mail.recipients.begin(), mail.recipients.end(), hasControl))
        return failure(Kind::Setup, QStringLiteral("A mail address holds a control character"));

    // The handle is cleaned up on every return below, failures included.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy)
        return failure(Kind::Setup, QStringLiteral("Cannot start the mail"));
    CURL* e = easy.get();
    const QByteArray scheme = mail.security == Security::Tls ? "smtps://" : "smtp://";
    QByteArray host = mail.host;
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    const QByteArray url = scheme + host + ':' + QByteArray::number(mail.port);
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (mail.security == Security::StartTls)
        curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!m_caCertificates.isEmpty())
        curl_easy_setopt(e, CURLOPT_CAINFO, m_caCertificates.constData());
    if (!mail.user.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, mail.user.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, mail.password.constData());
    }
    const QByteArray from = '<' + mail.from + '>';
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData());
    curl_slist* recipients = nullptr;
    QList<QByteArray> kept;
    for (const QByteArray& to : mail.recipients) {
        kept.append('<' + to + '>');
        recipients = curl_slist_append(recipients, kept.last().constData());
    }
    // Owns the recipient list so it is freed after the transfer on every path.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(recipients, &curl_slist_free_all);
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, recipients);
    Upload upload{&mail.message, 0};
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &readMessage);
    curl_easy_setopt(e, CURLOPT_READDATA, &upload);
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(mail.message.size()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &discard);
    // No signals from curl, since the send runs on a worker thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Progress reporting must be on, or the callback that checks for interruption is never called
    // and the send cannot be cancelled.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(m_inactivityMs));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(m_totalMs));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Slower than one byte per second for the inactivity time aborts the send; 30000 ms gives 30
    // s, and anything under 1000 ms still gives 1 s.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(std::max(1, m_inactivityMs / 1000)));

    const CURLcode code = curl_easy_perform(e);
    long reply = 0;
    // Stays 0 when the server never replied, and the text then gets no "(the server said ...)"
    // part, for example a 535 login refusal.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &reply);
    const QString said = reply ? QStringLiteral(" (the server said %1)").arg(reply) : QString();
    // Codes not listed fall to Rejected with curl's own description of the error.
    switch (code) {
    case CURLE_OK:
        return {};
    case CURLE_ABORTED_BY_CALLBACK:
        return failure(Kind::Cancelled, QStringLiteral("The mail was cancelled"));
    case CURLE_COULDNT_CONNECT:
        return failure(Kind::Refused, QStringLiteral("The mail server refused the connection"));
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return failure(Kind::NoAnswer, QStringLiteral("The mail server was not found or did not answer"));
    case CURLE_OPERATION_TIMEDOUT:
        return failure(Kind::TimedOut, QStringLiteral("The mail server did not answer in time"));
    case CURLE_LOGIN_DENIED:
        return failure(Kind::Login, QStringLiteral("The mail server refused the login") + said);
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return failure(Kind::Tls, QStringLiteral("No secure connection to the mail server: %1")
                                      .arg(QString::fromUtf8(curl_easy_strerror(code))));
    default:
        return failure(Kind::Rejected, QStringLiteral("The mail server did not take the mail: %1%2")
                                           .arg(QString::fromUtf8(curl_easy_strerror(code)), said));
    }
}

} // namespace platform
