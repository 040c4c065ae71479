/*
 * Sends one message to one parsed channel address and reduces every outcome to a SendResult whose
 * text is worded here rather than copied from the service, so the address does not leak into it.
 * SendToChannel picks a sender by the address's kind. The ntfy, Gotify, JSON webhook and Telegram
 * senders each build a compact JSON body and hand it to post(). Mail is built by MailMessage and
 * sent through SmtpClient, one mail per recipient. Any other scheme runs the apprise program that
 * FindApprise locates. Every call blocks until it is answered, times out or is cancelled, so it
 * belongs on a worker thread.
 */
#include "quobex/core/notify/ChannelSender.h"

#include "platform/Errors.h"
#include "platform/HttpClient.h"
#include "platform/SmtpClient.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QUuid>

namespace quobex {

namespace {

// A default SendResult is Kind::Sent with an empty message.
SendResult sent()
{
    return {};
}

SendResult failed(SendResult::Kind kind, const QString& text)
{
    return {kind, text};
}

// The credentials are joined as "user:password" in UTF-8 and then base64-encoded, so user "a" with
// password "b" gives "Basic YTpi".
QByteArray basicAuth(const QString& user, const QString& password)
{
    return "Basic " + (user.toUtf8() + ':' + password.toUtf8()).toBase64();
}

QByteArray baseUrl(const ChannelAddress& channel)
{
    QByteArray url = channel.secure ? "https://" : "http://";
    url += QUrl::toAce(channel.host).isEmpty() ? channel.host.toUtf8() : QUrl::toAce(channel.host);
    if (channel.port != -1)
        url += ':' + QByteArray::number(channel.port);
    return url;
}

// The path as written, with nothing in it that could end the request line.
QByteArray pathOf(const QString& raw)
{
    // Every character outside the listed set is percent-encoded, so "/hook a" becomes "/hook%20a"
    // and a CR or LF becomes %0D or %0A. Because '%' is in the set, sequences that are already
    // encoded pass through unchanged.
    return QUrl::toPercentEncoding(raw, "/%:@!$&'()*+,;=-._~");
}

// One POST, its status judged: 2xx is sent.
SendResult post(const QByteArray& url, platform::HttpClient::Headers headers, const QByteArray& body,
                const SendOptions& options)
{
    // Each POST uses a fresh client, so no connection or setting carries over from one send to the
    // next.
    platform::HttpClient http;
    http.setUserAgent("Quobex");
    // Follows SendOptions: timeoutMs is how long to wait for an answer, and twice that is how long
    // the whole exchange may take.
    http.setTimeouts(options.timeoutMs, options.timeoutMs * 2);
    // Only the status is used, so the reply body that is read is capped at 64 KiB.
    http.setMaxBodyBytes(64 * 1024);
    // An empty certificate list leaves the client with the system's certificates.
    if (!options.caCertificates.isEmpty())
        http.setCaCertificates(options.caCertificates);
    try {
        const platform::HttpClient::Reply reply = http.post(url, headers, body);
        if (reply.status >= 200 && reply.status < 300)
            return sent();
        return failed(SendResult::Kind::Refused, QCoreApplication::translate("ChannelSender", "The service answered with status %1").arg(reply.status));
    } catch (const platform::HttpError& e) {
        using Kind = platform::HttpError::Kind;
        // The error's own text may hold the address: said in our words.
        switch (e.kind()) {
        // Each error kind gets fixed wording. A refused connection counts as NoAnswer because the
        // service itself was never reached, while Setup and Status count as Refused.
        case Kind::Cancelled:
            return failed(SendResult::Kind::Cancelled, QCoreApplication::translate("ChannelSender", "The send was cancelled"));
        case Kind::Refused:
            return failed(SendResult::Kind::NoAnswer, QCoreApplication::translate("ChannelSender", "Nothing accepted the connection"));
        case Kind::TimedOut:
            return failed(SendResult::Kind::NoAnswer, QCoreApplication::translate("ChannelSender", "The service did not answer in time"));
        case Kind::NoAnswer:
            return failed(SendResult::Kind::NoAnswer,
                          QCoreApplication::translate("ChannelSender", "The service was not found, or the connection broke unanswered"));
        case Kind::Status:
            return failed(SendResult::Kind::Refused, QCoreApplication::translate("ChannelSender", "The service answered with status %1").arg(e.status()));
        case Kind::Setup:
            return failed(SendResult::Kind::Refused, QCoreApplication::translate("ChannelSender", "The address cannot be sent to"));
        default:
            return failed(SendResult::Kind::NoAnswer, QCoreApplication::translate("ChannelSender", "The service's answer broke off or was too large"));
        }
    } catch (const std::exception&) {
        return failed(SendResult::Kind::NoAnswer, QCoreApplication::translate("ChannelSender", "The send failed"));
    }
}

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Senders that add an Authorization header copy this list before appending to it.
const platform::HttpClient::Headers kJson{{"Content-Type", "application/json"}};

SendResult sendNtfy(const ChannelAddress& c, const ChannelMessage& m, const SendOptions& o)
{
    platform::HttpClient::Headers headers = kJson;
    if (!c.user.isEmpty())
        headers.append({"Authorization", basicAuth(c.user, c.password)});
    for (const QString& topic : c.path) {
        const SendResult r = post(baseUrl(c),
                                  headers,
                                  json({{QStringLiteral("topic"), topic},
                                        {QStringLiteral("title"), m.title},
                                        {QStringLiteral("message"), m.body}}),
                                  o);
        if (!r.ok())
            return r;
    }
    return sent();
}

// The last path segment is the application token, so the path must hold at least one segment. Any
// segments before it become a path prefix, so the path ["g", "T"] posts to "/g/message" with key
// "T".
SendResult sendGotify(const ChannelAddress& c, const ChannelMessage& m, const SendOptions& o)
{
    QStringList rest = c.path;
    const QString token = rest.takeLast();
    QByteArray path = "/";
    for (const QString& segment : rest)
        path += QUrl::toPercentEncoding(segment) + '/';
    // The token goes in the X-Gotify-Key header, not in the URL.
    const platform::HttpClient::Headers headers{{"Content-Type", "application/json"}, {"X-Gotify-Key", token.toUtf8()}};
    return post(baseUrl(c) + path + "message", headers,
                json({{QStringLiteral("priority"), 5}, {QStringLiteral("title"), m.title}, {QStringLiteral("message"), m.body}}),
                o);
}

SendResult sendJson(const ChannelAddress& c, const ChannelMessage& m, const SendOptions& o)
{
    platform::HttpClient::Headers headers = kJson;
    if (!c.user.isEmpty())
        headers.append({"Authorization", basicAuth(c.user, c.password)});
    // The path is posted to exactly as the user wrote it, but made safe for the request line by
    // pathOf().
    return post(baseUrl(c) + pathOf(c.rawPath), headers, JsonHookBody(m), o);
}

SendResult sendTelegram(const ChannelAddress& c, const ChannelMessage& m, const SendOptions& o)
{
    // The bot token is carried in the address's password field.
    const QByteArray url = o.telegramApi + "/bot" + c.password.toUtf8() + "/sendMessage";
    for (const QString& chat : c.path) {
        bool numeric = false;
        // A chat that parses as a whole number, such as "-100123", is sent as a JSON number, and
        // any other chat is sent as a string. As with ntfy, the first failed chat stops the loop.
        const qint64 id = chat.toLongLong(&numeric);
        const SendResult r = post(url,
                                  kJson,
                                  json({{QStringLiteral("chat_id"), numeric ? QJsonValue(id) : QJsonValue(chat)},
                                        {QStringLiteral("text"), m.title + QStringLiteral("\n\n") + m.body},
                                        {QStringLiteral("disable_web_page_preview"), true}}),
                                  o);
        if (!r.ok())
            return r;
    }
    return sent();
}

SendResult sendMail(const ChannelAddress& c, const ChannelMessage& m, const SendOptions& o)
{
    platform::SmtpClient::Mail mail;
    // A "smtp" query value replaces the address's host as the mail server.
    mail.host = c.queryValue(QStringLiteral("smtp")).value_or(c.host).toUtf8();
    const QString mode = c.queryValue(QStringLiteral("mode")).value_or(QString());
    using Security = platform::SmtpClient::Security;
    // A plain scheme or mode=insecure uses no TLS at all. mode=ssl or port 465 uses TLS from the
    // start, and anything else uses STARTTLS.
    if (!c.secure || mode == QLatin1String("insecure"))
        mail.security = Security::None;
    else if (mode == QLatin1String("ssl") || c.port == 465)
        mail.security = Security::Tls;
    else
        mail.security = Security::StartTls;
    // With no port given, the default follows the choice above. A secure scheme with no mode gets
    // STARTTLS on 587, a plain scheme gets 25, and mode=ssl gets 465. A secure scheme with
    // mode=insecure gets no TLS yet still port 587.
    mail.port = c.port != -1 ? c.port : (mail.security == Security::Tls ? 465 : c.secure ? 587 : 25);
    mail.user = c.user.toUtf8();
    mail.password = c.password.toUtf8();
    QString from = c.queryValue(QStringLiteral("from")).value_or(QString());
    // Without a "from" value, a user with no '@' is joined to the host, so user "alerts" on host
    // "mx" gives "alerts@mx".
    if (from.isEmpty())
        from = c.user.contains(QLatin1Char('@')) ? c.user : c.user + QLatin1Char('@') + c.host;
    // "Name <a@b>" reduces to "a@b" for the envelope sender, while the header keeps the full text.
    const QString fromAddress = from.contains(QLatin1Char('<')) ? from.section(QLatin1Char('<'), 1).remove(QLatin1Char('>')) : from;
    QStringList to;
    for (const QString& segment : c.path)
        to += segment.split(QRegularExpression(QStringLiteral(R"([\s,;]+)")), Qt::SkipEmptyParts);
    if (const std::optional<QString> more = c.queryValue(QStringLiteral("to")))
        to += more->split(QRegularExpression(QStringLiteral(R"([\s,;]+)")), Qt::SkipEmptyParts);
    if (to.isEmpty())
        to.append(fromAddress);
    mail.from = fromAddress.toUtf8();
    platform::SmtpClient smtp;
    smtp.setTimeouts(o.timeoutMs, o.timeoutMs * 2);
    if (!o.caCertificates.isEmpty())
        smtp.setCaCertificates(o.caCertificates);
    // Each recipient a mail of their own, as Apprise writes them: nobody
    // sees whom else Quobex tells.
    platform::SmtpClient::Result r;
    // Sending stops at the first recipient that fails, so those before it have already received
    // their mail.
    for (const QString& recipient : std::as_const(to)) {
        mail.recipients = {recipient.toUtf8()};
        mail.message = MailMessage(from, {recipient}, m, QDateTime::currentDateTimeUtc());
        r = smtp.send(mail);
        if (!r.ok())
            break;
    }
    using K = platform::SmtpClient::Result::Kind;
    // Connection-level failures and timeouts count as NoAnswer, while other failures count as
    // Refused.
    switch (r.kind) {
    case K::Sent:
        return sent();
    case K::Cancelled:
        return failed(SendResult::Kind::Cancelled, r.message);
    case K::NoAnswer:
    case K::Refused:
    case K::TimedOut:
        return failed(SendResult::Kind::NoAnswer, r.message);
    default:
        return failed(SendResult::Kind::Refused, r.message);
    }
}

SendResult sendApprise(const ChannelAddress& c, const ChannelMessage& m, const SendOptions& o)
{
    // This check runs before anything is started, so a missing program is reported as Unsupported
    // rather than as a failed send.
    const QString program = FindApprise(o.appriseProgram);
    if (program.isEmpty())
        return failed(SendResult::Kind::Unsupported,
                      QCoreApplication::translate("ChannelSender", "The apprise program is not installed (Debian package \"apprise\")"));
    QProcess process;
    // The address goes in the environment, which only the user can read,
    // not on the command line, which every user can.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child receives none of Quobex's own variables, QUOBEX_NOTIFY_URLS with every other
    // channel among them, and no APPRISE_ variable except the single address set next.
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QLatin1String("QUOBEX_")) || name.startsWith(QLatin1String("APPRISE_")))
            environment.remove(name);
    }
    environment.insert(QStringLiteral("APPRISE_URLS"), c.text);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // With standard input on the null device, the program cannot wait for input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, {QStringLiteral("-t"), m.title, QStringLiteral("-b"), m.body});
    if (!process.waitForStarted(o.timeoutMs))
        return failed(SendResult::Kind::Unsupported, QCoreApplication::translate("ChannelSender", "The apprise program could not be started"));
    // Polling every 100 ms lets a stop request be noticed quickly. With a timeoutMs of 30000 the
    // limit is 60000 ms, which is about 600 polls.
    const qint64 limit = qint64(o.timeoutMs) * 2;
    qint64 waited = 0;
    while (!process.waitForFinished(100)) {
        waited += 100;
        QThread* thread = QThread::currentThread();
        if ((thread && thread->isInterruptionRequested()) || waited >= limit) {
            // After the kill, the process is waited for up to 5 s so it does not linger.
            process.kill();
            process.waitForFinished(5000);
            // When the limit is reached, the timeout text wins even if a stop was also requested.
            return waited >= limit ? failed(SendResult::Kind::NoAnswer, QCoreApplication::translate("ChannelSender", "The apprise program did not end in time"))
                                   : failed(SendResult::Kind::Cancelled, QCoreApplication::translate("ChannelSender", "The send was cancelled"));
        }
    }
    // Success requires a normal exit with code 0. A crash, or any other code, counts as Refused.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return sent();
    // Its words may quote the address: only its exit code is told.
    return failed(SendResult::Kind::Refused,
                  QCoreApplication::translate("ChannelSender", "The apprise program could not deliver (exit code %1)").arg(process.exitCode()));
}

} // namespace

// A given path that is executable is used as it is, and anything else is looked up on the PATH. An
// empty result means nothing was found.
QString FindApprise(const QString& program)
{
    if (!program.isEmpty())
        return QFileInfo(program).isExecutable() ? program : QStandardPaths::findExecutable(program);
    return QStandardPaths::findExecutable(QStringLiteral("apprise"));
}

QByteArray JsonHookBody(const ChannelMessage& message)
{
    // The body always has version "1.0", an empty attachments array and type "info".
    return json({{QStringLiteral("version"), QStringLiteral("1.0")},
                 {QStringLiteral("title"), message.title},
                 {QStringLiteral("message"), message.body},
                 {QStringLiteral("attachments"), QJsonArray()},
                 {QStringLiteral("type"), QStringLiteral("info")}});
}

QByteArray MailMessage(const QString& from, const QStringList& to, const ChannelMessage& message, const QDateTime& date)
{
    // Header values never carry a line break of their own.
    const auto line = [](QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    // The subject becomes a single base64 encoded-word, so any UTF-8 title can be carried in a
    // header that must be ASCII.
    const QByteArray subject = "=?UTF-8?B?" + line(message.title).toUtf8().toBase64() + "?=";
    QByteArray mail;
    mail += "From: " + line(from).toUtf8() + "\r\n";
    mail += "To: " + line(to.join(QStringLiteral(", "))).toUtf8() + "\r\n";
    mail += "Subject: " + subject + "\r\n";
    // The C locale keeps day and month names in English whatever the user's language, and the date
    // is converted to UTC to match "+0000".
    mail += "Date: " + QLocale::c().toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + " +0000\r\n";
    // A random UUID gives each mail a Message-ID of its own, including each per-recipient copy.
    mail += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@quobex>\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=utf-8\r\n";
    mail += "Content-Transfer-Encoding: base64\r\n";
    mail += "X-Mailer: Quobex\r\n\r\n";
    QByteArray body = message.body.toUtf8();
    // Line ends are turned into CR LF before encoding, because a text body's lines end that way.
    body.replace("\n", "\r\n");
    const QByteArray encoded = body.toBase64();
    // The base64 text is broken into lines of at most 76 characters, the limit for MIME lines.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        mail += encoded.mid(i, 76) + "\r\n";
    return mail;
}

SendResult SendToChannel(const ChannelAddress& channel, const ChannelMessage& message, const SendOptions& options)
{
    switch (channel.kind) {
    case ChannelAddress::Kind::Ntfy:
        return sendNtfy(channel, message, options);
    case ChannelAddress::Kind::Gotify:
        return sendGotify(channel, message, options);
    case ChannelAddress::Kind::Json:
        return sendJson(channel, message, options);
    case ChannelAddress::Kind::Mail:
        return sendMail(channel, message, options);
    case ChannelAddress::Kind::Telegram:
        return sendTelegram(channel, message, options);
    case ChannelAddress::Kind::Apprise:
        return sendApprise(channel, message, options);
    }
    // Reached only when kind holds a value outside the enum.
    return failed(SendResult::Kind::Unsupported, QCoreApplication::translate("ChannelSender", "Unknown channel"));
}

} // namespace quobex
