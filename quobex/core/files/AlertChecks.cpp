/*
 * Keeps, for each alert key, the outcome of its checks (when it last went well, when and why it
 * last failed, whether the latest check failed, and a note), and also when the last fetch ended
 * and how many alerts failed in it. The record methods create an entry on first use, while find,
 * lastCheckFailed and toolTip only read. The tooltip and status texts are built from these
 * entries. serialize writes one fetch line, then an alert line and an optional note line per key
 * under kHeader, with times in UTC. fromRecords reads those lines back in any order.
 */
#include "quobex/core/files/AlertChecks.h"

#include "platform/Language.h"
#include "platform/SaveFile.h"
#include "quobex/core/files/RecordLines.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>

namespace quobex {

namespace {

// First field of each line, telling the record kinds apart when the file is read back.
const QString kAlertRecord = QStringLiteral("alert");
const QString kFetchRecord = QStringLiteral("fetch");
// A record of its own, so that a build that knows no notes reads the file as before.
const QString kNoteRecord = QStringLiteral("note");

// An invalid time, meaning "never", is written as an empty field, and timeFrom reads an empty
// field back as invalid.
QString timeField(const QDateTime& at)
{
    return at.isValid() ? at.toUTC().toString(Qt::ISODateWithMs) : QString();
}

// An empty or unreadable field gives an invalid time, which the record reads as "never".
QDateTime timeFrom(const QString& field)
{
    QDateTime at = QDateTime::fromString(field, Qt::ISODateWithMs);
    return at.isValid() ? at.toUTC() : QDateTime();
}

} // namespace

// These words are what the file stores for a kind, so renaming one makes saved failures of that
// kind read back as Kind::None.
QString CheckFailure::kindWord(Kind kind)
{
    switch (kind) {
    case Kind::None:
        return QStringLiteral("none");
    case Kind::NoAnswer:
        return QStringLiteral("no-answer");
    case Kind::HttpStatus:
        return QStringLiteral("http-status");
    case Kind::TimedOut:
        return QStringLiteral("timed-out");
    case Kind::ServiceError:
        return QStringLiteral("service-error");
    case Kind::Unparseable:
        return QStringLiteral("unparseable");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// "none" and any unknown word both give Kind::None, so None itself need not be in the list.
CheckFailure::Kind CheckFailure::kindFromWord(const QString& word)
{
    for (Kind kind : {Kind::NoAnswer, Kind::HttpStatus, Kind::TimedOut, Kind::ServiceError, Kind::Unparseable}) {
        if (kindWord(kind) == word)
            return kind;
    }
    return Kind::None;
}

// Example: HttpStatus 500, subject "product B000123" and any message give "The store answered with
// HTTP status 500 for product B000123."; the message is dropped for that kind.
QString CheckFailure::describe() const
{
    QString what;
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::NoAnswer:
        what = QCoreApplication::translate("AlertChecks", "The store did not answer");
        break;
    case Kind::HttpStatus:
        what = QCoreApplication::translate("AlertChecks", "The store answered with HTTP status %1").arg(httpStatus);
        break;
    case Kind::TimedOut:
        what = QCoreApplication::translate("AlertChecks", "The store did not answer in time");
        break;
    case Kind::ServiceError:
        what = QCoreApplication::translate("AlertChecks", "The store's web service reported an error");
        break;
    case Kind::Unparseable:
        what = QCoreApplication::translate("AlertChecks", "The store's reply could not be read");
        break;
    }
    if (!subject.isEmpty())
        what = QCoreApplication::translate("AlertChecks", "%1 for %2").arg(what, subject);
    // The status says it all for an HTTP error; the other kinds name the cause.
    if (!message.isEmpty() && kind != Kind::HttpStatus)
        what += QStringLiteral(": ") + message;
    // The sentence always ends with a full stop.
    return what + QLatin1Char('.');
}

// Only lastGood and the flag change. The earlier failure's time and cause stay in the record and
// are still written to the file.
void AlertChecks::recordGood(const AlertKey& alert, const QDateTime& at)
{
    Record& record = m_records[alert];
    record.lastGood = at.toUTC();
    record.lastFailed = false;
}

// lastGood is left alone so that the tooltip can still show the last good check.
void AlertChecks::recordFailure(const AlertKey& alert, const CheckFailure& failure, const QDateTime& at)
{
    Record& record = m_records[alert];
    record.lastFailure = at.toUTC();
    record.failure = failure;
    record.lastFailed = true;
}

// An empty note never creates a record. For a known alert it clears the note but keeps the record.
void AlertChecks::setNote(const AlertKey& alert, const QString& note)
{
    if (note.isEmpty()) {
        const auto it = m_records.find(alert);
        if (it != m_records.end())
            it->note.clear();
        return;
    }
    m_records[alert].note = note;
}

// The pointer goes into m_records and is meant to be used only until the hash is next changed.
const AlertChecks::Record* AlertChecks::find(const AlertKey& alert) const
{
    const auto it = m_records.constFind(alert);
    return it == m_records.constEnd() ? nullptr : &*it;
}

// An alert with no record counts as not failed.
bool AlertChecks::lastCheckFailed(const AlertKey& alert) const
{
    const Record* record = find(alert);
    return record && record->lastFailed;
}

// True when the alert had a record.
bool AlertChecks::forget(const AlertKey& alert)
{
    return m_records.remove(alert);
}

// The count is stored as given; fromRecords turns a negative count back into 0.
void AlertChecks::recordFetch(const QDateTime& endedAt, int failedAlerts)
{
    m_lastFetchEnded = endedAt.toUTC();
    m_lastFetchFailures = failedAlerts;
}

QString AlertChecks::showTime(const QDateTime& at)
{
    return platform::Language::showDateTime(at);
}

// Example of a failed alert with a note: "Last check failed (time): cause." on one line, then
// "Last good check: time" or "No good check yet.", then the note. With no failure, the text is the
// note alone.
QString AlertChecks::toolTip(const AlertKey& alert) const
{
    const Record* record = find(alert);
    if (!record)
        return {};
    QString text;
    if (record->lastFailed) {
        text = QCoreApplication::translate("AlertChecks", "Last check failed (%1): %2")
                   .arg(showTime(record->lastFailure), record->failure.describe());
        text += QLatin1Char('\n');
        text += record->lastGood.isValid()
                    ? QCoreApplication::translate("AlertChecks", "Last good check: ") + showTime(record->lastGood)
                    : QCoreApplication::translate("AlertChecks", "No good check yet.");
    }
    if (!record->note.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + record->note;
    return text;
}

// Before any fetch has been recorded, this is just the program name.
QString AlertChecks::trayToolTip() const
{
    QString text = QStringLiteral("Quobex");
    if (!m_lastFetchEnded.isValid())
        return text;
    text += QCoreApplication::translate("AlertChecks", "\nLast check ended ") + showTime(m_lastFetchEnded);
    if (m_lastFetchFailures == 0)
        text += QCoreApplication::translate("AlertChecks", "\nEvery alert was checked.");
    else if (m_lastFetchFailures == 1)
        text += QCoreApplication::translate("AlertChecks", "\n1 alert failed.");
    else
        text += QCoreApplication::translate("AlertChecks", "\n%1 alerts failed.").arg(m_lastFetchFailures);
    return text;
}

// Empty both before the first recorded fetch and when the last one had no failures.
QString AlertChecks::failuresText() const
{
    if (!m_lastFetchEnded.isValid() || m_lastFetchFailures == 0)
        return {};
    if (m_lastFetchFailures == 1)
        return QCoreApplication::translate("AlertChecks", "1 alert could not be checked");
    return QCoreApplication::translate("AlertChecks", "%1 alerts could not be checked").arg(m_lastFetchFailures);
}

// The fetch line is written only once a fetch has been recorded. Keys are sorted by group, keyword
// and localization, so the same records always give the same bytes.
QByteArray AlertChecks::serialize() const
{
    QByteArray out = kHeader + '\n';
    if (m_lastFetchEnded.isValid())
        out += RecordLines::line({kFetchRecord, timeField(m_lastFetchEnded), QString::number(m_lastFetchFailures)});
    QList<AlertKey> keys = m_records.keys();
    std::sort(keys.begin(), keys.end(), [](const AlertKey& a, const AlertKey& b) {
        return std::tie(a.group, a.keyword, a.localization) < std::tie(b.group, b.keyword, b.localization);
    });
    for (const AlertKey& key : keys) {
        const Record& r = m_records[key];
        // Eleven fields in this order; fromRecords accepts an alert line only with exactly 11, so
        // both places must change together.
        out += RecordLines::line({kAlertRecord, key.group, key.keyword, key.localization, timeField(r.lastGood),
                                  r.lastFailed ? QStringLiteral("1") : QStringLiteral("0"), timeField(r.lastFailure),
                                  CheckFailure::kindWord(r.failure.kind), QString::number(r.failure.httpStatus),
                                  r.failure.subject, r.failure.message});
        if (!r.note.isEmpty())
            out += RecordLines::line({kNoteRecord, key.group, key.keyword, key.localization, r.note});
    }
    return out;
}

// Lines of another kind or field count are skipped. A later fetch line overrides an earlier one,
// and a later alert line for the same key replaces the earlier one.
AlertChecks AlertChecks::fromRecords(const QList<QStringList>& records)
{
    AlertChecks checks;
    for (const QStringList& f : records) {
        if (f.size() == 3 && f.at(0) == kFetchRecord) {
            checks.m_lastFetchEnded = timeFrom(f.at(1));
            checks.m_lastFetchFailures = std::max(0, f.at(2).toInt());
        } else if (f.size() == 11 && f.at(0) == kAlertRecord) {
            Record r;
            r.lastGood = timeFrom(f.at(4));
            r.lastFailure = timeFrom(f.at(6));
            r.failure.kind = CheckFailure::kindFromWord(f.at(7));
            r.failure.httpStatus = f.at(8).toInt();
            r.failure.subject = f.at(9);
            r.failure.message = f.at(10);
            // A flag of "1" with an unknown kind word reads as not failed, since the record has no
            // cause to show.
            r.lastFailed = f.at(5) == QLatin1String("1") && r.failure.failed();
            // A note line may come before its alert line, so the note already held for the key is
            // carried over. For a new key, value() gives an empty note.
            r.note = checks.m_records.value({f.at(1), f.at(2), f.at(3)}).note;
            checks.m_records.insert({f.at(1), f.at(2), f.at(3)}, r);
        } else if (f.size() == 5 && f.at(0) == kNoteRecord) {
            checks.setNote({f.at(1), f.at(2), f.at(3)}, f.at(4));
        }
    }
    return checks;
}

AlertChecks AlertChecks::parse(const QByteArray& text)
{
    return fromRecords(RecordLines::parse(text, kHeader));
}

AlertChecks AlertChecks::load(const QString& path)
{
    return fromRecords(RecordLines::load(path, kHeader));
}

void AlertChecks::save(const QString& path) const
{
    platform::SaveFile::write(path, serialize());
}

} // namespace quobex
