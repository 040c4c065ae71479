#pragma once

#include <QDate>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTime>

namespace platform {

// The language the programs speak. Their texts are written in English and
// translated into the languages of kTranslated; Qt's own dialogs come with
// Qt's catalogues. Nothing stored or sent ever depends on the language.
namespace Language {

// The languages with a catalogue of ours, as ISO 639-1 codes.
inline const QStringList kTranslated = {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("ja")};

// The language to speak: `choice` when it is one of ours or "en"; otherwise
// (empty: "System") the desktop's, as gettext reads it: the first usable entry
// of LANGUAGE's list, then the first of LC_ALL, LC_MESSAGES and LANG that is
// set. English ("en") when the desktop asks for C, POSIX or a language we do
// not have.
QString pick(const QString& choice, const QProcessEnvironment& environment);

// Puts the catalogues of `language` (ours and Qt's) into effect and makes its
// locale the default for the dates and numbers the programs format. English
// changes nothing: every text and format stays as written. Call once, before
// the first window.
void apply(const QString& language);

// The language apply() put into effect: "en" before it or after English.
QString current();

// A date the programs show: as its language writes it, or yyyy-MM-dd in
// English, as it always was.
QString showDate(const QDate& date);

// A moment the programs show, in local time: as its language writes a short
// date and time, or yyyy-MM-dd HH:mm in English, as it always was.
QString showDateTime(const QDateTime& at);

// A time of day the programs show (quiet hours): as its language writes a
// short time, or HH:mm in English.
QString showTime(const QTime& time);

} // namespace Language

} // namespace platform
