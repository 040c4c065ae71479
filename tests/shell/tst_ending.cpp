// The system asks the program to end (SIGTERM, as a desktop's log-out sends)
// while a dialog or message waits for the user: the program closes it and
// ends as Exit does, with the found products saved.

#include "platform/TerminationSignals.h"
#include "platform/ui/ModalDialogs.h"
#include "quobex/gui/MainForm.h"
#include "quobex/shell/Program.h"
#include "quobex/core/files/ItemsFile.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakeMakerServer.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <csignal>

using quobex::AlertTree;
using quobex::TfrmMainForm;
using testsupport::AppHarness;

namespace {

// A group, an alert and one product, as the items file holds them.
QByteArray smallTree()
{
    AlertTree tree;
    quobex::AlertNode* group = tree.AddChild(tree.root());
    group->data.ItemType = QStringLiteral("Books");
    quobex::AlertNode* alert = tree.AddChild(group);
    alert->data.ItemType = QStringLiteral("Books");
    alert->data.Keyword = QStringLiteral("garden");
    alert->data.Localization = QStringLiteral("U.S.A.");
    quobex::AlertNode* product = tree.AddChild(alert);
    product->data = alert->data;
    product->data.ASIN = QStringLiteral("0000000001");
    product->data.Title = QStringLiteral("Gardens");
    return quobex::ItemsFile::encode(tree);
}

} // namespace

class TestEnding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { platform::ui::ModalDialogs::reset(); }
    void signalEndsWhateverIsOnScreen_data();
    void signalEndsWhateverIsOnScreen();
};

void TestEnding::signalEndsWhateverIsOnScreen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("start-up message") << QStringLiteral("start-up message");
    QTest::newRow("update question") << QStringLiteral("update question");
    QTest::newRow("settings dialog") << QStringLiteral("settings dialog");
    QTest::newRow("add-alert dialog") << QStringLiteral("add-alert dialog");
    QTest::newRow("a command's message") << QStringLiteral("message");
}

void TestEnding::signalEndsWhateverIsOnScreen()
{
    QFETCH(QString, dialog);
    testsupport::FakeMakerServer maker;
    testsupport::FakeMakerServer::Reply newer;
    newer.body = "1.0.9.0";
    maker.setReply("/exe/download/version.txt", newer);
    AppHarness app;
    app.endpoints = quobex::Endpoints::loopback("127.0.0.1:9", maker.hostAndPort());
    app.messages.show = true; // real message boxes, which wait for an answer
    app.home.makeDataFolder();
    testsupport::writeFile(app.home.file(QStringLiteral("quobex_version.dat")), "1.0.8.49");
    const QString items = app.home.file(QStringLiteral("quobex_amazon_items.dat"));
    const bool atStart = dialog == u"start-up message";
    testsupport::writeFile(items, atStart ? QByteArray("not an items file") : smallTree());

    app.create();
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::terminationRequested, app.form(),
                     [&app] { app.program()->endNow(quobex::AlertWorkspace::EndReason::Signal); });
    // Once the dialog is up, the system asks the program to end.
    QString shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            watch.stop();
            shown = QString::fromLatin1(modal->metaObject()->className());
            ::raise(SIGTERM);
        }
    });
    watch.start(10);

    app.start();
    TfrmMainForm* form = app.form();
    if (dialog == u"update question")
        form->CheckForUpdates1Click();
    else if (dialog == u"settings dialog")
        form->NotificationSettings1Click();
    else if (dialog == u"add-alert dialog")
        form->AddAlert1Click();
    else if (dialog == u"message")
        form->DeleteAlert1Click(); // nothing selected: it says so

    // Each call above returns only once its dialog has gone.
    QVERIFY2(!shown.isEmpty(), "no dialog was shown");
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(app.endRequests, 1);
    QCOMPARE(app.lastExitCode, 0);
    // Saved as Exit saves it: the tree that was loaded, or the empty one
    // that stands in for a file that could not be read.
    QCOMPARE(testsupport::readFile(items), atStart ? quobex::ItemsFile::encode(AlertTree()) : smallTree());
    // Nothing opened later waits either.
    form->NotificationSettings1Click();
    form->AddAlert1Click();
    QCOMPARE(app.endRequests, 1);
}

QTEST_MAIN(TestEnding)
#include "tst_ending.moc"
