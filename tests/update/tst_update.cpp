// The update check and the usage ping of the running main window, against a
// loopback maker's server.

#include "quobex/core/update/UpdateCheck.h"
#include "quobex/core/update/UsagePing.h"
#include "quobex/core/update/WinVersions.h"
#include "quobex/gui/MainForm.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakeMakerServer.h"
#include "tests/support/HeldWorkers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using quobex::TfrmMainForm;
using testsupport::AppHarness;
using testsupport::FakeMakerServer;
namespace UpdateCheck = quobex::UpdateCheck;

// Registers the fake server's reply type with Qt's meta-type system, so QTest data rows can carry
// a whole reply as one column.
Q_DECLARE_METATYPE(FakeMakerServer::Reply)

namespace {

// These are the paths the fake maker's server answers. Tests set a reply for each path and count
// the requests that reached it.
const QByteArray kVersionPath = "/exe/download/version.txt";
const QByteArray kPingPath = "/exe/ping.php";
// This is the question as the harness records it: a "Confirm|" prefix followed by the confirmation
// text the update check shows.
const QString kQuestion = QStringLiteral("Confirm|") + UpdateCheck::kConfirmText;

// Looks up one header by name in a recorded request. It yields an empty array when the header is
// absent, so a test can assert that a header, such as the first ping's Cookie, was not sent.
QByteArray header(const testsupport::LoopbackServer::Request& request, const char* name)
{
    const auto it = request.headers.find(name);
    return it == request.headers.end() ? QByteArray() : QByteArray::fromStdString(it->second);
}

// Builds a reply that sets only the body. Status, delay, cut-off and hang keep the Reply type's
// defaults, and rows that need more change those fields afterwards.
FakeMakerServer::Reply body(const QByteArray& text)
{
    FakeMakerServer::Reply reply;
    reply.body = text;
    return reply;
}

// The window over a maker's server, started with its timers stopped; with
// `held`, its fetches run only when the test lets them go.
struct Fixture {
    // The endpoints and, with held workers, the thread starter are assigned before start(). The
    // window therefore talks to the loopback maker's server, and its workers wait until the test
    // calls letGo().
    explicit Fixture(const QByteArray& makerHostAndPort, testsupport::HeldWorkers* held = nullptr)
    {
        app.endpoints = quobex::Endpoints::loopback("127.0.0.1:9", makerHostAndPort);
        if (held)
            app.startThread = held->starter();
        app.start();
    }
    TfrmMainForm* form() const { return app.form(); }
    AppHarness app;
};

// An executable file where the program looks for Updater.
QString placeUpdater(const QTemporaryDir& bin, TfrmMainForm* form)
{
    // Pointing the executable at bin/Quobex makes the program look for Updater in the same
    // temporary directory. The core test's "elsewhere" row shows this sibling rule.
    form->setExecutablePath(bin.filePath(QStringLiteral("Quobex")));
    const QString path = bin.filePath(QStringLiteral("Updater"));
    QFile file(path);
    // On a failed open the function returns an empty path, and the caller's later comparisons
    // against it then fail.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // A one-line shell script with the owner's execute bit gives the program an existing,
    // executable Updater to find.
    file.write("#!/bin/sh\n");
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

class TestUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkAsksOnlyForANewerVersion_data();
    void checkAsksOnlyForANewerVersion();
    void checkFailsQuietlyWithoutServer();
    void keylessBuildNeverOffersAnUpdate();
    void windowLivesDuringTheCheck();
    void checkWaitsWhileAFetchRuns();
    void oneCheckAtATime();
    void checkFromTheMenuSaysHowItWent_data();
    void checkFromTheMenuSaysHowItWent();
    void checksDuringAFetchComeAsOneAfterIt_data();
    void checksDuringAFetchComeAsOneAfterIt();
    void yesSavesStartsUpdaterAndEnds();
    void missingUpdaterIsReportedAndQuobexRunsOn();
    void updaterThatCannotStartIsReported();
    void startupCheckComesFirstButItsQuestionNeverHoldsTheFetch();
    void pingGoesOutEveryTickWithItsCookie();
    void hangingPingIsNeverDoubled();
    void failingPingIsSilent();
};

void TestUpdate::checkAsksOnlyForANewerVersion_data()
{
    QTest::addColumn<FakeMakerServer::Reply>("reply");
    QTest::addColumn<bool>("asks");
    QTest::newRow("same") << body("1.0.8.49") << false;
    QTest::newRow("next") << body("1.0.8.50") << true;
    QTest::newRow("more digits") << body("1.0.8.100") << true;
    QTest::newRow("white space") << body(" 1.0.9.0\r\n") << true;
    QTest::newRow("same, line break") << body("1.0.8.49\r\n") << false;
    QTest::newRow("html page") << body("<html><body>Moved</body></html>") << false;
    QTest::newRow("empty body") << body("") << false;
    // A 404 whose body looks far newer must not ask: the body of a failed status is not taken as a
    // version.
    FakeMakerServer::Reply notFound = body("9.9.9.9");
    notFound.status = 404;
    QTest::newRow("404") << notFound << false;
    // cutOff breaks the transfer after part of a body that starts with a newer version, so a
    // partial answer must not ask either.
    FakeMakerServer::Reply cut = body("1.0.9.0 and then some more text");
    cut.cutOff = true;
    QTest::newRow("broken transfer") << cut << false;
    // This reply never answers, so only the window's own timeouts can end the check.
    FakeMakerServer::Reply hang;
    hang.hang = true;
    QTest::newRow("never answers") << hang << false;
}

void TestUpdate::checkAsksOnlyForANewerVersion()
{
    QFETCH(FakeMakerServer::Reply, reply);
    QFETCH(bool, asks);
    FakeMakerServer maker;
    maker.setReply(kVersionPath, reply);
    Fixture f(maker.hostAndPort());
    // For the hanging row the check's timeouts are shortened to 500 and 1000. The call then
    // returns soon instead of waiting out the default limits.
    if (reply.hang)
        f.form()->setUpdateCheckTimeouts({500, 1000});

    // The results are compared right after this call returns, so the check has finished by then.
    f.form()->CheckForNewVersion();

    // Asking alone starts nothing and ends nothing. Starting Updater and ending are covered by the
    // tests that set the harness answer to true.
    QCOMPARE(f.app.messages.questions, asks ? QStringList{kQuestion} : QStringList{});
    QCOMPARE(f.app.shell.calls.size(), 0);
    QCOMPARE(f.app.endRequests, 0);
    // There is exactly one request per check, even for failing replies, so the check never
    // retries. The agent text, Accept and Content-Type below are the same ones the ping test
    // expects.
    const auto requests = maker.requestsFor(kVersionPath);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].userAgent, f.form()->AgentText);
    QCOMPARE(f.form()->AgentText, "Quobex 1.0.8.49 " + quobex::OSDescription());
    QCOMPARE(header(requests[0], "Accept"), QByteArray("text/html, */*"));
    QCOMPARE(header(requests[0], "Content-Type"), QByteArray("text/html"));
    QCOMPARE(header(requests[0], "Cache-control"), QByteArray("no-cache"));
}

void TestUpdate::checkFailsQuietlyWithoutServer()
{
    Fixture f("127.0.0.1:9"); // nobody listens there
    // A refused connection ends the check with no question, no information and no error shown.
    f.form()->CheckForNewVersion();
    QVERIFY(f.app.messages.questions.isEmpty());
    QVERIFY(f.app.messages.informed.isEmpty());
    QVERIFY(f.app.messages.errors.isEmpty());
}

// Updater of a build without the maker's key refuses every installer:
// offering one would only end Quobex for nothing.
void TestUpdate::keylessBuildNeverOffersAnUpdate()
{
    FakeMakerServer maker;
    maker.setReply(kVersionPath, body("9.0.0.0"));
    AppHarness app;
    app.endpoints = quobex::Endpoints::loopback("127.0.0.1:9", maker.hostAndPort());
    app.endpoints.offersUpdates = false;
    app.start();
    app.form()->CheckForNewVersion();
    QVERIFY(app.messages.questions.isEmpty());
    QCOMPARE(app.shell.calls.size(), 0);
    QCOMPARE(app.endRequests, 0);
}

void TestUpdate::windowLivesDuringTheCheck()
{
    FakeMakerServer maker;
    FakeMakerServer::Reply slow = body("1.0.8.49");
    // The server waits 400 ms before answering. Meanwhile a 5 ms beat counts how many events the
    // window handles while CheckForNewVersion is still running.
    slow.delayMs = 400;
    maker.setReply(kVersionPath, slow);
    Fixture f(maker.hostAndPort());
    int ticks = 0;
    QTimer beat;
    connect(&beat, &QTimer::timeout, [&ticks] { ++ticks; });
    beat.start(5);
    f.form()->CheckForNewVersion();
    // A blocking call would return before any tick could be handled, so at least one tick shows
    // the check keeps the event loop turning.
    QVERIFY2(ticks > 0, "the window handled no event while the server was asked");
}

void TestUpdate::checkWaitsWhileAFetchRuns()
{
    FakeMakerServer maker;
    maker.setReply(kVersionPath, body("1.0.8.49"));
    testsupport::HeldWorkers held;
    Fixture f(maker.hostAndPort(), &held);
    // With held workers this fetch stays running until letGo(), which gives the check a fetch to
    // wait behind.
    f.form()->timerFetchAmazonTimer();
    QVERIFY(f.form()->workspace().isFetching());
    f.form()->CheckForNewVersion();
    // 50 ms would give an eager request time to arrive. None does, because the check waits for the
    // fetch to end.
    QTest::qWait(50);
    QCOMPARE(maker.requestsFor(kVersionPath).size(), 0);
    held.letGo();
    // Releasing the workers lets the fetch finish, and the deferred check then sends its single
    // request. The long timeout only allows for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(maker.requestsFor(kVersionPath).size(), 1, 20000);
}

// There are two ways to queue checks during a fetch: directly while the worker is held, or from
// inside the error box that the fetch's completion opens.
void TestUpdate::checksDuringAFetchComeAsOneAfterIt_data()
{
    QTest::addColumn<bool>("insideMessageBox");
    QTest::newRow("while the worker runs") << false;
    QTest::newRow("inside a message box of its completion") << true;
}

void TestUpdate::checksDuringAFetchComeAsOneAfterIt()
{
    // The start-up tick, the hourly tick and a click on "Check For Updates"
    // come during a fetch, also from the events a message box of its
    // completion lets through: they run once it has ended, as one check,
    // and Exit still ends the program.
    QFETCH(bool, insideMessageBox);
    FakeMakerServer maker;
    maker.setReply(kVersionPath, body("1.0.9.0"));
    testsupport::HeldWorkers held;
    Fixture f(maker.hostAndPort(), &held);
    TfrmMainForm* form = f.form();
    // Queues the three entry points as zero-delay single shots on the form, then spins the event
    // loop for 50 ms so all three fire.
    const auto threeChecks = [form] {
        QTimer::singleShot(0, form, &TfrmMainForm::timerStartupTimer);
        QTimer::singleShot(0, form, &TfrmMainForm::timerCheckForUpdatesTimer);
        QTimer::singleShot(0, form, &TfrmMainForm::CheckForUpdates1Click);
        QTest::qWait(50);
    };
    const QString items = f.app.home.file(QStringLiteral("quobex_amazon_items.dat"));
    qsizetype askedInsideBox = -1;
    form->timerFetchAmazonTimer();
    if (insideMessageBox) {
        QVERIFY(QDir().mkpath(items)); // the completion's save fails and says so
        // whileError runs while the error box is open. std::exchange flips the opened flag, so the
        // body runs only for the first box, and removing the directory lets later saves succeed.
        f.app.messages.whileError = [&, opened = false]() mutable {
            if (std::exchange(opened, true))
                return;
            threeChecks();
            // This count is taken inside the box and is expected to be zero, since the check still
            // waits there.
            askedInsideBox = maker.requestsFor(kVersionPath).size();
            QVERIFY(QDir().rmdir(items));
        };
    } else {
        threeChecks();
    }
    // In both rows nothing has reached the server yet, because all three checks came during the
    // fetch.
    QCOMPARE(maker.requestsFor(kVersionPath).size(), 0);
    held.letGo();

    // After the release the three checks have become one: a single question and a single request.
    QTRY_COMPARE_WITH_TIMEOUT(f.app.messages.questions, QStringList{kQuestion}, 20000);
    QCOMPARE(maker.requestsFor(kVersionPath).size(), 1);
    if (insideMessageBox)
        QCOMPARE(askedInsideBox, 0);
    held.letGo(); // the start-up tick's fetch
    // Exit is clicked only after every fetch has ended. It must still request exactly one end
    // despite the merged checks.
    QTRY_VERIFY_WITH_TIMEOUT(!form->workspace().isFetching(), 20000);
    form->Exit1Click();
    QCOMPARE(f.app.endRequests, 1);
}

void TestUpdate::checkFromTheMenuSaysHowItWent_data()
{
    // An empty version leaves the path without a reply, which the check treats as having no
    // version file.
    QTest::addColumn<QByteArray>("version"); // empty: the server has no version file
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<QString>("told");
    const QString latest = QStringLiteral("You have the latest version of Quobex (1.0.8.49).");
    const QString unknown =
        QStringLiteral("Quobex could not find out whether a new version is available. Please try again later.");
    QTest::newRow("menu, the same version") << QByteArray("1.0.8.49") << true << latest;
    // "1.0.7" is older than the running version and gets the same message. That message names the
    // running version, not the server's.
    QTest::newRow("menu, an older version") << QByteArray("1.0.7") << true << latest;
    QTest::newRow("menu, no version file") << QByteArray() << true << unknown;
    QTest::newRow("hourly tick, the same version") << QByteArray("1.0.8.49") << false << QString();
    QTest::newRow("hourly tick, no version file") << QByteArray() << false << QString();
}

void TestUpdate::checkFromTheMenuSaysHowItWent()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, fromMenu);
    QFETCH(QString, told);
    FakeMakerServer maker;
    if (!version.isEmpty())
        maker.setReply(kVersionPath, body(version));
    Fixture f(maker.hostAndPort());
    if (fromMenu)
        f.form()->CheckForUpdates1->trigger();
    else
        f.form()->timerCheckForUpdatesTimer();
    // Only a check from the menu informs; the hourly tick stays silent on both outcomes. No row
    // asks, since no server version here is newer.
    QCOMPARE(f.app.messages.informed, told.isNull() ? QStringList() : QStringList{told});
    QVERIFY(f.app.messages.questions.isEmpty());
}

void TestUpdate::oneCheckAtATime()
{
    FakeMakerServer maker;
    maker.setReply(kVersionPath, body("1.0.9.0"));
    Fixture f(maker.hostAndPort());
    TfrmMainForm* form = f.form();
    int nested = 0;
    // The hook re-enters CheckForNewVersion while the first question is open, as an hourly tick
    // could.
    f.app.messages.whileAsking = [&] {
        ++nested;
        form->CheckForNewVersion(); // the hourly check comes while the question is open
    };
    form->CheckForNewVersion();
    // Had the inner check asked, the hook would have run again. One hook call, one question and
    // one request show the re-entrant call did nothing.
    QCOMPARE(nested, 1);
    QCOMPARE(f.app.messages.questions.size(), 1);
    QCOMPARE(maker.requestsFor(kVersionPath).size(), 1);

    // Once answered, the next check asks again.
    f.app.messages.whileAsking = nullptr;
    // With the hook cleared, a new check asks again. This proves the busy state is cleared once
    // the first check ends.
    form->CheckForNewVersion();
    QCOMPARE(f.app.messages.questions.size(), 2);
}

void TestUpdate::yesSavesStartsUpdaterAndEnds()
{
    FakeMakerServer maker;
    maker.setReply(kVersionPath, body("1.0.8.50"));
    Fixture f(maker.hostAndPort());
    QTemporaryDir bin;
    const QString updater = placeUpdater(bin, f.form());
    const QString items = f.app.home.file(QStringLiteral("quobex_amazon_items.dat"));
    QVERIFY(!QFileInfo::exists(items));
    bool savedBeforeStart = false;
    // Setting the answer to true makes the harness answer Yes to the question.
    f.app.messages.answer = true;

    f.form()->CheckForNewVersion();
    savedBeforeStart = QFileInfo::exists(items);

    QVERIFY(savedBeforeStart);
    // Updater is started once through the shell, at the path placed in bin and with no arguments.
    // One end is requested, with exit code 0, and no failure is reported.
    QCOMPARE(f.app.shell.calls.size(), 1);
    QCOMPARE(f.app.shell.calls[0].kind, QStringLiteral("start"));
    QCOMPARE(f.app.shell.calls[0].target, updater);
    QVERIFY(f.app.shell.calls[0].arguments.isEmpty());
    QCOMPARE(f.app.endRequests, 1);
    QCOMPARE(f.app.lastExitCode, 0);
    QVERIFY(f.app.messages.informed.isEmpty());
}

void TestUpdate::missingUpdaterIsReportedAndQuobexRunsOn()
{
    FakeMakerServer maker;
    maker.setReply(kVersionPath, body("1.0.8.50"));
    Fixture f(maker.hostAndPort());
    QTemporaryDir bin;
    // Nothing is placed in bin, so the program looks for an Updater that does not exist.
    f.form()->setExecutablePath(bin.filePath(QStringLiteral("Quobex")));
    f.app.messages.answer = true;

    f.form()->CheckForNewVersion();

    // The report is kCannotStartUpdater followed by the full path that was looked for.
    QCOMPARE(f.app.messages.informed,
             QStringList{UpdateCheck::kCannotStartUpdater + bin.filePath(QStringLiteral("Updater"))});
    QVERIFY(f.app.shell.calls.isEmpty());
    QCOMPARE(f.app.endRequests, 0);
    // With Updater absent, the items file is not saved, no end is requested and the shell is never
    // called.
    QVERIFY(!QFileInfo::exists(f.app.home.file(QStringLiteral("quobex_amazon_items.dat"))));
    // The program runs on: the next check asks again.
    f.form()->CheckForNewVersion();
    QCOMPARE(f.app.messages.questions.size(), 2);
}

void TestUpdate::updaterThatCannotStartIsReported()
{
    FakeMakerServer maker;
    maker.setReply(kVersionPath, body("1.0.8.50"));
    Fixture f(maker.hostAndPort());
    QTemporaryDir bin;
    const QString updater = placeUpdater(bin, f.form());
    // With programsStart false, the harness shell reports the start as failed. The start is tried
    // once and is reported with the same message as a missing file.
    f.app.shell.programsStart = false;
    f.app.messages.answer = true;

    f.form()->CheckForNewVersion();

    QCOMPARE(f.app.shell.calls.size(), 1);
    QCOMPARE(f.app.messages.informed, QStringList{UpdateCheck::kCannotStartUpdater + updater});
    QCOMPARE(f.app.endRequests, 0);
    // Still running: a fetch can start and the exit still works.
    f.form()->CheckForNewVersion();
    QCOMPARE(f.app.messages.questions.size(), 2);
    f.form()->Exit1Click();
    QCOMPARE(f.app.endRequests, 1);
}

void TestUpdate::startupCheckComesFirstButItsQuestionNeverHoldsTheFetch()
{
    FakeMakerServer maker;
    maker.setReply(kVersionPath, body("1.0.8.50"));
    Fixture f(maker.hostAndPort());
    TfrmMainForm* form = f.form();
    // The check's request comes first; the fetch then runs while the
    // question waits for its answer, for hours if need be.
    bool fetchingWhileAsked = false;
    qsizetype versionRequestsWhileAsked = 0;
    // Inside the question the hook records whether the fetch already runs and how many version
    // requests the server has seen.
    f.app.messages.whileAsking = [&] {
        fetchingWhileAsked = form->workspace().isFetching();
        versionRequestsWhileAsked = maker.requestsFor(kVersionPath).size();
    };

    form->timerStartupTimer(); // answered No
    // The fetch is already running and the one version request has already arrived, so a pending
    // answer never delays the fetch.
    QVERIFY(fetchingWhileAsked);
    QCOMPARE(versionRequestsWhileAsked, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!form->workspace().isFetching(), 30000);

    // No newer version: no question, and the fetch follows the check.
    maker.setReply(kVersionPath, body("1.0.8.49"));
    // With no newer version there is no question: the fetch runs right after this returns, and the
    // question count stays at one.
    form->timerStartupTimer();
    QVERIFY(form->workspace().isFetching());
    QCOMPARE(f.app.messages.questions.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!form->workspace().isFetching(), 30000);

    // Answered Yes: the program ends; the fetch under way is given up.
    maker.setReply(kVersionPath, body("1.0.8.50"));
    QTemporaryDir bin;
    placeUpdater(bin, form);
    f.app.messages.answer = true;
    // Answering Yes requests one end, and the fetch under way is stopped before this returns.
    form->timerStartupTimer();
    QCOMPARE(f.app.endRequests, 1);
    QVERIFY(!form->workspace().isFetching());
}

void TestUpdate::pingGoesOutEveryTickWithItsCookie()
{
    FakeMakerServer maker;
    FakeMakerServer::Reply reply = body("thanks");
    // The reply sets a cookie with a Path attribute. Only its name=value part should come back on
    // later pings.
    reply.setCookie = "visit=4711; Path=/";
    maker.setReply(kPingPath, reply);
    testsupport::HeldWorkers held;
    Fixture f(maker.hostAndPort(), &held);
    TfrmMainForm* form = f.form();
    // The ping goes out while a fetch runs and while the window is hidden.
    form->timerFetchAmazonTimer();
    QVERIFY(form->workspace().isFetching());
    form->hide();
    // A 20 ms interval makes three pings arrive quickly. Neither the running fetch nor the hidden
    // window stops the timer's pings.
    form->timerPing->setInterval(20);
    form->timerPing->start();
    QTRY_VERIFY_WITH_TIMEOUT(maker.requestsFor(kPingPath).size() >= 3, 30000);
    form->timerPing->stop();

    const auto requests = maker.requestsFor(kPingPath);
    const QByteArray agent = "Quobex 1.0.8.49 " + quobex::OSDescription();
    for (const auto& request : requests) {
        QCOMPARE(request.target, kPingPath);
        QCOMPARE(request.userAgent, agent);
        QCOMPARE(header(request, "Accept"), QByteArray("text/html, */*"));
        QCOMPARE(header(request, "Content-Type"), QByteArray("text/html"));
    }
    // The first ping carries no cookie. The second carries "visit=4711" with the Path attribute
    // dropped.
    QCOMPARE(header(requests[0], "Cookie"), QByteArray());
    QCOMPARE(header(requests[1], "Cookie"), QByteArray("visit=4711"));
    QCOMPARE(form->AgentText, agent);
    QVERIFY(f.app.messages.informed.isEmpty());
}

void TestUpdate::hangingPingIsNeverDoubled()
{
    FakeMakerServer maker;
    FakeMakerServer::Reply hang;
    hang.hang = true;
    maker.setReply(kPingPath, hang);
    Fixture f(maker.hostAndPort());
    TfrmMainForm* form = f.form();
    int ticks = 0;
    connect(form->timerPing, &QTimer::timeout, [&ticks] { ++ticks; });
    form->timerPing->setInterval(10);
    form->timerPing->start();
    // One open request means the first ping is hanging on the server.
    QTRY_VERIFY_WITH_TIMEOUT(maker.openRequests() == 1, 30000);
    const int ticksAtFirst = ticks;
    // Ten more ticks pass while the ping hangs, enough chances for a doubled request to appear.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= ticksAtFirst + 10, 30000);
    // There is still one request, sent() is 1 and inFlight() holds, so ticks do nothing while a
    // ping is in flight.
    QCOMPARE(maker.requestsFor(kPingPath).size(), 1);
    QCOMPARE(form->usagePing().sent(), 1);
    QVERIFY(form->usagePing().inFlight());

    // Once it ends, the next tick pings again.
    maker.releaseHanging();
    QTRY_VERIFY_WITH_TIMEOUT(maker.requestsFor(kPingPath).size() >= 2, 30000);
    form->timerPing->stop();
    QVERIFY(f.app.messages.informed.isEmpty());
    QVERIFY(f.app.messages.errors.isEmpty());
}

void TestUpdate::failingPingIsSilent()
{
    Fixture f("127.0.0.1:9");
    TfrmMainForm* form = f.form();
    form->timerPing->setInterval(10);
    form->timerPing->start();
    // sent() counts pings that failed to connect, so reaching 3 shows ticks keep trying after
    // failures without telling the user.
    QTRY_VERIFY_WITH_TIMEOUT(form->usagePing().sent() >= 3, 30000);
    form->timerPing->stop();
    QVERIFY(f.app.messages.informed.isEmpty());
    QVERIFY(f.app.messages.errors.isEmpty());
}

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
