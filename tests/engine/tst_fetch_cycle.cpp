// One whole fetch against the fake web service: keyword alerts, the six
// built-in categories with their item lookups, the latest-alert index.

#include "quobex/core/engine/UpdaterThread.h"
#include "quobex/core/model/AlertTree.h"
#include "tests/support/InlineFetch.h"

#include "platform/HttpClient.h"
#include "platform/Wait.h"
#include "tests/support/FakeWebService.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ServiceReplies.h"
#include "tests/support/TempDataFolder.h"

#include <QFileInfo>
#include <QPointer>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace quobex;
using testsupport::FakeWebService;

Q_DECLARE_METATYPE(quobex::CheckFailure::Kind)
using Reply = testsupport::FakeWebService::Reply;
namespace replies = testsupport::replies;

namespace {

// The status texts the fetch is expected to report for the six category lists, in the order it
// reports them. Tests compare them after any keyword-alert statuses and just before the closing
// "Ready.".
const QStringList& kCategoryTexts = replies::kCategoryStatusTexts;

// Names each child by the field that identifies it at its level: item type for a group, keyword
// for an alert, and ASIN for anything deeper (a product). This lets one helper compare any level
// of the tree as a plain list.
QStringList childNames(const AlertNode* node)
{
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i) {
        const TAlertNodeData& d = node->child(i)->data;
        out << (node->child(i)->level() == AlertNode::Group   ? d.ItemType
                : node->child(i)->level() == AlertNode::Alert ? d.Keyword
                                                              : d.ASIN);
    }
    return out;
}

// "Operation:key" of each request, the key being what picks its reply.
QStringList requestsOf(const FakeWebService& service)
{
    QStringList out;
    for (const QByteArray& target : service.targets()) {
        const FakeWebService::Query q = FakeWebService::parseQuery(target);
        const QByteArray op = q.value("Operation");
        // Searches are keyed by their keyword, list requests by node id and response group joined
        // with "/", and every other operation by its ItemId. For example, a Top Sellers list for
        // node 283155 becomes "BrowseNodeLookup:283155/TopSellers", and an empty node id gives
        // "BrowseNodeLookup:/TopSellers".
        QByteArray key = op == "ItemSearch"         ? q.value("Keywords")
                         : op == "BrowseNodeLookup" ? q.value("BrowseNodeId") + "/" + q.value("ResponseGroup")
                                                    : q.value("ItemId");
        out << QString::fromLatin1(op + ":" + key);
    }
    return out;
}

// A loopback port where nobody listens: a request to it is refused.
quint16 closedPort()
{
    // Port 0 lets the system choose a free port. The server is destroyed when the function
    // returns, so only the port number is kept.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The six category list requests in the order the fetch is expected to send them: Top Sellers for
// the three node ids, then New Releases for the same three. The tests show that node 283155 feeds
// the Books alerts and node 130 feeds the DVD alerts.
const QStringList kSixLists = {
    QStringLiteral("BrowseNodeLookup:283155/TopSellers"), QStringLiteral("BrowseNodeLookup:130/TopSellers"),
    QStringLiteral("BrowseNodeLookup:5174/TopSellers"),   QStringLiteral("BrowseNodeLookup:283155/NewReleases"),
    QStringLiteral("BrowseNodeLookup:130/NewReleases"),   QStringLiteral("BrowseNodeLookup:5174/NewReleases"),
};

} // namespace

using TestOwner = testsupport::FetchHarness;

// Each test starts from a fresh data folder, fake service and empty tree, set up by init. It then
// runs one or two fetches, either inline on the test thread or on the updater's own thread, and
// checks the requests, statuses, tree, checks and index file that result.
class TestFetchCycle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstFetchBuildsTheCategories();
    void secondFetchAddsNothing();
    void keywordAlertsComeFirst();
    void failedAlertDoesNotStopTheFetch();
    void eachFailureFailsOnlyItsOwnPart_data();
    void eachFailureFailsOnlyItsOwnPart();
    void lookupWithoutItsProductStillCounts();
    void productInTwoCategoriesIsTwoNodes();
    void listRequestFollowsTheRecords();
    void indexIsCutToKeepArticles_data();
    void indexIsCutToKeepArticles();
    void userChangesDuringAFetch();
    void stopsWhenAsked();

private:
    // Builds an updater thread that sees this object's lists, including the seen list, and sends
    // its requests to the fake service.
    TUpdaterThread* makeThread();
    // `fetcher` replaces how the thread's requests are sent.
    void runInline(const FetchSession::Fetcher& fetcher = {});
    // Starts the thread and runs `whileRunning` on the test thread while the fetch goes on. It
    // then waits for the finished signal, giving up after the limit passed to WaitWhile.
    void runOnWorker(const std::function<void()>& whileRunning = {});
    // Looks up the group by name, then the alert inside it by keyword and localization. Returns
    // null when either one is missing.
    AlertNode* alert(const char* group, const char* keyword, const char* localization);
    QByteArray indexFile() const
    {
        // The tests show this file holding one ASIN per CRLF-ended line, newest first.
        return testsupport::readFile(m_home->file(QStringLiteral("quobex_latest_alert_index.dat")));
    }

    // The test's lists as a fetch's owner, without the seen lists.
    TestOwner owner()
    {
        // Every field points into this test object, so the fetch reads and writes the test's own
        // lists and the test can check them once the fetch is over. The pointers are valid only
        // while the test object lives.
        TestOwner o;
        o.tree = m_tree.get();
        o.definitions = &m_definitions;
        o.newTitles = &m_newTitles;
        o.checks = &m_checks;
        o.keep = &m_keep;
        o.statuses = &m_statuses;
        return o;
    }

    std::unique_ptr<testsupport::TempDataFolder> m_home;
    TestOwner m_owner;
    // Becomes null if the thread object is deleted. The whileRunning callback uses it to reach the
    // thread that is running.
    QPointer<TUpdaterThread> m_running;
    std::unique_ptr<FakeWebService> m_service;
    std::unique_ptr<AlertTree> m_tree;
    AlertDefinitions m_definitions;
    QList<QByteArray> m_newTitles;
    QStringList m_statuses;
    SeenItems m_seen;
    AlertChecks m_checks;
    // The KeepArticles limit handed to the fetch, which caps the lines left in the index file. It
    // is 20 by default; indexIsCutToKeepArticles sets it to 5.
    int m_keep = 20;
};

void TestFetchCycle::init()
{
    m_home = std::make_unique<testsupport::TempDataFolder>();
    m_home->makeDataFolder();
    m_service = std::make_unique<FakeWebService>();
    // Every list request and every search gets an empty answer unless a test sets its own. This
    // way the six lists always succeed and add nothing by default. Lookups have no default, so
    // each test sets the lookups it needs.
    m_service->setDefaultReply("BrowseNodeLookup", Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    m_service->setDefaultReply("ItemSearch", Reply::xml(FakeWebService::emptyReply("ItemSearch")));
    m_tree = std::make_unique<AlertTree>();
    m_definitions.clear();
    m_newTitles.clear();
    m_statuses.clear();
    m_seen = SeenItems();
    m_checks = AlertChecks();
    m_keep = 20;
}

void TestFetchCycle::cleanup()
{
    // Dropping the service ends any reply still delayed, and dropping the folder removes the
    // test's files, so nothing carries into the next init.
    m_service.reset();
    m_tree.reset();
    m_home.reset();
}

TUpdaterThread* TestFetchCycle::makeThread()
{
    m_owner = owner();
    m_owner.seen = &m_seen;
    // Every request goes to the fake service, which records each one for requestsOf.
    return m_owner.make(Endpoints::loopback(m_service->hostAndPort(), "127.0.0.1:9"), m_home->dataFolder());
}

void TestFetchCycle::runInline(const FetchSession::Fetcher& fetcher)
{
    // The thread is owned here and deleted on return. The harness runs the fetch on this thread,
    // so the tests check its results as soon as this returns.
    std::unique_ptr<TUpdaterThread> thread(makeThread());
    // Without a fetcher, the session keeps its own way of sending requests.
    if (fetcher)
        thread->session().setFetcher(fetcher);
    m_owner.runInline(*thread);
}

void TestFetchCycle::runOnWorker(const std::function<void()>& whileRunning)
{
    TUpdaterThread* thread = makeThread();
    // This thread is not deleted here. The guarded pointer lets whileRunning reach it and turns
    // null if it is deleted.
    m_running = thread;
    bool ended = false;
    // The flag is a local captured by reference. It is set from the finished signal, and the wait
    // below polls it.
    connect(thread, &QThread::finished, this, [&] { ended = true; });
    thread->start();
    // Runs on the test thread while the fetch proceeds, so it can change the shared lists and tree
    // in the middle of a fetch.
    if (whileRunning)
        whileRunning();
    QVERIFY(platform::WaitWhile([&] { return !ended; }, 5));
}

AlertNode* TestFetchCycle::alert(const char* group, const char* keyword, const char* localization)
{
    AlertNode* g = m_tree->FindGroup(QString::fromLatin1(group));
    return g ? m_tree->FindAlert(g, QString::fromLatin1(keyword), QString::fromLatin1(localization)) : nullptr;
}

void TestFetchCycle::firstFetchBuildsTheCategories()
{
    // Only three lists get entries here; the other three keep the empty default.
    m_service->setBrowseNodeReply(
        "283155", "TopSellers",
        Reply::xml(replies::browseNode("TopSellers", {{"A1", "Book One"}, {"A2", "Book Two"}})));
    m_service->setBrowseNodeReply("5174", "NewReleases",
                                  Reply::xml(replies::browseNode("NewReleases", {{"M1", "Disc"}})));
    m_service->setLookupReply(
        "A1", Reply::xml(replies::lookup(replies::item("A1", "Title from the lookup",
                                                       "<CustomerReviews><AverageRating>4.5</AverageRating>"
                                                       "</CustomerReviews>"))));
    m_service->setLookupReply("A2", Reply::xml(replies::lookup(replies::item("A2", "Two"))));
    m_service->setLookupReply("M1", Reply::xml(replies::lookup(replies::item("M1", "Disc"))));

    runInline();

    // Each new product is looked up before the next entry of its list.
    QCOMPARE(requestsOf(*m_service),
             (QStringList{kSixLists[0], QStringLiteral("ItemLookup:A1"), QStringLiteral("ItemLookup:A2"), kSixLists[1],
                          kSixLists[2], kSixLists[3], kSixLists[4], kSixLists[5], QStringLiteral("ItemLookup:M1")}));
    // No keyword alerts are defined, so the first statuses are the six category texts.
    QCOMPARE(m_statuses, kCategoryTexts + QStringList{QStringLiteral("Ready.")});
    QCOMPARE(childNames(m_tree->root()), (QStringList{QStringLiteral("Top Sellers"), QStringLiteral("New Releases")}));
    for (int g = 0; g < 2; ++g)
        QCOMPARE(childNames(m_tree->root()->child(g)),
                 (QStringList{QStringLiteral("Books"), QStringLiteral("DVD"), QStringLiteral("Music")}));

    const AlertNode* books = alert("Top Sellers", "Books", "U.S.A");
    QVERIFY(books);
    // The list gives A1 then A2, but the node holds A2 then A1: each new product goes in front of
    // the earlier ones.
    QCOMPARE(childNames(books), (QStringList{QStringLiteral("A2"), QStringLiteral("A1")}));
    // This is A1, second because of the front insertion shown above.
    const TAlertNodeData& a1 = books->child(1)->data;
    QCOMPARE(a1.Title, QStringLiteral("Book One")); // from the list, not the lookup
    QCOMPARE(a1.Keyword, QStringLiteral("TopSellers"));
    QCOMPARE(a1.Localization, QStringLiteral("U.S.A"));
    QCOMPARE(a1.ItemType, QStringLiteral("Books"));
    QCOMPARE(a1.IsNew, kTrue);
    QCOMPARE(a1.IsRead, kFalse);
    QCOMPARE(a1.DetailPageURL, QStringLiteral("http://store.test/dp/A1"));
    // The 4.5 average rating from the lookup becomes a star image whose name ends in
    // "stars-4-5.gif".
    QVERIFY(a1.RatingImageURL.endsWith(QStringLiteral("/stars-4-5.gif")));
    QCOMPARE(a1.ByLine, QStringLiteral("Ada Example"));
    // No Title entry: the lookup reads no title, so adds no empty one either.
    QCOMPARE(a1.ProductDetails, QStringLiteral("<ul><li><strong>Author</strong>: Ada Example</li>"
                                               "<li><strong>Title</strong>: Title from the lookup</li></ul>"));

    // A category group holds only its name in ItemType; its keyword and IsNew stay empty and
    // Reserved stays 0.
    const TAlertNodeData& group = m_tree->root()->child(0)->data;
    QCOMPARE(group.ItemType, QStringLiteral("Top Sellers"));
    QCOMPARE(group.Keyword, QString());
    QCOMPARE(group.IsNew, QString());
    QCOMPARE(group.Reserved, 0);
    QCOMPARE(books->data.Keyword, QStringLiteral("Books"));
    QCOMPARE(books->data.ItemType, QStringLiteral("Books"));
    QCOMPARE(books->data.IsRead, QString());
    // Both Books products are new and unread. The Top Sellers group's NewCount of 2 comes only
    // from Books, since its DVD and Music lists were empty. New Releases holds just M1, hence an
    // UnreadCount of 1.
    QCOMPARE(books->data.NewCount, 2);
    QCOMPARE(books->data.UnreadCount, 2);
    QCOMPARE(group.NewCount, 2);
    QCOMPARE(m_tree->root()->child(1)->data.UnreadCount, 1);

    QCOMPARE(m_newTitles, (QList<QByteArray>{"Book One", "Book Two", "Disc"}));
    // The products were fetched in the order A1, A2, M1, and the index holds them in reverse,
    // newest first.
    QCOMPARE(indexFile(), QByteArray("M1\r\nA2\r\nA1\r\n"));
}

void TestFetchCycle::secondFetchAddsNothing()
{
    m_service->setBrowseNodeReply("130", "TopSellers",
                                  Reply::xml(replies::browseNode("TopSellers", {{"D1", "Film"}, {"D2", "Other"}})));
    // Every lookup answers with product D1, so D2's lookup names another product.
    // lookupWithoutItsProductStillCounts shows that such an entry is still kept.
    m_service->setDefaultReply("ItemLookup", Reply::xml(replies::lookup(replies::item("D1", "Film"))));
    runInline();
    const QByteArray index = indexFile();
    // Forgets the first fetch's requests and titles, so the second fetch is checked on its own.
    m_service->clearRequests();
    m_newTitles.clear();

    runInline();
    // Only the six lists are sent again: products already held are not looked up a second time.
    QCOMPARE(requestsOf(*m_service), kSixLists);
    QVERIFY(m_newTitles.isEmpty());
    const AlertNode* dvd = alert("Top Sellers", "DVD", "U.S.A");
    QCOMPARE(childNames(dvd), (QStringList{QStringLiteral("D2"), QStringLiteral("D1")}));
    for (int i = 0; i < dvd->childCount(); ++i)
        QCOMPARE(dvd->child(i)->data.IsNew, kFalse);
    QCOMPARE(dvd->data.NewCount, 0);
    QCOMPARE(dvd->data.UnreadCount, 2); // the running counts only grow; completion recounts
    // Nothing was new, so the index is left exactly as the first fetch wrote it.
    QCOMPARE(indexFile(), index);
}

void TestFetchCycle::keywordAlertsComeFirst()
{
    // The three lists are parallel: entry i of each forms one alert. Here that gives "harry
    // potter" for Books in U.S.A. and "rock" for Music in U.K.
    m_definitions.KeywordList = {"harry potter", "rock"};
    m_definitions.ItemTypeList = {"Books", "Music"};
    m_definitions.LocalizationList = {"U.S.A.", "U.K."};
    // A Books group left from an earlier fetch, with a stale NewCount of 5.
    AlertNode* old = m_tree->AddChild(m_tree->root());
    old->data.ItemType = QStringLiteral("Books");
    old->data.NewCount = 5;
    m_service->setSearchReply("harry potter", Reply::xml(replies::search(replies::item("B1", "Wizard"))));

    runInline();
    QCOMPARE(m_statuses.mid(0, 2), (QStringList{QStringLiteral("Fetching results for harry potter (Books, U.S.A.)"),
                                                QStringLiteral("Fetching results for rock (Music, U.K.)")}));
    QCOMPARE(m_statuses.mid(2), kCategoryTexts + QStringList{QStringLiteral("Ready.")});
    // Keyword alerts are grouped by item type, and those groups come before the two category
    // groups.
    QCOMPARE(childNames(m_tree->root()), (QStringList{QStringLiteral("Books"), QStringLiteral("Music"),
                                                      QStringLiteral("Top Sellers"), QStringLiteral("New Releases")}));
    QCOMPARE(old->data.NewCount, 1); // reset when the fetch began, then one product added
    QCOMPARE(requestsOf(*m_service).mid(0, 2),
             (QStringList{QStringLiteral("ItemSearch:harry potter"), QStringLiteral("ItemSearch:rock")}));
}

void TestFetchCycle::failedAlertDoesNotStopTheFetch()
{
    // The first alert's store refuses; every other alert and all six lists
    // are still searched, and the cycle ends as usual.
    m_definitions.KeywordList = {"first", "second"};
    m_definitions.ItemTypeList = {"Books", "DVD"};
    m_definitions.LocalizationList = {"U.K.", "U.S.A."};
    m_service->setSearchReply("second", Reply::xml(replies::search(replies::item("S1", "Second"))));
    // An index that already exists; the new ASIN S1 goes in front of its line.
    testsupport::writeFile(m_home->file(QStringLiteral("quobex_latest_alert_index.dat")), "OLD\r\n");
    Endpoints endpoints = Endpoints::loopback(m_service->hostAndPort(), "127.0.0.1:9");
    // The U.K. host is a closed port, so the "first" alert's request never reaches the fake
    // service and is not recorded.
    endpoints.serviceHostUK = "127.0.0.1:" + QByteArray::number(closedPort());
    m_owner = owner(); // no seen lists
    // Set a millisecond back, so any time stamped during the fetch compares at or after it.
    const QDateTime began = QDateTime::currentDateTimeUtc().addMSecs(-1);
    std::unique_ptr<TUpdaterThread> thread(m_owner.make(endpoints, m_home->dataFolder()));
    m_owner.runInline(*thread);

    QCOMPARE(requestsOf(*m_service), QStringList{QStringLiteral("ItemSearch:second")} + kSixLists);
    QCOMPARE(m_statuses.last(), QStringLiteral("Ready."));
    QCOMPARE(indexFile(), QByteArray("S1\r\nOLD\r\n"));
    QCOMPARE(m_newTitles, QList<QByteArray>{"Second"});
    // The nodes made before the request stay.
    const AlertNode* first = alert("Books", "first", "U.K.");
    QVERIFY(first);
    QCOMPARE(first->childCount(), 0);

    // Checks are keyed by group, keyword and localization. Category checks use the category as the
    // group and the item type as the keyword.
    const AlertChecks::Record* failed = m_checks.find({"Books", "first", "U.K."});
    QVERIFY(failed && failed->lastFailed);
    QCOMPARE(failed->failure.kind, CheckFailure::Kind::NoAnswer);
    QVERIFY(failed->lastFailure >= began);
    QVERIFY(!m_checks.lastCheckFailed({"DVD", "second", "U.S.A."}));
    QVERIFY(m_checks.find({"DVD", "second", "U.S.A."})->lastGood >= began);
    QVERIFY(m_checks.find({"New Releases", "Music", "U.S.A"})->lastGood >= began);
    // Only the refused alert counts as a failure of this fetch.
    QCOMPARE(m_checks.lastFetchFailures(), 1);
    QVERIFY(m_checks.lastFetchEnded() >= began);
}

void TestFetchCycle::eachFailureFailsOnlyItsOwnPart_data()
{
    // The rows cover three parts by six faults, 18 in all, named for example "list, 500". A
    // refused connection and a cut-off body both map to NoAnswer.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<CheckFailure::Kind>("kind");
    const QList<QPair<QString, CheckFailure::Kind>> faults = {
        {QStringLiteral("refused"), CheckFailure::Kind::NoAnswer},
        {QStringLiteral("500"), CheckFailure::Kind::HttpStatus},
        {QStringLiteral("time-out"), CheckFailure::Kind::TimedOut},
        {QStringLiteral("cut body"), CheckFailure::Kind::NoAnswer},
        {QStringLiteral("malformed XML"), CheckFailure::Kind::Unparseable},
        {QStringLiteral("service error"), CheckFailure::Kind::ServiceError},
    };
    for (const QString& part : {QStringLiteral("search"), QStringLiteral("list"), QStringLiteral("lookup")}) {
        for (const auto& [fault, kind] : faults)
            QTest::addRow("%s, %s", qPrintable(part), qPrintable(fault)) << part << fault << kind;
    }
}

void TestFetchCycle::eachFailureFailsOnlyItsOwnPart()
{
    QFETCH(QString, part);
    QFETCH(QString, fault);
    QFETCH(CheckFailure::Kind, kind);
    // Two alerts; the Books top sellers list brings L1 and L2.
    m_definitions.KeywordList = {"first", "second"};
    // Both alerts are Books in U.S.A. The failure is aimed at exactly one of three requests: the
    // "first" search, the Books Top Sellers list, or the lookup of L1.
    m_definitions.ItemTypeList = {"Books", "Books"};
    m_definitions.LocalizationList = {"U.S.A.", "U.S.A."};
    const QByteArray firstReply = replies::search(replies::item("F1", "First"));
    const QByteArray listReply = replies::browseNode("TopSellers", {{"L1", "List One"}, {"L2", "List Two"}});
    const QByteArray lookupReply = replies::lookup(replies::item("L1", "List One"));
    // Makes every request succeed. It is used now, and again after clearReplies so that the
    // service answers well for the second fetch.
    const auto answerWell = [&] {
        m_service->setDefaultReply("BrowseNodeLookup", Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
        m_service->setSearchReply("first", Reply::xml(firstReply));
        m_service->setSearchReply("second", Reply::xml(replies::search(replies::item("S1", "Second"))));
        m_service->setBrowseNodeReply("283155", "TopSellers", Reply::xml(listReply));
        m_service->setLookupReply("L1", Reply::xml(lookupReply));
        m_service->setLookupReply("L2", Reply::xml(replies::lookup(replies::item("L2", "List Two"))));
    };
    answerWell();

    // The request that fails, what it is answered with, and whose check it is.
    const QByteArray good = part == QLatin1String("search") ? firstReply
                            : part == QLatin1String("list") ? listReply
                                                            : lookupReply;
    // A URL holding this text is the one to spoil. The "&" ends the value, so for example
    // ItemId=L1& does not also match an id such as L10.
    const QByteArray marker = part == QLatin1String("search") ? QByteArray("Keywords=first&")
                              : part == QLatin1String("list")
                                  ? QByteArray("BrowseNodeId=283155&ResponseGroup=TopSellers")
                                  : QByteArray("ItemId=L1&");
    // A failed search is charged to its keyword alert, while a failed list or lookup is charged to
    // the Top Sellers Books category check.
    const AlertKey owner = part == QLatin1String("search") ? AlertKey{"Books", "first", "U.S.A."}
                                                           : AlertKey{"Top Sellers", "Books", "U.S.A"};
    Reply bad = Reply::xml(good);
    if (fault == QLatin1String("500"))
        bad = Reply::error(500, "<html>Internal Server Error</html>");
    else if (fault == QLatin1String("time-out"))
        bad = Reply::xml(good).delayed(60000); // the service stops it at the end of the test
    else if (fault == QLatin1String("cut body"))
        bad = Reply::xml(good).cutOff();
    else if (fault == QLatin1String("malformed XML"))
        bad = Reply::xml(good.left(good.size() - 20));
    else if (fault == QLatin1String("service error"))
        bad = Reply::fixture(QStringLiteral("replies/Error-reply.xml"));
    if (part == QLatin1String("search"))
        m_service->setSearchReply("first", bad);
    else if (part == QLatin1String("list"))
        m_service->setBrowseNodeReply("283155", "TopSellers", bad);
    else
        m_service->setLookupReply("L1", bad);
    const QByteArray refusedHost = "127.0.0.1:" + QByteArray::number(closedPort());
    // Replaces how the session sends each URL, with a new client per request. Only the marked URL
    // is altered. For "refused" it is sent to the closed port, so the fake service never records
    // it.
    const FetchSession::Fetcher fetcher = [&](const QByteArray& url) {
        platform::HttpClient client;
        if (!url.contains(marker))
            return client.get(url);
        if (fault == QLatin1String("refused"))
            return client.get(QByteArray(url).replace(m_service->hostAndPort(), refusedHost));
        if (fault == QLatin1String("time-out"))
            client.setTimeouts(300, 0); // nothing comes: the limit ends it, however slow the machine
        return client.get(url);
    };

    runInline(fetcher);

    // Every other alert and list was searched, and the cycle reached its end.
    const QStringList asked = requestsOf(*m_service);
    // The other keyword alert was still searched despite the failure.
    QVERIFY(asked.contains(QStringLiteral("ItemSearch:second")));
    for (const QString& list : kSixLists) {
        if (part != QLatin1String("list") || list != kSixLists[0]) // a refused one never arrives
            QVERIFY2(asked.contains(list), qPrintable(list));
    }
    QCOMPARE(m_statuses.last(), QStringLiteral("Ready."));
    // S1 from the second alert reaches the index whatever else failed.
    QVERIFY(indexFile().contains("S1\r\n"));
    QCOMPARE(m_checks.lastFetchFailures(), 1);
    QVERIFY(!m_checks.lastCheckFailed({"Books", "second", "U.S.A."}));
    const AlertChecks::Record* record = m_checks.find(owner);
    QVERIFY(record && record->lastFailed);
    QCOMPARE(record->failure.kind, kind);
    if (kind == CheckFailure::Kind::HttpStatus)
        QCOMPARE(record->failure.httpStatus, 500);
    if (kind == CheckFailure::Kind::ServiceError)
        QVERIFY(record->failure.message.contains(QStringLiteral("bad")));
    QVERIFY(!m_checks.toolTip(owner).isEmpty());

    const AlertNode* books = alert("Top Sellers", "Books", "U.S.A");
    if (part == QLatin1String("lookup")) {
        // Only that product is dropped: not kept, not announced, not seen.
        QCOMPARE(childNames(books), QStringList{QStringLiteral("L2")});
        QVERIFY(!m_newTitles.contains("List One"));
        QVERIFY(m_newTitles.contains("List Two"));
        QVERIFY(!indexFile().contains("L1"));
        QVERIFY(!m_seen.contains(owner, QStringLiteral("L1")));
        // Only L2 is counted as new, since L1 was dropped.
        QCOMPARE(books->data.NewCount, 1);
    } else if (part == QLatin1String("list")) {
        // A failed list adds no products under its category.
        QCOMPARE(books->childCount(), 0);
    } else {
        // A failed search adds no products under its alert.
        QCOMPARE(alert("Books", "first", "U.S.A.")->childCount(), 0);
    }

    // Once the service answers again, what failed is fetched in full and new.
    m_service->clearReplies();
    answerWell();
    m_service->clearRequests();
    m_newTitles.clear();
    runInline();
    QVERIFY(!m_checks.lastCheckFailed(owner));
    QCOMPARE(m_checks.lastFetchFailures(), 0);
    QVERIFY(m_checks.toolTip(owner).isEmpty());
    // Whatever failed comes back as new. For search that is F1. For list it is both products. For
    // lookup it is only L1, because L2 is already held.
    const QList<QByteArray> nowNew = part == QLatin1String("search") ? QList<QByteArray>{"First"}
                                     : part == QLatin1String("list") ? QList<QByteArray>{"List One", "List Two"}
                                                                     : QList<QByteArray>{"List One"};
    QCOMPARE(m_newTitles, nowNew);
}

void TestFetchCycle::lookupWithoutItsProductStillCounts()
{
    m_service->setBrowseNodeReply("283155", "NewReleases",
                                  Reply::xml(replies::browseNode("NewReleases", {{"N1", "Fresh"}})));
    // The lookup answers with a different product, OTHER, so nothing from it matches N1.
    m_service->setLookupReply("N1", Reply::xml(replies::lookup(replies::item("OTHER", "Not this one"))));

    runInline();
    const AlertNode* books = alert("New Releases", "Books", "U.S.A");
    // The node is still made from the list entry, but the fields the lookup would have filled stay
    // empty.
    QCOMPARE(books->childCount(), 1);
    const TAlertNodeData& n1 = books->child(0)->data;
    QCOMPARE(n1.Keyword, QStringLiteral("NewReleases"));
    QVERIFY(n1.DetailPageURL.isEmpty());
    QVERIFY(n1.RatingImageURL.isEmpty());
    QCOMPARE(books->data.NewCount, 1);
    QCOMPARE(m_newTitles, QList<QByteArray>{"Fresh"});
    QCOMPARE(m_statuses.last(), QStringLiteral("Ready."));
}

void TestFetchCycle::productInTwoCategoriesIsTwoNodes()
{
    m_service->setBrowseNodeReply("283155", "TopSellers",
                                  Reply::xml(replies::browseNode("TopSellers", {{"X", "Both"}})));
    m_service->setBrowseNodeReply("283155", "NewReleases",
                                  Reply::xml(replies::browseNode("NewReleases", {{"X", "Both"}})));
    m_service->setLookupReply("X", Reply::xml(replies::lookup(replies::item("X", "Both"))));

    runInline();
    // The same ASIN in two lists is looked up once per list.
    QCOMPARE(requestsOf(*m_service).count(QStringLiteral("ItemLookup:X")), 2);
    QCOMPARE(alert("Top Sellers", "Books", "U.S.A")->child(0)->data.Keyword, QStringLiteral("TopSellers"));
    QCOMPARE(alert("New Releases", "Books", "U.S.A")->child(0)->data.Keyword, QStringLiteral("NewReleases"));
    QCOMPARE(m_newTitles, (QList<QByteArray>{"Both", "Both"}));
    // Each of the two nodes adds its own line to the index, so X appears twice.
    QCOMPARE(indexFile(), QByteArray("X\r\nX\r\n"));
}

void TestFetchCycle::listRequestFollowsTheRecords()
{
    // A category alert node as an items file may hold it: its item type
    // differs from its keyword. The list asked for follows the item type,
    // and a product it holds already is only marked: nothing else of its
    // entry is read, not even a title the service got wrong.
    AlertNode* group = m_tree->AddChild(m_tree->root());
    group->data.ItemType = QStringLiteral("Top Sellers");
    AlertNode* books = m_tree->AddChild(group);
    books->data.Keyword = QStringLiteral("Books");
    books->data.Localization = QStringLiteral("U.S.A");
    books->data.ItemType = QStringLiteral("Video"); // a type without a browse node
    // A product already held and marked new before the fetch.
    AlertNode* held = m_tree->InsertFirstChild(books);
    held->data.ASIN = QStringLiteral("H1");
    held->data.IsNew = kTrue;
    // A node id of "" matches the list request made for Video, which has no browse node. The
    // entry's title is markup, and the test expects it to be ignored.
    m_service->setBrowseNodeReply(
        "", "TopSellers",
        Reply::xml(replies::wrap("BrowseNodeLookup", "<BrowseNodes><Request/><BrowseNode><TopSellers><TopSeller>"
                                                     "<ASIN>H1</ASIN><Title><b>odd</b></Title></TopSeller>"
                                                     "</TopSellers></BrowseNode></BrowseNodes>")));

    runInline();
    QCOMPARE(requestsOf(*m_service).first(), QStringLiteral("BrowseNodeLookup:/TopSellers"));
    // The held product is only marked as no longer new; no second node is added for it.
    QCOMPARE(held->data.IsNew, kFalse);
    QCOMPARE(books->childCount(), 1);
    QCOMPARE(m_statuses.last(), QStringLiteral("Ready."));
}

void TestFetchCycle::indexIsCutToKeepArticles_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Three new products, KeepArticles 5.
    QTest::newRow("exactly KeepArticles") << QByteArray("O1\r\nO2\r\n") << QByteArray("P3\r\nP2\r\nP1\r\nO1\r\nO2\r\n");
    QTest::newRow("three too many") << QByteArray("O1\r\nO2\r\nO3\r\nO4\r\nO5\r\n")
                                    << QByteArray("P3\r\nP2\r\nP1\r\nO1\r\nO2\r\n");
    QTest::newRow("no file yet") << QByteArray() << QByteArray("P3\r\nP2\r\nP1\r\n");
}

void TestFetchCycle::indexIsCutToKeepArticles()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // The "no file yet" row writes no file at all.
    if (!before.isEmpty())
        testsupport::writeFile(m_home->file(QStringLiteral("quobex_latest_alert_index.dat")), before);
    m_keep = 5;
    m_definitions.KeywordList = {"k"};
    m_definitions.ItemTypeList = {"Books"};
    m_definitions.LocalizationList = {"U.S.A."};
    // One search returns P1, P2, P3 in that order, so the index starts P3, P2, P1.
    m_service->setSearchReply("k", Reply::xml(replies::search(replies::item("P1", "1") + replies::item("P2", "2") +
                                                              replies::item("P3", "3"))));
    runInline();
    QCOMPARE(indexFile(), after);
}

void TestFetchCycle::userChangesDuringAFetch()
{
    m_definitions.KeywordList = {"slow", "doomed", "kept"};
    m_definitions.ItemTypeList = {"Books", "DVD", "Books"};
    m_definitions.LocalizationList = {"U.S.A.", "U.S.A.", "U.S.A."};
    // The 400 ms delay keeps the first search waiting while the test thread changes the lists.
    m_service->setSearchReply("slow", Reply::xml(replies::search(replies::item("S1", "Late"))).delayed(400));
    m_service->setSearchReply("kept", Reply::xml(replies::search(replies::item("K1", "Kept"))));

    // The first alert's node, as an earlier fetch left it.
    AlertNode* books = m_tree->AddChild(m_tree->root());
    books->data.ItemType = QStringLiteral("Books");
    AlertNode* slow = m_tree->AddChild(books);
    slow->data.Keyword = QStringLiteral("slow");
    slow->data.Localization = QStringLiteral("U.S.A.");

    runOnWorker([&] {
        // While the first search waits for its reply: its alert is deleted
        // (definition and node, as the delete command does), so is the next
        // one, not searched yet, and a new one is added.
        QVERIFY(platform::WaitWhile([&] { return m_statuses.isEmpty(); }, 5));
        // Tells the running thread that both alerts are gone.
        m_running->withdrawAlert({"Books", "slow", "U.S.A."});
        m_running->withdrawAlert({"DVD", "doomed", "U.S.A."});
        // Removes the first two entries from each parallel list, which leaves "kept" at index 0.
        for (int i = 0; i < 2; ++i) {
            m_definitions.KeywordList.removeAt(0);
            m_definitions.ItemTypeList.removeAt(0);
            m_definitions.LocalizationList.removeAt(0);
        }
        m_tree->DeleteNode(alert("Books", "slow", "U.S.A."));
        m_definitions.KeywordList.append("added");
        m_definitions.ItemTypeList.append("Books");
        m_definitions.LocalizationList.append("U.S.A.");
    });

    QVERIFY(!alert("Books", "slow", "U.S.A.")); // not re-created by the merge
    // The DVD group of the "doomed" alert is never created.
    QCOMPARE(m_tree->FindGroup(QStringLiteral("DVD")), nullptr);
    // The late reply for "slow" adds nothing; only the "kept" product is announced.
    QCOMPARE(m_newTitles, QList<QByteArray>{"Kept"});
    // The alert that moved up in the lists is still searched, the added one waits.
    QCOMPARE(requestsOf(*m_service).mid(0, 2),
             (QStringList{QStringLiteral("ItemSearch:slow"), QStringLiteral("ItemSearch:kept")}));
    QVERIFY(!requestsOf(*m_service).contains(QStringLiteral("ItemSearch:added")));
    QVERIFY(!requestsOf(*m_service).contains(QStringLiteral("ItemSearch:doomed")));
    QCOMPARE(m_statuses.last(), QStringLiteral("Ready."));
}

void TestFetchCycle::stopsWhenAsked()
{
    m_definitions.KeywordList = {"slow"};
    m_definitions.ItemTypeList = {"Books"};
    m_definitions.LocalizationList = {"U.S.A."};
    // The 3000 ms delay is far longer than the 2000 ms limit checked below.
    m_service->setSearchReply("slow", Reply::xml(replies::search(replies::item("S1", "Late"))).delayed(3000));
    QElapsedTimer clock;
    clock.start();
    TUpdaterThread* thread = makeThread();
    bool ended = false;
    connect(thread, &QThread::finished, this, [&] { ended = true; });
    thread->start();
    QVERIFY(platform::WaitWhile([&] { return m_statuses.isEmpty(); }, 5));
    // Asks the thread to stop while the search waits for its reply.
    thread->requestInterruption();
    QVERIFY(platform::WaitWhile([&] { return !ended; }, 5));
    // Ending in under 2000 ms shows the thread did not wait for the 3000 ms reply.
    QVERIFY(clock.elapsed() < 2000);
    // A stopped fetch writes no index and never reaches the category lists.
    QVERIFY(!QFileInfo::exists(m_home->file(QStringLiteral("quobex_latest_alert_index.dat"))));
    QCOMPARE(m_tree->FindGroup(QStringLiteral("Top Sellers")), nullptr);
}

QTEST_GUILESS_MAIN(TestFetchCycle)
#include "tst_fetch_cycle.moc"
