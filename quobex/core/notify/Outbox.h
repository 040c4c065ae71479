#pragma once

#include "quobex/core/notify/Message.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace quobex {

// A message to one channel that has not been delivered yet.
struct OutboxEntry {
    QString id;
    QByteArray channel; // ChannelAddress::key(): the address itself is never written here
    QString shown;      // the address redacted, for people
    ChannelMessage message;
    QDateTime created; // UTC
    QDateTime due;     // UTC: the next attempt
    int attempts = 0;
    QString lastError;
};

// How a channel's deliveries went.
struct ChannelRecord {
    QString shown;
    QDateTime lastSuccess; // UTC
    QDateTime lastFailure; // UTC
    QString why;           // the last failure's reason
};

// The messages not yet delivered and each channel's record, in one JSON file
// in the data folder, written whole (atomically) after every change, so a
// message survives a restart until it is delivered or too old.
class Outbox {
public:
    explicit Outbox(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    // Reads the file; a missing one is empty. Returns why one that exists
    // could not be read (it is then left as it is until the next save).
    QString load();
    // Throws platform::IoError when the file cannot be written.
    void save() const;

    QList<OutboxEntry>& entries() { return m_entries; }
    const QList<OutboxEntry>& entries() const { return m_entries; }
    QHash<QByteArray, ChannelRecord>& channels() { return m_channels; }
    const QHash<QByteArray, ChannelRecord>& channels() const { return m_channels; }

    // The wait before attempt `attempts` + 1: one minute, doubling, at most an hour.
    static qint64 backOffSeconds(int attempts);
    // A message not delivered this long after it was made is dropped.
    static constexpr qint64 kGiveUpSeconds = 24 * 3600;

private:
    QString m_path;
    QList<OutboxEntry> m_entries;
    QHash<QByteArray, ChannelRecord> m_channels;
};

} // namespace quobex
