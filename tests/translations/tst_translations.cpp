// Every language's texts against the windows they sit in: nothing clipped,
// every dialog on a 1280 x 800 screen, one mnemonic per letter; and the
// catalogues' translations keep their source's place markers.

#include "platform/Errors.h"
#include "platform/Language.h"
#include "platform/SaveFile.h"
#include "quobex/core/files/AlertChecks.h"
#include "quobex/core/files/DataFolderLock.h"
#include "quobex/core/present/DetailsPage.h"
#include "quobex/core/workspace/Exchange.h"
#include "quobex/gui/AddAlert.h"
#include "quobex/gui/AlertFiltersDialog.h"
#include "quobex/gui/MainForm.h"
#include "quobex/gui/Settings.h"
#include "quobex/gui/StoreAccount.h"
#include "quobex/gui/WatchPriceDialog.h"
#include "quobex/shell/Program.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

using namespace quobex;

namespace {

// The catalogues of one language in effect for one test.
class InLanguage {
public:
    explicit InLanguage(const QString& language)
    {
        // For "en" nothing is loaded or installed, so the program's source texts stand as written;
        // the destructor still runs, removing both translators and setting the default locale to
        // C.
        if (language == QLatin1String("en"))
            return;
        // The program's catalogue comes from the resources and must load, or the test fails at
        // once and the constructor returns with nothing installed.
        QVERIFY(m_ours.load(QStringLiteral(":/i18n/quobex_") + language + QStringLiteral(".qm")));
        QCoreApplication::installTranslator(&m_ours);
        // Qt's own catalogue for the language is optional: it is installed only if it is found in
        // Qt's translations folder.
        if (m_qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qt);
        // The default locale follows the language too, so numbers and dates formatted by widgets
        // match it.
        QLocale::setDefault(QLocale(language));
    }
    ~InLanguage()
    {
        // Removing a translator that was never installed has no effect, so the destructor suits
        // every path through the constructor.
        QCoreApplication::removeTranslator(&m_ours);
        QCoreApplication::removeTranslator(&m_qt);
        QLocale::setDefault(QLocale::c());
    }

private:
    QTranslator m_ours;
    QTranslator m_qt;
};

// What does not fit in `window` as it is laid out: a label, button, check
// box or group title whose text is wider than its room, or a window larger
// than the smallest screen it must fit.
QStringList clipped(QWidget* window)
{
    // Shown and waited for first, so that the layout has given each widget its real size; before
    // that, the widths are not final.
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    QStringList faults;
    // The smallest screen every window must fit. The frame, title bar included, is measured
    // against it.
    const QSize screen(1280, 800);
    if (window->frameGeometry().width() > screen.width() || window->frameGeometry().height() > screen.height())
        faults << QStringLiteral("%1 is %2 x %3").arg(window->objectName()).arg(window->width()).arg(window->height());
    const auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    // Labels that wrap, elide their text or hold rich text lay it out in their own way, so a plain
    // width check does not apply to them and they are skipped.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->wordWrap() || label->text().isEmpty() ||
            label->inherits("platform::ui::ElidedLabel") || Qt::mightBeRichText(label->text()))
            continue;
        // The mnemonic '&' is not drawn, so it is taken out before measuring ("&Name:" is measured
        // as "Name:"). Each line of a multi-line label is measured, and the widest is compared
        // with the room inside the label's frame.
        const QString shown = testsupport::withoutMnemonic(label->text());
        int widest = 0;
        for (const QString& line : shown.split(QLatin1Char('\n')))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        if (widest > label->contentsRect().width())
            faults << QStringLiteral("label \"%1\" needs %2, has %3")
                          .arg(shown)
                          .arg(widest)
                          .arg(label->contentsRect().width());
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        // A button given less width than its size hint asks for shows its text cut.
        if (button->sizeHint().width() > button->width())
            faults << QStringLiteral("%1 \"%2\" needs %3, has %4")
                          .arg(name(button), button->text())
                          .arg(button->sizeHint().width())
                          .arg(button->width());
    }
    for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
        // Only the title's text width is compared with the box's width; the margins around the
        // title are not counted.
        const int needs = box->fontMetrics().horizontalAdvance(box->title());
        if (box->isVisibleTo(window) && needs > box->width())
            faults << QStringLiteral("group \"%1\" needs %2, has %3").arg(box->title()).arg(needs).arg(box->width());
    }
    return faults;
}

// Checks a whole window: the texts are its own controls as controlTexts picks them, so its
// dialogs' controls are not counted against it.
QStringList mnemonicFaults(QWidget* window)
{
    return testsupport::mnemonicFaults(testsupport::controlTexts(window));
}

} // namespace

// Each test that puts a language into effect undoes it before it ends, except the last one
// declared. Its language therefore never reaches the others.
class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsFitAndKeepTheirMnemonics_data();
    void windowsFitAndKeepTheirMnemonics();
    void translationsKeepTheirPlaceMarkers_data();
    void translationsKeepTheirPlaceMarkers();
    void languageFollowsTheDesktop_data();
    void languageFollowsTheDesktop();
    void englishIsAsWritten();
    void windowFreeTextsFollowTheLanguage();
    // Last: a language put into effect stays for the rest of the run.
    void appliedLanguageShowsItsDates();
};

void TestTranslations::windowsFitAndKeepTheirMnemonics_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "de", "fr", "ja"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestTranslations::windowsFitAndKeepTheirMnemonics()
{
    QFETCH(QString, language);
    // The language is in effect before the harness builds the main form, so every text is
    // translated as it is made.
    InLanguage in(language);
    testsupport::AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    // Shows that the catalogue really reached the form: in a translated main window, this button's
    // text differs from the English source.
    if (language != QLatin1String("en"))
        QVERIFY(form->btnAddAlert->text() != QStringLiteral("&Add Alert"));

    // Joined into one string, so that a failure prints every clipped text at once.
    QCOMPARE(clipped(form).join(QLatin1Char('\n')), QString());
    QCOMPARE(mnemonicFaults(form), QStringList());
    QCOMPARE(testsupport::mnemonicFaults(testsupport::menuTexts(form->popupTray)), QStringList());
    QCOMPARE(testsupport::mnemonicFaults(testsupport::menuTexts(form->popupTreeView)), QStringList());

    // The three dialogs the form owns are found among its children. The filters and watch-price
    // dialogs are built here with sample values, with the form as their parent.
    QList<QDialog*> dialogs{form->findChild<TfrmAddAlert*>(), form->findChild<TfrmSettings*>(),
                            form->findChild<TfrmStoreAccount*>()};
    auto filters = std::make_unique<TfrmAlertFilters>(
        AlertKey{QStringLiteral("Books"), QStringLiteral("garden"), QStringLiteral("Germany")}, ValueFilter{},
        [](const AlertKey&, const ValueFilter&) {}, nullptr, form);
    auto watch = std::make_unique<TfrmWatchPrice>(
        QStringLiteral("Der kleine Gartenfreund"), WatchText{}, 2, [](const WatchChoice&) { return QString(); }, form);
    dialogs << filters.get() << watch.get();
    for (QDialog* dialog : dialogs) {
        QVERIFY(dialog);
        QCOMPARE(clipped(dialog).join(QLatin1Char('\n')), QString());
        // The dialog's name is put on both sides, so that a failure message says which dialog's
        // mnemonics clash.
        QCOMPARE(dialog->objectName() + QLatin1Char(' ') + mnemonicFaults(dialog).join(QLatin1Char('\n')),
                 dialog->objectName() + QLatin1Char(' '));
        // Hidden again, so that the next dialog is shown and measured on its own.
        dialog->hide();
    }
    // The add-alert dialog shows the user's words and keeps the stored ones.
    auto* addAlert = form->findChild<TfrmAddAlert*>();
    // Choices are made by index and by item data, not by their shown words, and the stored values
    // come back in English whatever the language in effect.
    addAlert->cmbCountry->setCurrentIndex(3);
    QCOMPARE(addAlert->selectedCountry(), QStringLiteral("Germany"));
    addAlert->cmbItemType->setCurrentIndex(addAlert->cmbItemType->findData(QStringLiteral("Books")));
    QCOMPARE(addAlert->selectedItemType(), QStringLiteral("Books"));
    // The two dialogs made here are deleted before the harness is destroyed. Their parent, the
    // form, would otherwise delete them first, and the unique_ptrs would then delete them a second
    // time.
    filters.reset();
    watch.reset();
    app.destroy();
}

void TestTranslations::translationsKeepTheirPlaceMarkers_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"de", "fr", "ja"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestTranslations::translationsKeepTheirPlaceMarkers()
{
    QFETCH(QString, language);
    // The .ts catalogue is read straight from the source tree, not the compiled .qm, because it
    // keeps each source text next to its translation.
    QFile ts(QStringLiteral(QUOBEX_SOURCE_DIR "/translations/quobex_") + language + QStringLiteral(".ts"));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    // Both sides' markers are sorted before they are compared. A translation may therefore move a
    // marker, but it must keep the same set, repeats counted.
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    const auto markers = [](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& m : marker.globalMatch(text))
            found << m.captured();
        found.sort();
        return found;
    };
    // A mnemonic is '&' followed by a character that is neither '&' nor white space, so "&&" and
    // "& " are not counted; "Save && &Exit" counts one.
    const auto mnemonics = [](const QString& text) {
        return text.count(QRegularExpression(QStringLiteral("&[^&\\s]")));
    };
    QXmlStreamReader xml(&ts);
    QString source;
    QStringList faults;
    int messages = 0;
    // Each source element is remembered and compared with the translation element that follows it,
    // so the check relies on every message giving its source before its translation.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            ++messages;
            if (markers(source) != markers(translation))
                faults << source + QStringLiteral(" -> ") + translation;
            if (mnemonics(source) != mnemonics(translation))
                faults << QStringLiteral("mnemonic: ") + source + QStringLiteral(" -> ") + translation;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Guards against a catalogue that parses but is nearly empty, which would pass the comparisons
    // with nothing to compare.
    QVERIFY(messages > 100);
    QCOMPARE(faults, QStringList());
}

void TestTranslations::languageFollowsTheDesktop_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("language");
    // As the rows expect: a known choice beats the environment and an unknown one is ignored.
    // LANGUAGE is read first, taking its first entry with a catalogue or English; when none of its
    // entries is usable, the locale variables decide. LC_ALL and LC_MESSAGES outrank LANG, and C,
    // POSIX and languages without a catalogue give English.
    QTest::newRow("nothing set") << QString() << QStringList{} << "en";
    QTest::newRow("C") << QString() << QStringList{QStringLiteral("LANG=C")} << "en";
    QTest::newRow("POSIX over LANG") << QString()
                                     << QStringList{QStringLiteral("LC_ALL=POSIX"), QStringLiteral("LANG=de_DE.UTF-8")}
                                     << "en";
    QTest::newRow("LANG") << QString() << QStringList{QStringLiteral("LANG=de_AT.UTF-8")} << "de";
    QTest::newRow("LC_MESSAGES over LANG")
        << QString() << QStringList{QStringLiteral("LC_MESSAGES=fr_FR.UTF-8"), QStringLiteral("LANG=de_DE.UTF-8")}
        << "fr";
    QTest::newRow("LANGUAGE first usable")
        << QString() << QStringList{QStringLiteral("LANGUAGE=pt_BR:ja:de"), QStringLiteral("LANG=C")} << "ja";
    QTest::newRow("LANGUAGE English first")
        << QString() << QStringList{QStringLiteral("LANGUAGE=en_GB:de"), QStringLiteral("LANG=de_DE")} << "en";
    QTest::newRow("LANGUAGE none usable")
        << QString() << QStringList{QStringLiteral("LANGUAGE=pt:es"), QStringLiteral("LANG=fr_CA.UTF-8")} << "fr";
    QTest::newRow("unknown language") << QString() << QStringList{QStringLiteral("LANG=ru_RU.UTF-8")} << "en";
    QTest::newRow("chosen over desktop") << "de" << QStringList{QStringLiteral("LANGUAGE=fr")} << "de";
    QTest::newRow("English chosen") << "en" << QStringList{QStringLiteral("LANG=ja_JP.UTF-8")} << "en";
    QTest::newRow("unknown choice") << "xx" << QStringList{QStringLiteral("LANG=ja_JP.UTF-8")} << "ja";
}

void TestTranslations::languageFollowsTheDesktop()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    QProcessEnvironment env;
    // Only the listed variables are set, so the real desktop's locale never reaches pick.
    // section() splits at the first '=' and keeps the rest as the value.
    for (const QString& entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    QCOMPARE(platform::Language::pick(choice, env), language);
}

void TestTranslations::englishIsAsWritten()
{
    // English puts nothing into effect: texts, dates and the locale stay.
    const QLocale before;
    // Applying English installs nothing, so dates and times keep their year-month-day and 24-hour
    // forms, and a source text comes back unchanged.
    platform::Language::apply(QStringLiteral("en"));
    QCOMPARE(platform::Language::current(), QStringLiteral("en"));
    QCOMPARE(QLocale(), before);
    QCOMPARE(platform::Language::showDate(QDate(2026, 3, 4)), QStringLiteral("2026-03-04"));
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6));
    QCOMPARE(AlertChecks::showTime(moment), QStringLiteral("2026-03-04 05:06"));
    QCOMPARE(platform::Language::showTime(QTime(7, 5)), QStringLiteral("07:05"));
    QCOMPARE(QCoreApplication::translate("quobex::TfrmMainForm", "&Add Alert"), QStringLiteral("&Add Alert"));
    // A details page's headings, as they always were.
    TAlertNodeData item;
    item.Title = QStringLiteral("T");
    item.ByLine = QStringLiteral("B");
    item.ListPrice = QStringLiteral("$2.00");
    item.Price = QStringLiteral("$1.00");
    // Built with the C locale each time, so only the translator changes the page: the German
    // headings appear while de is in effect, and once it is gone the page is exactly the English
    // one again.
    const QString english = QString::fromLatin1(BuildDetailsPage(item, QByteArray(), QLocale::c(), QString()));
    QVERIFY(english.contains(QStringLiteral("by B</font>")));
    QVERIFY(english.contains(QStringLiteral("List Price: $2.00</font>")));
    QVERIFY(english.contains(QStringLiteral("You Save: ")));
    {
        InLanguage de(QStringLiteral("de"));
        const QString german = QString::fromLatin1(BuildDetailsPage(item, QByteArray(), QLocale::c(), QString()));
        QVERIFY(german.contains(QStringLiteral("Listenpreis: $2.00</font>")));
    }
    QCOMPARE(QString::fromLatin1(BuildDetailsPage(item, QByteArray(), QLocale::c(), QString())), english);
}

void TestTranslations::windowFreeTextsFollowTheLanguage()
{
    // Texts made below the windows (an exception's, a refusal's, a check
    // time) reach the user in the language in effect, and are English again
    // without it, as quobex-cli and quobexd, which install no translator,
    // print them.
    const auto texts = [] {
        // Three texts from code below the windows: a lock refusal, the message of the IoError
        // thrown for a file in a folder that does not exist, and the refusal for an export that is
        // a JSON array rather than an object.
        DataFolderLock::Outcome cannotLock;
        cannotLock.result = DataFolderLock::Outcome::Result::CannotLock;
        const QString lockRefusal = DataFolderLock(QStringLiteral("/tmp/q")).refusalText(cannotLock);
        QString saveFailure;
        try {
            platform::SaveFile::write(QStringLiteral("/nonexistent-folder/file"), "x");
        } catch (const platform::IoError& e) {
            saveFailure = QString::fromLocal8Bit(e.what());
        }
        const QString exportRefusal = Exchange::read("[]").refusal;
        return QStringList{lockRefusal, saveFailure, exportRefusal};
    };
    const QStringList english = texts();
    QCOMPARE(english.at(0), QStringLiteral("The data folder \"/tmp/q\" cannot be used: Quobex cannot write its lock "
                                           "file there."));
    // Only the start of the save failure is fixed, because the rest carries the system's reason.
    QVERIFY2(english.at(1).startsWith(QStringLiteral("Cannot create file \"/nonexistent-folder/file\". ")),
             qPrintable(english.at(1)));
    QCOMPARE(english.at(2), QStringLiteral("The file is not an export of Quobex (it is not a JSON object)."));
    {
        InLanguage de(QStringLiteral("de"));
        const QStringList german = texts();
        QCOMPARE(german.at(0), QStringLiteral("Der Datenordner „/tmp/q“ kann nicht verwendet werden: Quobex kann dort "
                                              "seine Sperrdatei nicht schreiben."));
        QVERIFY2(german.at(1).startsWith(
                     QStringLiteral("Die Datei „/nonexistent-folder/file“ kann nicht angelegt werden. ")),
                 qPrintable(german.at(1)));
        QVERIFY(german.at(2).startsWith(QStringLiteral("Die Datei ist kein Export von Quobex")));
    }
    // Calling texts() again after the translator is removed shows that nothing kept its German
    // wording.
    QCOMPARE(texts(), english);
}

void TestTranslations::appliedLanguageShowsItsDates()
{
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6));
    platform::Language::apply(QStringLiteral("de"));
    QCOMPARE(platform::Language::current(), QStringLiteral("de"));
    // German gives day, month and a two-digit year with dots, and a 24-hour time: 4 March 2026 at
    // 05:06 shows as 04.03.26 05:06.
    QCOMPARE(AlertChecks::showTime(moment), QStringLiteral("04.03.26 05:06"));
    QCOMPARE(platform::Language::showDate(moment.date()), QStringLiteral("04.03.26"));
    QCOMPARE(platform::Language::showTime(QTime(7, 5)), QStringLiteral("07:05"));
    QCOMPARE(QCoreApplication::translate("quobex::TfrmMainForm", "&Add Alert"), QStringLiteral("&Alarm hinzufügen"));
}

// QTEST_MAIN provides the application object and runs every slot in declared order, which the last
// slot depends on.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
