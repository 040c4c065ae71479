/*
 * Holds the notification settings in memory, with each value brought into range before it takes
 * effect, and moves them to and from a settings file. load() reads each key with its default and
 * passes the result through set(), then derives the timer interval and emits intervalApplied.
 * save() writes the values in effect back, but skips the language and quiet-hour keys that the
 * file never had while they are empty. driveTimer ties a QTimer to the interval of the last load.
 */
#include "quobex/core/workspace/SettingsInEffect.h"

#include "quobex/core/notify/QuietHours.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace quobex {

namespace {

const QString kPlaySound = QStringLiteral("PlaySound");
const QString kShowBaloon = QStringLiteral("ShowBaloon");
const QString kShowBrowser = QStringLiteral("ShowBrowser");
const QString kRefreshInterval = QStringLiteral("RefreshInterval");
const QString kKeepArticles = QStringLiteral("KeepArticles");
const QString kLanguage = QStringLiteral("Language");
// Only these codes survive bounded(); any other text, "EN" or "en-US" included, becomes empty,
// which means the desktop's language.
const QStringList kLanguages = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("ja")};
const QString kQuietFrom = QStringLiteral("QuietFrom");
const QString kQuietUntil = QStringLiteral("QuietUntil");

// "HH:MM" as the dialog writes it, or empty for a text that is no time.
QString quietTime(const QString& text)
{
    const QTime time = QuietHours::readTime(text);
    // A text that QuietHours::readTime cannot read comes back empty, which counts as no quiet
    // hours; a readable one is rewritten in the one "HH:mm" form.
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

NotificationValues NotificationValues::bounded() const
{
    NotificationValues v = *this;
    // For example, a refreshInterval of 0 becomes 1 and 90 becomes 60; a keepArticles of 3 becomes
    // 5.
    v.refreshInterval = std::clamp(v.refreshInterval, kMinRefreshInterval, kMaxRefreshInterval);
    v.keepArticles = std::clamp(v.keepArticles, kMinKeepArticles, kMaxKeepArticles);
    if (!kLanguages.contains(v.language))
        v.language.clear();
    v.quietFrom = quietTime(v.quietFrom);
    v.quietUntil = quietTime(v.quietUntil);
    return v;
}

SettingsInEffect::SettingsInEffect(SettingsFile file, QObject* parent) : QObject(parent), m_file(std::move(file))
{
    load();
}

void SettingsInEffect::set(const NotificationValues& values)
{
    const NotificationValues bounded = values.bounded();
    // Values that bound to what is in effect already emit nothing: setting an interval of 90 while
    // 60 is in effect is no change.
    if (bounded == m_values)
        return;
    m_values = bounded;
    Q_EMIT changed();
}

void SettingsInEffect::load()
{
    NotificationValues v;
    v.playSound = m_file.readBool(kPlaySound, true);
    v.showBaloon = m_file.readBool(kShowBaloon, true);
    v.showBrowser = m_file.readBool(kShowBrowser, true);
    v.refreshInterval = m_file.readInt(kRefreshInterval, 24);
    v.keepArticles = m_file.readInt(kKeepArticles, 20);
    v.language = storedLanguage(m_file);
    v.quietFrom = m_file.read(kQuietFrom).value_or(QString());
    v.quietUntil = m_file.read(kQuietUntil).value_or(QString());
    set(v);
    // Taken from the bounded value, so it is at most 60 × 3600000 = 216000000 ms, which fits in an
    // int. It is emitted on every load, even when unchanged.
    m_interval = m_values.refreshInterval * kMsPerHour;
    Q_EMIT intervalApplied(m_interval);
}

void SettingsInEffect::save()
{
    m_file.writeBool(kPlaySound, m_values.playSound);
    m_file.writeBool(kShowBaloon, m_values.showBaloon);
    m_file.writeBool(kShowBrowser, m_values.showBrowser);
    m_file.writeInt(kRefreshInterval, m_values.refreshInterval);
    m_file.writeInt(kKeepArticles, m_values.keepArticles);
    // A file that never had a language stays as it was while none is chosen.
    if (!m_values.language.isEmpty() || m_file.read(kLanguage))
        m_file.write(kLanguage, m_values.language);
    // Added only once there are quiet hours: a file that never had them
    // keeps the bytes it had.
    for (const auto& [key, value] :
         {std::pair{kQuietFrom, m_values.quietFrom}, std::pair{kQuietUntil, m_values.quietUntil}}) {
        // An empty value is written only over a key the file has already, which clears that key;
        // an absent key with an empty value stays absent.
        if (!value.isEmpty() || m_file.read(key))
            m_file.write(key, value);
    }
}

QString SettingsInEffect::storedLanguage(const SettingsFile& file)
{
    NotificationValues v;
    v.language = file.read(kLanguage).value_or(QString());
    // Reading through bounded() applies the same language rule as set(), so an unknown code in the
    // file yields empty.
    return v.bounded().language;
}

void SettingsInEffect::driveTimer(QTimer* timer)
{
    const auto follow = [timer](int milliseconds) {
        if (timer->interval() != milliseconds)
            timer->setInterval(milliseconds);
    };
    follow(m_interval);
    // With the timer as the connection's context, the connection ends when the timer is destroyed,
    // so the captured pointer is not used afterwards.
    connect(this, &SettingsInEffect::intervalApplied, timer, follow);
}

} // namespace quobex
