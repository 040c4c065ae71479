// The alerts' rules with no window: when a fetch starts, how the work ends
// for each reason, and what deleting takes with it.

#include "quobex/core/config/DataFiles.h"
#include "quobex/core/connect/creators/CreatorsAccount.h"
#include "quobex/core/files/ItemsFile.h"
#include "quobex/core/model/AlertKey.h"
#include "quobex/core/prices/PriceHistory.h"
#include "quobex/core/workspace/AlertWorkspace.h"
#include "tests/store/TreeBuilding.h"
#include "tests/support/FakeCreatorsApi.h"
#include "tests/support/FakeWebService.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/Fixtures.h"
#include "tests/support/HeldWorkers.h"
#include "tests/support/ServiceReplies.h"
#include "tests/support/TempDataFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <limits>
#include <memory>

using namespace quobex;
using storetest::add;
using storetest::searchRecord;
using testsupport::FakeWebService;
namespace replies = testsupport::replies;

// Registered with the meta-type system so these types can be test-table columns and be read back
// with QFETCH.
Q_DECLARE_METATYPE(AlertWorkspace::EndReason)
Q_DECLARE_METATYPE(AlertWorkspace::EndOutcome::Result)
Q_DECLARE_METATYPE(AlertWorkspace::DeleteOutcome::Result)
Q_DECLARE_METATYPE(AlertWorkspace::WatchRequest)

namespace {

// A workspace over a temporary data folder. Its folder can be made one
// where nothing can be written, and its workers' starts are counted.
struct Fixture {
    // By default both endpoints point at a loopback address that nothing here serves. Tests that
    // fetch pass a fake service's host and port instead.
    explicit Fixture(const Endpoints& endpoints = Endpoints::loopback("127.0.0.1:9", "127.0.0.1:9"))
    {
        home.makeDataFolder();
        // Nothing can be written below a regular file.
        testsupport::writeFile(home.root() + QStringLiteral("/not-a-folder"), "");
        AlertWorkspace::Options options;
        options.endpoints = endpoints;
        // Asked each time a folder is needed, so setting writable mid-test sends later saves to
        // the path below a regular file, where every save fails.
        options.dataFolder = [this] { return writable ? home.dataFolder() : unusable; };
        options.priceClock = [this] { return priceTime; };
        // Every start attempt is counted, whether a thread starts or not. With held set, the held
        // workers decide. Otherwise runWorkers, false by default, makes the start fail without
        // running the thread.
        options.startThread = [this](QThread& thread) {
            ++starts;
            if (held)
                return held->starter()(thread);
            if (!runWorkers)
                return false;
            thread.start();
            return true;
        };
        workspace = std::make_unique<AlertWorkspace>(std::move(options));
        // Each problem text is kept in order, and whileTold then runs inside the signal, as code
        // in a message box's event loop would.
        QObject::connect(workspace.get(), &AlertWorkspace::problem, [this](const QString& text) {
            problems.append(text);
            if (whileTold)
                whileTold();
        });
    }

    // A group, an alert of it and a new, unread product of that alert.
    AlertNode* addAlert(const QString& group, const QString& keyword, int products = 1)
    {
        // Builds the group, alert and products straight into the viewed tree, then registers a
        // matching definition with the workspace.
        AlertTree& tree = workspace->viewedTree();
        AlertNode* g = tree.FindGroup(group);
        if (!g)
            g = add(tree, tree.root(), searchRecord(group));
        TAlertNodeData alertData = searchRecord(group, products, products);
        alertData.Keyword = keyword;
        alertData.Localization = QStringLiteral("U.S.A.");
        AlertNode* alert = add(tree, g, alertData);
        // The group's new and unread counts grow by the alert's products, as if those products had
        // been merged in.
        g->data.NewCount += products;
        g->data.UnreadCount += products;
        for (int i = 0; i < products; ++i) {
            TAlertNodeData item = alertData;
            // ASINs are the keyword plus an index, so "garden" gives garden0, garden1 and so on.
            item.ASIN = keyword + QString::number(i);
            item.Title = QStringLiteral("Product ") + item.ASIN;
            item.IsNew = kTrue;
            item.IsRead = kFalse;
            add(tree, alert, item);
        }
        // Same keyword, group and place as the node above, so the definition and the node belong
        // together.
        workspace->addAlert(keyword, group, QStringLiteral("U.S.A."), {});
        return alert;
    }

    // The items file in the writable data folder; it exists only once a save went there.
    QString items() const { return home.file(DataFiles::kItems); }

    testsupport::TempDataFolder home;
    // Lies below the regular file made in the constructor, so no folder can be created there.
    QString unusable = home.root() + QStringLiteral("/not-a-folder/Quobex/");
    bool writable = true;
    bool runWorkers = false;
    testsupport::HeldWorkers* held = nullptr; // set: workers start when it lets go
    // Start attempts so far, failed ones included.
    int starts = 0;
    // A fixed clock for recorded prices; tests move it on so each fetch gets its own time.
    QDateTime priceTime = QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
    QStringList problems;
    // Runs while a problem is told, as events run while its message box is open.
    std::function<void()> whileTold;
    std::unique_ptr<AlertWorkspace> workspace;
};

} // namespace

class TestWorkspace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fetchAskedForDuringAFetchStartsOnceAfterIt_data();
    void fetchAskedForDuringAFetchStartsOnceAfterIt();
    void fetchThatCannotStartLeavesNoFetchRunning();
    void fetchRunsToItsCompletion();
    void endForEachReason_data();
    void endForEachReason();
    void endGivesUpARunningFetchAndKeepsWhatItMerged();
    void deleteAlert_data();
    void deleteAlert();
    void deletedAlertTakesItsChecksAndFilterAlong();
    void deleteEntryKeepsTheCounts();
    void everyPriceAFetchSeesIsRecorded();
    void priceFileFaultsAreToldAndFailNoFetch_data();
    void priceFileFaultsAreToldAndFailNoFetch();
    void priceFileFaultIsToldAgainAfterAGoodRecording();
    void valueFilterHoldsAProductBackUntilItPasses();
    void creatorsAccountTakesEffectAtTheNextFetch();
    void notEligibleIsExplainedOncePerRun();
    void watchAnnouncesEachCrossingOnce_data();
    void watchAnnouncesEachCrossingOnce();
    void watchStartsFromTheLastPriceTheHistoryHolds();
    void watchesAreLookedUpInTensAfterTheAlertsAndKept();
};

namespace {

QByteArray offer(const QByteArray& amount, const QByteArray& currency)
{
    // A minimal offer summary: the lowest new price with the amount in hundredths (1000 is 10.00
    // in these tests) and its currency, with three new copies on offer.
    return "<OfferSummary><LowestNewPrice><Amount>" + amount + "</Amount><CurrencyCode>" + currency +
           "</CurrencyCode><FormattedPrice>" + amount +
           "</FormattedPrice></LowestNewPrice><TotalNew>3</TotalNew>"
           "</OfferSummary>";
}

// A product the store lists with no new copy on offer.
QByteArray outOfStock()
{
    return "<OfferSummary><TotalNew>0</TotalNew></OfferSummary>";
}

// Runs one fetch to its completion and the recording of its prices; false
// when either did not end.
bool fetchOnce(AlertWorkspace& ws)
{
    // Both spies exist before the request, so signals sent during requestFetch itself are caught.
    // The isEmpty checks below matter because wait() only counts signals that come after it
    // begins.
    QSignalSpy finished(&ws, &AlertWorkspace::fetchFinished);
    QSignalSpy recorded(&ws, &AlertWorkspace::pricesRecorded);
    ws.requestFetch();
    // Generous: a hang fails here, a machine busy with other work does not.
    if (finished.isEmpty() && !finished.wait(60000)) {
        qWarning("no end of the fetch; still fetching: %d", int(ws.isFetching()));
        return false;
    }
    // Recording has its own signal, which may come after fetchFinished, so it is awaited on its
    // own.
    if (recorded.isEmpty() && !recorded.wait(60000)) {
        qWarning("the fetch's prices were never recorded");
        return false;
    }
    return true;
}

} // namespace

void TestWorkspace::fetchAskedForDuringAFetchStartsOnceAfterIt_data()
{
    QTest::addColumn<bool>("insideMessageBox");
    QTest::newRow("while the worker runs") << false;
    QTest::newRow("inside a message box its completion opened") << true;
}

void TestWorkspace::fetchAskedForDuringAFetchStartsOnceAfterIt()
{
    // However many requests come during a fetch, one more fetch starts, once
    // its completion has ended, also when they come from the events a
    // message box of the completion lets through.
    QFETCH(bool, insideMessageBox);
    // The held workers keep each started fetch from running until letGo, so the test decides when
    // the first completion comes.
    testsupport::HeldWorkers held;
    Fixture f;
    f.held = &held;
    AlertWorkspace& ws = *f.workspace;
    int startsInsideBox = -1;
    if (insideMessageBox) {
        f.writable = false; // the completion's save fails and is told
        // opened lets only the first problem act. std::exchange returns false once and sets the
        // flag, so later problems queue no more requests.
        f.whileTold = [&, opened = false]() mutable {
            if (std::exchange(opened, true))
                return;
            for (int i = 0; i < 3; ++i)
                QTimer::singleShot(0, &ws, [&ws] { ws.requestFetch(); });
            QTest::qWait(50);
            // Read while the box is still open: the queued requests must not have started a second
            // fetch yet.
            startsInsideBox = f.starts;
            QVERIFY(ws.isFetching());
        };
    }
    ws.requestFetch();
    // The first request starts a worker at once, before returning.
    QCOMPARE(f.starts, 1);
    QVERIFY(ws.isFetching());
    if (!insideMessageBox) {
        // Three more requests arrive while the first fetch is running and held.
        for (int i = 0; i < 3; ++i)
            ws.requestFetch();
    }
    // None of them started another fetch.
    QCOMPARE(f.starts, 1);
    held.letGo();
    // Once released, the first fetch completes and a single second fetch starts for all the
    // requests.
    QTRY_COMPARE_WITH_TIMEOUT(f.starts, 2, 20000);
    if (insideMessageBox)
        QCOMPARE(startsInsideBox, 1);
    QVERIFY(ws.isFetching()); // the second, held
    // A short wait shows that no third start follows from the repeated requests.
    QTest::qWait(20);
    QCOMPARE(f.starts, 2);
}

void TestWorkspace::fetchThatCannotStartLeavesNoFetchRunning()
{
    Fixture f;
    AlertWorkspace& ws = *f.workspace;
    // runWorkers is false, so the start fails. It is counted and told once as a problem, and the
    // workspace is not left fetching.
    ws.requestFetch();
    QCOMPARE(f.starts, 1);
    QVERIFY(!ws.isFetching());
    QCOMPARE(f.problems.size(), 1);
    // Nothing waits for a fetch that never ran.
    ws.requestFetch();
    QCOMPARE(f.starts, 2);
    // With no fetch pending, end has nothing to wait for and ends at once.
    QCOMPARE(ws.end(AlertWorkspace::EndReason::Exit).result, AlertWorkspace::EndOutcome::Result::Ended);
}

void TestWorkspace::fetchRunsToItsCompletion()
{
    FakeWebService service;
    // Every browse-node lookup answers empty, so the built-in lists add nothing and only the
    // keyword search brings titles.
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    service.setSearchReply("garden", FakeWebService::Reply::xml(
                                         replies::search(replies::item("G1", "Roses") + replies::item("G2", "Ponds"))));
    // Item requests go to the fake service; the second endpoint stays on the unserved address.
    Fixture f(Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9"));
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    ws.addAlert(QStringLiteral("garden"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    QSignalSpy finished(&ws, &AlertWorkspace::fetchFinished);

    ws.requestFetch();
    QVERIFY(ws.isFetching());
    QTRY_VERIFY_WITH_TIMEOUT(!ws.isFetching(), 20000);
    QCOMPARE(finished.size(), 1);
    // fetchFinished's first argument holds the new titles in order; its second is the count of
    // failures.
    QCOMPARE(finished.at(0).at(0).value<QList<QByteArray>>(), (QList<QByteArray>{"Roses", "Ponds"}));
    QCOMPARE(finished.at(0).at(1).toInt(), 0); // no alert or list failed
    QVERIFY(f.problems.isEmpty());
    // The tree was saved and read back; the products count as seen.
    AlertTree stored;
    // The saved items file, loaded into a fresh tree, must hold as many nodes as the workspace's
    // tree.
    QCOMPARE(ItemsFile::load(f.items(), stored), ItemsFile::LoadResult::Loaded);
    QCOMPARE(stored.nodeCount(), ws.tree().nodeCount());
    QVERIFY(ws.seenProducts().contains({QStringLiteral("Books"), QStringLiteral("garden"), QStringLiteral("U.S.A.")},
                                       QStringLiteral("G1")));
    // The fetch also wrote the seen products and the check records to their own files.
    QVERIFY(QFileInfo::exists(f.home.file(DataFiles::kSeenItems)));
    QVERIFY(QFileInfo::exists(f.home.file(DataFiles::kAlertChecks)));
}

void TestWorkspace::endForEachReason_data()
{
    using Reason = AlertWorkspace::EndReason;
    using Result = AlertWorkspace::EndOutcome::Result;
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<bool>("canSave");
    QTest::addColumn<int>("lastStep"); // -1: none, 0: it fails, 1: it works
    QTest::addColumn<Result>("result");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("Exit") << Reason::Exit << true << -1 << Result::Ended << 0;
    // An Exit whose save fails reports NotSaved and leaves the workspace running, still with exit
    // code 0.
    QTest::newRow("Exit, save fails: runs on") << Reason::Exit << false << -1 << Result::NotSaved << 0;
    QTest::newRow("update") << Reason::Update << true << 1 << Result::Ended << 0;
    // A step that returns false gives StepFailed, and the workspace runs on.
    QTest::newRow("update, Updater does not start: runs on") << Reason::Update << true << 0 << Result::StepFailed << 0;
    // When the save fails, the step is never called.
    QTest::newRow("update, save fails: Updater never starts") << Reason::Update << false << 1 << Result::NotSaved << 0;
    QTest::newRow("signal") << Reason::Signal << true << -1 << Result::Ended << 0;
    // A signal ends the work even when the save fails, but with exit code 1.
    QTest::newRow("signal, save fails: ends all the same") << Reason::Signal << false << -1 << Result::Ended << 1;
    // A session end with a failed save goes like a signal: ended, exit code 1.
    QTest::newRow("session end, save fails") << Reason::SessionEnd << false << -1 << Result::Ended << 1;
}

void TestWorkspace::endForEachReason()
{
    using Result = AlertWorkspace::EndOutcome::Result;
    QFETCH(AlertWorkspace::EndReason, reason);
    QFETCH(bool, canSave);
    QFETCH(int, lastStep);
    QFETCH(Result, result);
    QFETCH(int, exitCode);
    Fixture f;
    AlertWorkspace& ws = *f.workspace;
    f.addAlert(QStringLiteral("Books"), QStringLiteral("garden"));
    // Set after adding the alert, so only the end's own save meets the chosen folder.
    f.writable = canSave;
    int stepsRun = 0;
    // An empty std::function means no step. Otherwise the step counts its calls and succeeds only
    // when lastStep is 1.
    const std::function<bool()> step = lastStep < 0 ? std::function<bool()>() : [&] {
        ++stepsRun;
        return lastStep == 1;
    };

    const AlertWorkspace::EndOutcome outcome = ws.end(reason, step);
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.exitCode, exitCode);
    // An error text comes with NotSaved and with no other result.
    QCOMPARE(outcome.error.isEmpty(), result != Result::NotSaved);
    // isEnding is set only when the end went through.
    QCOMPARE(ws.isEnding(), result == Result::Ended);
    // The step runs once, and only after a successful save.
    QCOMPARE(stepsRun, lastStep >= 0 && canSave ? 1 : 0);
    // The items file exists exactly when the save could write.
    QCOMPARE(QFileInfo::exists(f.items()), canSave);
    QVERIFY(!ws.isFetching());
    if (result == Result::Ended) {
        // Once only; and no fetch starts any more.
        QCOMPARE(ws.end(reason, step).result, Result::AlreadyEnding);
        ws.requestFetch();
        QCOMPARE(f.starts, 0);
    } else {
        // The work runs on: the next end tries again.
        f.writable = true;
        // With a writable folder the retry saves. A step that fails still fails, so that row gives
        // StepFailed again, and the others end.
        QCOMPARE(ws.end(reason, step).result, lastStep == 0 ? Result::StepFailed : Result::Ended);
    }
}

void TestWorkspace::endGivesUpARunningFetchAndKeepsWhatItMerged()
{
    // The second alert's search never answers in time: the end comes while
    // the fetch waits for it, and what the first one brought is saved.
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    service.setSearchReply("first", FakeWebService::Reply::xml(replies::search(replies::item("F1", "First"))));
    // The second search answers only after 20 s, so during the checks below the fetch is still
    // waiting on it.
    service.setSearchReply("second",
                           FakeWebService::Reply::xml(replies::search(replies::item("S1", "Second"))).delayed(20000));
    Fixture f(Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9"));
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    ws.addAlert(QStringLiteral("first"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    ws.addAlert(QStringLiteral("second"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    QSignalSpy finished(&ws, &AlertWorkspace::fetchFinished);
    ws.requestFetch();
    // Polls the live tree until the first alert's product F1 has been merged.
    QTRY_VERIFY_WITH_TIMEOUT(ws.tree().FindFirst([](const AlertNode& n) { return n.data.ASIN == u"F1"; }), 20000);

    const AlertWorkspace::EndOutcome outcome = ws.end(AlertWorkspace::EndReason::Signal);
    QCOMPARE(outcome.result, AlertWorkspace::EndOutcome::Result::Ended);
    QVERIFY(!ws.isFetching());
    QCOMPARE(finished.size(), 0); // the end saved; no completion told of it
    AlertTree stored;
    QCOMPARE(ItemsFile::load(f.items(), stored), ItemsFile::LoadResult::Loaded);
    QVERIFY(stored.FindFirst([](const AlertNode& n) { return n.data.ASIN == u"F1"; }));
    // F1 also counts as seen for the first alert, although the fetch that brought it never
    // completed.
    QVERIFY(ws.seenProducts().contains({QStringLiteral("Books"), QStringLiteral("first"), QStringLiteral("U.S.A.")},
                                       QStringLiteral("F1")));
}

void TestWorkspace::deleteAlert_data()
{
    using Result = AlertWorkspace::DeleteOutcome::Result;
    QTest::addColumn<QString>("select"); // none, group, alert, product
    QTest::addColumn<bool>("siblings");  // another alert in the same group
    QTest::addColumn<bool>("canSave");
    QTest::addColumn<Result>("result");
    QTest::newRow("nothing selected") << QStringLiteral("none") << false << true << Result::NothingSelected;
    // A group is not an alert and is refused.
    QTest::newRow("a group") << QStringLiteral("group") << false << true << Result::NotAnAlert;
    QTest::newRow("the only alert: its group goes") << QStringLiteral("alert") << false << true << Result::Deleted;
    QTest::newRow("one of two alerts") << QStringLiteral("alert") << true << true << Result::Deleted;
    // Selecting a product deletes the alert that holds it.
    QTest::newRow("a product: its alert goes") << QStringLiteral("product") << true << true << Result::Deleted;
    QTest::newRow("definitions cannot be saved") << QStringLiteral("alert") << true << false << Result::NotSaved;
}

void TestWorkspace::deleteAlert()
{
    using Result = AlertWorkspace::DeleteOutcome::Result;
    QFETCH(QString, select);
    QFETCH(bool, siblings);
    QFETCH(bool, canSave);
    QFETCH(Result, result);
    Fixture f;
    AlertWorkspace& ws = *f.workspace;
    // garden has 2 products, and with siblings ponds adds 3, so the group's new and unread counts
    // start at 5.
    AlertNode* alert = f.addAlert(QStringLiteral("Books"), QStringLiteral("garden"), 2);
    if (siblings)
        f.addAlert(QStringLiteral("Books"), QStringLiteral("ponds"), 3);
    // The key is taken now, while the alert's node still exists.
    const AlertKey key = AlertKey::of(*alert);
    ws.loadItems(); // there is no items file: the tree stays, and what it holds counts as seen
    AlertNode* group = alert->parent();
    // Picks the node that the row names; "none" passes null.
    AlertNode* selected = select == u"group"     ? group
                          : select == u"alert"   ? alert
                          : select == u"product" ? alert->firstChild()
                                                 : nullptr;
    // Set only now, so the setup above could still save.
    f.writable = canSave;

    const AlertWorkspace::DeleteOutcome outcome = ws.deleteAlert(selected);
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.error.isEmpty(), result != Result::NotSaved);
    const bool deleted = result == Result::Deleted;
    QCOMPARE(ws.tree().FindFirst([](const AlertNode& n) { return n.data.Keyword == u"garden"; }) == nullptr, deleted);
    // The alert's seen products are forgotten exactly when it is deleted.
    QCOMPARE(ws.seenProducts().list(key).isEmpty(), deleted);
    // A definition that could not be written stays deleted in memory, for
    // the next add or delete to write; the tree keeps the alert till then.
    QCOMPARE(ws.definitions().count(), (siblings ? 2 : 1) - (deleted || result == Result::NotSaved ? 1 : 0));
    if (deleted) {
        // The keywords file lists the remaining keywords with CR LF endings, or is empty when none
        // remain.
        QCOMPARE(testsupport::readFile(f.home.file(DataFiles::kKeywords)), QByteArray(siblings ? "ponds\r\n" : ""));
        // The group goes with its only alert; otherwise it loses the alert's counts.
        AlertNode* books = ws.tree().FindGroup(QStringLiteral("Books"));
        QCOMPARE(books != nullptr, siblings);
        if (books) {
            // After garden goes, the group keeps ponds' 3 new and 3 unread only.
            QCOMPARE(books->data.NewCount, 3);
            QCOMPARE(books->data.UnreadCount, 3);
        }
    }
}

void TestWorkspace::deletedAlertTakesItsChecksAndFilterAlong()
{
    // How the alert's checks went and its filter outlive a restart in files
    // of their own; deleted, it leaves nothing there to be found again.
    Fixture f;
    AlertWorkspace& ws = *f.workspace;
    const AlertKey garden{QStringLiteral("Books"), QStringLiteral("garden"), QStringLiteral("U.S.A.")};
    const AlertKey ponds{QStringLiteral("Books"), QStringLiteral("ponds"), QStringLiteral("U.S.A.")};
    AlertChecks earlier; // as an earlier run left them
    // Both alerts get a timed-out failure recorded at priceTime, then saved to the checks file.
    CheckFailure timedOut;
    timedOut.kind = CheckFailure::Kind::TimedOut;
    for (const AlertKey& key : {garden, ponds})
        earlier.recordFailure(key, timedOut, f.priceTime);
    earlier.save(f.home.file(DataFiles::kAlertChecks));
    // open loads the checks file written above.
    ws.open();
    AlertNode* alert = f.addAlert(garden.group, garden.keyword);
    f.addAlert(ponds.group, ponds.keyword);
    // A filter whose first value is 2000, set on both alerts.
    const ValueFilter upTo20{2000, {}, {}};
    for (const AlertKey& key : {garden, ponds})
        ws.setAlertFilter(key, upTo20);
    // Whether garden's record and filter are there, and ponds' ones.
    const auto kept = [&](const AlertChecks& checks, const AlertFilters& filters) {
        return QList<bool>{checks.find(garden) != nullptr, filters.filterFor(garden) == upTo20,
                           checks.find(ponds) != nullptr, filters.filterFor(ponds) == upTo20};
    };
    // The same flags taken from freshly loaded files, so what was saved is checked rather than
    // memory.
    const auto onDisk = [&] {
        return kept(AlertChecks::load(f.home.file(DataFiles::kAlertChecks)),
                    AlertFilters::load(f.home.file(DataFiles::kAlertFilters)));
    };
    const QList<bool> both{true, true, true, true};
    QCOMPARE(kept(ws.checks(), ws.filters()), both);
    QCOMPARE(onDisk(), both);

    QCOMPARE(ws.deleteAlert(alert).result, AlertWorkspace::DeleteOutcome::Result::Deleted);
    const QList<bool> pondsOnly{false, false, true, true};
    QCOMPARE(kept(ws.checks(), ws.filters()), pondsOnly);
    QCOMPARE(onDisk(), pondsOnly);
    QVERIFY(f.problems.isEmpty());

    // Added again, it starts afresh, also after a restart.
    f.addAlert(QStringLiteral("Books"), QStringLiteral("garden"));
    ws.SaveAlertDefinitions();
    ws.open();
    QCOMPARE(ws.definitions().count(), 2);
    QCOMPARE(kept(ws.checks(), ws.filters()), pondsOnly);
}

void TestWorkspace::deleteEntryKeepsTheCounts()
{
    Fixture f;
    AlertWorkspace& ws = *f.workspace;
    // Three new products, with the counts then set by hand below.
    AlertNode* alert = f.addAlert(QStringLiteral("Books"), QStringLiteral("garden"), 3);
    AlertNode* group = alert->parent();
    alert->child(1)->data.IsNew = kFalse; // seen before: no new count to give back
    // Set to 2 to match the two products that are still new.
    alert->data.NewCount = group->data.NewCount = 2;

    // Deleting the product that is not new gives no count back.
    ws.deleteEntry(alert->child(1));
    QCOMPARE(alert->data.NewCount, 2);
    // Deleting a new product takes 1 from both its alert and its group.
    ws.deleteEntry(alert->child(0));
    QCOMPARE(alert->childCount(), 1);
    QCOMPARE(alert->data.NewCount, 1);
    QCOMPARE(group->data.NewCount, 1);
    // Counts read from a file may be anything: they wrap, never overflow.
    alert->data.NewCount = group->data.NewCount = std::numeric_limits<qint32>::min();
    // The product left is new, so 1 is taken from qint32's minimum, which wraps to its maximum.
    ws.deleteEntry(alert->child(0));
    QCOMPARE(alert->data.NewCount, std::numeric_limits<qint32>::max());
}

void TestWorkspace::everyPriceAFetchSeesIsRecorded()
{
    // A keyword alert in two stores and the lists: every list names the same
    // new product, which is looked up once for each of them.
    FakeWebService service;
    // Every browse-node lookup lists T1, so each list names the same product.
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(replies::browseNode("TopSellers", {{"T1", "Top"}})));
    // T1's lookup answers 9.99 USD.
    service.setLookupReply(
        "T1", FakeWebService::Reply::xml(replies::lookup(replies::item("T1", "Top", offer("999", "USD")))));
    // garden finds G1 at 12.99 USD, and G2 with no offer.
    service.setSearchReply("garden",
                           FakeWebService::Reply::xml(replies::search(
                               replies::item("G1", "Roses", offer("1299", "USD")) + replies::item("G2", "Ponds"))));
    // jardin, in the Canadian store, finds G1 at 15.99 CAD.
    service.setSearchReply(
        "jardin", FakeWebService::Reply::xml(replies::search(replies::item("G1", "Roses", offer("1599", "CAD")))));
    Fixture f(Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9"));
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    ws.addAlert(QStringLiteral("garden"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    ws.addAlert(QStringLiteral("jardin"), QStringLiteral("Books"), QStringLiteral("Canada"), {});

    const QDateTime first = f.priceTime;
    QVERIFY(fetchOnce(ws));
    // The next fetch: a price changed; the list's product is known now and not looked up.
    service.setSearchReply("garden",
                           FakeWebService::Reply::xml(replies::search(
                               replies::item("G1", "Roses", offer("1199", "USD")) + replies::item("G2", "Ponds"))));
    // The second fetch comes 600 s later, and its sightings carry that time.
    f.priceTime = first.addSecs(600);
    QVERIFY(fetchOnce(ws));
    QVERIFY2(f.problems.isEmpty(), qPrintable(f.problems.join(QLatin1Char('\n'))));

    PriceHistory history(f.home.file(DataFiles::kPrices));
    QCOMPARE(history.open().result, PriceHistory::OpenOutcome::Result::Opened);
    // Each span of a store and ASIN, as amount, currency, and first and last time seen.
    const auto rows = [&](const char* store, const char* asin) {
        QList<std::tuple<qint64, QString, QDateTime, QDateTime>> found;
        for (const PriceSpan& span : history.history(QString::fromLatin1(store), QString::fromLatin1(asin)))
            found.append({span.amount, span.currency, span.firstSeen, span.lastSeen});
        return found;
    };
    using Rows = QList<std::tuple<qint64, QString, QDateTime, QDateTime>>;
    const QString usd = QStringLiteral("USD");
    // G1's U.S. price changed, so it has two spans, each seen at one fetch only.
    QCOMPARE(rows("us", "G1"), (Rows{{1299, usd, first, first}, {1199, usd, f.priceTime, f.priceTime}}));
    // The Canadian price stayed the same, so one span runs from the first fetch to the second.
    QCOMPARE(rows("ca", "G1"), (Rows{{1599, QStringLiteral("CAD"), first, f.priceTime}}));
    // T1 was looked up only in the first fetch, so its span ends there.
    QCOMPARE(rows("us", "T1"), (Rows{{999, usd, first, first}}));
    // G2 had no price, so nothing is recorded for it.
    QCOMPARE(rows("us", "G2"), Rows{});
}

void TestWorkspace::priceFileFaultsAreToldAndFailNoFetch_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("a file that cannot be written") << QStringLiteral("read-only") << false;
    QTest::newRow("a file that is no database") << QStringLiteral("unreadable") << true;
}

void TestWorkspace::priceFileFaultsAreToldAndFailNoFetch()
{
    QFETCH(QString, fault);
    QFETCH(bool, recorded);
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    service.setSearchReply(
        "garden", FakeWebService::Reply::xml(replies::search(replies::item("G1", "Roses", offer("1299", "USD")))));
    Fixture f(Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9"));
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    ws.addAlert(QStringLiteral("garden"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    const QString path = f.home.file(DataFiles::kPrices);
    if (fault == u"read-only") {
        // A real database is made and then left readable only by its owner, so recording into it
        // fails.
        PriceHistory(path).open();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    } else {
        // Text repeated 100 times where a database should be.
        testsupport::writeFile(path, QByteArray("not a database\n").repeated(100));
    }

    QSignalSpy finished(&ws, &AlertWorkspace::fetchFinished);
    {
        const testsupport::FilePermissionsApply permissions;
        QVERIFY(fetchOnce(ws));
        f.priceTime = f.priceTime.addSecs(600);
        QVERIFY(fetchOnce(ws));
    }
    // The owner gets write access back before the file is opened again below.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    // Both fetches went as always; the fault was told once, naming the file.
    QCOMPARE(finished.size(), 2);
    QCOMPARE(finished.at(0).at(0).value<QList<QByteArray>>(), QList<QByteArray>{"Roses"});
    QVERIFY(ws.FindNodeByASIN("G1"));
    QCOMPARE(f.problems.size(), 1);
    QVERIFY2(f.problems.at(0).contains(path), qPrintable(f.problems.at(0)));

    PriceHistory history(path);
    QCOMPARE(history.open().result, PriceHistory::OpenOutcome::Result::Opened);
    // The read-only file gains nothing, while the one that was no database ends up holding G1's
    // price.
    QCOMPARE(history.history(QStringLiteral("us"), QStringLiteral("G1")).size(), recorded ? 1 : 0);
}

void TestWorkspace::priceFileFaultIsToldAgainAfterAGoodRecording()
{
    // Each watch is a recording of its own; while the data folder is one
    // where nothing can be made, each of them fails the same way.
    Fixture f;
    AlertWorkspace& ws = *f.workspace;
    // A product to watch that no alert holds.
    TAlertNodeData product;
    product.ASIN = QStringLiteral("W1");
    product.Localization = QStringLiteral("U.S.A.");
    // The path that a failing recording names: the prices file below the unusable folder.
    const QString failing = f.unusable + DataFiles::kPrices;
    QSignalSpy recorded(&ws, &AlertWorkspace::pricesRecorded);
    // Switches the data folder, watches the product, and waits for that watch's recording to be
    // signalled, whether it worked or failed.
    const auto recordIn = [&](bool writable) {
        f.writable = writable;
        const qsizetype before = recorded.size();
        QCOMPARE(ws.watch(product, {1000, std::nullopt, false}), AlertWorkspace::WatchResult::Watching);
        QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), before + 1, 20000);
    };

    // Told at once, not again while it lasts, and again once a recording
    // went well in between: it may have been mended and broken anew.
    for (const auto& [writable, told] : QList<std::pair<bool, int>>{{false, 1}, {false, 1}, {true, 1}, {false, 2}}) {
        recordIn(writable);
        QCOMPARE(f.problems.size(), told);
    }
    QVERIFY2(f.problems.first().contains(failing), qPrintable(f.problems.first()));
    // The second telling repeats the first word for word.
    QCOMPARE(f.problems.last(), f.problems.first());
    // The one good recording left its watch in the home data folder's prices file.
    QCOMPARE(PriceHistory::readWatches(f.home.file(DataFiles::kPrices)).size(), 1);
}

void TestWorkspace::creatorsAccountTakesEffectAtTheNextFetch()
{
    testsupport::FakeCreatorsApi api;
    Endpoints endpoints = Endpoints::loopback("127.0.0.1:9", "127.0.0.1:9");
    // Only the Creators endpoints lead to the fake API; the other ones stay on the unserved
    // address.
    endpoints.creatorsApi = api.apiBase();
    endpoints.creatorsTokenUrl = api.tokenUrl();
    Fixture f(endpoints);
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    ws.addAlert(QStringLiteral("kafka"), QStringLiteral("Books"), QStringLiteral("Germany"), {});
    QSignalSpy finished(&ws, &AlertWorkspace::fetchFinished);
    // Clears the logged requests, fetches, and waits for one more completion. Then it counts the
    // searches whose body names "kafka".
    const auto fetch = [&] {
        api.clearRequests();
        const qsizetype before = finished.size();
        ws.requestFetch();
        // QTRY_COMPARE_WITH_TIMEOUT returns from the function it sits in when it fails. A lambda
        // that returns int cannot hold it, so it runs inside a void lambda called at once.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(finished.size(), before + 1, 60000); }();
        // The keyword alert's searches (the built-in lists search too).
        int searches = 0;
        for (const auto& request : api.requestsTo("/catalog/v1/searchItems"))
            searches += request.body.contains("\"kafka\"");
        return searches;
    };

    // With no account, no search naming the keyword reaches the Creators API.
    QCOMPARE(fetch(), 0);

    // EU credentials and a German tag, plus a Japanese tag that is refused. That refusal is the
    // one problem expected below.
    const QHash<QString, QString> values = {{QStringLiteral("QUOBEX_CREATORS_ID_EU"), QStringLiteral("id")},
                                            {QStringLiteral("QUOBEX_CREATORS_SECRET_EU"), QStringLiteral("secret")},
                                            {QStringLiteral("QUOBEX_CREATORS_VERSION_EU"), QStringLiteral("3.2")},
                                            {QStringLiteral("QUOBEX_CREATORS_TAG_DE"), QStringLiteral("me-21")},
                                            {QStringLiteral("QUOBEX_CREATORS_TAG_JP"), QStringLiteral("no tag")}};
    const connect::CreatorsAccount account = connect::ReadCreatorsAccount(values);
    QCOMPARE(account.problems.size(), 1);
    // Cleared so the count below holds only what setting the account tells.
    f.problems.clear();
    ws.setCreatorsAccount(account);
    QVERIFY(ws.reachesCreators());
    // Now a keyword search for the German alert goes to the Creators API.
    QCOMPARE(fetch(), 1);
    // The same problem again is not told again.
    ws.setCreatorsAccount(account);
    QCOMPARE(f.problems.size(), 1);
    QVERIFY(f.problems.first().contains(QStringLiteral("JP")));

    // An empty account stops the Creators route from the next fetch on.
    ws.setCreatorsAccount(connect::CreatorsAccount{});
    QVERIFY(!ws.reachesCreators());
    QCOMPARE(fetch(), 0);
}

void TestWorkspace::notEligibleIsExplainedOncePerRun()
{
    testsupport::FakeCreatorsApi api;
    // Every search answers 403 with a body saying the account is not eligible.
    api.setDefaultReply("searchItems",
                        testsupport::FakeCreatorsApi::Reply::fixture(403, "creators/error-403-not-eligible.json"));
    Endpoints endpoints = Endpoints::loopback("127.0.0.1:9", "127.0.0.1:9");
    endpoints.creatorsApi = api.apiBase();
    endpoints.creatorsTokenUrl = api.tokenUrl();
    Fixture f(endpoints);
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    ws.addAlert(QStringLiteral("kafka"), QStringLiteral("Books"), QStringLiteral("Germany"), {});
    ws.setCreatorsAccount(
        connect::ReadCreatorsAccount({{QStringLiteral("QUOBEX_CREATORS_ID_EU"), QStringLiteral("id")},
                                      {QStringLiteral("QUOBEX_CREATORS_SECRET_EU"), QStringLiteral("secret")},
                                      {QStringLiteral("QUOBEX_CREATORS_VERSION_EU"), QStringLiteral("2.2")},
                                      {QStringLiteral("QUOBEX_CREATORS_TAG_DE"), QStringLiteral("me-21")}}));
    QSignalSpy notes(&ws, &AlertWorkspace::creatorsNote);
    QSignalSpy finished(&ws, &AlertWorkspace::fetchFinished);
    // Both fetches meet the 403, yet only the first brings a note.
    for (int fetch = 1; fetch <= 2; ++fetch) {
        ws.requestFetch();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), fetch, 60000);
        QCOMPARE(notes.size(), 1);
    }
    // The note carries the long explanation from the error body.
    QVERIFY(notes.first().first().toString().contains(QStringLiteral("10 qualified sales in the last 30 days")));
    // The alert's own mark stays short: the store's words.
    const AlertKey key{QStringLiteral("Books"), QStringLiteral("kafka"), QStringLiteral("Germany")};
    QVERIFY(ws.checks().lastCheckFailed(key));
    const QString said = ws.checks().find(key)->failure.describe();
    QVERIFY2(said.contains(QStringLiteral("AssociateNotEligible")), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("qualified sales")), qPrintable(said));
}

void TestWorkspace::valueFilterHoldsAProductBackUntilItPasses()
{
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    // A search reply with G1 at the given price, G2 at 9.99 and G3 without a price.
    const auto reply = [](const QByteArray& dearPrice) {
        return FakeWebService::Reply::xml(replies::search(replies::item("G1", "Dear", offer(dearPrice, "USD")) +
                                                          replies::item("G2", "Cheap", offer("999", "USD")) +
                                                          replies::item("G3", "Unpriced")));
    };
    service.setSearchReply("garden", reply("1299"));
    service.setSearchReply("pond", reply("1299"));
    Fixture f(Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9"));
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    ws.addAlert(QStringLiteral("garden"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    ws.addAlert(QStringLiteral("pond"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    ws.SaveAlertDefinitions();
    // Reads the three definition files, with "missing" for one that cannot be opened, so their
    // bytes can be compared later.
    const auto definitionFiles = [&] {
        QList<QByteArray> bytes;
        for (const QString& name : {DataFiles::kKeywords, DataFiles::kItemTypes, DataFiles::kLocalizations}) {
            QFile file(f.home.file(name));
            bytes.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing"));
        }
        return bytes;
    };
    const QList<QByteArray> definitions = definitionFiles();
    const AlertKey garden{QStringLiteral("Books"), QStringLiteral("garden"), QStringLiteral("U.S.A.")};
    // At most 10.00, set on garden only.
    const ValueFilter atMost10{1000, {}, {}};
    ws.setAlertFilter(garden, atMost10);

    // The filtered alert brings only what costs 10.00 or less; the other
    // alert, without a filter, brings everything as before.
    QVERIFY(fetchOnce(ws));
    // garden brings only Cheap, and pond, without a filter, brings Dear, Cheap and Unpriced, in
    // alert order.
    QCOMPARE(ws.newTitles(), (QList<QByteArray>{"Cheap", "Dear", "Cheap", "Unpriced"}));
    // Found anew after each fetch: its completion reloads the tree.
    const auto gardenAlert = [&ws] {
        AlertNode* group = ws.tree().FindGroup(QStringLiteral("Books"));
        return group ? ws.tree().FindAlert(group, QStringLiteral("garden"), QStringLiteral("U.S.A.")) : nullptr;
    };
    QVERIFY(gardenAlert());
    // Dear and the unpriced G3 are held back from garden.
    QCOMPARE(gardenAlert()->childCount(), 1);

    // Once the dear one costs 10.00 it is brought, new, in that fetch.
    service.setSearchReply("garden", reply("1000"));
    QVERIFY(fetchOnce(ws));
    // Only Dear is new now: G1 at 10.00 passes an at-most filter, since the limit itself is
    // included.
    QCOMPARE(ws.newTitles(), QList<QByteArray>{"Dear"});
    QCOMPARE(gardenAlert()->childCount(), 2);
    QVERIFY(isTrue(gardenAlert()->child(0)->data.IsNew));
    // The product let through is new and comes first among garden's children.
    QCOMPARE(gardenAlert()->child(0)->data.ASIN, QStringLiteral("G1"));

    // The filters live in a file of their own; the definitions are untouched.
    QCOMPARE(definitionFiles(), definitions);
    QCOMPARE(AlertFilters::load(f.home.file(DataFiles::kAlertFilters)).filterFor(garden), atMost10);
    QVERIFY(f.problems.isEmpty());

    // A deleted alert takes its filter along: added again, it starts without.
    QCOMPARE(ws.deleteAlert(gardenAlert()).result, AlertWorkspace::DeleteOutcome::Result::Deleted);
    QCOMPARE(AlertFilters::load(f.home.file(DataFiles::kAlertFilters)).count(), 0);
}

namespace {

// What the store answers for the watched product in one fetch.
struct Sighting {
    QByteArray amount; // empty: no price
    QByteArray currency = "USD";
    bool inStock = true;
};

QByteArray offerOf(const Sighting& seen)
{
    // Out of stock gives the no-copies summary, and no amount gives no offer at all. Otherwise the
    // offer is in the amount and currency given.
    if (!seen.inStock)
        return outOfStock();
    return seen.amount.isEmpty() ? QByteArray() : offer(seen.amount, seen.currency);
}

} // namespace

// Registered so that QList<Sighting> can be a test column.
Q_DECLARE_METATYPE(Sighting)

void TestWorkspace::watchAnnouncesEachCrossingOnce_data()
{
    QTest::addColumn<AlertWorkspace::WatchRequest>("request");
    QTest::addColumn<QList<Sighting>>("fetches");
    QTest::addColumn<QString>("announced"); // one letter per fetch: 1 announced, 0 not

    using Request = AlertWorkspace::WatchRequest;
    // A target of 10.00, with no percentage and no stock alert.
    const Request target{1000, std::nullopt, false};
    // 1200 is above; 950 crosses the target and is told; 900 stays below and is not told again.
    QTest::newRow("target reached, then stays below")
        << target << QList<Sighting>{{"1200"}, {"950"}, {"900"}} << QStringLiteral("010");
    // 950 is told, 1100 goes above again, and 1000, exactly at the target, is told once more.
    QTest::newRow("rises above and falls again")
        << target << QList<Sighting>{{"950"}, {"1100"}, {"1000"}} << QStringLiteral("101");
    // With no history the first price, 1000, is the base. 850 is 15 % off; 800 is 20 % off and is
    // told.
    QTest::newRow("drop in percent from the first price")
        << Request{std::nullopt, 20, false} << QList<Sighting>{{"1000"}, {"850"}, {"800"}} << QStringLiteral("001");
    // 900 EUR is not measured against a USD watch; the 900 USD after it is told.
    QTest::newRow("another currency leaves it be")
        << target << QList<Sighting>{{"1200"}, {"900", "EUR"}, {"900"}} << QStringLiteral("001");
    // A fetch without a price tells nothing; 900 is told, and the empty fetch after it says
    // nothing.
    QTest::newRow("no price, then a price below")
        << target << QList<Sighting>{{""}, {"900"}, {""}} << QStringLiteral("010");
    // Out of stock first, then back in stock, which is told; staying in stock is not told again.
    QTest::newRow("back in stock once") << Request{std::nullopt, std::nullopt, true}
                                        << QList<Sighting>{{"1000", "USD", false}, {"1000"}, {"1000"}}
                                        << QStringLiteral("010");
}

void TestWorkspace::watchAnnouncesEachCrossingOnce()
{
    QFETCH(AlertWorkspace::WatchRequest, request);
    QFETCH(QList<Sighting>, fetches);
    QFETCH(QString, announced);
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    Fixture f(Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9"));
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    TAlertNodeData product;
    product.ASIN = QStringLiteral("W1");
    product.Localization = QStringLiteral("U.S.A.");
    QSignalSpy stored(&ws, &AlertWorkspace::pricesRecorded);
    // The watch is stored before any fetch, with no price known yet.
    QCOMPARE(ws.watch(product, request), AlertWorkspace::WatchResult::Watching);
    QVERIFY(stored.wait(20000));

    for (qsizetype i = 0; i < fetches.size(); ++i) {
        // Each fetch's lookup of W1 answers with the row's sighting.
        service.setLookupReply(
            "W1", FakeWebService::Reply::xml(replies::lookup(replies::item("W1", "Watched", offerOf(fetches[i])))));
        // Each fetch is 600 s after the last, so every sighting has its own time.
        f.priceTime = f.priceTime.addSecs(600);
        QVERIFY(fetchOnce(ws));
        const bool told = announced[i] == QLatin1Char('1');
        QCOMPARE(ws.newTitles(), told ? QList<QByteArray>{"Watched"} : QList<QByteArray>{});
        if (told) {
            // New and unread in the group, at the head of the latest alerts.
            const AlertNode* group = ws.tree().FindGroup(QStringLiteral("Price Watches"));
            QVERIFY(group);
            const AlertNode* alert =
                ws.tree().FindAlert(group, QStringLiteral("Watched products"), QStringLiteral("U.S.A"));
            QVERIFY(alert);
            const AlertNode* item = ws.tree().FindItem(alert, QStringLiteral("W1"));
            QVERIFY(item);
            QVERIFY(isTrue(item->data.IsNew) && !isTrue(item->data.IsRead));
            // W1 is the only product under the watches' alert.
            QCOMPARE(alert->childCount(), 1);
            ws.reloadLatestAlerts();
            QCOMPARE(ws.latestAlerts().value(0), QByteArray("W1"));
        }
    }
    QVERIFY2(f.problems.isEmpty(), qPrintable(f.problems.join(QLatin1Char('\n'))));
    // What the fetches left of the watch is what the next start reads.
    QCOMPARE(PriceHistory::readWatches(f.home.file(DataFiles::kPrices)), ws.watches());
}

void TestWorkspace::watchStartsFromTheLastPriceTheHistoryHolds()
{
    // The product cost 8.00, then 10.00: a drop of 20 % is measured from
    // the 10.00 it costs now, so 8.00 again is announced.
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    service.setLookupReply(
        "W1", FakeWebService::Reply::xml(replies::lookup(replies::item("W1", "Watched", offer("800", "USD")))));
    Fixture f(Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9"));
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    const QString prices = f.home.file(DataFiles::kPrices);
    {
        // The history is written with a clock of its own: 8.00 two days before priceTime, then
        // 10.00 one day before.
        QDateTime at = f.priceTime.addDays(-2);
        PriceHistory history(prices, [&at] { return at; });
        for (const qint64 amount : {800, 1000}) {
            QVERIFY(!history.record({{QStringLiteral("us"), QStringLiteral("W1"), amount, QStringLiteral("USD")}})
                         .failed());
            at = at.addDays(1);
        }
    }
    TAlertNodeData product;
    product.ASIN = QStringLiteral("W1");
    product.Localization = QStringLiteral("U.S.A.");
    QCOMPARE(ws.priceHistoryOf(product).size(), 2);

    QSignalSpy stored(&ws, &AlertWorkspace::pricesRecorded);
    QCOMPARE(ws.watch(product, {std::nullopt, 20, false}), AlertWorkspace::WatchResult::Watching);
    QVERIFY(stored.wait(20000));
    const QList<PriceWatch> watches = PriceHistory::readWatches(prices);
    QCOMPARE(watches.size(), 1);
    // The watch starts from the last recorded price, 1000 USD, not the older 800.
    QCOMPARE(watches.first().startPrice.value_or(-1), qint64(1000));
    QCOMPARE(watches.first().currency, QStringLiteral("USD"));

    QVERIFY(fetchOnce(ws));
    // The fetch's 8.00 is 20 % below 10.00, so it is told.
    QCOMPARE(ws.newTitles(), QList<QByteArray>{"Watched"});
    QVERIFY2(f.problems.isEmpty(), qPrintable(f.problems.join(QLatin1Char('\n'))));
}

void TestWorkspace::watchesAreLookedUpInTensAfterTheAlertsAndKept()
{
    // Twelve watched products: two lookups, of ten and of two, after the
    // alert's search and the lists. The store does not know the last one.
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    service.setSearchReply("garden", FakeWebService::Reply::xml(FakeWebService::emptyReply("ItemSearch")));
    QByteArray known;
    QStringList asins;
    for (int i = 0; i < 12; ++i) {
        // The products are W10 to W21; all but W21 are in the lookup reply.
        const QByteArray asin = "W" + QByteArray::number(i + 10);
        asins.append(QString::fromLatin1(asin));
        if (i < 11)
            known += replies::item(asin, "Product " + asin, offer("500", "USD"));
    }
    // Each lookup gets this same reply of eleven items, whatever IDs it asks for.
    service.setDefaultReply("ItemLookup", FakeWebService::Reply::xml(replies::lookup(known)));
    Fixture f(Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9"));
    f.runWorkers = true;
    AlertWorkspace& ws = *f.workspace;
    ws.addAlert(QStringLiteral("garden"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    QSignalSpy stored(&ws, &AlertWorkspace::pricesRecorded);
    for (const QString& asin : asins) {
        TAlertNodeData product;
        product.ASIN = asin;
        product.Localization = QStringLiteral("U.S.A.");
        // A target of 4.00 lies below every price of 5.00, so no watch is told.
        QCOMPARE(ws.watch(product, {400, std::nullopt, false}), AlertWorkspace::WatchResult::Watching);
    }
    // Each watch is stored before the fetch begins.
    QTRY_COMPARE_WITH_TIMEOUT(stored.size(), 12, 20000);
    QVERIFY(fetchOnce(ws));

    QList<QByteArray> operations;
    // The operation of each request the service received, in order.
    for (const QByteArray& target : service.targets())
        operations.append(FakeWebService::parseQuery(target).value("Operation"));
    // The alert's search comes first, and the two watch lookups come last.
    QCOMPARE(operations.first(), QByteArray("ItemSearch"));
    QCOMPARE(operations.mid(operations.size() - 2), (QList<QByteArray>{"ItemLookup", "ItemLookup"}));
    const QList<QByteArray> lookups = service.targetsOf("ItemLookup");
    // The first lookup asks for W10 to W19, the second for W20 and W21.
    QCOMPARE(FakeWebService::parseQuery(lookups[0]).value("ItemId"),
             asins.mid(0, 10).join(QLatin1Char(',')).toLatin1());
    QCOMPARE(FakeWebService::parseQuery(lookups[1]).value("ItemId"), QByteArray("W20,W21"));

    // The unknown product fails the watches' check, shown on their node.
    const AlertKey key{QStringLiteral("Price Watches"), QStringLiteral("Watched products"), QStringLiteral("U.S.A")};
    const AlertChecks::Record* record = ws.checks().find(key);
    QVERIFY(record);
    QVERIFY(record->lastFailed);
    // W21 is missing from the reply; that is the failure recorded on the watches' node.
    QCOMPARE(record->failure.subject, QStringLiteral("product W21"));
    QCOMPARE(ws.checks().lastFetchFailures(), 1);

    // The prices went into the history; the group and the watches survive a restart.
    QCOMPARE(PriceHistory::read(f.home.file(DataFiles::kPrices), QStringLiteral("us"), QStringLiteral("W10")).size(),
             1);
    // Stops the first watch, W10; the recording of that change is awaited below.
    ws.stopWatching([] {
        TAlertNodeData p;
        p.ASIN = QStringLiteral("W10");
        p.Localization = QStringLiteral("U.S.A.");
        return p;
    }());
    // Created after the call, so the wait counts a signal that comes later, from the event loop.
    QSignalSpy recorded(&ws, &AlertWorkspace::pricesRecorded);
    QVERIFY(recorded.wait(20000));
    // Reopening and loading the items, as a new start would.
    ws.open();
    ws.loadItems();
    QCOMPARE(ws.watches().size(), 11);
    // W10 is gone, so W11 comes first, with the 5.00 it started from.
    QCOMPARE(ws.watches().first().asin, QStringLiteral("W11"));
    QVERIFY(ws.watches().first().startPrice == 500);
    const AlertNode* group = ws.tree().FindGroup(QStringLiteral("Price Watches"));
    QVERIFY(group);
    QCOMPARE(group->childCount(), 1);
    QCOMPARE(group->child(0)->childCount(), 0); // 500 is above every target
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestWorkspace)
#include "tst_workspace.moc"
