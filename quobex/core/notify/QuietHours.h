#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

namespace quobex {

// "Quiet from HH:MM until HH:MM", local time. A span whose end is earlier
// than its start runs across midnight; an empty or equal pair is none.
struct QuietHours {
    QTime from;
    QTime until;

    // From the settings' texts ("22:30"); a text that does not read is empty.
    static QuietHours fromTexts(const QString& from, const QString& until);
    static QTime readTime(const QString& text);

    bool isNone() const { return !from.isValid() || !until.isValid() || from == until; }
    // Whether `localTime` lies in [from, until).
    bool covers(const QTime& localTime) const;
    bool covers(const QDateTime& moment) const { return covers(moment.toLocalTime().time()); }
    // The first end of the quiet hours after `moment` (local time); invalid when none.
    QDateTime endAfter(const QDateTime& moment) const;

    bool operator==(const QuietHours&) const = default;
};

} // namespace quobex
