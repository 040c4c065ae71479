#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace quobex {

// A notification channel's address in Apprise's URL syntax, read into its
// parts. Quobex speaks ntfy, Gotify, JSON webhooks, mail and Telegram itself;
// any other scheme goes to the apprise program.
//
// An address carries tokens and passwords: only redacted() may ever be
// shown or written down; key() names it where it must be referred to.
struct ChannelAddress {
    enum class Kind { Ntfy, Gotify, Json, Mail, Telegram, Apprise };

    Kind kind = Kind::Apprise;
    QString text;   // the address as the user wrote it
    QString scheme; // lower case
    bool secure = false;
    QString user;
    QString password;
    QString host;
    int port = -1; // none given
    QStringList path; // the path's segments, decoded, empty ones left out
    QString rawPath;  // the path as written, "/" when none
    QList<QPair<QString, QString>> query; // decoded; keys in lower case

    // The query value of `key` (lower case), or none.
    std::optional<QString> queryValue(const QString& key) const;

    // The address with its password, tokens and path hidden, for people:
    // "ntfy://127.0.0.1:8080/…", "tgram://…", "mailto://user:…@host/…".
    QString redacted() const;
    // A stable name of the address that gives nothing of it away (a hash).
    QByteArray key() const;
};

// What reading an address came to: the address, or why it is refused.
struct ChannelParse {
    std::optional<ChannelAddress> address;
    QString error; // for people; never holds the address's secrets
};

// Reads and checks one address. `appriseAvailable`: whether a scheme Quobex
// does not speak can be handed to the apprise program.
ChannelParse ParseChannel(const QString& text, bool appriseAvailable);

// The addresses in `text`, separated by white space (QUOBEX_NOTIFY_URLS).
QStringList SplitChannelList(const QString& text);

// The redacted form of `text`, whether or not it reads as an address.
QString RedactedChannel(const QString& text);

} // namespace quobex
