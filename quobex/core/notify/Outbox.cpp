/*
 * Reads and writes the outbox file, a JSON object with a version, the list of undelivered messages
 * and the per-channel records keyed by channel key. load replaces the whole in-memory state and
 * returns an error text, which is empty when the read succeeds; save writes everything back at
 * once. Times are written as ISO text in UTC and come back as UTC, and an invalid time is written
 * as an empty string. backOffSeconds gives the wait before the next attempt.
 */
#include "quobex/core/notify/Outbox.h"

#include "platform/SaveFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace quobex {

namespace {

QString timeText(const QDateTime& t)
{
    // An invalid time becomes an empty string, which timeOf reads back as an invalid time.
    return t.isValid() ? t.toUTC().toString(Qt::ISODate) : QString();
}

QDateTime timeOf(const QJsonValue& v)
{
    QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODate);
    // The stored text is UTC, so the parsed reading is marked as UTC, whatever time spec
    // fromString gave it.
    if (t.isValid())
        t.setTimeSpec(Qt::UTC);
    return t;
}

constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

} // namespace

qint64 Outbox::backOffSeconds(int attempts)
{
    // Attempts 0 and 1 give 60 s, and 3 gives 240 s. At 7 or more, 60 << 6 is 3840 s, which min
    // cuts to 3600 s.
    const int doublings = std::clamp(attempts - 1, 0, 6);
    return std::min<qint64>(60LL << doublings, 3600);
}

QString Outbox::load()
{
    // Cleared before anything is read, so every early return leaves the outbox empty; a file that
    // does not exist returns no error.
    m_entries.clear();
    m_channels.clear();
    QFile file(m_path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.size() > kMaxFileBytes)
        return QStringLiteral("the file is too large");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Also catches a document that parses but is not an object, such as an array; error then holds
    // no parse error.
    if (!doc.isObject())
        return error.errorString();
    const QJsonObject root = doc.object();
    for (const QJsonValue& value : root.value(QStringLiteral("messages")).toArray()) {
        const QJsonObject o = value.toObject();
        OutboxEntry e;
        e.id = o.value(QStringLiteral("id")).toString();
        e.channel = o.value(QStringLiteral("channel")).toString().toLatin1();
        e.shown = o.value(QStringLiteral("shown")).toString();
        e.message.title = o.value(QStringLiteral("title")).toString();
        e.message.body = o.value(QStringLiteral("body")).toString();
        e.created = timeOf(o.value(QStringLiteral("created")));
        e.due = timeOf(o.value(QStringLiteral("due")));
        // A missing attempts field reads as 0.
        e.attempts = o.value(QStringLiteral("attempts")).toInt();
        e.lastError = o.value(QStringLiteral("error")).toString();
        // An entry without an id, a channel or a readable creation time is skipped. A missing due
        // time becomes the creation time, so the entry is due at once.
        if (e.id.isEmpty() || e.channel.isEmpty() || !e.created.isValid())
            continue;
        if (!e.due.isValid())
            e.due = e.created;
        m_entries.append(e);
    }
    const QJsonObject channels = root.value(QStringLiteral("channels")).toObject();
    for (auto it = channels.begin(); it != channels.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        // The braces fill ChannelRecord in the order its members are declared: shown, lastSuccess,
        // lastFailure, why.
        m_channels.insert(it.key().toLatin1(), {o.value(QStringLiteral("shown")).toString(),
                                                timeOf(o.value(QStringLiteral("lastSuccess"))),
                                                timeOf(o.value(QStringLiteral("lastFailure"))),
                                                o.value(QStringLiteral("why")).toString()});
    }
    return {};
}

void Outbox::save() const
{
    QJsonArray messages;
    for (const OutboxEntry& e : m_entries) {
        messages.append(QJsonObject{{QStringLiteral("id"), e.id},
                                    {QStringLiteral("channel"), QString::fromLatin1(e.channel)},
                                    {QStringLiteral("shown"), e.shown},
                                    {QStringLiteral("title"), e.message.title},
                                    {QStringLiteral("body"), e.message.body},
                                    {QStringLiteral("created"), timeText(e.created)},
                                    {QStringLiteral("due"), timeText(e.due)},
                                    {QStringLiteral("attempts"), e.attempts},
                                    {QStringLiteral("error"), e.lastError}});
    }
    QJsonObject channels;
    for (auto it = m_channels.begin(); it != m_channels.end(); ++it) {
        channels.insert(QString::fromLatin1(it.key()),
                        QJsonObject{{QStringLiteral("shown"), it->shown},
                                    {QStringLiteral("lastSuccess"), timeText(it->lastSuccess)},
                                    {QStringLiteral("lastFailure"), timeText(it->lastFailure)},
                                    {QStringLiteral("why"), it->why}});
    }
    // The version is written, but load does not read it.
    const QJsonObject root{{QStringLiteral("version"), 1},
                           {QStringLiteral("messages"), messages},
                           {QStringLiteral("channels"), channels}};
    // The exception from SaveFile::write passes on to the caller.
    platform::SaveFile::write(m_path, QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace quobex
