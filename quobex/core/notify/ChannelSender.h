#pragma once

#include "quobex/core/notify/ChannelAddress.h"
#include "quobex/core/notify/Message.h"

#include <QByteArray>
#include <QString>

namespace quobex {

struct SendOptions {
    // Scheme and host[:port] of the Telegram bot API.
    QByteArray telegramApi = "https://api.telegram.org";
    // The apprise program for the schemes Quobex does not speak; empty:
    // "apprise" on the PATH.
    QString appriseProgram;
    // No answer for this long fails a send; so does no end after twice this.
    int timeoutMs = 30000;
    // PEM certificates https and TLS mail servers are checked against,
    // instead of the system's (tests).
    QByteArray caCertificates;
};

// What one send came to. The message is for people and never holds the
// channel's address, its tokens or its password.
struct SendResult {
    enum class Kind {
        Sent,
        Refused,     // the service answered with an error
        NoAnswer,    // not reached, not in time, or the connection broke
        Unsupported, // no apprise program for this scheme
        Cancelled,   // the worker was asked to stop
    };
    Kind kind = Kind::Sent;
    QString message;
    bool ok() const { return kind == Kind::Sent; }
};

// Sends `message` to `channel` and waits for the answer: a worker's job,
// never the window's. A worker asked to stop gives up at once.
SendResult SendToChannel(const ChannelAddress& channel, const ChannelMessage& message, const SendOptions& options);

// The apprise program's path, or empty when it is not installed.
QString FindApprise(const QString& program = {});

// The JSON body a json:// channel gets, as Apprise writes it.
QByteArray JsonHookBody(const ChannelMessage& message);

// The mail a mailto:// channel sends, headers and body (CR LF lines).
QByteArray MailMessage(const QString& from, const QStringList& to, const ChannelMessage& message,
                       const QDateTime& date);

} // namespace quobex
