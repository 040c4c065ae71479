/*
 * Drives keyword searches through testsupport::InlineFetch, whose SearchKeywordAlert fetches a
 * reply and merges its products into an AlertTree. The tests then check the tree, the list of new
 * titles and the latest-alert index. Most tests replace the fetcher with a lambda that records
 * each URL and returns a canned reply, or throws an HttpError when the reply is null, so no
 * network is used. searchOverHttp and searchOnAWorker talk to a FakeWebService instead. A Watcher
 * attached to the tree records changed nodes and whether any notification ran off the main thread.
 * init builds a fresh tree, watcher, title list and session before each test.
 */
#include "quobex/core/connect/ecs2005/RequestUrls.h"
#include "quobex/core/connect/ecs2005/ServiceFetch.h"
#include "quobex/core/engine/FetchMerge.h"
#include "quobex/core/engine/FetchSession.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "tests/engine/TestEndpoints.h"
#include "tests/support/FakeWebService.h"
#include "tests/support/Fixtures.h"
#include "tests/support/InlineFetch.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <limits>
#include <memory>

using namespace quobex;
using testsupport::FakeWebService;

// Lets CheckFailure::Kind be a QTest data column.
Q_DECLARE_METATYPE(quobex::CheckFailure::Kind)

namespace {

// Reads a named fixture from the replies folder.
QByteArray replyFile(const char* name)
{
    return testsupport::fixture(QStringLiteral("replies/") + QLatin1String(name));
}

// A search reply holding `items` after the request echo.
QByteArray searchReply(const QByteArray& items)
{
    // The Items element opens with a Request element, so the given items follow it.
    // replyWithoutProducts shows that an Item placed before Request is not read.
    return "<ItemSearchResponse xmlns=\"http://webservices.amazon.com/AWSECommerceService/2005-07-26\">"
           "<OperationRequest><RequestId>1</RequestId></OperationRequest><Items><Request><IsValid>True</IsValid>"
           "</Request>" +
           items + "</Items></ItemSearchResponse>";
}

// Builds an Item holding only an ASIN and a title. The arguments are pasted in unescaped, so they
// must be plain XML text.
QByteArray item(const char* asin, const char* title)
{
    return QByteArray("<Item><ASIN>") + asin + "</ASIN><ItemAttributes><Title>" + title +
           "</Title></ItemAttributes></Item>";
}

// Lists the ASINs of an alert's children in child order, which these tests treat as newest first.
QStringList asins(const AlertNode* alert)
{
    QStringList out;
    for (int i = 0; i < alert->childCount(); ++i)
        out << alert->child(i)->data.ASIN;
    return out;
}

// Sees every change of the tree, and on which thread it happened.
class Watcher : public AlertTreeObserver {
public:
    // Every node reported by nodeChanged, with duplicates kept; the tests only ask whether a node
    // is present.
    QList<const AlertNode*> changed;
    int inserted = 0;
    // Set once and never cleared, so a single notification on another thread makes searchOnAWorker
    // fail.
    bool offMainThread = false;

    void nodesInserted(AlertNode*, int, int) override
    {
        ++inserted;
        check();
    }
    void nodeChanged(AlertNode* node) override
    {
        changed.append(node);
        check();
    }

private:
    // Compares the calling thread with the application's thread, so a QCoreApplication must exist.
    void check()
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offMainThread = true;
    }
};

} // namespace

class TestSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstSearchBuildsTheAlert();
    void laterAlertsShareTheGroup();
    void keysAreExact();
    void repeatedSearchAddsNothing();
    void countsWrapAround();
    void productTwiceInOneReply();
    void replyWithoutProducts_data();
    void replyWithoutProducts();
    void unusableReplyEndsTheSearch_data();
    void unusableReplyEndsTheSearch();
    void unreadableProductIsDropped();
    void seenProductsAreNotNewAgain();
    void requestFailureKinds_data();
    void requestFailureKinds();
    void deletedAlertIsNotRecreated_data();
    void deletedAlertIsNotRecreated();
    void searchOverHttp();
    void searchOnAWorker();

private:
    // A null reply stands for a request that failed.
    CheckFailure search(const QByteArray& reply, const QByteArray& itemType = "Books",
                        const QByteArray& keyword = "sample", const QByteArray& localization = "U.S.A.")
    {
        // Replaces the fetcher on every call. The reply is captured by value, so the lambda stays
        // valid after this returns. A null reply throws Refused, while an empty but non-null reply
        // is returned as it is.
        m_session->setFetcher([this, reply](const QByteArray& url) {
            m_urls << url;
            if (reply.isNull())
                throw platform::HttpError(platform::HttpError::Kind::Refused, "Connection refused");
            return reply;
        });
        // Returns the search's CheckFailure; callers that ignore it check the tree and the lists
        // instead.
        return m_session->SearchKeywordAlert(itemType, keyword, localization);
    }
    // Finds an alert by exact item type, keyword and localization. It returns null when there is
    // no such alert, which deletedAlertIsNotRecreated relies on.
    AlertNode* alertNode(const char* itemType, const char* keyword, const char* localization)
    {
        return m_session->findAlertNode(
            {QString::fromLatin1(itemType), QString::fromLatin1(keyword), QString::fromLatin1(localization)});
    }

    // Owned here and used by m_session by reference, which is why cleanup resets the session
    // first.
    std::unique_ptr<AlertTree> m_tree;
    QList<QByteArray> m_newTitles;
    std::unique_ptr<testsupport::InlineFetch> m_session;
    QList<QByteArray> m_urls;
    // Reassigned in init to clear what the previous test saw; the same object is then added to the
    // new tree.
    Watcher m_watcher;
};

void TestSearch::init()
{
    m_tree = std::make_unique<AlertTree>();
    // Cleared before it is attached again, because the watcher is a member that outlives each
    // tree.
    m_watcher = Watcher();
    m_tree->addObserver(&m_watcher);
    m_newTitles.clear();
    m_urls.clear();
    // The session takes the tree and the title list by reference, so both must exist first.
    m_session = std::make_unique<testsupport::InlineFetch>(testEndpoints(), *m_tree, m_newTitles);
}

void TestSearch::cleanup()
{
    // The session goes first because it refers to the tree.
    m_session.reset();
    m_tree.reset();
}

// The index is seeded with two old ASINs to show that new ones go in front of them. The keyword
// carries code-page bytes, which the URL must keep as they stand and the nodes hold as Unicode
// text.
void TestSearch::firstSearchBuildsTheAlert()
{
    m_session->latestAlertIndex() = {"OLD1", "OLD2"};
    search(replyFile("ItemSearch-reply.xml"), "Books", "sample b\xE9\x62\xE9", "U.S.A.");

    QCOMPARE(m_urls, QList<QByteArray>{ItemSearchUrl(testEndpoints(), "Books", "sample b\xE9\x62\xE9", "U.S.A.")});
    QCOMPARE(m_tree->groupCount(), 1);
    const AlertNode* group = m_tree->root()->firstChild();
    const AlertNode* alert = group->firstChild();
    // The first search creates a group node and one alert node with the same key. Both are
    // containers with Reserved -1 and no item fields, and both counts equal the number of new
    // products, here 2.
    for (const AlertNode* node : {group, alert}) {
        QCOMPARE(node->data.ItemType, QStringLiteral("Books"));
        QCOMPARE(node->data.Keyword, QStringLiteral("sample b\u00e9b\u00e9"));
        QCOMPARE(node->data.Localization, QStringLiteral("U.S.A."));
        QCOMPARE(node->data.IsNew, kFalse);
        QCOMPARE(node->data.IsRead, kFalse);
        QCOMPARE(node->data.Reserved, -1);
        QCOMPARE(node->data.NewCount, 2);
        QCOMPARE(node->data.UnreadCount, 2);
        QVERIFY(node->data.Title.isEmpty() && node->data.ASIN.isEmpty() && node->data.ProductDetails.isEmpty());
    }
    QCOMPARE(group->childCount(), 1);

    // Newest at the top: the reply's last product is the first child.
    QCOMPARE(asins(alert), (QStringList{QStringLiteral("B000000202"), QStringLiteral("0000000101")}));
    // Item nodes copy the alert's key and start new and unread, with Reserved 0 and zero counts.
    // Each one is reported to the observer.
    for (int i = 0; i < 2; ++i) {
        const TAlertNodeData& d = alert->child(i)->data;
        QCOMPARE(d.Keyword, alert->data.Keyword);
        QCOMPARE(d.Localization, QStringLiteral("U.S.A."));
        QCOMPARE(d.ItemType, QStringLiteral("Books"));
        QCOMPARE(d.IsNew, kTrue);
        QCOMPARE(d.IsRead, kFalse);
        QCOMPARE(d.Reserved, 0);
        QCOMPARE(d.NewCount, 0);
        QCOMPARE(d.UnreadCount, 0);
        QVERIFY(d.RatingImageURL.startsWith(QLatin1String("http://img.test/")));
        QVERIFY(m_watcher.changed.contains(alert->child(i)));
    }
    QCOMPARE(alert->child(1)->data.Title, QStringLiteral("Learning Sample Programming"));
    QVERIFY(!alert->child(0)->data.Tracks.isEmpty());
    QVERIFY(m_watcher.changed.contains(group) && m_watcher.changed.contains(alert));

    // Titles in reply order; ASINs newest first, in front of the old index.
    QCOMPARE(m_newTitles.size(), 2);
    QCOMPARE(m_newTitles.first(), QByteArray("Learning Sample Programming"));
    // The titles list holds code-page bytes, so the node's Unicode title is converted back before
    // the comparison.
    QCOMPARE(m_newTitles.last(), platform::CodePage::fromUnicode(alert->child(0)->data.Title));
    QCOMPARE(m_session->latestAlertIndex(), (QList<QByteArray>{"B000000202", "0000000101", "OLD1", "OLD2"}));
}

// All three alerts have item type Books, so they sit under the one group made by the first search,
// which keeps that search's keyword and localization. The group's counts add up each alert's new
// products: 1 + 2 + 1 = 4.
void TestSearch::laterAlertsShareTheGroup()
{
    search(searchReply(item("A1", "One")), "Books", "first", "U.S.A.");
    search(searchReply(item("A1", "One") + item("A2", "Two")), "Books", "second", "Germany");
    search(searchReply(item("A1", "One")), "Books", "first", "Germany");

    QCOMPARE(m_tree->groupCount(), 1);
    const AlertNode* group = m_tree->root()->firstChild();
    QCOMPARE(group->data.Keyword, QStringLiteral("first"));
    QCOMPARE(group->data.Localization, QStringLiteral("U.S.A."));
    QCOMPARE(group->childCount(), 3);
    QCOMPARE(group->data.NewCount, 4);
    QCOMPARE(group->data.UnreadCount, 4);
    // The same product under two alerts is two item nodes.
    QCOMPARE(asins(alertNode("Books", "first", "U.S.A.")), QStringList{QStringLiteral("A1")});
    QCOMPARE(asins(alertNode("Books", "first", "Germany")), QStringList{QStringLiteral("A1")});
    QCOMPARE(asins(alertNode("Books", "second", "Germany")), (QStringList{QStringLiteral("A2"), QStringLiteral("A1")}));
    // Each alert reports its own new products, so One appears three times, in search order and
    // then reply order.
    QCOMPARE(m_newTitles, (QList<QByteArray>{"One", "One", "Two", "One"}));
}

// Item type, keyword and localization must match exactly, with case and punctuation. The four
// searches give four alerts: three under Books and one under a second group for books, each
// reporting its product as new.
void TestSearch::keysAreExact()
{
    search(searchReply(item("A1", "One")), "Books", "Harry", "U.S.A.");
    search(searchReply(item("A1", "One")), "books", "Harry", "U.S.A.");
    search(searchReply(item("A1", "One")), "Books", "harry", "U.S.A.");
    search(searchReply(item("A1", "One")), "Books", "Harry", "U.S.A");

    QCOMPARE(m_tree->groupCount(), 2);
    QCOMPARE(m_tree->root()->child(0)->childCount(), 3);
    QCOMPARE(m_tree->root()->child(1)->data.ItemType, QStringLiteral("books"));
    QCOMPARE(m_newTitles.size(), 4);
}

// Counts come from the items file and may hold anything; a new product
// adds one with wrap-around, never a signed overflow.
void TestSearch::countsWrapAround()
{
    search(searchReply(item("B000000001", "First")));
    AlertNode* alert = alertNode("Books", "sample", "U.S.A.");
    AlertNode* group = alert->parent();
    // The stored counts are pushed to the largest qint32 so that the next new product has to wrap.
    constexpr qint32 most = std::numeric_limits<qint32>::max();
    alert->data.UnreadCount = most;
    group->data.UnreadCount = most;
    group->data.NewCount = most;

    search(searchReply(item("B000000002", "Second")));

    // INT_MAX plus one wraps to INT_MIN. The alert's NewCount is reset to zero when its search
    // starts, so it only reaches 1. The group's NewCount is not reset by the search, so it wraps
    // too.
    constexpr qint32 least = std::numeric_limits<qint32>::min();
    QCOMPARE(alert->data.UnreadCount, least);
    QCOMPARE(alert->data.NewCount, 1);
    QCOMPARE(group->data.UnreadCount, least);
    QCOMPARE(group->data.NewCount, least);
}

// Running the same reply twice must add no nodes and no titles. The alert's NewCount drops to 0
// and each existing product loses IsNew. The unread count on both alert and group reflects the one
// product marked read: 2 − 1 = 1.
void TestSearch::repeatedSearchAddsNothing()
{
    const QByteArray reply = replyFile("ItemSearch-reply.xml");
    search(reply);
    AlertNode* alert = alertNode("Books", "sample", "U.S.A.");
    m_tree->MarkRead(alert->child(0));
    const TAlertNodeData before = alert->child(0)->data;
    m_newTitles.clear();

    search(reply);

    QCOMPARE(alert->childCount(), 2);
    QCOMPARE(alert->data.NewCount, 0);
    QCOMPARE(alert->data.UnreadCount, 1);
    QCOMPARE(alert->parent()->data.UnreadCount, 1);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(alert->child(i)->data.IsNew, kFalse);
    // Nothing but IsNew changes for a product the alert holds.
    TAlertNodeData expected = before;
    expected.IsNew = kFalse;
    QCOMPARE(alert->child(0)->data, expected);
    QCOMPARE(alert->child(0)->data.IsRead, kTrue);
    QVERIFY(m_newTitles.isEmpty());
    // The index keeps only the two ASINs of the first search; nothing new goes in front.
    QCOMPARE(m_session->latestAlertIndex().size(), 2);
}

// A1 appears twice in one reply. Only its first occurrence is kept, with the first title. The
// repeat then clears its IsNew flag, as a later search would, while the counts and titles still
// count it once as new.
void TestSearch::productTwiceInOneReply()
{
    search(searchReply(item("A1", "One") + item("A2", "Two") + item("A1", "One again")));
    const AlertNode* alert = alertNode("Books", "sample", "U.S.A.");
    QCOMPARE(asins(alert), (QStringList{QStringLiteral("A2"), QStringLiteral("A1")}));
    QCOMPARE(alert->child(1)->data.IsNew, kFalse);
    QCOMPARE(alert->child(1)->data.Title, QStringLiteral("One"));
    QCOMPARE(alert->data.NewCount, 2);
    QCOMPARE(alert->data.UnreadCount, 2);
    QCOMPARE(m_newTitles, (QList<QByteArray>{"One", "Two"}));
}

// None of these replies adds to the tree. A reply with no matches, or an empty Items, is no
// failure, while an error document or an Errors block inside Items is a ServiceError. The last two
// rows show that only Item elements directly inside Items, after the Request element, are read. A
// lowercase item, a nested Items, stray text and comments are all ignored.
void TestSearch::replyWithoutProducts_data()
{
    using Kind = CheckFailure::Kind;
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Kind>("failure");
    QTest::newRow("no match") << replyFile("ItemSearch-no-match.xml") << Kind::None;
    QTest::newRow("error document, no Items") << replyFile("Error-reply.xml") << Kind::ServiceError;
    QTest::newRow("error inside Items")
        << QByteArray("<ItemSearchResponse><Items><Request><IsValid>False</IsValid><Errors><Error>"
                      "<Code>AWS.MissingParameters</Code><Message>Keywords missing</Message></Error></Errors>"
                      "</Request></Items></ItemSearchResponse>")
        << Kind::ServiceError;
    QTest::newRow("empty Items") << QByteArray("<ItemSearchResponse><Items/></ItemSearchResponse>") << Kind::None;
    QTest::newRow("an Item as the first child is never looked at")
        << QByteArray("<ItemSearchResponse><Items>" + item("A1", "One") + "</Items></ItemSearchResponse>")
        << Kind::None;
    QTest::newRow("only Item elements count")
        << searchReply("<item><ASIN>A1</ASIN></item><Items><Item><ASIN>A2</ASIN></Item></Items>stray text<!-- c -->")
        << Kind::None;
}

// The test starts from an alert with two products and sets its NewCount to 7. This shows that the
// new search resets NewCount to 0 even when the reply brings nothing, while existing products stay
// with their IsNew flags and unread count.
void TestSearch::replyWithoutProducts()
{
    QFETCH(QByteArray, reply);
    QFETCH(CheckFailure::Kind, failure);
    search(replyFile("ItemSearch-reply.xml"));
    AlertNode* alert = alertNode("Books", "sample", "U.S.A.");
    alert->data.NewCount = 7;
    m_newTitles.clear();

    QCOMPARE(search(reply).kind, failure);

    QCOMPARE(alert->childCount(), 2);
    QCOMPARE(alert->data.NewCount, 0);
    QCOMPARE(alert->data.UnreadCount, 2);
    QCOMPARE(alert->child(0)->data.IsNew, kTrue); // not returned: keeps its flag
    QVERIFY(m_newTitles.isEmpty());
}

// A null reply makes the fetcher throw and gives NoAnswer, while an empty, non-XML or truncated
// body gives Unparseable.
void TestSearch::unusableReplyEndsTheSearch_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<CheckFailure::Kind>("failure");
    QTest::newRow("failed request") << QByteArray() << CheckFailure::Kind::NoAnswer;
    QTest::newRow("empty reply") << QByteArray("") << CheckFailure::Kind::Unparseable;
    QTest::newRow("not XML") << QByteArray("<html><body>Service Unavailable") << CheckFailure::Kind::Unparseable;
    QTest::newRow("cut off") << replyFile("ItemSearch-reply.xml").left(2000) << CheckFailure::Kind::Unparseable;
}

void TestSearch::unusableReplyEndsTheSearch()
{
    QFETCH(QByteArray, reply);
    QFETCH(CheckFailure::Kind, failure);
    // Only the check records are wired up here, with no seen list.
    AlertChecks checks;
    m_session->setRecords(nullptr, &checks);
    search(searchReply(item("A1", "One")), "Books", "other", "U.S.A.");
    // The first group's NewCount is set so the later failed searches can be seen to leave group
    // counts alone.
    m_tree->root()->firstChild()->data.NewCount = 3;

    QCOMPARE(search(reply, "DVD", "never searched", "U.K.").kind, failure);

    // The new group and alert nodes stay, with no products.
    AlertNode* alert = alertNode("DVD", "never searched", "U.K.");
    QVERIFY(alert);
    QCOMPARE(alert->childCount(), 0);
    QCOMPARE(alert->data.Reserved, -1);
    QCOMPARE(m_tree->groupCount(), 2);
    QVERIFY(checks.lastCheckFailed({"DVD", "never searched", "U.K."}));
    QCOMPARE(checks.find({"DVD", "never searched", "U.K."})->failure.kind, failure);
    // An alert that never succeeded has no valid last good time.
    QVERIFY(!checks.find({"DVD", "never searched", "U.K."})->lastGood.isValid());

    // A known alert is reset before its request, and stays so.
    alertNode("Books", "other", "U.S.A.")->data.NewCount = 5;
    QCOMPARE(search(reply, "Books", "other", "U.S.A.").kind, failure);
    QCOMPARE(alertNode("Books", "other", "U.S.A.")->data.NewCount, 0);
    QCOMPARE(alertNode("Books", "other", "U.S.A.")->childCount(), 1);
    QCOMPARE(m_tree->root()->firstChild()->data.NewCount, 3); // groups are reset by the cycle
    // Its last good check is remembered beside the failure.
    const AlertChecks::Record* record = checks.find({"Books", "other", "U.S.A."});
    QVERIFY(record->lastFailed);
    QVERIFY(record->lastGood.isValid());
    // Once a good check exists, the tooltip names it.
    QVERIFY(checks.toolTip({"Books", "other", "U.S.A."}).contains(QStringLiteral("Last good check: ")));
}

void TestSearch::unreadableProductIsDropped()
{
    // A disc without a number cannot be read: that product is not kept (so
    // it is new again next time), the others of the reply still are.
    const QByteArray broken = "<Item><ASIN>A2</ASIN><DetailPageURL>u</DetailPageURL><ItemAttributes><Title>T</Title>"
                              "</ItemAttributes><Tracks><Disc><Track Number=\"1\">x</Track></Disc></Tracks></Item>";
    SeenItems seen;
    m_session->setRecords(&seen, nullptr);
    const CheckFailure failure = search(searchReply(item("A1", "One") + broken + item("A3", "Three")));
    // The search reports Unparseable and names the failed product, even though the other products
    // are merged.
    QCOMPARE(failure.kind, CheckFailure::Kind::Unparseable);
    QCOMPARE(failure.subject, QStringLiteral("product A2"));
    AlertNode* alert = alertNode("Books", "sample", "U.S.A.");
    QCOMPARE(asins(alert), (QStringList{QStringLiteral("A3"), QStringLiteral("A1")}));
    QCOMPARE(alert->data.NewCount, 2);
    QCOMPARE(alert->data.UnreadCount, 2);
    QCOMPARE(m_newTitles, (QList<QByteArray>{"One", "Three"}));
    QCOMPARE(m_session->latestAlertIndex(), (QList<QByteArray>{"A3", "A1"}));
    // The seen list holds only the kept ASINs, newest first, so A2 will count as new on the next
    // search.
    QCOMPARE(seen.list({"Books", "sample", "U.S.A."}), (QStringList{QStringLiteral("A3"), QStringLiteral("A1")}));
}

// The seen list outlives node deletion. After A2's node is deleted, a later reply with A2 neither
// recreates it nor reports it. A1, still present, is only marked not new, and A3 is the one new
// product.
void TestSearch::seenProductsAreNotNewAgain()
{
    SeenItems seen;
    m_session->setRecords(&seen, nullptr);
    search(searchReply(item("A1", "One") + item("A2", "Two")));
    AlertNode* alert = alertNode("Books", "sample", "U.S.A.");
    m_tree->DeleteNode(alert->child(0)); // A2, as "Delete Entry" or the trimming would
    m_newTitles.clear();
    // Cleared so the checks that follow see only what the later searches add.
    m_session->latestAlertIndex().clear();

    // Another alert has a list of its own.
    search(searchReply(item("A2", "Two")), "Books", "other", "U.S.A.");
    QCOMPARE(m_newTitles, QList<QByteArray>{"Two"});
    m_newTitles.clear();
    m_session->latestAlertIndex().clear();

    QVERIFY(!search(searchReply(item("A2", "Two") + item("A3", "Three") + item("A1", "One"))).failed());
    QCOMPARE(asins(alert), (QStringList{QStringLiteral("A3"), QStringLiteral("A1")}));
    QCOMPARE(alert->child(1)->data.IsNew, kFalse);
    QCOMPARE(alert->data.NewCount, 1);
    QCOMPARE(m_newTitles, QList<QByteArray>{"Three"});
    QCOMPARE(m_session->latestAlertIndex(), QList<QByteArray>{"A3"});
    // Newest sighting first.
    QCOMPARE(seen.list({"Books", "sample", "U.S.A."}),
             (QStringList{QStringLiteral("A1"), QStringLiteral("A3"), QStringLiteral("A2")}));
}

// Maps HttpError kinds to CheckFailure kinds. Status keeps its HTTP status, TimedOut stays
// TimedOut, and each of the other listed kinds becomes NoAnswer with status 0. In every row the
// message is copied through unchanged.
void TestSearch::requestFailureKinds_data()
{
    using Kind = CheckFailure::Kind;
    using Http = platform::HttpError::Kind;
    QTest::addColumn<Http>("httpKind");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("status") << Http::Status << 503 << QStringLiteral("HTTP error 503") << Kind::HttpStatus << 503;
    QTest::newRow("time-out") << Http::TimedOut << 0 << QStringLiteral("The request timed out") << Kind::TimedOut << 0;
    // addRow builds the row name from the enum's integer value.
    for (const Http other : {Http::NoAnswer, Http::Refused, Http::CutOff, Http::TooLarge, Http::RedirectRefused,
                             Http::Setup, Http::Cancelled, Http::LocalWrite})
        QTest::addRow("other kind %d", int(other))
            << other << 0 << QStringLiteral("Connection refused") << Kind::NoAnswer << 0;
    // The words decide nothing: a text that names a status or a time-out is
    // no such failure, and one in other words still is.
    QTest::newRow("words that name a status")
        << Http::NoAnswer << 0 << QStringLiteral("HTTP error 503, timed out") << Kind::NoAnswer << 0;
    // A null message is carried through as it is.
    QTest::newRow("a status in no words") << Http::Status << 404 << QString() << Kind::HttpStatus << 404;
}

void TestSearch::requestFailureKinds()
{
    QFETCH(platform::HttpError::Kind, httpKind);
    QFETCH(int, httpStatus);
    QFETCH(QString, message);
    QFETCH(CheckFailure::Kind, kind);
    QFETCH(int, status);
    const CheckFailure failure =
        DescribeRequestFailure(platform::HttpError(httpKind, message.toStdString(), httpStatus));
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.httpStatus, status);
    QCOMPARE(failure.message, message);
}

void TestSearch::deletedAlertIsNotRecreated_data()
{
    QTest::addColumn<bool>("wholeGroup");
    QTest::newRow("alert deleted") << false;
    QTest::newRow("group deleted") << true;
}

// Two alerts are defined, and gone is searched once with no items, so its node exists without
// products. During the next search the fetcher removes gone's definition and deletes its node or
// its whole group before returning products. The merge must then drop the reply instead of
// recreating the node. Deleting the group also removes kept, which is why no group is left.
void TestSearch::deletedAlertIsNotRecreated()
{
    QFETCH(bool, wholeGroup);
    AlertDefinitions definitions;
    definitions.KeywordList = {"kept", "gone"};
    definitions.ItemTypeList = {"Books", "Books"};
    definitions.LocalizationList = {"U.S.A.", "U.S.A."};
    m_session->setDefinitions(&definitions);
    search(searchReply(item("A1", "One")), "Books", "kept", "U.S.A.");
    search(searchReply(QByteArray()), "Books", "gone", "U.S.A.");
    m_newTitles.clear();
    // The user deletes the alert while its request is out, as the delete
    // command does: its definition, and its node or its whole group.
    m_session->setFetcher([&](const QByteArray&) {
        definitions.removeAt(1);
        AlertNode* alert = alertNode("Books", "gone", "U.S.A.");
        m_tree->DeleteNode(wholeGroup ? alert->parent() : alert);
        return searchReply(item("A1", "One") + item("A2", "Two"));
    });
    m_session->SearchKeywordAlert("Books", "gone", "U.S.A.");

    QVERIFY(!alertNode("Books", "gone", "U.S.A."));
    QCOMPARE(m_tree->groupCount(), wholeGroup ? 0 : 1);
    QVERIFY(m_newTitles.isEmpty());
    // The index still holds only A1 from kept's first search; nothing from the dropped reply was
    // added.
    QCOMPARE(m_session->latestAlertIndex(), QList<QByteArray>{"A1"});
}

// Runs InlineFetch against the local FakeWebService instead of a fetcher lambda. The first search
// must send one request whose target is the URL from /onca/xml onward, with C++ & more escaped in
// Keywords, and merge all ten products of the fixture. The second search gets a 503 whose body is
// an empty search reply and must fail with HttpStatus. Its alert node is still created, so the
// group ends with two children.
void TestSearch::searchOverHttp()
{
    FakeWebService service;
    service.setSearchReply("C++ & more",
                           FakeWebService::Reply::fixture(QStringLiteral("replies/ItemSearch-ten-items.xml")));
    service.setSearchReply("busy", FakeWebService::Reply::error(503, FakeWebService::emptyReply("ItemSearch")));
    testsupport::InlineFetch session(Endpoints::loopback(service.hostAndPort(), service.hostAndPort()), *m_tree,
                                     m_newTitles);

    session.SearchKeywordAlert("Blended", "C++ & more", "Germany");

    const QByteArray url = ItemSearchUrl(session.endpoints(), "Blended", "C++ & more", "Germany");
    QCOMPARE(service.targets(), QList<QByteArray>{url.mid(url.indexOf("/onca/xml"))});
    QVERIFY(service.targets().first().contains("&Keywords=C%2B%2B+%26+more&"));
    QCOMPARE(m_tree->root()->firstChild()->firstChild()->childCount(), 10);
    QCOMPARE(m_newTitles.size(), 10);
    QCOMPARE(session.latestAlertIndex().first(), QByteArray("B000001010"));

    // An error status fails the search, whatever body came with it.
    const CheckFailure failure = session.SearchKeywordAlert("Blended", "busy", "Germany");
    QCOMPARE(failure.kind, CheckFailure::Kind::HttpStatus);
    QCOMPARE(failure.httpStatus, 503);
    QCOMPARE(m_tree->root()->firstChild()->childCount(), 2);
}

void TestSearch::searchOnAWorker()
{
    FakeWebService service;
    service.setDefaultReply(
        FakeWebService::Reply::fixture(QStringLiteral("replies/ItemSearch-ten-items.xml")).delayed(50));
    FetchSession session(Endpoints::loopback(service.hostAndPort(), service.hostAndPort()));
    FetchMerge merge({m_tree.get(), &m_newTitles});
    // The session gets the merge's snapshot before the worker starts.
    session.setSnapshot(merge.snapshot());
    // The results come back to this thread as the workspace takes them.
    QObject receiver;

    // Written only by the worker, and read after the ended flag is acquired.
    bool failed = false;
    // The release store on the worker and the acquire load here order the write to failed before
    // it is read.
    std::atomic<bool> ended{false};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            // keyword[0] == 'o' sends one to U.S.A. and two to U.K., which gives two alerts in one
            // Books group.
            for (const char* keyword : {"one", "two"}) {
                const FetchResult result =
                    session.SearchKeywordAlert("Books", keyword, keyword[0] == 'o' ? "U.S.A." : "U.K.");
                // The result is copied into the lambda, and the queued connection runs merge.apply
                // on receiver's thread, the main one, when its events are delivered.
                QMetaObject::invokeMethod(
                    &receiver, [&merge, result] { merge.apply(result); }, Qt::QueuedConnection);
            }
        } catch (...) {
            failed = true;
        }
        ended.store(true, std::memory_order_release);
    }));
    worker->start();
    // The main thread stays free meanwhile: the window can paint and be used.
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 10000);
    // Read after the worker says it has ended (Qt's notice of the end is not
    // visible to ThreadSanitizer).
    QVERIFY(ended.load(std::memory_order_acquire));
    // Delivers any apply calls still queued, so both results are merged before the checks.
    QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);

    QVERIFY(!failed);
    QVERIFY(!m_watcher.offMainThread);
    QCOMPARE(m_tree->root()->firstChild()->childCount(), 2);
    // Each search adds ten new products, so the group's NewCount is 10 + 10 = 20.
    QCOMPARE(m_tree->root()->firstChild()->data.NewCount, 20);
    QCOMPARE(m_newTitles.size(), 20);
    QCOMPARE(merge.latestAlertIndex().size(), 20);
}

// Creates the QCoreApplication that Watcher::check and the queued merges need.
QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
