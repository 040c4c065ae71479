// The stand-in service read by the program's own request, fetch and reading
// code: what a person trying Quobex against it sees is what these check.

#include "quobex/core/connect/RatingImage.h"
#include "quobex/core/connect/creators/CreatorsConnection.h"
#include "quobex/core/connect/ecs2005/ItemReader.h"
#include "quobex/core/connect/ecs2005/ServiceFetch.h"
#include "quobex/core/model/AlertTree.h"
#include "quobex/core/stores/Stores.h"
#include "tests/support/InlineFetch.h"

#include "platform/CodePage.h"
#include "platform/XmlDocument.h"
#include "standin/CreatorsService.h"
#include "standin/Pictures.h"
#include "standin/StandinServer.h"
#include "standin/StoreService.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using quobex::AlertNode;
using quobex::AlertTree;
using standin::Store;
using testsupport::InlineFetch;

namespace {

// Runs the program's own request, fetch and reading code against a StandinServer and checks what
// reaches an AlertTree or comes back as raw replies. initTestCase starts one server held at minute
// 0. Before each case, init puts the minute back to 0, replaces the tree and clears the new-title
// list, so every case starts from the same catalogue state; cases that move time call
// setFixedMinutes themselves. endpoints and searchAlert send keyword searches through InlineFetch
// to the server's store, image and maker ports, and childWhere walks the tree from root to
// item-type group to alert. The creators cases build a CreatorsConnection from an
// environment-style map with a clock of their own, and two cases drive CreatorsService directly or
// through an in-process transport.
QString localizationOf(Store store)
{
    switch (store) {
    case Store::US:
        return QStringLiteral("U.S.A.");
    case Store::CA:
        return QStringLiteral("Canada");
    case Store::UK:
        return QStringLiteral("U.K.");
    case Store::DE:
        return QStringLiteral("Germany");
    case Store::FR:
        return QStringLiteral("France");
    case Store::JP:
        return QStringLiteral("Japan");
    }
    return {};
}

// Returns the first direct child of parent for which match is true, scanning in index order, or
// nullptr when no child matches or parent has none; parent itself must not be null, since
// childCount is called on it directly.
const AlertNode* childWhere(const AlertNode* parent, const std::function<bool(const AlertNode*)>& match)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (match(parent->child(i)))
            return parent->child(i);
    }
    return nullptr;
}

} // namespace

// QtTest runs each private slot as a case, calling init before each one and, where a name_data
// slot exists, running it first to supply the rows.
class TestStandin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void searchInEveryStore_data();
    void searchInEveryStore();
    void nonAsciiKeywordAndTitles_data();
    void nonAsciiKeywordAndTitles();
    void builtInListsAreLookedUp();
    void refusedRequests_data();
    void refusedRequests();
    void refusedSearchMergesNothing();
    void newProductsAppearOverTime();
    void pricesMoveAndAWatchFiresWithinMinutes();
    void makersServer();
    void pictures();
    void programServesLogsAndEndsOnSigterm();
    void creatorsSearchInEveryStore_data();
    void creatorsSearchInEveryStore();
    void creatorsEveryItemTypeInEveryStore_data();
    void creatorsEveryItemTypeInEveryStore();
    void creatorsBuiltInLists();
    void creatorsRefusals_data();
    void creatorsRefusals();
    void creatorsServiceRefusingReviewsStillFills();

private:
    // The current API of the stand-in for every store, with 3.x credentials
    // in North America and the Far East and 2.x in Europe; over HTTP to the
    // stand-in unless another transport is given.
    std::shared_ptr<quobex::connect::CreatorsConnection> creators(quobex::connect::Transport transport = {});
    // Points every service host of the program at the server's own ports: image and maker through
    // loopback, then one host per store.
    quobex::Endpoints endpoints() const;
    // Runs one keyword search through the program's fetch code and returns
    // its alert node.
    const AlertNode* searchAlert(const QByteArray& itemType, const QByteArray& keyword, const QByteArray& localization);

    // Started once in initTestCase and shared by every case; its fixed minute is the server state
    // cases change, and init puts it back to 0.
    std::unique_ptr<standin::StandinServer> m_server;
    // The tree the program merges results into, replaced in init so group and alert counts start
    // from an empty root.
    std::unique_ptr<AlertTree> m_tree;
    // Titles the fetch code reports as new; cases read its size as the number of products
    // announced to the user.
    QList<QByteArray> m_newTitles;
};

// One stand-in for every case: each starts from minute 0 on a tree of its own.
void TestStandin::initTestCase()
{
    // The announced version is what the maker site's version.txt returns, checked in makersServer;
    // fixedMinutes holds the server's clock at minute 0 so catalogue contents and prices stay put
    // while cases run.
    standin::StandinOptions options;
    options.cataloguePath = QStringLiteral(QUOBEX_STANDIN_CATALOGUE);
    options.downloads = QStringLiteral(QUOBEX_STANDIN_DOWNLOADS);
    options.announcedVersion = "1.0.9.0";
    options.fixedMinutes = 0;
    m_server = std::make_unique<standin::StandinServer>(options);
    m_server->start();
}

void TestStandin::cleanupTestCase()
{
    // Resetting the pointer destroys the shared server once the last case has run.
    m_server.reset();
}

void TestStandin::init()
{
    // newProductsAppearOverTime and the price case move the minute forward; putting it back first
    // gives the next case the starting catalogue.
    m_server->setFixedMinutes(0);
    // A fresh tree means searchAlert's lookups and the root child counts refer only to this case's
    // fetches.
    m_tree = std::make_unique<AlertTree>();
    m_newTitles.clear();
}

quobex::Endpoints TestStandin::endpoints() const
{
    // loopback takes the image and maker host:port pairs; the store hosts are then set one by one,
    // each to that store's own port on the server.
    quobex::Endpoints e = quobex::Endpoints::loopback(m_server->hostAndPort(m_server->imagePort()),
                                                      m_server->hostAndPort(m_server->makerPort()));
    e.serviceHostUS = m_server->hostAndPort(m_server->storePort(Store::US));
    e.serviceHostCA = m_server->hostAndPort(m_server->storePort(Store::CA));
    e.serviceHostUK = m_server->hostAndPort(m_server->storePort(Store::UK));
    e.serviceHostDE = m_server->hostAndPort(m_server->storePort(Store::DE));
    e.serviceHostFR = m_server->hostAndPort(m_server->storePort(Store::FR));
    e.serviceHostJP = m_server->hostAndPort(m_server->storePort(Store::JP));
    return e;
}

const AlertNode* TestStandin::searchAlert(const QByteArray& itemType, const QByteArray& keyword,
                                          const QByteArray& localization)
{
    // The session writes into the fixture's tree and new-title list, so the merged results outlive
    // it.
    InlineFetch session(endpoints(), *m_tree, m_newTitles);
    session.SearchKeywordAlert(itemType, keyword, localization);
    // The tree holds Unicode strings, so the code-page bytes that were sent are turned back before
    // comparing; this works only for keywords that survive the round trip, which is why callers
    // pick such keywords.
    const QString type = platform::CodePage::toUnicode(itemType);
    const QString word = platform::CodePage::toUnicode(keyword);
    const QString place = platform::CodePage::toUnicode(localization);
    // Alerts sit under one group per item type; a missing group returns nullptr and the caller's
    // QVERIFY then fails.
    const AlertNode* group = childWhere(m_tree->root(), [&](const AlertNode* n) { return n->data.ItemType == type; });
    if (!group)
        return nullptr;
    // Keyword and localization must both match; nullptr when no alert in the group does.
    return childWhere(group,
                      [&](const AlertNode* n) { return n->data.Keyword == word && n->data.Localization == place; });
}

void TestStandin::searchInEveryStore_data()
{
    // One row per store in kStores and per item type; a Blended row may take its keyword from an
    // entry of any index.
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("itemType");
    for (const Store store : standin::kStores) {
        for (const char* type : {"Blended", "Books", "Music"}) {
            QTest::addRow("%s %s", standin::storeName(store).constData(), type)
                << int(store) << QString::fromLatin1(type);
        }
    }
}

// Every product the stand-in finds arrives in the tree with the slots the
// details page shows, in the store's own price format.
void TestStandin::searchInEveryStore()
{
    QFETCH(int, store);
    QFETCH(QString, itemType);
    const Store s = Store(store);
    // A keyword the store's catalogue has products for.
    QString keyword;
    for (const standin::CatalogueEntry& entry : m_server->catalogue().entries()) {
        // The entry must belong to this store, have appears equal to 0, match the item type unless
        // the row is Blended, and have keywords that survive the system code page both ways, so
        // the search the program sends is the one the catalogue is asked below.
        if (entry.store == s && entry.appears == 0 &&
            (itemType == QLatin1String("Blended") || entry.index == itemType) &&
            platform::CodePage::toUnicode(platform::CodePage::fromUnicode(entry.keywords)) == entry.keywords) {
            keyword = entry.keywords;
            break;
        }
    }
    QVERIFY2(!keyword.isEmpty(), "the catalogue has nothing to search for in this store");
    // The catalogue's own search at minute 0 gives, in reply order, the products the alert must
    // hold.
    const QList<const standin::CatalogueEntry*> expected = m_server->catalogue().search(s, itemType, keyword, 0);
    QVERIFY(!expected.isEmpty());

    const AlertNode* alert =
        searchAlert(itemType.toLatin1(), platform::CodePage::fromUnicode(keyword), localizationOf(s).toLatin1());
    QVERIFY(alert);
    // Only one reply page is merged: with 3 matches and a larger kSearchPageSize, shown is 3,
    // while more matches than kSearchPageSize are cut to the page size.
    const int shown = int(std::min<qsizetype>(expected.size(), standin::Catalogue::kSearchPageSize));
    QCOMPARE(alert->childCount(), shown);
    // On a fresh tree every merged product counts as new, so NewCount equals the number of
    // children.
    QCOMPARE(alert->data.NewCount, shown);
    bool sawTracks = false;
    for (int i = 0; i < shown; ++i) {
        // The first product of the reply ends up at the bottom.
        const standin::CatalogueEntry& entry = *expected[i];
        // With shown = 3, expected[0] is child 2 and expected[2] is child 0.
        const quobex::TAlertNodeData& record = alert->child(shown - 1 - i)->data;
        QCOMPARE(record.ASIN, entry.asin);
        QCOMPARE(record.Title, entry.title);
        QCOMPARE(record.ByLine, entry.byline);
        // Prices are compared as the text formatPrice gives for the store, so the format has to
        // match the store, not just the amount.
        QCOMPARE(record.ListPrice, standin::formatPrice(s, entry.listPrice));
        QCOMPARE(record.Price, standin::formatPrice(s, entry.lowestNewPrice));
        // The details page link must point at the image port.
        QVERIFY(
            record.DetailPageURL.startsWith(QLatin1String("http://") + m_server->hostAndPort(m_server->imagePort())));
        QVERIFY(record.ImageURL.endsWith(entry.asin + QLatin1String(".01._SCMZZZZZZZ_.jpg")));
        // The rating URL is rebuilt by the program's own RatingImageURL from the catalogue rating
        // and the image host, so both sides use one rule.
        QCOMPARE(record.RatingImageURL,
                 quobex::RatingImageURL(entry.averageRating, m_server->hostAndPort(m_server->imagePort())));
        QVERIFY(record.EditorialReview.contains(u'<')); // the markup the details page shows
        QVERIFY(record.Offers.contains(QLatin1String("LowestNewPrice")));
        QVERIFY(record.ProductDetails.contains(QLatin1String("<strong>Title</strong>")));
        // A record has tracks exactly when its catalogue entry has discs.
        QCOMPARE(record.Tracks.isEmpty(), entry.discs.isEmpty());
        sawTracks = sawTracks || !record.Tracks.isEmpty();
    }
    // Music rows need at least one product with tracks, so the tracks path cannot pass just
    // because no entry has discs.
    if (itemType == QLatin1String("Music"))
        QVERIFY(sawTracks);
}

void TestStandin::nonAsciiKeywordAndTitles_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("localization");
    // Each row pairs a keyword with its store's localization; the Japan row's keyword is ASCII, so
    // there only the titles carry non-ASCII text.
    QTest::newRow("German") << QStringLiteral("Küche") << QStringLiteral("Germany");
    QTest::newRow("French") << QStringLiteral("été") << QStringLiteral("France");
    QTest::newRow("Japanese") << QStringLiteral("space") << QStringLiteral("Japan");
}

// Keywords go out in the system code page, titles come back in UTF-8; both
// arrive whole.
void TestStandin::nonAsciiKeywordAndTitles()
{
    QFETCH(QString, keyword);
    QFETCH(QString, localization);
    // Both keyword and localization go out as system code-page bytes, the way the program sends
    // them.
    const AlertNode* alert =
        searchAlert("Blended", platform::CodePage::fromUnicode(keyword), platform::CodePage::fromUnicode(localization));
    QVERIFY(alert);
    QVERIFY(alert->childCount() > 0);
    for (int i = 0; i < alert->childCount(); ++i) {
        const QString title = alert->child(i)->data.Title;
        // Every title of the alert must keep at least one character above 0x7F, so the reply's
        // UTF-8 text reached the tree decoded.
        const bool nonAscii = std::any_of(title.begin(), title.end(), [](QChar c) { return c.unicode() > 0x7F; });
        QVERIFY2(nonAscii, qPrintable(title));
    }
    // The stored keyword must read back as the Unicode keyword, so the code-page conversion went
    // both ways intact.
    QCOMPARE(alert->data.Keyword, keyword);
}

// The six built-in lists are filled, and every listed product is looked up
// in full.
void TestStandin::builtInListsAreLookedUp()
{
    InlineFetch session(endpoints(), *m_tree, m_newTitles);
    // FetchCategories builds the whole list tree itself: two groups of three alerts each, which is
    // what the loops below expect.
    session.FetchCategories();
    QCOMPARE(m_tree->root()->childCount(), 2);
    for (int g = 0; g < 2; ++g) {
        const AlertNode* group = m_tree->root()->child(g);
        QCOMPARE(group->childCount(), 3);
        for (int a = 0; a < 3; ++a) {
            const AlertNode* alert = group->child(a);
            // Each list alert holds exactly kListLength products.
            QCOMPARE(alert->childCount(), standin::Catalogue::kListLength);
            for (int i = 0; i < alert->childCount(); ++i) {
                const quobex::TAlertNodeData& item = alert->child(i)->data;
                // Price, page and picture all set show that each product was looked up in full;
                // the ASIN names the product that fails.
                QVERIFY2(!item.Price.isEmpty() && !item.DetailPageURL.isEmpty() && !item.ImageURL.isEmpty(),
                         qPrintable(item.ASIN));
                QCOMPARE(item.ItemType, alert->data.ItemType);
            }
        }
    }
    // Two groups of three lists make six, and on a fresh tree every product is new, so the
    // new-title count is 6 * kListLength.
    QCOMPARE(m_newTitles.size(), 6 * standin::Catalogue::kListLength);
}

void TestStandin::refusedRequests_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("rootName");
    QTest::addColumn<QByteArray>("code");
    // Every row except "no subscription" starts with the same service, version and SubscriptionId;
    // that row leaves SubscriptionId out to draw the missing-parameters error.
    const QByteArray common = "Service=AWSECommerceService&Version=2005-07-26&SubscriptionId=S&";
    QTest::newRow("unknown search index")
        << common + "Operation=ItemSearch&SearchIndex=Nonsense&Keywords=jazz" << QByteArray("ItemSearchErrorResponse")
        << QByteArray("AWS.InvalidEnumeratedParameter");
    QTest::newRow("no keywords") << common + "Operation=ItemSearch&SearchIndex=Books&Keywords="
                                 << QByteArray("ItemSearchErrorResponse")
                                 << QByteArray("AWS.MinimumParameterRequirement");
    QTest::newRow("unknown operation") << common + "Operation=CartCreate" << QByteArray("UnknownErrorResponse")
                                       << QByteArray("AWS.InvalidOperationParameter");
    QTest::newRow("no subscription") << QByteArray("Service=AWSECommerceService&Operation=ItemLookup&ItemId=1")
                                     << QByteArray("ItemLookupErrorResponse") << QByteArray("AWS.MissingParameters");
    // The last three rows keep the ordinary response root: "nothing matched" and "unknown id" are
    // reported inside a normal document, still with a Code element.
    QTest::newRow("no match") << common + "Operation=ItemSearch&SearchIndex=Books&Keywords=zzqx"
                              << QByteArray("ItemSearchResponse") << QByteArray("AWS.ECommerceService.NoExactMatches");
    QTest::newRow("unknown ASIN") << common + "Operation=ItemLookup&ItemId=0000000000"
                                  << QByteArray("ItemLookupResponse") << QByteArray("AWS.InvalidParameterValue");
    QTest::newRow("unknown browse node") << common + "Operation=BrowseNodeLookup&BrowseNodeId=&ResponseGroup=TopSellers"
                                         << QByteArray("BrowseNodeLookupResponse")
                                         << QByteArray("AWS.InvalidParameterValue");
}

// What the service refused it answered with a well-formed error document:
// the program reads it and merges nothing.
void TestStandin::refusedRequests()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, rootName);
    QFETCH(QByteArray, code);
    // The request goes straight to the US store's /onca/xml path, outside any session, so the raw
    // reply can be read.
    const QByteArray url = "http://" + m_server->hostAndPort(m_server->storePort(Store::US)) + "/onca/xml?" + query;
    const QByteArray reply = quobex::FetchServiceReply(url);
    // A refusal must still come back with a body, unlike the unknown page in makersServer, which
    // reads as empty.
    QVERIFY(!reply.isEmpty());
    platform::XmlDocument document;
    document.load(reply);
    // The root element tells an error document from a normal response; each row names the one it
    // expects.
    QCOMPARE(document.documentElement().tagName().toLatin1(), rootName);
    // The code is matched as raw text, so it must stand exactly inside a Code element.
    QVERIFY(reply.contains("<Code>" + code + "</Code>"));
}

void TestStandin::refusedSearchMergesNothing()
{
    // An unknown item type through the program: the alert node is still made, but it gets no
    // products and nothing is announced.
    const AlertNode* alert = searchAlert("Nonsense", "jazz", "U.S.A.");
    QVERIFY(alert);
    QCOMPARE(alert->childCount(), 0);
    QVERIFY(m_newTitles.isEmpty());
}

// A user who keeps the program running sees new products arrive.
void TestStandin::newProductsAppearOverTime()
{
    // At minute 0 every found product is new, so NewCount equals the child count.
    const AlertNode* alert = searchAlert("Blended", "garden", "U.S.A.");
    QVERIFY(alert);
    const int before = alert->childCount();
    QCOMPARE(alert->data.NewCount, before);

    // An hour later the same search merges products added since; the old ones stay, so the child
    // count grows by exactly NewCount.
    m_server->setFixedMinutes(60);
    alert = searchAlert("Blended", "garden", "U.S.A.");
    QVERIFY(alert->data.NewCount > 0);
    QCOMPARE(alert->childCount(), before + alert->data.NewCount);

    // The top sellers move on now and then.
    const auto list = [&](int minute) {
        QStringList asins;
        for (const auto* entry : m_server->catalogue().topSellers(Store::US, QStringLiteral("Books"), minute))
            asins << entry->asin;
        return asins;
    };
    // The list stays the same through the first kTopSellerMinutes minutes and changes once the
    // next window starts; both ends of the window are checked.
    QCOMPARE(list(0), list(standin::Catalogue::kTopSellerMinutes - 1));
    QVERIFY(list(0) != list(standin::Catalogue::kTopSellerMinutes));
}

void TestStandin::pricesMoveAndAWatchFiresWithinMinutes()
{
    // After an hour some prices have fallen, some risen, some stayed.
    const standin::Catalogue& catalogue = m_server->catalogue();
    // Becomes the first US product present from minute 0 that has a price and sits at 55 percent
    // of its price at minute 4.
    const standin::CatalogueEntry* sharp = nullptr;
    int fell = 0, rose = 0, kept = 0;
    for (const standin::CatalogueEntry& entry : catalogue.entries()) {
        // Every price starts at 100 percent at minute 0, so a watch set from lowestNewPrice cannot
        // fire before the drop.
        QCOMPARE(standin::Catalogue::percentOfPrice(entry.asin, 0), 100);
        const int percent = standin::Catalogue::percentOfPrice(entry.asin, 60);
        fell += percent < 100;
        rose += percent > 100;
        kept += percent == 100;
        if (!sharp && entry.store == Store::US && entry.appears == 0 && entry.lowestNewPrice > 0 &&
            standin::Catalogue::percentOfPrice(entry.asin, 4) == 55)
            sharp = &entry;
    }
    // The catalogue has to show all three movements, not just one.
    QVERIFY(fell > 0 && rose > 0 && kept > 0);
    QVERIFY2(sharp, "no U.S. product on sale from the start drops sharply");

    // A watch on it at 60 % of its price fires in the fetch after the drop, once.
    quobex::PriceWatch watch;
    watch.store = QStringLiteral("us");
    watch.asin = sharp->asin;
    // Integer arithmetic: a lowest new price of 1999 gives a target of 1199; at minute 4 the price
    // is 55 percent, below the 60 percent target, so the watch can fire there.
    watch.targetPrice = sharp->lowestNewPrice * 60 / 100;
    QList<quobex::PriceWatch> watches{watch};
    QList<int> told;
    // The tree is kept across these fetches while the new-title list is cleared each time, so each
    // entry of told counts only what that fetch announced.
    for (const int minute : {0, 3, 4, 5}) {
        m_server->setFixedMinutes(minute);
        m_newTitles.clear();
        InlineFetch session(endpoints(), *m_tree, m_newTitles);
        session.setWatches(&watches);
        // CheckWatches returns 0 in each fetch; a fired watch shows up only as a new title.
        QCOMPARE(session.CheckWatches(), 0);
        told.append(int(m_newTitles.size()));
    }
    // One announcement at minute 4 and none at minutes 0, 3 or 5: the watch fires once.
    QCOMPARE(told, (QList<int>{0, 0, 1, 0}));
}

void TestStandin::makersServer()
{
    const QByteArray maker = "http://" + m_server->hostAndPort(m_server->makerPort());
    // version.txt returns the announcedVersion set in initTestCase.
    QCOMPARE(quobex::FetchServiceReply(maker + "/exe/download/version.txt"), QByteArray("1.0.9.0"));
    // Earlier cases share the server and its count, so only the difference from this reading is
    // checked.
    const int before = m_server->makerSite().pingCount();
    quobex::FetchServiceReply(maker + "/exe/ping.php");
    quobex::FetchServiceReply(maker + "/exe/ping.php");
    QCOMPARE(m_server->makerSite().pingCount(), before + 2);
    // The status page shows the same count inside the b element with id pings.
    QVERIFY(quobex::FetchServiceReply(maker + "/status")
                .contains("<b id=\"pings\">" + QByteArray::number(before + 2) + "</b>"));
    // Each of these pages must come back as HTML; the frame page is asked with its query string.
    for (const char* path : {"/exe/help/index.html", "/tell/index.php", "/main/contact.php",
                             "/exe/frame/frame.php?keyword=jazz&type=Music&url=x", "/exe/download/changes.html"}) {
        QVERIFY2(quobex::FetchServiceReply(maker + path).startsWith("<html>"), path);
    }
    const QByteArray installer = quobex::FetchServiceReply(maker + "/exe/download/setup.exe");
    // The installer is served as a shell script, and its signature file starts with an
    // untrusted-comment line.
    QVERIFY(installer.startsWith("#!/bin/sh"));
    const QByteArray signature = quobex::FetchServiceReply(maker + "/exe/download/setup.exe.minisig");
    QVERIFY(signature.startsWith("untrusted comment:"));
    QVERIFY(quobex::FetchServiceReply(maker + "/no/such/page").isEmpty()); // a 404
}

void TestStandin::pictures()
{
    const QByteArray images = "http://" + m_server->hostAndPort(m_server->imagePort());
    // The first catalogue entry supplies the ASIN, store and title for every request here.
    const standin::CatalogueEntry& entry = m_server->catalogue().entries().first();
    // The cover uses the /images/P path and the same suffix the search cases expect in ImageURL,
    // and it must decode to a 107 by 160 picture.
    QImage cover = QImage::fromData(
        quobex::FetchServiceReply(images + "/images/P/" + entry.asin.toLatin1() + ".01._SCMZZZZZZZ_.jpg"));
    QCOMPARE(cover.size(), QSize(107, 160));
    // The rating picture is fetched through the URL the program itself builds, so the program's
    // rule and the server's route must agree.
    QImage stars = QImage::fromData(quobex::FetchServiceReply(
        quobex::RatingImageURL(QStringLiteral("4.5"), m_server->hostAndPort(m_server->imagePort())).toLatin1()));
    QCOMPARE(stars.size(), QSize(64, 12));
    QVERIFY(standin::starPicture(QStringLiteral("6-0")).isEmpty());
    // The details page sits under /exec/obidos/ASIN/<asin>/<store name in lower case> and must
    // carry the title HTML-escaped and in UTF-8.
    QVERIFY(quobex::FetchServiceReply(images + "/exec/obidos/ASIN/" + entry.asin.toLatin1() + "/" +
                                      standin::storeName(entry.store).toLower())
                .contains(entry.title.toHtmlEscaped().toUtf8()));
}

// The program itself: listens on the ports it reports, logs each request
// and ends cleanly on SIGTERM.
void TestStandin::programServesLogsAndEndsOnSigterm()
{
    // The ports file lives in a temporary directory that is removed when the case ends.
    QTemporaryDir dir;
    const QString portsFile = dir.filePath(QStringLiteral("ports.txt"));
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    // Base port 0 leaves the choice of ports to the program, which writes the ones it took to the
    // ports file; the announced version differs from initTestCase's, so a matching reply must come
    // from this process.
    program.start(QStringLiteral(QUOBEX_STANDIN_EXE),
                  {QStringLiteral("--base-port"), QStringLiteral("0"), QStringLiteral("--ports-file"), portsFile,
                   QStringLiteral("--announce-version"), QStringLiteral("2.0.0.1")});
    QVERIFY(program.waitForStarted(10000));
    // Whatever QVERIFY ends the case early, a program still running is killed and waited for.
    const auto cleanup = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    });
    // Waits until the file has content or the program has exited, so a program that dies early
    // fails at once instead of after the full timeout.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(portsFile).size() > 0 || program.state() == QProcess::NotRunning, 20000);
    QFile ports(portsFile);
    QVERIFY(ports.open(QIODevice::ReadOnly));
    QMap<QByteArray, QByteArray> port;
    // Each line is name=value, split at its first '=', so a value may itself contain '='; lines
    // without '=' are skipped.
    for (const QByteArray& line : ports.readAll().split('\n')) {
        if (line.contains('='))
            port.insert(line.left(line.indexOf('=')), line.mid(line.indexOf('=') + 1));
    }
    // Nine ports must be written, among them the creators, maker and jp ports used here.
    QCOMPARE(port.size(), 9);
    QVERIFY(port.contains("creators"));
    QCOMPARE(quobex::FetchServiceReply("http://127.0.0.1:" + port.value("maker") + "/exe/download/version.txt"),
             QByteArray("2.0.0.1"));
    const QByteArray search = quobex::FetchServiceReply(
        "http://127.0.0.1:" + port.value("jp") +
        "/onca/"
        "xml?Service=AWSECommerceService&SubscriptionId=S&Operation=ItemSearch&SearchIndex=Blended&Keywords=space");
    QVERIFY(search.contains("<Item>"));

    // After SIGTERM the program must exit on its own with code 0, not be killed.
    program.terminate(); // SIGTERM
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // The request log is on standard error, one line per request naming the site, method, path and
    // status.
    const QByteArray log = program.readAllStandardError();
    QVERIFY2(log.contains("maker GET /exe/download/version.txt -> 200"), log.constData());
    QVERIFY(log.contains("store-JP GET /onca/xml?"));
}

std::shared_ptr<quobex::connect::CreatorsConnection> TestStandin::creators(quobex::connect::Transport transport)
{
    // An environment-style map read by ReadCreatorsAccount; each of the three regions gets the
    // same id and secret and its own version.
    QHash<QString, QString> env;
    const QStringList versions = {QStringLiteral("NA=3.1"), QStringLiteral("EU=2.2"), QStringLiteral("FE=3.3")};
    for (const QString& pair : versions) {
        // section splits "NA=3.1" into the region NA and the version 3.1.
        const QString region = pair.section(u'=', 0, 0);
        env.insert(QStringLiteral("QUOBEX_CREATORS_ID_") + region, QStringLiteral("standin-client"));
        env.insert(QStringLiteral("QUOBEX_CREATORS_SECRET_") + region, QStringLiteral("standin-secret"));
        env.insert(QStringLiteral("QUOBEX_CREATORS_VERSION_") + region, pair.section(u'=', 1));
    }
    // Every store gets the same partner tag, which creatorsSearchInEveryStore looks for in the
    // detail page URLs.
    for (const char* store : {"US", "CA", "UK", "DE", "FR", "JP"})
        env.insert(QStringLiteral("QUOBEX_CREATORS_TAG_") + QLatin1String(store), QStringLiteral("standin-21"));
    quobex::Endpoints e = endpoints();
    // The API and its token URL both go to the server's creators port.
    e.creatorsApi = "http://" + m_server->hostAndPort(m_server->creatorsPort());
    e.creatorsTokenUrl = e.creatorsApi + "/auth/o2/token";
    // The stand-in's occasional 429 is waited out on a clock of the test's own.
    auto now = std::make_shared<qint64>(0);
    // An empty transport means plain HTTP; a given one, as in
    // creatorsServiceRefusingReviewsStillFills, replaces it.
    return std::make_shared<quobex::connect::CreatorsConnection>(
        quobex::connect::ReadCreatorsAccount(env), e, transport ? transport : quobex::connect::HttpTransport(),
        quobex::connect::Clock{[now] { return *now; }, [now](qint64 ms) { *now += ms; }});
}

void TestStandin::creatorsSearchInEveryStore_data()
{
    // Only Blended and Books rows for each store in kStores.
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("itemType");
    for (const Store store : standin::kStores) {
        for (const char* type : {"Blended", "Books"}) {
            QTest::addRow("%s %s", standin::storeName(store).constData(), type)
                << int(store) << QString::fromLatin1(type);
        }
    }
}

// Through the current API every found product arrives with what the API
// gives: the same prices, pictures and ratings, the page with the tag, and
// none of the retired parts.
void TestStandin::creatorsSearchInEveryStore()
{
    QFETCH(int, store);
    QFETCH(QString, itemType);
    const Store s = Store(store);
    QString keyword;
    // Picks a keyword the same way searchInEveryStore does: this store, appears equal to 0, a
    // matching index unless Blended, and keywords that survive the code page.
    for (const standin::CatalogueEntry& entry : m_server->catalogue().entries()) {
        if (entry.store == s && entry.appears == 0 &&
            (itemType == QLatin1String("Blended") || entry.index == itemType) &&
            platform::CodePage::toUnicode(platform::CodePage::fromUnicode(entry.keywords)) == entry.keywords) {
            keyword = entry.keywords;
            break;
        }
    }
    QVERIFY(!keyword.isEmpty());
    const QList<const standin::CatalogueEntry*> expected = m_server->catalogue().search(s, itemType, keyword, 0);

    InlineFetch session(endpoints(), *m_tree, m_newTitles);
    // The search goes through the CreatorsConnection built by creators().
    session.setCreators(creators());
    const quobex::CheckFailure failure = session.SearchKeywordAlert(
        itemType.toLatin1(), platform::CodePage::fromUnicode(keyword), localizationOf(s).toLatin1());
    // The returned CheckFailure must be clear; its description is printed if it is not.
    QVERIFY2(!failure.failed(), qPrintable(failure.describe()));
    const AlertNode* group =
        childWhere(m_tree->root(), [&](const AlertNode* n) { return n->data.ItemType == itemType; });
    // A fresh tree and one search give exactly one alert in the group.
    QVERIFY(group && group->childCount() == 1);
    const AlertNode* alert = group->child(0);
    const int shown = int(std::min<qsizetype>(expected.size(), standin::Catalogue::kSearchPageSize));
    QCOMPARE(alert->childCount(), shown);
    for (int i = 0; i < shown; ++i) {
        const standin::CatalogueEntry& entry = *expected[i];
        const quobex::TAlertNodeData& record = alert->child(shown - 1 - i)->data;
        QCOMPARE(record.ASIN, entry.asin);
        QCOMPARE(record.Title, entry.title);
        QCOMPARE(record.ByLine, entry.byline);
        QCOMPARE(record.Price, standin::formatPrice(s, entry.lowestNewPrice));
        // The list price is checked only when it is above the lowest new price.
        if (entry.listPrice > entry.lowestNewPrice)
            QCOMPARE(record.ListPrice, standin::formatPrice(s, entry.listPrice));
        // The detail page must carry the partner tag set in creators().
        QVERIFY(record.DetailPageURL.contains(QLatin1String("tag=standin-21")));
        QVERIFY(record.ImageURL.endsWith(entry.asin + QLatin1String(".01._SCMZZZZZZZ_.jpg")));
        // An entry with no average rating must leave the rating URL empty.
        QCOMPARE(record.RatingImageURL,
                 entry.averageRating.isEmpty()
                     ? QString()
                     : quobex::RatingImageURL(entry.averageRating, m_server->hostAndPort(m_server->imagePort())));
        QVERIFY(record.Offers.contains(QLatin1String("In Stock")));
        // Editorial reviews and tracks stay empty through this API.
        QVERIFY(record.EditorialReview.isEmpty() && record.Tracks.isEmpty());
        // fromCurrentApi must report the record as filled through the current API.
        QVERIFY(quobex::fromCurrentApi(record));
    }
}

void TestStandin::creatorsEveryItemTypeInEveryStore_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("itemType");
    for (const Store store : standin::kStores) {
        // Every item type an alert can have.
        for (const QString& type : quobex::AlertItemTypes()) {
            // qPrintable turns the type into the row name.
            QTest::addRow("%s %s", standin::storeName(store).constData(), qPrintable(type)) << int(store) << type;
        }
    }
}

// The stand-in refuses an index its store does not list, as the store does:
// every item type in every store is sent one it has, and an alert whose
// products the catalogue holds fills.
void TestStandin::creatorsEveryItemTypeInEveryStore()
{
    QFETCH(int, store);
    QFETCH(QString, itemType);
    const Store s = Store(store);
    // When the catalogue holds no entry of this exact type, the search still goes out with "the",
    // and only a clean result is required.
    QString keyword = QStringLiteral("the");
    bool held = false;
    for (const standin::CatalogueEntry& entry : m_server->catalogue().entries()) {
        if (entry.store == s && entry.appears == 0 && entry.index == itemType &&
            platform::CodePage::toUnicode(platform::CodePage::fromUnicode(entry.keywords)) == entry.keywords) {
            keyword = entry.keywords;
            held = true;
            break;
        }
    }
    InlineFetch session(endpoints(), *m_tree, m_newTitles);
    session.setCreators(creators());
    const quobex::CheckFailure failure = session.SearchKeywordAlert(
        itemType.toLatin1(), platform::CodePage::fromUnicode(keyword), localizationOf(s).toLatin1());
    QVERIFY2(!failure.failed(), qPrintable(failure.describe()));
    const AlertNode* group =
        childWhere(m_tree->root(), [&](const AlertNode* n) { return n->data.ItemType == itemType; });
    // The alert node must exist even when nothing was found.
    QVERIFY(group && group->childCount() == 1);
    // Only types the catalogue holds must bring products back.
    if (held)
        QVERIFY(group->child(0)->childCount() > 0);
}

void TestStandin::creatorsBuiltInLists()
{
    // The API has no such lists: the nodes are there, empty, and nothing failed.
    InlineFetch session(endpoints(), *m_tree, m_newTitles);
    session.setCreators(creators());
    // FetchCategories returns 0 and still makes two groups of three alerts, each left empty.
    QCOMPARE(session.FetchCategories(), 0);
    QCOMPARE(m_tree->root()->childCount(), 2);
    for (int g = 0; g < 2; ++g) {
        const AlertNode* group = m_tree->root()->child(g);
        QCOMPARE(group->childCount(), 3);
        for (int a = 0; a < 3; ++a)
            QCOMPARE(group->child(a)->childCount(), 0);
    }
}

void TestStandin::creatorsRefusals_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("version"); // "": no Version in the header
    QTest::addColumn<QByteArray>("marketplace");
    QTest::addColumn<QByteArray>("body");
    // The time handed to answer with the request, in milliseconds; the token itself is issued at
    // 0.
    QTest::addColumn<qint64>("laterMs");
    QTest::addColumn<int>("status");
    // The expected reason field; empty for rows whose reply carries none.
    QTest::addColumn<QByteArray>("reason");
    const QByteArray search = R"({"partnerTag":"t-21","keywords":"space","searchIndex":"All"})";
    const QByteArray de = "www.amazon.de";
    const QByteArray v = "Version 2.2";
    // The baseline: a full request to the Japanese marketplace is served with 200.
    QTest::newRow("served") << QByteArray("searchItems") << v << QByteArray("www.amazon.co.jp") << search << qint64(0)
                            << 200 << QByteArray();
    QTest::newRow("expired token") << QByteArray("searchItems") << v << de << search << qint64(601000) << 401
                                   << QByteArray("TokenExpired");
    // The same request with the Version part of the authorization header left off.
    QTest::newRow("2.x token without version")
        << QByteArray("searchItems") << QByteArray() << de << search << qint64(0) << 401 << QByteArray("InvalidIssuer");
    QTest::newRow("no marketplace") << QByteArray("searchItems") << v << QByteArray() << search << qint64(0) << 400
                                    << QByteArray("Other");
    QTest::newRow("no partner tag") << QByteArray("searchItems") << v << de << QByteArray(R"({"keywords":"space"})")
                                    << qint64(0) << 400 << QByteArray("FieldValidationFailed");
    QTest::newRow("nothing to search for")
        << QByteArray("searchItems") << v << de << QByteArray(R"({"partnerTag":"t-21"})") << qint64(0) << 400
        << QByteArray("FieldValidationFailed");
    // An unmatched keyword gives 404 with no reason, not a validation refusal.
    QTest::newRow("nothing found") << QByteArray("searchItems") << v << de
                                   << QByteArray(R"({"partnerTag":"t-21","keywords":"zzqx"})") << qint64(0) << 404
                                   << QByteArray();
    // Eleven item ids in one getItems request are refused.
    QTest::newRow("eleven ids")
        << QByteArray("getItems") << v << de
        << QByteArray(R"({"partnerTag":"t-21","itemIds":["1","2","3","4","5","6","7","8","9","10","11"]})") << qint64(0)
        << 400 << QByteArray("FieldValidationFailed");
    QTest::newRow("not JSON") << QByteArray("getItems") << v << de << QByteArray("itemIds=1") << qint64(0) << 400
                              << QByteArray("CannotParse");
    // Shorthand for a row refused with 400 and FieldValidationFailed at time 0.
    const auto refused = [&](const char* name, const char* path, const QByteArray& marketplace, const char* body) {
        QTest::newRow(name) << QByteArray(path) << v << marketplace << QByteArray(body) << qint64(0) << 400
                            << QByteArray("FieldValidationFailed");
    };
    // Indexes as each store lists them: Canada has Apparel but no Photo,
    // Japan Toys but no ToysAndGames.
    QTest::newRow("Canadian Apparel") << QByteArray("searchItems") << v << QByteArray("www.amazon.ca")
                                      << QByteArray(R"({"partnerTag":"t-21","keywords":"the","searchIndex":"Apparel"})")
                                      << qint64(0) << 404 << QByteArray();
    // Photo is refused in Canada, while Apparel above is accepted and only finds nothing.
    refused("Canadian Photo", "searchItems", "www.amazon.ca",
            R"({"partnerTag":"t-21","keywords":"the","searchIndex":"Photo"})");
    refused("Japanese ToysAndGames", "searchItems", "www.amazon.co.jp",
            R"({"partnerTag":"t-21","keywords":"the","searchIndex":"ToysAndGames"})");
    refused("browse node without keywords", "searchItems", de,
            R"({"partnerTag":"t-21","browseNodeId":"283155","searchIndex":"Books","sortBy":"NewestArrivals"})");
    // Resource names not on the service's list are refused, while the SDK row below, with
    // itemInfo.title and customerReviews.count, is served.
    refused("unknown resource", "searchItems", de,
            R"({"partnerTag":"t-21","keywords":"space","resources":["itemInfo.title","offers.listings.price"]})");
    refused("unknown getItems resource", "getItems", de,
            R"({"partnerTag":"t-21","itemIds":["1"],"resources":["customerReviews.stars"]})");
    // An itemCount of 11 is refused.
    refused("eleven items", "searchItems", de, R"({"partnerTag":"t-21","keywords":"space","itemCount":11})");
    // The SDKs' own resources are taken.
    QTest::newRow("SDK resources") << QByteArray("searchItems") << v << QByteArray("www.amazon.co.jp")
                                   << QByteArray(R"({"partnerTag":"t-21","keywords":"space","resources":)"
                                                 R"(["itemInfo.title","customerReviews.count"]})")
                                   << qint64(0) << 200 << QByteArray();
}

// The stand-in's own rules, asked directly: each documented refusal in its
// documented shape.
void TestStandin::creatorsRefusals()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, marketplace);
    QFETCH(QByteArray, body);
    QFETCH(qint64, laterMs);
    QFETCH(int, status);
    QFETCH(QByteArray, reason);
    standin::CreatorsService::Options options;
    options.throttleEvery = 0;
    // Built directly on the server's catalogue, so each request is answered in-process rather than
    // over HTTP.
    standin::CreatorsService service(m_server->catalogue(), options);
    // First a client-credentials token, issued at time 0, with the same id and secret that
    // creators() uses.
    const standin::HttpReply token =
        service.answer({"POST",
                        "/auth/o2/token",
                        "application/x-www-form-urlencoded",
                        {},
                        {},
                        "grant_type=client_credentials&client_id=standin-client&client_secret=standin-secret"
                        "&scope=creatorsapi/default"},
                       0, 0);
    QCOMPARE(token.status, 200);
    const QByteArray value = QJsonDocument::fromJson(token.body).object().value("access_token").toString().toLatin1();
    // With token abc and version "Version 2.2" this gives "Bearer abc, Version 2.2"; an empty
    // version leaves only "Bearer abc".
    const QByteArray authorization = "Bearer " + value + (version.isEmpty() ? QByteArray() : ", " + version);
    const standin::HttpReply reply = service.answer(
        {"POST", "/catalog/v1/" + path, "application/json", authorization, marketplace, body}, laterMs, 0);
    QCOMPARE(reply.status, status);
    const QJsonObject o = QJsonDocument::fromJson(reply.body).object();
    // A missing reason reads as an empty string, which matches the rows that expect none.
    QCOMPARE(o.value("reason").toString().toLatin1(), reason);
    // A 200 must carry search items; any refusal must carry a type and a message.
    if (status == 200)
        QVERIFY(!o.value("searchResult").toObject().value("items").toArray().isEmpty());
    else
        QVERIFY(!o.value("type").toString().isEmpty() && !o.value("message").toString().isEmpty());
}

// A store that refuses the resources only the SDKs name: the first request
// is sent once more without them, and every alert still fills.
void TestStandin::creatorsServiceRefusingReviewsStillFills()
{
    standin::CreatorsService::Options options;
    options.throttleEvery = 0;
    // This service also refuses the resources that only the SDKs name.
    options.refuseUnconfirmedResources = true;
    standin::CreatorsService service(m_server->catalogue(), options);
    QList<QByteArray> sent;
    // A transport that hands each request to the service in-process, recording the catalog bodies
    // on the way.
    const quobex::connect::Transport inProcess =
        [&](const QByteArray& url, const platform::HttpClient::Headers& headers, const QByteArray& body, qint64) {
            standin::CreatorsService::Request request;
            request.method = "POST";
            request.path = url.mid(url.indexOf('/', url.indexOf("//") + 2));
            request.body = body;
            // Header names are compared in lower case, so any capitalisation maps to the same
            // field.
            for (const auto& [name, value] : headers) {
                const QByteArray lower = name.toLower();
                if (lower == "content-type")
                    request.contentType = value;
                else if (lower == "authorization")
                    request.authorization = value;
                else if (lower == "x-marketplace")
                    request.marketplace = value;
            }
            // Only catalog requests are recorded, so token requests do not count toward sent.
            if (request.path.startsWith("/catalog/"))
                sent.append(body);
            const standin::HttpReply reply = service.answer(request, 0, 0);
            return platform::HttpClient::Reply{reply.status, reply.body};
        };
    // One connection is shared by all six sessions, so what it learns from the first refusal
    // carries over to the rest.
    auto connection = creators(inProcess);
    for (const Store s : standin::kStores) {
        QString keyword;
        // A Books keyword for this store, chosen by the same rules as in the other cases.
        for (const standin::CatalogueEntry& entry : m_server->catalogue().entries()) {
            if (entry.store == s && entry.appears == 0 && entry.index == QLatin1String("Books") &&
                platform::CodePage::toUnicode(platform::CodePage::fromUnicode(entry.keywords)) == entry.keywords) {
                keyword = entry.keywords;
                break;
            }
        }
        QVERIFY(!keyword.isEmpty());
        InlineFetch session(endpoints(), *m_tree, m_newTitles);
        session.setCreators(connection);
        const quobex::CheckFailure failure =
            session.SearchKeywordAlert("Books", platform::CodePage::fromUnicode(keyword), localizationOf(s).toLatin1());
        QVERIFY2(!failure.failed(), qPrintable(failure.describe()));
        const AlertNode* books =
            childWhere(m_tree->root(), [](const AlertNode* n) { return n->data.ItemType == "Books"; });
        QVERIFY(books);
        // The alert is matched by localization only, since every store's search lands in the same
        // Books group.
        const AlertNode* alert =
            childWhere(books, [&](const AlertNode* n) { return n->data.Localization == localizationOf(s); });
        QVERIFY(alert && alert->childCount() > 0);
    }
    QCOMPARE(sent.size(), 7); // six stores, the first twice
    // The first request asks for customer reviews and is refused; its retry and every later
    // request leave them out.
    QVERIFY(sent.at(0).contains("customerReviews"));
    for (qsizetype i = 1; i < sent.size(); ++i)
        QVERIFY(!sent.at(i).contains("customerReviews"));
    // After the run the connection still reports that it leaves those resources out.
    QVERIFY(connection->leavesOutUnconfirmedResources());
}

// QTEST_MAIN supplies main, creating the application object and running every case of TestStandin.
QTEST_MAIN(TestStandin)
#include "tst_standin.moc"
