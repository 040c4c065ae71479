/*
 * Chooses the interface language, puts its catalogues into effect and formats dates and times for
 * it. pick() reduces a setting or the environment to "en" or a code from kTranslated. apply()
 * loads our catalogue and Qt's for that code, sets the default locale and records the code. The
 * show functions read the recorded code through current(): they use fixed ISO-style formats for
 * English and the locale's short formats otherwise, so they should run after apply().
 */
#include "platform/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::Language {

namespace {

const QString kEnglish = QStringLiteral("en");

QString& applied()
{
    static QString language = kEnglish;
    return language;
}

// "de_AT.UTF-8@euro" -> "de"; "C", "POSIX" -> "en".
QString languageOf(const QString& localeName)
{
    QString name = localeName.trimmed();
    // Each separator in turn cuts at its first occurrence: "de_AT.UTF-8@euro" loses ".UTF-8@euro"
    // at the dot, then "_AT" at the underscore, which leaves "de".
    for (const QChar end : {QLatin1Char('.'), QLatin1Char('@'), QLatin1Char('_'), QLatin1Char('-')}) {
        const qsizetype at = name.indexOf(end);
        if (at >= 0)
            name.truncate(at);
    }
    name = name.toLower();
    if (name == QLatin1String("c") || name == QLatin1String("posix"))
        return kEnglish;
    return name;
}

bool usable(const QString& language)
{
    return language == kEnglish || kTranslated.contains(language);
}

} // namespace

QString pick(const QString& choice, const QProcessEnvironment& environment)
{
    if (usable(choice))
        return choice;
    for (const QString& entry :
         environment.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString language = languageOf(entry);
        if (usable(language))
            return language;
    }
    // Only the first variable that is set decides: its language when usable, otherwise English,
    // and later variables are never consulted.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QLatin1String(variable));
        if (value.isEmpty())
            continue;
        const QString language = languageOf(value);
        return usable(language) ? language : kEnglish;
    }
    return kEnglish;
}

void apply(const QString& language)
{
    // English and unknown codes return at once, which leaves the recorded language and the default
    // locale unchanged.
    if (!kTranslated.contains(language))
        return;
    auto* ours = new QTranslator(QCoreApplication::instance());
    // A catalogue that does not load is not installed; its translator stays parented to the
    // application object.
    if (ours->load(QStringLiteral(":/i18n/quobex_") + language + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(ours);
    // Qt's standard dialogs and buttons; a system without the catalogue
    // shows them in English.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Sets the locale that the QLocale() calls in the show functions use.
    QLocale::setDefault(QLocale(language));
    applied() = language;
}

QString current()
{
    return applied();
}

QString showDate(const QDate& date)
{
    if (current() == kEnglish)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString showDateTime(const QDateTime& at)
{
    const QDateTime local = at.toLocalTime();
    if (current() == kEnglish)
        return local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return QLocale().toString(local, QLocale::ShortFormat);
}

QString showTime(const QTime& time)
{
    if (current() == kEnglish)
        return time.toString(QStringLiteral("HH:mm"));
    return QLocale().toString(time, QLocale::ShortFormat);
}

} // namespace platform::Language
