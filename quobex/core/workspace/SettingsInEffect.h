#pragma once

#include "quobex/core/files/SettingsFile.h"

#include <QObject>

class QTimer;

namespace quobex {

// How Quobex tells of new products and how often it looks for them.
struct NotificationValues {
    static constexpr int kMinRefreshInterval = 1; // hours
    static constexpr int kMaxRefreshInterval = 60;
    static constexpr int kMinKeepArticles = 5;
    static constexpr int kMaxKeepArticles = 50;

    bool playSound = true;
    bool showBaloon = true;
    bool showBrowser = true;
    int refreshInterval = 24; // hours between fetches
    int keepArticles = 20;    // items kept per alert and in the latest alerts
    // The language chosen: "en", "de", "fr", "ja"; empty: the desktop's.
    QString language;
    // The quiet hours, "HH:MM" local time each; empty or equal: none.
    QString quietFrom;
    QString quietUntil;

    // The same values with every number brought into its range.
    NotificationValues bounded() const;
    bool operator==(const NotificationValues&) const = default;
};

// The settings in effect, on the main thread: what the fetch, the
// announcements and the fetch timer go by. The settings dialog edits them
// as the user types, so an edit is in effect at once; only load() and
// save() touch the settings file. The timer follows the interval the file
// holds (intervalApplied), not every keystroke.
class SettingsInEffect : public QObject {
    Q_OBJECT
public:
    static constexpr int kMsPerHour = 3600000;

    // Loads the file at once.
    explicit SettingsInEffect(SettingsFile file, QObject* parent = nullptr);

    const NotificationValues& values() const { return m_values; }
    // Makes `values` (bounded) the ones in effect; the file stays as it is.
    void set(const NotificationValues& values);

    // The values the file holds, or the defaults for what it lacks, in range.
    void load();
    // Writes the values in effect; throws platform::IoError when the file
    // cannot be written (the values stay in effect).
    // The language a settings file chose ("en", "de", "fr", "ja"), or empty:
    // the desktop's. The program reads it before its first window.
    static QString storedLanguage(const SettingsFile& file);

    void save();

    // Gives `timer` the interval the file holds, now and after every load.
    // A timer that has that interval already keeps its countdown
    // (QTimer::setInterval restarts a running one even for the same value).
    void driveTimer(QTimer* timer);

Q_SIGNALS:
    void changed();
    // The interval the file holds, in milliseconds, after every load.
    void intervalApplied(int milliseconds);

private:
    SettingsFile m_file;
    NotificationValues m_values;
    // The interval of the last load, in milliseconds.
    int m_interval = 0;
};

} // namespace quobex
