// The notification settings dialog: its fields are the settings in effect.

#include "quobex/gui/NumberEdit.h"
#include "quobex/gui/Settings.h"
#include "quobex/core/notify/ChannelStore.h"
#include "quobex/core/notify/Notifier.h"
#include "tests/support/Fixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Mnemonics.h"
#include "tests/support/RecordingMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using quobex::SettingsInEffect;
using quobex::NumberEdit;
using quobex::SettingsFile;
using quobex::TfrmSettings;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

constexpr int kHour = 3600000;

// Wraps element text in the same XML declaration and Configuration root that the settings file
// writes. This lets one helper both seed a file and build the exact expected bytes of a written
// one. When comparing against written output, the body must carry its own two-space indentation
// and newlines.
QByteArray settingsXml(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Configuration>\n" + body + "</Configuration>\n";
}

} // namespace

// Each test builds a dialog over a settings path inside a fresh temporary folder. It then checks
// three things: what the dialog shows, what it puts in effect (the timer interval and values()),
// and what ends up in the file.
class TestSettingsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void noFileGivesDefaults();
    void storedValuesAreRead_data();
    void storedValuesAreRead();
    void firstOkWritesTheFile();
    void typedValueIsBroughtIntoRange();
    void emptiedFieldStoresLowerBound();
    void onlyDigitsAndArrowsWithinRange();
    void fetchTimerRestartsOnlyOnARealChange();
    void cancelBringsBackStoredValues();
    void closingKeepsEditedValuesInEffect();
    void unwritableFileKeepsDialogOpen();
    void fieldsShowTheirWholeValue_data();
    void fieldsShowTheirWholeValue();
    void quietHoursAreAddedToTheFile();
    void channelsAreCheckedKeptAndTested();

private:
    // Builds a SettingsInEffect over the current m_path, lets it drive m_timer, and returns a
    // dialog given that object by reference. Storing it in m_effective rather than a local keeps
    // it alive for as long as the test uses the dialog.
    std::unique_ptr<TfrmSettings> makeDialog();

    // Recreated by init for every test, so a test starts with no settings file unless it writes
    // one itself.
    std::unique_ptr<QTemporaryDir> m_dir;
    // makeDialog adds one entry per call; back() is the one behind the most recent dialog, which
    // tests read for the values in effect.
    std::vector<std::unique_ptr<SettingsInEffect>> m_effective;
    // Location of this test's settings file; a test may repoint it before calling makeDialog, as
    // unwritableFileKeepsDialogOpen does.
    QString m_path;
    // Driven by the settings in effect, so its interval shows which refresh interval is active, in
    // milliseconds.
    QTimer m_timer;
    // Collects the error messages the dialog reports, so a test can count them.
    testsupport::RecordingMessages m_messages;
};

void TestSettingsDialog::init()
{
    // A new folder per test means no settings file is carried over from an earlier test.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("QuobexSettings.xml"));
    // Stopping the timer and zeroing its interval ensures any interval seen later was set by this
    // test's settings, not left from the previous one.
    m_timer.stop();
    m_timer.setInterval(0);
    // Clears the errors recorded by the previous test.
    m_messages = {};
}

void TestSettingsDialog::cleanup()
{
    // Drops the previous test's settings objects before the folder their file lived in is deleted.
    m_effective.clear();
    m_dir.reset();
}

std::unique_ptr<TfrmSettings> TestSettingsDialog::makeDialog()
{
    // As the program wires them: the timer follows the settings in effect.
    m_effective.push_back(std::make_unique<SettingsInEffect>(SettingsFile(m_path)));
    // Wired before the dialog exists, so the timer already holds the stored interval when a test
    // first reads it, with no click needed.
    m_effective.back()->driveTimer(&m_timer);
    return std::make_unique<TfrmSettings>(*m_effective.back(), &m_messages);
}

void TestSettingsDialog::noFileGivesDefaults()
{
    auto dialog = makeDialog();
    QVERIFY(dialog->playSound());
    QVERIFY(dialog->showBaloon());
    QVERIFY(dialog->showBrowser());
    // With no file, the refresh interval is 24 hours; the next lines expect 20 kept articles and
    // 24 * 3600000 = 86400000 ms on the timer.
    QCOMPARE(dialog->refreshInterval(), 24);
    QCOMPARE(dialog->keepArticles(), 20);
    QCOMPARE(m_timer.interval(), 86400000);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Notification Settings"));
    // withoutMnemonic drops the accelerator marker, so the label compares equal whichever letter
    // carries it.
    QCOMPARE(testsupport::withoutMnemonic(dialog->cbShowBaloon->text()),
             QStringLiteral("Show baloon when new alerts are available"));
    // An empty list means mnemonicFaults found nothing to report across all control texts.
    QCOMPARE(testsupport::mnemonicFaults(testsupport::controlTexts(dialog.get())), QStringList());
    // Three labels lead to their fields; the channels are not shown without a notifier.
    QCOMPARE(testsupport::controlTexts(dialog.get()).size(), 9);
}

// Stored numbers are clamped into range: refresh 0 becomes 1 and keep 100 becomes 50. Text that is
// not a number becomes the lower bound, "many" giving 5 and "x" giving 1. Keys a row leaves out
// keep the defaults 24 and 20; "1" counts as true, while "no" and other words count as false.
void TestSettingsDialog::storedValuesAreRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("playSound");
    QTest::addColumn<int>("refresh");
    QTest::addColumn<int>("keep");
    QTest::newRow("out of range") << QByteArray("<RefreshInterval>0</RefreshInterval><KeepArticles>100</KeepArticles>")
                                  << true << 1 << 50;
    QTest::newRow("no") << QByteArray("<PlaySound>no</PlaySound>") << false << 24 << 20;
    QTest::newRow("1") << QByteArray("<PlaySound>1</PlaySound>") << true << 24 << 20;
    QTest::newRow("another word") << QByteArray("<PlaySound>sometimes</PlaySound>") << false << 24 << 20;
    QTest::newRow("not a number") << QByteArray("<KeepArticles>many</KeepArticles><RefreshInterval>x</RefreshInterval>")
                                  << true << 1 << 5;
    QTest::newRow("in range") << QByteArray("<RefreshInterval>60</RefreshInterval><KeepArticles>5</KeepArticles>")
                              << true << 60 << 5;
}

void TestSettingsDialog::storedValuesAreRead()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, playSound);
    QFETCH(int, refresh);
    QFETCH(int, keep);
    writeFile(m_path, settingsXml(body));
    auto dialog = makeDialog();
    QCOMPARE(dialog->cbPlaySound->isChecked(), playSound);
    QCOMPARE(dialog->seRefreshInterval->text(), QString::number(refresh));
    QCOMPARE(dialog->seKeepArticles->text(), QString::number(keep));
    // The timer follows the value read; the "in range" row gives 60 * 3600000 = 216000000 ms.
    QCOMPARE(m_timer.interval(), refresh * kHour);
}

void TestSettingsDialog::firstOkWritesTheFile()
{
    auto dialog = makeDialog();
    dialog->show();
    dialog->cbShowBrowser->setChecked(false);
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The first OK on a missing file writes all five keys in this order, not only the changed one.
    // Booleans are written as TRUE/FALSE, and each key is indented two spaces.
    QCOMPARE(readFile(m_path), settingsXml("  <PlaySound>TRUE</PlaySound>\n"
                                           "  <ShowBaloon>TRUE</ShowBaloon>\n"
                                           "  <ShowBrowser>FALSE</ShowBrowser>\n"
                                           "  <RefreshInterval>24</RefreshInterval>\n"
                                           "  <KeepArticles>20</KeepArticles>\n"));
}

void TestSettingsDialog::typedValueIsBroughtIntoRange()
{
    auto dialog = makeDialog();
    dialog->show();
    // Typing and focus changes need an active window; without this wait, the keys may land
    // nowhere.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    NumberEdit* keep = dialog->seKeepArticles;
    keep->setFocus();
    // Selecting all makes the typed digits replace the shown 20 instead of adding to it.
    keep->selectAll();
    QTest::keyClicks(keep, QStringLiteral("99"));
    QCOMPARE(keep->text(), QStringLiteral("99"));
    // The field still shows the typed 99, but what the dialog reports is already clamped to the
    // maximum, 50.
    QCOMPARE(dialog->keepArticles(), 50); // others never see a value out of range
    dialog->seRefreshInterval->setFocus();
    // Leaving the field rewrites its text to the clamped value; QTRY waits because the focus-out
    // is handled through the event loop.
    QTRY_COMPARE(keep->text(), QStringLiteral("50"));
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    // The file gets the clamped value, not the typed one.
    QVERIFY(readFile(m_path).contains("<KeepArticles>50</KeepArticles>"));
}

void TestSettingsDialog::emptiedFieldStoresLowerBound()
{
    auto dialog = makeDialog();
    dialog->show();
    dialog->seKeepArticles->clear();
    dialog->seRefreshInterval->clear();
    // An empty field reads as its minimum, 5 for kept articles.
    QCOMPARE(dialog->seKeepArticles->value(), 5);
    // OK reached by the keyboard: no focus change has clamped the fields.
    dialog->btnOkClick();
    const QByteArray stored = readFile(m_path);
    QVERIFY(stored.contains("<KeepArticles>5</KeepArticles>"));
    // The emptied refresh field is stored as its minimum of 1 hour, and the keep field as 5.
    QVERIFY(stored.contains("<RefreshInterval>1</RefreshInterval>"));
    QCOMPARE(dialog->seKeepArticles->text(), QStringLiteral("5"));
    // The timer follows the stored minimum: 1 * 3600000 ms.
    QCOMPARE(m_timer.interval(), kHour);
}

void TestSettingsDialog::onlyDigitsAndArrowsWithinRange()
{
    auto dialog = makeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    NumberEdit* refresh = dialog->seRefreshInterval;
    refresh->setFocus();
    refresh->selectAll();
    // Only digits are taken: the letters, minus sign and dot are dropped, leaving "12".
    QTest::keyClicks(refresh, QStringLiteral("1a-2.b"));
    QCOMPARE(refresh->text(), QStringLiteral("12"));
    // Up steps by one, 12 to 13. The next two checks show it stops at the maximum of 60, and Down
    // stops at the minimum of 1.
    QTest::keyClick(refresh, Qt::Key_Up);
    QCOMPARE(refresh->text(), QStringLiteral("13"));
    refresh->setValue(60);
    QTest::keyClick(refresh, Qt::Key_Up);
    QCOMPARE(refresh->text(), QStringLiteral("60"));
    refresh->setValue(1);
    QTest::keyClick(refresh, Qt::Key_Down);
    QCOMPARE(refresh->text(), QStringLiteral("1"));
}

void TestSettingsDialog::fetchTimerRestartsOnlyOnARealChange()
{
    auto dialog = makeDialog();
    m_timer.setTimerType(Qt::PreciseTimer); // long timers are otherwise kept to whole seconds
    m_timer.start();
    // After waiting 60 ms, less than the full interval minus 50 ms remains, which shows the
    // countdown is running.
    QTest::qWait(60);
    QVERIFY(m_timer.remainingTime() <= 24 * kHour - 50);
    dialog->btnOkClick(); // nothing changed: the countdown runs on
    // Still below the full interval, so an OK with the value unchanged did not restart the timer.
    QVERIFY(m_timer.remainingTime() <= 24 * kHour - 50);

    // A real change, 24 to 12, restarts the timer: the remaining time is close to the full new
    // interval.
    dialog->seRefreshInterval->setValue(12);
    dialog->btnOkClick();
    QCOMPARE(m_timer.interval(), 12 * kHour);
    QVERIFY(m_timer.isActive());
    QVERIFY(m_timer.remainingTime() > 12 * kHour - 50);
}

void TestSettingsDialog::cancelBringsBackStoredValues()
{
    // The stored values differ from the defaults, so a return to the stored values can be told
    // apart from a return to the defaults.
    writeFile(m_path, settingsXml("<KeepArticles>30</KeepArticles><ShowBaloon>FALSE</ShowBaloon>"));
    auto dialog = makeDialog();
    dialog->show();
    dialog->seKeepArticles->setValue(45);
    dialog->cbShowBaloon->setChecked(true);
    // Edits take effect while the dialog is open, before any OK.
    QCOMPARE(dialog->keepArticles(), 45); // in effect while the dialog is open
    QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Cancel brings back the stored 30 and the unchecked balloon option, and 45 never reaches the
    // file.
    QCOMPARE(dialog->keepArticles(), 30);
    QVERIFY(!dialog->showBaloon());
    QVERIFY(!readFile(m_path).contains("45"));
}

void TestSettingsDialog::closingKeepsEditedValuesInEffect()
{
    auto dialog = makeDialog();
    dialog->show();
    dialog->seKeepArticles->setValue(33);
    // Closing is neither OK nor Cancel: the edited 33 stays in effect, but nothing is written, so
    // no file appears.
    dialog->close();
    QCOMPARE(dialog->keepArticles(), 33);
    QVERIFY(!QFileInfo::exists(m_path));
}

void TestSettingsDialog::unwritableFileKeepsDialogOpen()
{
    // A plain file named "blocker" stands where the settings folder would be, so writing the
    // settings file under it fails.
    writeFile(m_dir->filePath(QStringLiteral("blocker")), "x");
    m_path = m_dir->filePath(QStringLiteral("blocker/QuobexSettings.xml"));
    auto dialog = makeDialog();
    dialog->show();
    dialog->btnOkClick();
    // A failed write keeps the dialog open and reports exactly one error.
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_messages.errors.size(), 1);
}

void TestSettingsDialog::fieldsShowTheirWholeValue_data()
{
    QTest::addColumn<int>("pixelSize");
    // Pixel sizes from small to large desktop fonts; each becomes one data row.
    for (const int size : {11, 13, 16, 20, 26})
        QTest::addRow("%d px", size) << size;
}

// At the font sizes a desktop may use, and in the program's skin, each
// number field is wide enough for every value of its range: "24" hours
// once showed as "4", 20 kept alerts as "0".
void TestSettingsDialog::fieldsShowTheirWholeValue()
{
    QFETCH(int, pixelSize);
    // The program's own style sheet, loaded from resources, since its padding and borders change
    // how much room a field has.
    QFile style(QStringLiteral(":/quobex/quobex.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    const QString oldSheet = qApp->styleSheet();
    const QFont oldFont = QApplication::font();
    QFont font = oldFont;
    font.setPixelSize(pixelSize);
    QApplication::setFont(font);
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    // The guard puts back the old sheet and font even when a QVERIFY ends the test early, so later
    // rows and tests are unaffected.
    const auto restore = qScopeGuard([&] {
        qApp->setStyleSheet(oldSheet);
        QApplication::setFont(oldFont);
    });

    auto dialog = makeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    for (NumberEdit* field : {dialog->seRefreshInterval, dialog->seKeepArticles}) {
        // Each field is checked at its minimum and maximum and at 24 and 20; any of these outside
        // the field's range is skipped.
        for (const int value : {field->minimum(), field->maximum(), 24, 20}) {
            if (value < field->minimum() || value > field->maximum())
                continue;
            field->setValue(value);
            // Lets the edit show the new text before it is measured.
            QCoreApplication::processEvents();
            QLineEdit* edit = field->findChild<QLineEdit*>();
            const QString text = edit->text();
            const QMargins margins = edit->textMargins();
            // QLineEdit's own 2 px each side and the cursor.
            const int room = edit->contentsRect().width() - margins.left() - margins.right() - 2 * 2 - 1;
            QVERIFY2(edit->fontMetrics().horizontalAdvance(text) <= room,
                     qPrintable(QStringLiteral("%1 shows \"%2\" in %3 px, needs %4")
                                    .arg(field->objectName(), text)
                                    .arg(room)
                                    .arg(edit->fontMetrics().horizontalAdvance(text))));
        }
    }
}

void TestSettingsDialog::quietHoursAreAddedToTheFile()
{
    // An unknown key, Other, is included to show that the dialog's write leaves content it does
    // not manage untouched.
    const QByteArray before = settingsXml("  <PlaySound>TRUE</PlaySound>\n  <Other>kept</Other>\n");
    writeFile(m_path, before);
    auto dialog = makeDialog();
    dialog->show();
    QTest::keyClicks(dialog->edQuietFrom, QStringLiteral("22:30"));
    QTest::keyClicks(dialog->edQuietUntil, QStringLiteral("7:00"));
    // In effect as typed, local time, across midnight.
    QCOMPARE(m_effective.back()->values().quietFrom, QStringLiteral("22:30"));
    // The typed "7:00" is held in effect as "07:00", with two digits for the hour.
    QCOMPARE(m_effective.back()->values().quietUntil, QStringLiteral("07:00"));
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    const QByteArray after = readFile(m_path);
    // Existing lines stay byte for byte, and the two new keys are added just before the root's
    // closing tag.
    QVERIFY(after.contains("  <PlaySound>TRUE</PlaySound>\n  <Other>kept</Other>\n"));
    QVERIFY(after.endsWith("  <QuietFrom>22:30</QuietFrom>\n  <QuietUntil>07:00</QuietUntil>\n</Configuration>\n"));
    // A new SettingsInEffect reading the same file finds the saved time, so it came from the file,
    // not from memory.
    QCOMPARE(SettingsInEffect(SettingsFile(m_path)).values().quietUntil, QStringLiteral("07:00"));

    // Emptied, they are none; a half time reads as none when the field is left.
    dialog->show();
    dialog->edQuietFrom->clear();
    // "7:5" is an incomplete time.
    QTest::keyClicks(dialog->edQuietFrom, QStringLiteral("7:5"));
    // Enter ends the edit, then reaches OK.
    QTest::keyClick(dialog->edQuietFrom, Qt::Key_Return);
    // The incomplete time was cleared when the edit ended, so "none" is what gets stored.
    QCOMPARE(dialog->edQuietFrom->text(), QString());
    QVERIFY(!dialog->isVisible());
    // Either form of an empty element is accepted as "none".
    QVERIFY(readFile(m_path).contains("<QuietFrom/>") || readFile(m_path).contains("<QuietFrom></QuietFrom>"));
}

void TestSettingsDialog::channelsAreCheckedKeptAndTested()
{
    testsupport::LoopbackServer hook;
    // The loopback server answers every POST with an empty JSON object, so a channel test has
    // something to reach.
    hook.server().Post(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    hook.start();
    quobex::Notifier notifier({m_dir->path() + QLatin1Char('/'), {}, {}, 0});
    // Two separate in-memory vaults are handed to the store, one named for the keychain and one
    // for the file.
    quobex::MemoryChannelVault keychain;
    quobex::MemoryChannelVault file;
    quobex::ChannelStore store(SettingsFile(m_path), keychain, file);
    auto dialog = makeDialog();
    dialog->setChannels({&notifier, &store, {}, false, false});
    dialog->show();

    // An address that does not read is refused at once, and why is said.
    QTest::keyClicks(dialog->edChannel, QStringLiteral("ntfy://ntfy.example.org/not%20a%20topic"));
    QVERIFY(!dialog->addChannel());
    // The reason given names the part of the address that failed, here the topic.
    QVERIFY(dialog->lblChannelResult->text().contains(QLatin1String("topic")));
    QCOMPARE(dialog->lbChannels->count(), 0);

    dialog->edChannel->clear();
    // An address with credentials, pointed at the loopback server; the password is used below to
    // check it is not displayed.
    const QString address = QStringLiteral("json://hook:s3cret@%1/in").arg(QString::fromLatin1(hook.hostAndPort()));
    QTest::keyClicks(dialog->edChannel, address);
    QVERIFY(dialog->addChannel());
    QCOMPARE(dialog->lbChannels->count(), 1);
    // Neither the list entry nor the result label shows the password.
    QVERIFY(!dialog->lbChannels->item(0)->text().contains(QLatin1String("s3cret")));
    QVERIFY(!dialog->lblChannelResult->text().contains(QLatin1String("s3cret")));

    // Test says what came back, without keeping anything.
    dialog->btnTestChannel->click();
    // Waits up to 60 s for the result, since the test request runs asynchronously.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->lblChannelResult->text(), QStringLiteral("Test: sent."), 60000);
    QCOMPARE(hook.requests().size(), 1);
    // Exactly one request arrived, and the store still holds nothing: testing a channel does not
    // save it.
    QVERIFY(store.load().addresses.isEmpty());

    // OK keeps them and sends to them from now on; Cancel brings back what is kept.
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    // After OK, the store holds the address and the notifier sends to one channel. The settings
    // file does not contain the password.
    QCOMPARE(store.load().addresses, QStringList{address});
    QCOMPARE(notifier.channels().size(), 1);
    QVERIFY(!readFile(m_path).contains("s3cret"));
    dialog->show();
    dialog->lbChannels->setCurrentRow(0);
    // Removing a channel only changes the list, and Cancel below brings back what the store keeps.
    dialog->btnRemoveChannel->click();
    QCOMPARE(dialog->lbChannels->count(), 0);
    QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    QCOMPARE(dialog->channelAddresses(), QStringList{address});
    QCOMPARE(store.load().addresses, QStringList{address});
}

// QTEST_MAIN creates the QApplication that the widgets and style sheet need.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
