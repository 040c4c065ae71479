/*
 * Checks the request layer one function at a time. ResolveLocale maps a localization name to a
 * host and an associate tag, and EncodeQueryValue escapes one query value. The three URL builders
 * assemble ItemSearch, BrowseNodeLookup and ItemLookup requests from testEndpoints(), and
 * FetchServiceReply downloads a URL. The URL tests compare whole strings, so any change in
 * parameter order or spelling fails them. The fetch tests start a FakeWebService on a local port
 * and point Endpoints::loopback at it, then check both the body that comes back and the request
 * target the service saw. Error statuses, broken bodies, closed ports and strings that are not
 * URLs are all expected to give an empty QByteArray.
 */
#include "quobex/core/connect/ecs2005/Locale.h"
#include "quobex/core/connect/ecs2005/QueryEncoding.h"
#include "quobex/core/connect/ecs2005/RequestUrls.h"
#include "quobex/core/connect/ecs2005/ServiceFetch.h"

#include "tests/engine/TestEndpoints.h"
#include "tests/support/FakeWebService.h"
#include "tests/support/Fixtures.h"

#include <QTcpServer>
#include <QTest>

using namespace quobex;
using testsupport::FakeWebService;

// Lets a FakeWebService::Reply be a QTest data column, which failedFetchIsAnEmptyReply_data needs.
Q_DECLARE_METATYPE(FakeWebService::Reply)

class TestRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void locales_data();
    void locales();
    void encodesQueryValues_data();
    void encodesQueryValues();
    void itemSearchUrl_data();
    void itemSearchUrl();
    void categoryUrls_data();
    void categoryUrls();
    void itemLookupUrl();
    void fetchReturnsTheWholeBody();
    void failedFetchIsAnEmptyReply_data();
    void failedFetchIsAnEmptyReply();
    void unreachableServiceIsAnEmptyReply();
};

// The lookup compares exact bytes. A lowercase name, a trailing space or an empty name all fall
// back to ws.us.test and the default tag. Japan has its own host but shares the default tag, while
// China and both spellings of U.S.A. land on the U.S. host.
void TestRequests::locales_data()
{
    QTest::addColumn<QByteArray>("localization");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("Canada") << QByteArray("Canada") << QByteArray("ws.ca.test") << QByteArray("tagca-20");
    QTest::newRow("U.K.") << QByteArray("U.K.") << QByteArray("ws.uk.test") << QByteArray("taguk-21");
    QTest::newRow("Germany") << QByteArray("Germany") << QByteArray("ws.de.test") << QByteArray("tagde-21");
    QTest::newRow("France") << QByteArray("France") << QByteArray("ws.fr.test") << QByteArray("tagfr-21");
    QTest::newRow("Japan: own host, default tag")
        << QByteArray("Japan") << QByteArray("ws.jp.test") << QByteArray("tag-20");
    QTest::newRow("China") << QByteArray("China") << QByteArray("ws.us.test") << QByteArray("tag-20");
    QTest::newRow("U.S.A.") << QByteArray("U.S.A.") << QByteArray("ws.us.test") << QByteArray("tag-20");
    QTest::newRow("U.S.A") << QByteArray("U.S.A") << QByteArray("ws.us.test") << QByteArray("tag-20");
    QTest::newRow("canada is not Canada") << QByteArray("canada") << QByteArray("ws.us.test") << QByteArray("tag-20");
    QTest::newRow("no trimming") << QByteArray("Canada ") << QByteArray("ws.us.test") << QByteArray("tag-20");
    QTest::newRow("empty") << QByteArray() << QByteArray("ws.us.test") << QByteArray("tag-20");
}

// Each row is resolved against testEndpoints(), so the expected hosts are the test hosts; host and
// tag are checked separately.
void TestRequests::locales()
{
    QFETCH(QByteArray, localization);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, tag);
    const Locale locale = ResolveLocale(testEndpoints(), localization);
    QCOMPARE(locale.host, host);
    QCOMPARE(locale.associateTag, tag);
}

// Only ASCII letters and digits pass through unchanged. A space becomes a plus, and the other
// bytes in these rows, including -, . and _, become %XX with uppercase hex. Bytes are escaped one
// at a time as they stand, so a high byte gives a single %XX. For example, C++ books gives
// C%2B%2B+books.
void TestRequests::encodesQueryValues_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plus signs and a space") << QByteArray("C++ books") << QByteArray("C%2B%2B+books");
    QTest::newRow("ampersand") << QByteArray("rock & roll") << QByteArray("rock+%26+roll");
    QTest::newRow("hyphen") << QByteArray("-") << QByteArray("%2D");
    QTest::newRow("dot") << QByteArray(".") << QByteArray("%2E");
    QTest::newRow("underscore") << QByteArray("_") << QByteArray("%5F");
    QTest::newRow("letters and digits stay") << QByteArray("AZaz09") << QByteArray("AZaz09");
    QTest::newRow("code-page bytes, not UTF-8") << QByteArray("caf\xE9 \xFF\x01") << QByteArray("caf%E9+%FF%01");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestRequests::encodesQueryValues()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(EncodeQueryValue(text), encoded);
}

// Each expected URL is written out in full. It holds the fixed Service, Version, Operation and
// ContentType parameters, the search subscription id and the locale's tag, then SearchIndex and
// Keywords, both escaped, and then the shared tail. The rows show that the item type is escaped
// too (Classical_Music becomes Classical%5FMusic), that an empty keyword leaves Keywords= with no
// value, and that canada falls back to ws.us.test.
void TestRequests::itemSearchUrl_data()
{
    QTest::addColumn<QByteArray>("itemType");
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<QByteArray>("localization");
    QTest::addColumn<QByteArray>("url");
    // All four rows end with this fixed ResponseGroup list.
    const QByteArray tail =
        "&ResponseGroup=Accessories,EditorialReview,Images,ItemAttributes,ItemIds,Reviews,Medium,Tracks";
    QTest::newRow("U.S.A., C++ books")
        << QByteArray("Books") << QByteArray("C++ books") << QByteArray("U.S.A.")
        << "http://ws.us.test/onca/xml?Service=AWSECommerceService&Version=2005-07-26&Operation=ItemSearch"
           "&ContentType=text%2Fxml&SubscriptionId=SEARCHID000000000001&AssociateTag=tag-20"
           "&Validate=False&XMLEscaping=Single&SearchIndex=Books&Keywords=C%2B%2B+books" +
               tail;
    QTest::newRow("Germany, rock & roll, encoded item type")
        << QByteArray("Classical_Music") << QByteArray("rock & roll") << QByteArray("Germany")
        << "http://ws.de.test/onca/xml?Service=AWSECommerceService&Version=2005-07-26&Operation=ItemSearch"
           "&ContentType=text%2Fxml&SubscriptionId=SEARCHID000000000001&AssociateTag=tagde-21"
           "&Validate=False&XMLEscaping=Single&SearchIndex=Classical%5FMusic&Keywords=rock+%26+roll" +
               tail;
    QTest::newRow("empty keyword")
        << QByteArray("Blended") << QByteArray() << QByteArray("Japan")
        << "http://ws.jp.test/onca/xml?Service=AWSECommerceService&Version=2005-07-26&Operation=ItemSearch"
           "&ContentType=text%2Fxml&SubscriptionId=SEARCHID000000000001&AssociateTag=tag-20"
           "&Validate=False&XMLEscaping=Single&SearchIndex=Blended&Keywords=" +
               tail;
    QTest::newRow("-._ and canada")
        << QByteArray("DVD") << QByteArray("a-b.c_d") << QByteArray("canada")
        << "http://ws.us.test/onca/xml?Service=AWSECommerceService&Version=2005-07-26&Operation=ItemSearch"
           "&ContentType=text%2Fxml&SubscriptionId=SEARCHID000000000001&AssociateTag=tag-20"
           "&Validate=False&XMLEscaping=Single&SearchIndex=DVD&Keywords=a%2Db%2Ec%5Fd" +
               tail;
}

void TestRequests::itemSearchUrl()
{
    QFETCH(QByteArray, itemType);
    QFETCH(QByteArray, keyword);
    QFETCH(QByteArray, localization);
    QFETCH(QByteArray, url);
    QCOMPARE(ItemSearchUrl(testEndpoints(), itemType, keyword, localization), url);
}

// The item type is mapped to a browse node id, and the group name to a response group, by exact,
// case-sensitive match. An unknown value leaves that parameter empty rather than failing: Toys
// with Top Sellers gives BrowseNodeId= with nothing after it but keeps ResponseGroup=TopSellers.
void TestRequests::categoryUrls_data()
{
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("Books, Top Sellers") << QStringLiteral("Books") << QStringLiteral("Top Sellers")
                                        << QByteArray("&BrowseNodeId=283155&ResponseGroup=TopSellers");
    QTest::newRow("DVD, New Releases") << QStringLiteral("DVD") << QStringLiteral("New Releases")
                                       << QByteArray("&BrowseNodeId=130&ResponseGroup=NewReleases");
    QTest::newRow("Music, Top Sellers") << QStringLiteral("Music") << QStringLiteral("Top Sellers")
                                        << QByteArray("&BrowseNodeId=5174&ResponseGroup=TopSellers");
    QTest::newRow("unknown item type") << QStringLiteral("Toys") << QStringLiteral("Top Sellers")
                                       << QByteArray("&BrowseNodeId=&ResponseGroup=TopSellers");
    QTest::newRow("case matters") << QStringLiteral("books") << QStringLiteral("top sellers")
                                  << QByteArray("&BrowseNodeId=&ResponseGroup=");
}

// Every row uses the U.S.A localization, so only the tail varies. The subscription id here is the
// lookup id, not the search id.
void TestRequests::categoryUrls()
{
    QFETCH(QString, itemType);
    QFETCH(QString, group);
    QFETCH(QByteArray, tail);
    QCOMPARE(BrowseNodeLookupUrl(testEndpoints(), "U.S.A", itemType, group),
             "http://ws.us.test/onca/xml?Service=AWSECommerceService&Version=2005-07-26&Operation=BrowseNodeLookup"
             "&ContentType=text%2Fxml&SubscriptionId=LOOKUPID000000000002&AssociateTag=tag-20" +
                 tail);
}

// ItemLookup uses the same lookup subscription id as BrowseNodeLookup. It puts ItemId after
// AssociateTag and ends with IdType=ASIN and the response group list. A null id gives an ItemId
// with no value.
void TestRequests::itemLookupUrl()
{
    const QByteArray start = "/onca/xml?Service=AWSECommerceService&Version=2005-07-26&Operation=ItemLookup"
                             "&ContentType=text%2Fxml&SubscriptionId=LOOKUPID000000000002";
    const QByteArray tail = "&IdType=ASIN&ResponseGroup=Accessories,EditorialReview,Images,ItemAttributes,ItemIds,"
                            "Reviews,Medium,Tracks";
    QCOMPARE(ItemLookupUrl(testEndpoints(), "U.S.A", QStringLiteral("B000000404")),
             "http://ws.us.test" + start + "&AssociateTag=tag-20&ItemId=B000000404" + tail);
    QCOMPARE(ItemLookupUrl(testEndpoints(), "U.K.", QString()),
             "http://ws.uk.test" + start + "&AssociateTag=taguk-21&ItemId=" + tail);
    // An id from a reply cannot add or override a parameter.
    QCOMPARE(ItemLookupUrl(testEndpoints(), "U.S.A", QStringLiteral("B0&AssociateTag=evil-20#x")),
             "http://ws.us.test" + start + "&AssociateTag=tag-20&ItemId=B0%26AssociateTag%3Devil%2D20%23x" + tail);
}

// The service answers the keyword C++ books with a fixture, and both endpoints point at the same
// loopback host. The body must come back byte for byte. The service must also have seen exactly
// one request, whose target is the URL from /onca/ onward, so the path and query reach it
// unchanged.
void TestRequests::fetchReturnsTheWholeBody()
{
    FakeWebService service;
    const QByteArray reply = testsupport::fixture(QStringLiteral("replies/ItemSearch-ten-items.xml"));
    service.setSearchReply("C++ books", FakeWebService::Reply::xml(reply));
    const Endpoints endpoints = Endpoints::loopback(service.hostAndPort(), service.hostAndPort());
    const QByteArray url = ItemSearchUrl(endpoints, "Books", "C++ books", "U.S.A.");
    QCOMPARE(FetchServiceReply(url), reply);
    QCOMPARE(service.targets(), QList<QByteArray>{url.mid(url.indexOf("/onca/"))});
}

// An error status gives nothing even when its body is a well-formed empty search reply. A success
// reply whose body is cut off also counts as a failure.
void TestRequests::failedFetchIsAnEmptyReply_data()
{
    QTest::addColumn<FakeWebService::Reply>("reply");
    const QByteArray body = FakeWebService::emptyReply("ItemSearch");
    QTest::newRow("404 with a well-formed body") << FakeWebService::Reply::error(404, body);
    QTest::newRow("500 with a body") << FakeWebService::Reply::error(500, "<Error>busy</Error>");
    QTest::newRow("503 without a body") << FakeWebService::Reply::error(503, QByteArray());
    QTest::newRow("body broken off") << FakeWebService::Reply::xml(body).cutOff();
}

void TestRequests::failedFetchIsAnEmptyReply()
{
    QFETCH(FakeWebService::Reply, reply);
    FakeWebService service;
    // Every request gets this row's reply, whatever its keyword.
    service.setDefaultReply(reply);
    const Endpoints endpoints = Endpoints::loopback(service.hostAndPort(), service.hostAndPort());
    QCOMPARE(FetchServiceReply(ItemSearchUrl(endpoints, "Books", "x", "U.S.A.")), QByteArray());
    // Exactly one request reaches the service, so a failure is not retried.
    QCOMPARE(service.targets().size(), 1);
}

// Listening and then closing gets a local port that nothing listens on, so the first fetch finds
// no service there. A string that is not a URL must also give an empty reply.
void TestRequests::unreachableServiceIsAnEmptyReply()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QByteArray host = "127.0.0.1:" + QByteArray::number(probe.serverPort());
    probe.close(); // nobody listens there now
    QCOMPARE(FetchServiceReply(ItemSearchUrl(Endpoints::loopback(host, host), "Books", "x", "U.S.A.")), QByteArray());
    QCOMPARE(FetchServiceReply("not a url"), QByteArray());
}

// Creates a QCoreApplication rather than a GUI application, which is enough for the fetches and
// the local TCP servers.
QTEST_GUILESS_MAIN(TestRequests)
#include "tst_requests.moc"
