// Start-up, the data folder, the main window, the tray and ending.

#include "platform/ui/WebView.h"
#include "quobex/core/files/ItemsFile.h"
#include "quobex/core/update/UsagePing.h"
#include "quobex/gui/AddAlert.h"
#include "quobex/gui/AlertTreeView.h"
#include "quobex/gui/DataExchange.h"
#include "quobex/gui/MainForm.h"
#include "quobex/gui/Settings.h"
#include "quobex/shell/Program.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Fixtures.h"
#include "tests/support/HeldWorkers.h"
#include "tests/support/Mnemonics.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using quobex::AlertTree;
using quobex::TfrmMainForm;
using testsupport::AppHarness;
using testsupport::controlTexts;
using testsupport::menuTexts;
using testsupport::mnemonicFaults;
using testsupport::mnemonicOf;
using testsupport::readFile;
using testsupport::withoutMnemonic;
using testsupport::writeFile;

namespace {

QStringList captions(const QMenu* menu)
{
    QStringList out;
    for (const QAction* action : menu->actions())
        out << action->objectName() + QLatin1Char('=') + testsupport::withoutMnemonic(action->text());
    return out;
}

QList<QTimer*> timers(TfrmMainForm* form)
{
    return {form->timerStartup, form->timerFetchAmazon, form->timerPing, form->timerCheckForUpdates};
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportAndImportThroughTheWindow();
    void firstStartCreatesDataFolderAndMarker();
    void oldItemsFileIsDiscardedOnce();
    void unusableDataFolderIsReportedTwice();
    void unreadableDefinitionsKeepTheItemsFile();
    void windowHasItsControlsAndMenus();
    void windowsAreMadeInOrderAndTimersStartTogether();
    void startupTimerRunsOnce();
    void closeHidesIntoTrayAndTimersRunOn();
    void withoutTrayEverythingStaysReachable();
    void exitIsDroppedWhileAFetchRuns();
    void endOfSessionEndsEvenWhileAFetchRuns();
    void longStatusTextNeverWidensTheWindow();
    void placeAndPingChoiceAreKeptAcrossRuns();
    void unreadableItemsFileIsKeptAside_data();
    void unreadableItemsFileIsKeptAside();
    void fetchThatCannotStartLeavesNoFetchRunning();
    void exitStartsNoFetchOnTheWayOut();
};

void TestShell::firstStartCreatesDataFolderAndMarker()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    QCOMPARE(form->windowTitle(), QStringLiteral("Quobex 1.0.8.49 - Current Alerts"));
    QVERIFY(QFileInfo(app.home.dataFolder()).isDir());
    QCOMPARE(readFile(app.home.file(QStringLiteral("quobex_version.dat"))), QByteArray("1.0.8.49"));
    QVERIFY(!QFileInfo::exists(app.home.file(QStringLiteral("quobex_amazon_items.dat"))));
    QVERIFY(app.messages.informed.isEmpty());
    QCOMPARE(app.endRequests, 0);
    QCOMPARE(form->VersionText, QByteArray("1.0.8.49"));
    QVERIFY(form->AgentText.startsWith("Quobex 1.0.8.49 "));
    QVERIFY(!form->workspace().isFetching());
    QVERIFY(!form->ExitRequested);
    QCOMPARE(form->CurrentItemNode, nullptr);
    QVERIFY(!form->btnBuy->isEnabled());
    QVERIFY(form->workspace().tree().isEmpty());
    QCOMPARE(app.tray.activations, 1);
    // The details box asks for the help page as the window comes up.
    QCOMPARE(form->wbPicture->currentAddress(), app.endpoints.makerServer + "/exe/help/index.html");
}

void TestShell::oldItemsFileIsDiscardedOnce()
{
    AppHarness app;
    app.home.makeDataFolder();
    writeFile(app.home.file(QStringLiteral("quobex_amazon_items.dat")), "left by an old installation");
    writeFile(app.home.file(QStringLiteral("quobex_keyword_config.dat")), "harry potter\r\n");
    writeFile(app.home.file(QStringLiteral("quobex_itemtype_config.dat")), "Books\r\n");
    writeFile(app.home.file(QStringLiteral("quobex_localization_config.dat")), "U.S.A.\r\n");
    app.start();
    QVERIFY(!QFileInfo::exists(app.home.file(QStringLiteral("quobex_amazon_items.dat"))));
    QCOMPARE(app.form()->workspace().definitions().KeywordList, QList<QByteArray>{"harry potter"});
    app.destroy();

    // The marker now exists: a later start keeps the items file.
    writeFile(app.home.file(QStringLiteral("quobex_amazon_items.dat")), "written by this version");
    app.create();
    QVERIFY(QFileInfo::exists(app.home.file(QStringLiteral("quobex_amazon_items.dat"))));
}

void TestShell::unusableDataFolderIsReportedTwice()
{
    AppHarness app;
    app.home.makeUnusable();
    app.start();
    const QString appData = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    QCOMPARE(app.messages.informed,
             (QStringList{QStringLiteral("Error creating config folder: ") + appData + QStringLiteral("/Quobex"),
                          QStringLiteral("Error creating config folder: ") + appData + QStringLiteral("/Quobex/")}));
    QCOMPARE(app.endRequests, 2);
    QCOMPARE(app.lastExitCode, 1);
    // The rest of the start-up still ran against the missing folder.
    QVERIFY(app.form()->isVisible());
}

void TestShell::unreadableDefinitionsKeepTheItemsFile()
{
    AppHarness app;
    app.home.makeDataFolder();
    writeFile(app.home.file(QStringLiteral("quobex_version.dat")), "1.0.8.49");
    writeFile(app.home.file(QStringLiteral("quobex_amazon_items.dat")), "whatever the tree was");
    writeFile(app.home.file(QStringLiteral("quobex_itemtype_config.dat")), "Books\r\n");
    // A folder where the keyword file should be: it exists and cannot be read.
    QDir().mkpath(app.home.file(QStringLiteral("quobex_keyword_config.dat")));
    app.create();
    QCOMPARE(app.messages.errors.size(), 1);
    QCOMPARE(app.form()->workspace().definitions().count(), 0);
    QVERIFY(QFileInfo::exists(app.home.file(QStringLiteral("quobex_amazon_items.dat"))));
}

void TestShell::windowHasItsControlsAndMenus()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    QCOMPARE(form->size(), QSize(728, 486));
    QCOMPARE(form->sGroupBox1->title(), QStringLiteral("Current Alerts"));
    QCOMPARE(form->sGroupBox2->title(), QStringLiteral("Details"));
    QCOMPARE(withoutMnemonic(form->btnAddAlert->text()), QStringLiteral("Add Alert"));
    QCOMPARE(withoutMnemonic(form->btnTellFriend->text()), QStringLiteral("Tell A Friend"));
    QVERIFY(withoutMnemonic(form->btnContact->text()).startsWith(QStringLiteral("Contact ")));
    QCOMPARE(withoutMnemonic(form->btnBuy->text()), QStringLiteral("More Info"));
    QCOMPARE(form->vtvCurrentAlerts->toolTip(), QStringLiteral("Right click to add an alert"));
    QCOMPARE(form->statusText(), QStringLiteral("Ready"));
    for (const char* name :
         {"sGroupBox1", "grdLatestAlerts", "btnAddAlert", "vtvCurrentAlerts", "btnTellFriend", "btnContact",
          "Splitter1", "sGroupBox2", "wbPicture", "btnBuy", "mainStatusBar", "popupTray", "popupTreeView",
          "timerStartup", "timerFetchAmazon", "timerPing", "timerCheckForUpdates"})
        QVERIFY2(form->findChild<QObject*>(QLatin1String(name)), name);

    QCOMPARE(captions(form->popupTray),
             (QStringList{QStringLiteral("ShowCurrentAlerts2=Show Current Alerts"),
                          QStringLiteral("QueryAmazonNow2=Check Alerts Now"),
                          QStringLiteral("CheckForUpdates1=Check For Updates"),
                          QStringLiteral("NotificationSettings1=Notification Settings"),
                          QStringLiteral("StoreAccount1=Store Account\u2026"), QStringLiteral("Export1=Export\u2026"),
                          QStringLiteral("Import1=Import\u2026"), QStringLiteral("SendUsagePing1=Send Usage Ping"),
                          QStringLiteral("Exit2=Exit")}));
    QVERIFY(form->SendUsagePing1->isChecked()); // on unless the user turns it off
    QCOMPARE(
        captions(form->popupTreeView),
        (QStringList{QStringLiteral("AddAlert1=Add Alert"), QStringLiteral("DeleteAlert1=Delete Alert"),
                     QStringLiteral("DeleteEntry1=Delete Entry"), QStringLiteral("AlertFilters1=Alert Filters..."),
                     QStringLiteral("WatchPrice1=Watch Price..."), QStringLiteral("StopWatching1=Stop Watching")}));
    for (QAction* action : form->popupTreeView->actions())
        QVERIFY(action->isEnabled());

    // Each control and menu item has an underlined letter of its own.
    QCOMPARE(mnemonicFaults(controlTexts(form)).join(QLatin1Char('\n')), QString());
    QCOMPARE(controlTexts(form).size(), 5);
    QCOMPARE(mnemonicFaults(menuTexts(form->popupTray)), QStringList());
    QCOMPARE(mnemonicFaults(menuTexts(form->popupTreeView)), QStringList());
    QCOMPARE(mnemonicOf(form->popupTray->title()), QLatin1Char('q'));
}

void TestShell::windowsAreMadeInOrderAndTimersStartTogether()
{
    AppHarness app;
    writeFile(app.home.appData() + QStringLiteral("/QuobexSettings.xml"),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Configuration>"
              "<RefreshInterval>3</RefreshInterval></Configuration>");
    app.create();
    TfrmMainForm* form = app.form();
    QCOMPARE(form->addAlertForm(), app.program()->addAlertForm());
    QCOMPARE(form->settingsForm(), app.program()->settingsForm());
    QCOMPARE(form->addAlertForm()->parent(), form);
    // The settings dialog set the fetch interval before anything started.
    QCOMPARE(form->timerFetchAmazon->interval(), 3 * 3600000);
    for (QTimer* timer : timers(form))
        QVERIFY(!timer->isActive());

    app.start(true);
    QCOMPARE(form->timerStartup->interval(), 10000);
    QCOMPARE(form->timerPing->interval(), 60000);
    QCOMPARE(form->timerCheckForUpdates->interval(), 3600000);
    for (QTimer* timer : timers(form))
        QVERIFY2(timer->isActive(), qPrintable(timer->objectName()));
}

void TestShell::startupTimerRunsOnce()
{
    AppHarness app;
    app.start(true);
    TfrmMainForm* form = app.form();
    form->timerStartupTimer();
    QVERIFY(!form->timerStartup->isActive());
    QVERIFY(form->timerFetchAmazon->isActive());
}

void TestShell::closeHidesIntoTrayAndTimersRunOn()
{
    AppHarness app;
    app.start(true);
    TfrmMainForm* form = app.form();
    QVERIFY(!form->close());
    QVERIFY(!form->isVisible());
    QCOMPARE(app.endRequests, 0);
    for (QTimer* timer : timers(form))
        QVERIFY(timer->isActive());

    Q_EMIT app.tray.doubleClicked();
    QTRY_VERIFY(form->isVisible());
    form->showMinimized();
    QTRY_VERIFY(!form->isVisible()); // minimising goes into the tray too
    form->ShowCurrentAlerts2->trigger();
    QTRY_VERIFY(form->isVisible());
    QVERIFY(!form->isMinimized());

    form->Exit2->trigger();
    QVERIFY(!form->isVisible());
    QCOMPARE(app.endRequests, 1);
    QCOMPARE(app.lastExitCode, 0);
}

void TestShell::withoutTrayEverythingStaysReachable()
{
    AppHarness app(false);
    app.start();
    TfrmMainForm* form = app.form();
    QMenuBar* bar = form->menuBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->actions().size(), 1);
    QCOMPARE(bar->actions().first()->menu(), form->popupTray);
    QVERIFY(!form->close());
    QTRY_VERIFY(form->isMinimized()); // minimised, not hidden: it can be found again
    QVERIFY(form->isVisible());
}

void TestShell::exitIsDroppedWhileAFetchRuns()
{
    testsupport::HeldWorkers held;
    AppHarness app;
    app.startThread = held.starter();
    app.start();
    TfrmMainForm* form = app.form();
    form->timerFetchAmazonTimer();
    QVERIFY(form->workspace().isFetching());
    form->Exit1Click();
    QVERIFY(form->isVisible());
    QVERIFY(!form->ExitRequested);
    QCOMPARE(app.endRequests, 0);
    held.letGo();
    QTRY_VERIFY_WITH_TIMEOUT(!form->workspace().isFetching(), 20000);
    form->Exit1Click();
    QVERIFY(!form->isVisible());
    QCOMPARE(app.endRequests, 1);
}

void TestShell::placeAndPingChoiceAreKeptAcrossRuns()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    form->resize(900, 600);
    form->Splitter1->setSizes({420, 480});
    const QList<int> split = form->Splitter1->sizes();
    form->SendUsagePing1->trigger(); // off
    const int sentBefore = form->usagePing().sent();
    form->timerPingTimer();
    QCOMPARE(form->usagePing().sent(), sentBefore);
    form->Exit1Click();
    QCOMPARE(app.endRequests, 1);

    app.destroy();
    app.start();
    form = app.form();
    QCOMPARE(form->size(), QSize(900, 600));
    QCOMPARE(form->Splitter1->sizes(), split);
    QVERIFY(!form->SendUsagePing1->isChecked());
    form->timerPingTimer();
    QCOMPARE(form->usagePing().sent(), 0);
}

void TestShell::longStatusTextNeverWidensTheWindow()
{
    // The fetch names each alert's keyword in the status bar, whatever its length.
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    const int width = form->width();
    const QString status =
        QStringLiteral("Fetching results for ") + QString(220, QLatin1Char('k')) + QStringLiteral(" (Books, U.S.A.)");
    form->setStatusText(status);
    QTest::qWait(50);
    QCOMPARE(form->width(), width);
    QVERIFY(form->minimumSizeHint().width() <= width);
    QCOMPARE(form->statusText(), status);
    // Shorter again, it shows whole.
    form->setStatusText(QStringLiteral("Ready"));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("mainStatusBarText"))->text(), QStringLiteral("Ready"));
}

void TestShell::endOfSessionEndsEvenWhileAFetchRuns()
{
    testsupport::HeldWorkers held;
    AppHarness app;
    app.startThread = held.starter();
    app.start();
    app.form()->timerFetchAmazonTimer();
    QVERIFY(app.form()->workspace().isFetching());
    app.form()->EndSession();
    QCOMPARE(app.endRequests, 1);
    QCOMPARE(app.lastExitCode, 0);
    app.form()->EndSession(); // once only
    QCOMPARE(app.endRequests, 1);
}

void TestShell::unreadableItemsFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    AlertTree tree;
    auto* group = tree.AddChild(tree.root());
    group->data.ItemType = QStringLiteral("Books");
    QByteArray unknownVersion = quobex::ItemsFile::encode(tree);
    unknownVersion[6] = 3;
    QTest::newRow("malformed") << QByteArray("not an items file at all");
    QTest::newRow("unknown format version") << unknownVersion;
}

void TestShell::unreadableItemsFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    AppHarness app;
    app.home.makeDataFolder();
    writeFile(app.home.file(QStringLiteral("quobex_version.dat")), "1.0.8.49");
    const QString items = app.home.file(QStringLiteral("quobex_amazon_items.dat"));
    writeFile(items, content);
    app.start();
    QVERIFY(app.form()->workspace().tree().isEmpty());
    const QStringList aside =
        QDir(app.home.dataFolder()).entryList({QStringLiteral("quobex_amazon_items.dat.unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    const QString asidePath = app.home.file(aside.at(0));
    QCOMPARE(readFile(asidePath), content);
    QCOMPARE(app.messages.errors.size(), 1);
    QVERIFY(app.messages.errors.at(0).contains(items));
    QVERIFY(app.messages.errors.at(0).contains(asidePath));

    // Saves and later starts leave it alone and say nothing more.
    app.form()->Exit1Click();
    QVERIFY(QFileInfo::exists(items));
    app.destroy();
    app.start();
    QCOMPARE(app.messages.errors.size(), 1);
    QCOMPARE(readFile(asidePath), content);
}

void TestShell::fetchThatCannotStartLeavesNoFetchRunning()
{
    AppHarness app;
    app.startThread = [](QThread&) { return false; };
    app.start();
    TfrmMainForm* form = app.form();
    form->QueryAmazonNow2->trigger();
    QVERIFY(!form->workspace().isFetching());
    QVERIFY(!form->workspace().isFetching());
    QCOMPARE(app.messages.errors.size(), 1);
    QCOMPARE(form->statusText(), QStringLiteral("Ready"));
    // Nothing waits for a fetch that never ran: another request and Exit go through.
    form->QueryAmazonNow2->trigger();
    QCOMPARE(app.messages.errors.size(), 2);
    form->Exit1Click();
    QCOMPARE(app.endRequests, 1);
}

void TestShell::exitStartsNoFetchOnTheWayOut()
{
    AppHarness app;
    int threadsStarted = 0;
    app.startThread = [&](QThread& thread) {
        ++threadsStarted;
        thread.start();
        return true;
    };
    app.start();
    TfrmMainForm* form = app.form();
    // The fetch timer fires while Exit's save lets events through.
    bool fired = false;
    connect(form, &TfrmMainForm::statusTextChanged, this, [&](const QString& text) {
        if (text == QStringLiteral("Saving current alerts") && !fired) {
            fired = true;
            form->timerFetchAmazonTimer();
        }
    });
    form->Exit1Click();
    QVERIFY(fired);
    QCOMPARE(app.endRequests, 1);
    // Whatever was queued on the way out runs; no fetch starts.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(threadsStarted, 0);
    QVERIFY(!form->workspace().isFetching());
}

void TestShell::exportAndImportThroughTheWindow()
{
    // The tray menu's Export and Import, from one data folder into another.
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("quobex-export.json"));
    const quobex::AlertKey garden{QStringLiteral("Books"), QStringLiteral("garden"), QStringLiteral("U.S.A.")};
    {
        AppHarness app;
        app.start();
        TfrmMainForm* form = app.form();
        QVERIFY(form->popupTray->actions().contains(form->Export1));
        QVERIFY(form->popupTray->actions().contains(form->Import1));
        form->workspace().addAlert(garden.keyword, garden.group, garden.localization, {1500, 10, {}});
        QCOMPARE(form->settingsForm()->keepMoreChannels({QStringLiteral("ntfy://joe:s3cret@127.0.0.1:1/prices")}),
                 QStringList());
        form->dataExchange().exportTo(path);
        // The window's export names the channel, never its password.
        QVERIFY(readFile(path).contains("ntfy://"));
        QVERIFY(!readFile(path).contains("s3cret"));
        QCOMPARE(app.messages.errors, QStringList());
        QVERIFY2(app.messages.informed.value(0).startsWith(QStringLiteral("Exported 1 alerts and 0 price watches")),
                 qPrintable(app.messages.informed.value(0)));
    }
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    form->dataExchange().importFrom(path);
    QCOMPARE(app.messages.errors, QStringList());
    QVERIFY(app.messages.informed.last().contains(QStringLiteral("without their secrets")));
    QCOMPARE(form->settingsForm()->storedChannels(), QStringList());
    QVERIFY(form->workspace().hasAlert(garden));
    QCOMPARE(form->workspace().filters().filterFor(garden), (quobex::ValueFilter{1500, 10, {}}));
    // What it cannot read it says, and takes nothing.
    writeFile(path, "{}");
    form->dataExchange().importFrom(path);
    QCOMPARE(app.messages.errors, QStringList{QStringLiteral("The file is not an export of Quobex.")});
    QCOMPARE(form->workspace().definitions().count(), 1);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
