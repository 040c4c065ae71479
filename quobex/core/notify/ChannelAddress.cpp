#include "quobex/core/notify/ChannelAddress.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace quobex {

namespace {

QString decoded(const QString& part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}

bool isHostName(const QString& host)
{
    static const QRegularExpression name(QStringLiteral(
        R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)$)"));
    return name.match(host).hasMatch();
}

bool isMailAddress(const QString& text)
{
    static const QRegularExpression mail(QStringLiteral(R"(^[^@\s<>,;]+@[^@\s<>,;]+$)"));
    return mail.match(text).hasMatch();
}

QStringList listOf(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral(R"([\s,;]+)")), Qt::SkipEmptyParts);
}

ChannelParse refuse(const QString& why)
{
    return {std::nullopt, why};
}

} // namespace

std::optional<QString> ChannelAddress::queryValue(const QString& key) const
{
    for (const auto& [k, v] : query) {
        if (k == key)
            return v;
    }
    return std::nullopt;
}

QString ChannelAddress::redacted() const
{
    return RedactedChannel(text);
}

QByteArray ChannelAddress::key() const
{
    return QCryptographicHash::hash(text.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
}

QString RedactedChannel(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(QStringLiteral("://"));
    if (colon <= 0)
        return QCoreApplication::translate("ChannelAddress", "(an address that does not read)");
    const QString scheme = trimmed.left(colon).toLower();
    QString rest = trimmed.mid(colon + 3);
    const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    const bool more = end >= 0 && end + 1 < rest.size();
    QString authority = end >= 0 ? rest.left(end) : rest;
    // Only the schemes whose authority is a host show it: a Telegram
    // address's is the bot's token, and another scheme's may be anything.
    static const QStringList kHostSchemes{QStringLiteral("ntfy"),   QStringLiteral("ntfys"),
                                          QStringLiteral("gotify"), QStringLiteral("gotifys"),
                                          QStringLiteral("json"),   QStringLiteral("jsons"),
                                          QStringLiteral("mailto"), QStringLiteral("mailtos")};
    if (!kHostSchemes.contains(scheme))
        return scheme + QStringLiteral("://…");
    // ntfy://topic: the authority is the topic, which is all it takes to read it.
    if (scheme.startsWith(QLatin1String("ntfy")) && !more)
        return scheme + QStringLiteral("://…");
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    QString user;
    if (at >= 0) {
        user = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype c = user.indexOf(QLatin1Char(':'));
        if (c >= 0)
            user = user.left(c) + QStringLiteral(":…");
        user += QLatin1Char('@');
    }
    return scheme + QStringLiteral("://") + user + authority + (more ? QStringLiteral("/…") : QString());
}

QStringList SplitChannelList(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
}

ChannelParse ParseChannel(const QString& input, bool appriseAvailable)
{
    const QString text = input.trimmed();
    const qsizetype sep = text.indexOf(QStringLiteral("://"));
    static const QRegularExpression schemeForm(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (sep <= 0 || !schemeForm.match(text.left(sep)).hasMatch())
        return refuse(QCoreApplication::translate("ChannelAddress", "This is not a channel address: it has no scheme such as ntfy:// or mailto://."));
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.isSpace())
            return refuse(QCoreApplication::translate("ChannelAddress", "A channel address holds no spaces or control characters."));
    }
    ChannelAddress a;
    a.text = text;
    a.scheme = text.left(sep).toLower();
    QString rest = text.mid(sep + 3);
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype q = rest.indexOf(QLatin1Char('?'));
    if (q >= 0) {
        for (const QString& pair : rest.mid(q + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const QString key = decoded(eq >= 0 ? pair.left(eq) : pair).toLower();
            const QString value = eq >= 0 ? decoded(QString(pair.mid(eq + 1)).replace(QLatin1Char('+'), QLatin1Char(' ')))
                                          : QString();
            a.query.append({key, value});
        }
        rest.truncate(q);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    QString authority = slash >= 0 ? rest.left(slash) : rest;
    a.rawPath = slash >= 0 ? rest.mid(slash) : QStringLiteral("/");
    if (slash >= 0) {
        for (const QString& segment : rest.mid(slash + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts))
            a.path.append(decoded(segment));
    }

    static const QHash<QString, std::pair<ChannelAddress::Kind, bool>> kSchemes = {
        {QStringLiteral("ntfy"), {ChannelAddress::Kind::Ntfy, false}},
        {QStringLiteral("ntfys"), {ChannelAddress::Kind::Ntfy, true}},
        {QStringLiteral("gotify"), {ChannelAddress::Kind::Gotify, false}},
        {QStringLiteral("gotifys"), {ChannelAddress::Kind::Gotify, true}},
        {QStringLiteral("json"), {ChannelAddress::Kind::Json, false}},
        {QStringLiteral("jsons"), {ChannelAddress::Kind::Json, true}},
        {QStringLiteral("mailto"), {ChannelAddress::Kind::Mail, false}},
        {QStringLiteral("mailtos"), {ChannelAddress::Kind::Mail, true}},
        {QStringLiteral("tgram"), {ChannelAddress::Kind::Telegram, true}},
    };
    const auto known = kSchemes.constFind(a.scheme);
    if (known == kSchemes.constEnd()) {
        if (!appriseAvailable)
            return refuse(QCoreApplication::translate("ChannelAddress", "Quobex does not speak %1:// itself, and the apprise program that would "
                                         "is not installed. Install it (Debian package \"apprise\") or use "
                                         "ntfy://, gotify://, json://, mailto:// or tgram://.")
                              .arg(a.scheme));
        a.kind = ChannelAddress::Kind::Apprise;
        return {a, {}};
    }
    a.kind = known->first;
    a.secure = known->second;

    if (a.kind == ChannelAddress::Kind::Telegram) {
        // tgram://bottoken/chat_id[/chat_id ...]: the token holds a colon.
        QString token = decoded(authority);
        if (token.startsWith(QLatin1String("bot"), Qt::CaseInsensitive))
            token = token.mid(3);
        static const QRegularExpression tokenForm(QStringLiteral(R"(^[0-9]+:[A-Za-z0-9_-]+$)"));
        if (!tokenForm.match(token).hasMatch())
            return refuse(QCoreApplication::translate("ChannelAddress", "A Telegram address is tgram://<bot token>/<chat id>; the bot token "
                                         "(digits, a colon, letters) does not read."));
        a.password = token;
        if (const std::optional<QString> to = a.queryValue(QStringLiteral("to")))
            a.path += listOf(*to);
        if (a.path.isEmpty())
            return refuse(QCoreApplication::translate("ChannelAddress", "A Telegram address names at least one chat: tgram://<bot token>/<chat id>."));
        static const QRegularExpression chatForm(QStringLiteral(R"(^(-?[0-9]+|@[A-Za-z0-9_]+)$)"));
        for (const QString& chat : a.path) {
            if (!chatForm.match(chat).hasMatch())
                return refuse(QCoreApplication::translate("ChannelAddress", "A Telegram chat is a number or an @name."));
        }
        return {a, {}};
    }

    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QString userInfo = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype c = userInfo.indexOf(QLatin1Char(':'));
        a.user = decoded(c >= 0 ? userInfo.left(c) : userInfo);
        if (c >= 0)
            a.password = decoded(userInfo.mid(c + 1));
    }
    const qsizetype bracket = authority.lastIndexOf(QLatin1Char(']'));
    const qsizetype portColon = authority.lastIndexOf(QLatin1Char(':'));
    if (portColon >= 0 && portColon > bracket) {
        bool ok = false;
        const int port = authority.mid(portColon + 1).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return refuse(QCoreApplication::translate("ChannelAddress", "The port of a channel address is a number from 1 to 65535."));
        a.port = port;
        authority.truncate(portColon);
    }
    a.host = decoded(authority);
    static const QRegularExpression topicForm(QStringLiteral(R"(^[A-Za-z0-9_-]{1,64}$)"));
    // ntfy://topic goes to the public server; ntfy://host/topic to one's own.
    if (a.kind == ChannelAddress::Kind::Ntfy && a.path.isEmpty() && a.port == -1 && a.user.isEmpty() &&
        !a.queryValue(QStringLiteral("to")) && topicForm.match(a.host).hasMatch()) {
        a.path.append(a.host);
        a.host = QStringLiteral("ntfy.sh");
        a.secure = true;
    }
    if (a.host.isEmpty() || !isHostName(a.host))
        return refuse(QCoreApplication::translate("ChannelAddress", "The host of the channel address %1 does not read.").arg(a.redacted()));

    switch (a.kind) {
    case ChannelAddress::Kind::Ntfy: {
        if (const std::optional<QString> to = a.queryValue(QStringLiteral("to")))
            a.path += listOf(*to);
        if (a.path.isEmpty())
            return refuse(QCoreApplication::translate("ChannelAddress", "An ntfy address names a topic: ntfy://host[:port]/topic."));
        for (const QString& topic : a.path) {
            if (!topicForm.match(topic).hasMatch())
                return refuse(QCoreApplication::translate("ChannelAddress", "An ntfy topic is 1 to 64 letters, digits, '-' or '_'."));
        }
        break;
    }
    case ChannelAddress::Kind::Gotify:
        if (a.path.isEmpty() || a.path.last().size() < 5)
            return refuse(QCoreApplication::translate("ChannelAddress", "A Gotify address ends in the application's token: gotify://host[:port]/token."));
        break;
    case ChannelAddress::Kind::Json:
        break;
    case ChannelAddress::Kind::Mail: {
        QStringList recipients;
        for (const QString& segment : a.path)
            recipients += listOf(segment);
        if (const std::optional<QString> to = a.queryValue(QStringLiteral("to")))
            recipients += listOf(*to);
        const QString from = a.queryValue(QStringLiteral("from")).value_or(QString());
        if (!from.isEmpty() && !isMailAddress(from.section(QLatin1Char('<'), -1).remove(QLatin1Char('>'))))
            return refuse(QCoreApplication::translate("ChannelAddress", "The from= of a mail address is not a mail address."));
        for (const QString& r : recipients) {
            if (!isMailAddress(r))
                return refuse(QCoreApplication::translate("ChannelAddress", "A recipient of a mail address is not a mail address."));
        }
        if (recipients.isEmpty() && from.isEmpty() && a.user.isEmpty())
            return refuse(QCoreApplication::translate("ChannelAddress", "A mail address names whom to write to: mailto://user:password@host?to=..."));
        if (const std::optional<QString> mode = a.queryValue(QStringLiteral("mode"))) {
            if (*mode != QLatin1String("ssl") && *mode != QLatin1String("starttls") &&
                *mode != QLatin1String("insecure"))
                return refuse(QCoreApplication::translate("ChannelAddress", "The mode= of a mail address is ssl or starttls."));
        }
        break;
    }
    case ChannelAddress::Kind::Telegram:
    case ChannelAddress::Kind::Apprise:
        break;
    }
    return {a, {}};
}

} // namespace quobex
