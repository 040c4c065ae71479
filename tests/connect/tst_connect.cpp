// The connection to the store's current product API: the account read from
// the environment, the client's requests, tokens, pacing and failures
// against a loopback imitation of the API, and the reading of its replies.

#include "quobex/core/config/Version.h"
#include "quobex/core/connect/creators/CreatorsAccount.h"
#include "quobex/core/connect/creators/CreatorsClient.h"
#include "quobex/core/connect/creators/CreatorsConnection.h"
#include "quobex/core/connect/creators/CreatorsItems.h"
#include "quobex/core/connect/creators/CreatorsRequests.h"
#include "quobex/core/files/AlertFilters.h"

#include "tests/support/FakeCreatorsApi.h"
#include "tests/support/Fixtures.h"

#include "platform/Errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace quobex::connect;
using quobex::InfoOf;
using quobex::kRegionCount;
using quobex::kStoreCount;
using quobex::Region;
using quobex::RegionCode;
using quobex::Store;
using quobex::StoreOfLocalization;
using testsupport::FakeCreatorsApi;
using Kind = CreatorsFailure::Kind;
using Env = QHash<QString, QString>;

// Lets rows of the data-driven slots carry an environment hash and a failure kind, which
// QTest::addColumn and QFETCH both need.
Q_DECLARE_METATYPE(Env)
Q_DECLARE_METATYPE(quobex::connect::CreatorsFailure::Kind)

namespace {

// Time that passes only when the client waits: every check of pacing and
// token lifetimes is exact and independent of the machine's speed.
struct FakeTime {
    // Milliseconds on the fake clock. It starts at 0, so token lifetimes and send times in the
    // tests are plain offsets from the first request.
    qint64 now = 0;
    // Every wait the client asked for, in order. Tests compare the whole list, so an extra or
    // missing wait of even one millisecond fails them.
    QList<qint64> sleeps;
    // Both lambdas capture this, so a FakeTime must outlive any client built from its clock.
    // Sleeping records the wait and moves now forward by exactly that much, and no real time
    // passes.
    Clock clock()
    {
        return {[this] { return now; },
                [this](qint64 ms) {
                    sleeps.append(ms);
                    now += ms;
                }};
    }
};

// The secret holds '+', '/', '=' and '&', so the form-encoded token body shows percent-encoding
// (s3cr%2Bt%2F%3D%26). The version chooses the token address and the request format, as the tables
// and wire tests show.
Credential credential(const QByteArray& version)
{
    return {"amzn1.application-oa2-client.id", "s3cr+t/=&", version};
}

// A client of `api` whose API requests note the fake time they left at.
struct Harness {
    // Imitation of the API on a loopback port. Both the token address and the catalog operations
    // are served from its queues.
    FakeCreatorsApi api;
    FakeTime time;
    // Fake time at which each catalog request passed the transport. Token requests are not
    // recorded, so a first search shows up at 1000 after its token at 0.
    QList<qint64> sentAt;
    // The largest reply each request would take, by its URL's last part.
    QMap<QByteArray, qint64> limits;
    // Built in the constructor body, after api and time exist, because the transport lambda and
    // the clock capture this. Declared last, so it is destroyed before the members it refers to.
    std::unique_ptr<CreatorsClient> client;

    // A default Credential has an empty id and is replaced by the fixed test credential of the
    // given version. storedSecretGoesOnlyToHttps passes its own credential instead.
    explicit Harness(const QByteArray& version = "2.2", Credential account = {})
    {
        const Transport http = HttpTransport();
        if (account.id.isEmpty())
            account = credential(version);
        client = std::make_unique<CreatorsClient>(
            account, api.apiBase(), api.tokenUrl(),
            [this, http](const QByteArray& url, const platform::HttpClient::Headers& headers, const QByteArray& body,
                         qint64 most) {
                // Only catalog URLs are timed, so token requests never enter sentAt.
                if (url.contains("/catalog/"))
                    sentAt.append(time.now);
                // Keyed by the last path segment, so the token address records under "token" and
                // an operation under its name. A later request to the same place overwrites the
                // entry.
                limits.insert(url.mid(url.lastIndexOf('/') + 1), most);
                // Everything still goes over real HTTP to the loopback imitation, so headers and
                // bodies are checked as they arrive on the wire.
                return http(url, headers, body, most);
            },
            time.clock());
    }
    // The body is irrelevant here: the imitation answers from its queue for searchItems, or with a
    // default success when the queue is empty.
    CreatorsReply search() { return client->call("searchItems", "www.amazon.de", "{}"); }
    // Counts every searchItems request received, retries included.
    int apiCalls() const { return int(api.requestsTo("/catalog/v1/searchItems").size()); }
};

FakeCreatorsApi::Reply reply(int status, const QByteArray& body)
{
    return {status, body};
}

// The resource list that the request builders put in every search and getItems body. The wire test
// compares bodies byte for byte against it.
const QByteArray kResources =
    R"(["itemInfo.title","itemInfo.byLineInfo","itemInfo.classifications","itemInfo.contentInfo",)"
    R"("itemInfo.productInfo","images.primary.medium","offersV2.listings.price","offersV2.listings.availability",)"
    R"("offersV2.listings.condition","offersV2.listings.isBuyBoxWinner","offersV2.listings.merchantInfo",)"
    R"("customerReviews.count","customerReviews.starRating"])";

quobex::Endpoints endpoints()
{
    quobex::Endpoints e;
    e.imageHost = "img.test";
    return e;
}

// Wraps comma-separated item objects in the searchResult.items array that the reader looks for.
QByteArray itemsReply(const QByteArray& items)
{
    return R"({"searchResult":{"items":[)" + items + "]}}";
}

} // namespace

// Each X_data slot fills rows, and QTest runs X once per row with that row's values. The slots
// cover reading the account, the client's traffic and pacing, and reading replies.
class TestConnect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accountFromEnvironment_data();
    void accountFromEnvironment();
    void tables();
    void searchIndexPerStore_data();
    void searchIndexPerStore();

    void requestsOnTheWire_data();
    void requestsOnTheWire();
    void requestBodiesKeepTheLimits();
    void tokenIsReusedUntil30sBeforeItExpires_data();
    void tokenIsReusedUntil30sBeforeItExpires();
    void refusedTokenIsRenewedOnce_data();
    void refusedTokenIsRenewedOnce();
    void requestsLeaveASecondApart();
    void throttling_data();
    void throttling();
    void errorBodies_data();
    void errorBodies();
    void tokenFailures_data();
    void tokenFailures();
    void silentTokenAddressIsAskedOncePerCheck();
    void checkDeadline();
    void throttleWaitHoldsAcrossCalls();
    void storedSecretGoesOnlyToHttps();
    void noAnswer();

    void readsASearchReply();
    void readsNullsAndPartialErrors();
    void readerToleratesOddFields_data();
    void readerToleratesOddFields();
    void readerChoosesTheBuyBoxAndTheListPrice();
    void onlyAListPriceIsTheListPrice_data();
    void onlyAListPriceIsTheListPrice();
    void unconfirmedResourcesAreDroppedOnRefusal();
    void amountsInTheSmallestUnit();
};

void TestConnect::accountFromEnvironment_data()
{
    // The stores reached, as their codes in the fixed order US, CA, UK, DE, FR, JP, and how many
    // problems the reading reported.
    QTest::addColumn<Env>("env");
    QTest::addColumn<QList<QByteArray>>("reached");
    QTest::addColumn<int>("problems");

    // The id carries spaces on both sides; the test expects "id-eu", so values are trimmed.
    const Env eu{{"QUOBEX_CREATORS_ID_EU", " id-eu "},
                 {"QUOBEX_CREATORS_SECRET_EU", "S3cr3tValue"},
                 {"QUOBEX_CREATORS_VERSION_EU", "2.2"}};
    QTest::newRow("nothing set") << Env{} << QList<QByteArray>{} << 0;
    // A credential with no tag reaches no store and is not counted as a problem.
    QTest::newRow("credential without tags") << eu << QList<QByteArray>{} << 0;
    Env de = eu;
    de.insert("QUOBEX_CREATORS_TAG_DE", "quobexde-21");
    // A tag whose region has no credential is quietly not reached: the row still expects 0
    // problems.
    de.insert("QUOBEX_CREATORS_TAG_US", "quobex-20"); // no NA credential
    QTest::newRow("tag and credential of the region") << de << QList<QByteArray>{"DE"} << 0;
    Env v3 = de;
    // "v3.2" is accepted; the check below allows either "2.2" or "3.2", so the leading v is
    // dropped.
    v3.insert("QUOBEX_CREATORS_VERSION_EU", "v3.2");
    QTest::newRow("version with a v") << v3 << QList<QByteArray>{"DE"} << 0;
    Env wrongRegion = de;
    wrongRegion.insert("QUOBEX_CREATORS_VERSION_EU", "2.1");
    // The test treats 2.1 as another region's version for EU: nothing is reached and one problem
    // is reported.
    QTest::newRow("version of another region") << wrongRegion << QList<QByteArray>{} << 1;
    Env noSecret = de;
    noSecret.remove("QUOBEX_CREATORS_SECRET_EU");
    QTest::newRow("secret missing") << noSecret << QList<QByteArray>{} << 1;
    Env badTag = de;
    // A tag with quotes and braces would break out of a JSON request body, so it is rejected as a
    // problem.
    badTag.insert("QUOBEX_CREATORS_TAG_DE", "tag\"}, {\"x");
    QTest::newRow("tag that is not a tag") << badTag << QList<QByteArray>{} << 1;
    const Env all{
        {"QUOBEX_CREATORS_ID_NA", "a"},      {"QUOBEX_CREATORS_SECRET_NA", "b"},  {"QUOBEX_CREATORS_VERSION_NA", "3.1"},
        {"QUOBEX_CREATORS_ID_FE", "c"},      {"QUOBEX_CREATORS_SECRET_FE", "d"},  {"QUOBEX_CREATORS_VERSION_FE", "2.3"},
        {"QUOBEX_CREATORS_TAG_CA", "ca-20"}, {"QUOBEX_CREATORS_TAG_JP", "jp-22"}, {"QUOBEX_CREATORS_TAG_FR", "fr-21"}};
    // NA and FE credentials with CA and JP tags reach those two stores. The FR tag has no EU
    // credential and is not reached, and that is not reported as a problem.
    QTest::newRow("two regions") << all << QList<QByteArray>{"CA", "JP"} << 0;
}

void TestConnect::accountFromEnvironment()
{
    QFETCH(Env, env);
    QFETCH(QList<QByteArray>, reached);
    QFETCH(int, problems);
    const CreatorsAccount account = ReadCreatorsAccount(env);
    QList<QByteArray> actual;
    // A fixed store order makes the result comparable with the row's list.
    for (Store s : {Store::US, Store::CA, Store::UK, Store::DE, Store::FR, Store::JP}) {
        if (account.reaches(s))
            actual.append(QByteArray(InfoOf(s).code));
    }
    QCOMPARE(actual, reached);
    QCOMPARE(account.problems.size(), problems);
    // Only the rows that reach DE check the credential's trimmed id and version.
    if (reached == QList<QByteArray>{"DE"}) {
        QCOMPARE(account.credential(Region::EU).id, QByteArray("id-eu"));
        QVERIFY(QList<QByteArray>({"2.2", "3.2"}).contains(account.credential(Region::EU).version));
    }
    // What is said about the values never holds the secret.
    for (const QString& problem : account.problemTexts())
        QVERIFY(!problem.contains(QLatin1String("S3cr3tValue")));
}

void TestConnect::tables()
{
    QCOMPARE(StoreOfLocalization("Germany"), Store::DE);
    QCOMPARE(StoreOfLocalization("Japan"), Store::JP);
    // A localization name the table does not know falls back to the U.S. store.
    QCOMPARE(StoreOfLocalization("U.S.A"), Store::US); // as the 2005 protocol: unknown names go to the U.S.
    QCOMPARE(InfoOf(Store::CA).region, Region::NA);
    QCOMPARE(InfoOf(Store::FR).region, Region::EU);
    QCOMPARE(InfoOf(Store::JP).region, Region::FE);
    QCOMPARE(QByteArray(InfoOf(Store::UK).marketplace), QByteArray("www.amazon.co.uk"));
    QCOMPARE(QByteArray(InfoOf(Store::JP).marketplace), QByteArray("www.amazon.co.jp"));

    // The token address follows the credential's version: 2.2 and 3.3 give different fixed
    // addresses.
    QCOMPARE(TokenUrlOf(credential("2.2"), {}),
             QByteArray("https://creatorsapi.auth.eu-south-2.amazoncognito.com/oauth2/token"));
    QCOMPARE(TokenUrlOf(credential("3.3"), {}), QByteArray("https://api.amazon.co.jp/auth/o2/token"));
    // A non-empty second argument wins over the version's address, even an http one.
    QCOMPARE(TokenUrlOf(credential("3.1"), "http://127.0.0.1:1/t"), QByteArray("http://127.0.0.1:1/t"));
}

void TestConnect::searchIndexPerStore_data()
{
    // The store travels as an int so the column needs no enum metatype. It is cast back with
    // Store(store).
    QTest::addColumn<int>("store");
    QTest::addColumn<QByteArray>("itemType");
    QTest::addColumn<QByteArray>("index");
    // The index the store lacks when a nearer one is chosen instead. It is empty when the item
    // type's own index exists or when the choice falls to All.
    QTest::addColumn<QByteArray>("lacking");
    // Rows are tagged "CA PCHardware" and so on, from the store code and the item type.
    const auto row = [](Store store, const char* itemType, const char* index, const char* lacking = "") {
        QTest::addRow("%s %s", InfoOf(store).code, itemType)
            << int(store) << QByteArray(itemType) << QByteArray(index) << QByteArray(lacking);
    };
    // Each store's own name for the same products.
    row(Store::CA, "Apparel", "Apparel");
    row(Store::US, "Toys", "ToysAndGames");
    row(Store::JP, "Toys", "Toys");
    row(Store::DE, "DVD", "MoviesAndTV");
    row(Store::US, "PCHardware", "Computers");
    row(Store::DE, "Photo", "Photo");
    row(Store::DE, "Magazines", "Magazines");
    row(Store::US, "Wireless", "MobileAndAccessories");
    // A store without the item type's index searches its nearest.
    row(Store::CA, "PCHardware", "Electronics", "Computers");
    row(Store::CA, "DigitalMusic", "Music", "DigitalMusic");
    row(Store::CA, "MusicTracks", "Music", "DigitalMusic");
    row(Store::CA, "Magazines", "Books", "Magazines");
    row(Store::CA, "Photo", "Electronics", "Photo");
    row(Store::UK, "Magazines", "Books", "Magazines");
    row(Store::UK, "Photo", "Electronics", "Photo");
    row(Store::FR, "Classical", "Music", "Classical");
    row(Store::FR, "Magazines", "Books", "Magazines");
    row(Store::FR, "Photo", "Electronics", "Photo");
    row(Store::JP, "OutdoorLiving", "ToolsAndHomeImprovement", "GardenAndOutdoor");
    row(Store::JP, "Magazines", "Books", "Magazines");
    row(Store::JP, "Photo", "Electronics", "Photo");
    row(Store::JP, "VHS", "MoviesAndTV", "VHS");
    row(Store::JP, "Wireless", "Electronics", "MobileAndAccessories");
    // Nothing like it: All.
    row(Store::US, "Blended", "All");
    row(Store::FR, "Restaurants", "All");
    row(Store::UK, "no such type", "All");
}

void TestConnect::searchIndexPerStore()
{
    QFETCH(int, store);
    QFETCH(QByteArray, itemType);
    QFETCH(QByteArray, index);
    QFETCH(QByteArray, lacking);
    const quobex::SearchIndexChoice choice = quobex::SearchIndexIn(Store(store), itemType);
    QCOMPARE(choice.index, index);
    QCOMPARE(choice.lacking, lacking);
    // Every choice, fallbacks and All included, must be an index the store really has.
    QVERIFY(quobex::StoreHasIndex(Store(store), choice.index));
}

void TestConnect::requestsOnTheWire_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expectedBody");
    QTest::addColumn<QByteArray>("tokenType");
    QTest::addColumn<QByteArray>("tokenBody");
    QTest::addColumn<QByteArray>("authorization");

    const QByteArray form = "application/x-www-form-urlencoded";
    // Version 2 asks for its token with a form body: the secret is percent-encoded and the scope
    // uses a slash.
    const QByteArray v2Token = "grant_type=client_credentials&client_id=amzn1.application-oa2-client.id"
                               "&client_secret=s3cr%2Bt%2F%3D%26&scope=creatorsapi/default";
    // Version 3 asks with a JSON body whose keys are in alphabetical order, as QJsonObject writes
    // them, and its scope uses "::".
    const QByteArray v3Token = R"({"client_id":"amzn1.application-oa2-client.id","client_secret":"s3cr+t/=&",)"
                               R"("grant_type":"client_credentials","scope":"creatorsapi::default"})";

    SearchRequest search;
    search.partnerTag = "quobexde-21";
    search.marketplace = "www.amazon.de";
    search.keywords = QStringLiteral("Kafka \"Prozess\" ä");
    search.searchIndex = "Books";
    const QByteArray searchBody = R"({"itemCount":10,"itemPage":1,"keywords":"Kafka \"Prozess\" ä",)"
                                  R"("marketplace":"www.amazon.de","partnerTag":"quobexde-21","resources":)" +
                                  kResources + R"(,"searchIndex":"Books"})";
    SearchRequest newest;
    newest.partnerTag = "quobexde-21";
    newest.marketplace = "www.amazon.de";
    newest.browseNodeId = "283155";
    newest.sortBy = "NewestArrivals";
    // Fields that are not set, such as keywords and searchIndex here, are left out of the body.
    const QByteArray newestBody = R"({"browseNodeId":"283155","itemCount":10,"itemPage":1,)"
                                  R"("marketplace":"www.amazon.de","partnerTag":"quobexde-21","resources":)" +
                                  kResources + R"(,"sortBy":"NewestArrivals"})";
    const QByteArray items = GetItemsBody("quobexde-21", "www.amazon.de", {"3446243011", "B000HZD168"});
    // getItems bodies name the id type as ASIN next to the ids.
    const QByteArray itemsBody = R"({"itemIdType":"ASIN","itemIds":["3446243011","B000HZD168"],)"
                                 R"("marketplace":"www.amazon.de","partnerTag":"quobexde-21","resources":)" +
                                 kResources + "}";
    const QByteArray nodes = GetBrowseNodesBody("quobexde-21", "www.amazon.de", {"283155"});
    // Browse-node bodies carry their own two resources rather than kResources.
    const QByteArray nodesBody =
        R"({"browseNodeIds":["283155"],"marketplace":"www.amazon.de",)"
        R"("partnerTag":"quobexde-21","resources":["browseNodes.ancestor","browseNodes.children"]})";

    // Two versions times four operations give eight rows.
    for (const QByteArray& version : {QByteArray("2.2"), QByteArray("3.2")}) {
        const bool v3 = version.startsWith('3');
        const QByteArray type = v3 ? "application/json" : form;
        const QByteArray token = v3 ? v3Token : v2Token;
        // The imitation's first issued token is token-1. Version 2 appends ", Version 2.2" to the
        // bearer value; version 3 sends the bearer alone.
        const QByteArray auth = v3 ? "Bearer token-1" : "Bearer token-1, Version 2.2";
        // Returns the QTestData so each row can chain its remaining columns.
        const auto row = [&](const char* op, const char* name) -> QTestData& {
            return QTest::addRow("%s %s", version.constData(), name) << version << QByteArray(op);
        };
        row("searchItems", "keywords") << SearchItemsBody(search) << searchBody << type << token << auth;
        row("searchItems", "newest in a node") << SearchItemsBody(newest) << newestBody << type << token << auth;
        row("getItems", "getItems") << items << itemsBody << type << token << auth;
        row("getBrowseNodes", "getBrowseNodes") << nodes << nodesBody << type << token << auth;
    }
}

void TestConnect::requestsOnTheWire()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, operation);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expectedBody);
    QFETCH(QByteArray, tokenType);
    QFETCH(QByteArray, tokenBody);
    QFETCH(QByteArray, authorization);

    Harness h(version);
    // One call makes exactly one token request followed by one catalog request; both are checked
    // below.
    QVERIFY(!h.client->call(operation, "www.amazon.de", body).failure.failed());

    const auto tokens = h.api.requestsTo("/auth/o2/token");
    QCOMPARE(tokens.size(), 1);
    QCOMPARE(tokens.at(0).method, QByteArray("POST"));
    QCOMPARE(FakeCreatorsApi::header(tokens.at(0), "Content-Type"), tokenType);
    QCOMPARE(tokens.at(0).body, tokenBody);

    const auto calls = h.api.requestsTo("/catalog/v1/" + operation);
    QCOMPARE(calls.size(), 1);
    const auto& call = calls.at(0);
    QCOMPARE(call.method, QByteArray("POST"));
    QCOMPARE(call.body, expectedBody);
    QCOMPARE(FakeCreatorsApi::header(call, "Authorization"), authorization);
    QCOMPARE(FakeCreatorsApi::header(call, "x-marketplace"), QByteArray("www.amazon.de"));
    QCOMPARE(FakeCreatorsApi::header(call, "Content-Type"), QByteArray("application/json"));
    QCOMPARE(FakeCreatorsApi::header(call, "Accept"), QByteArray("application/json"));
    // The program and its version, to the token address and the API alike.
    const QByteArray agent = "Quobex/" + quobex::kVersionText;
    QCOMPARE(FakeCreatorsApi::header(call, "User-Agent"), agent);
    QCOMPARE(FakeCreatorsApi::header(tokens.at(0), "User-Agent"), agent);
    // The token address's reply is small; an item reply may be a few MiB.
    QCOMPARE(h.limits.value("token"), qint64(64 * 1024));
    QCOMPARE(h.limits.value(operation), qint64(4 * 1024 * 1024));
}

void TestConnect::requestBodiesKeepTheLimits()
{
    QList<QByteArray> ids;
    // 23 ids, which must be split into requests of at most ten.
    for (int i = 0; i < 23; ++i)
        ids.append("B00000000" + QByteArray::number(i));
    const QList<QList<QByteArray>> parts = SplitItemIds(ids);
    // 23 ids give parts of 10, 10 and 3; the last part is ids 20 to 22.
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts.at(0).size(), 10);
    QCOMPARE(parts.at(2), ids.mid(20));
    const QJsonObject items = QJsonDocument::fromJson(GetItemsBody("t", "m", ids)).object();
    // Given all 23 ids, the body builder keeps only kMaxItemIds of them.
    QCOMPARE(items.value("itemIds").toArray().size(), kMaxItemIds);

    SearchRequest search;
    search.itemCount = 50;
    search.itemPage = 0;
    // An itemCount of 50 is lowered to 10 and an itemPage of 0 is raised to 1.
    const QJsonObject body = QJsonDocument::fromJson(SearchItemsBody(search)).object();
    QCOMPARE(body.value("itemCount").toInt(), 10);
    QCOMPARE(body.value("itemPage").toInt(), 1);
    QVERIFY(!body.contains("keywords") && !body.contains("sortBy"));
}

void TestConnect::tokenIsReusedUntil30sBeforeItExpires_data()
{
    QTest::addColumn<QByteArray>("tokenReply");
    QTest::addColumn<qint64>("lifetimeMs");
    // expires_in is in seconds: 600 gives a lifetime of 600000 ms.
    QTest::newRow("expires_in 600") << QByteArray(R"({"access_token":"a","expires_in":600,"token_type":"Bearer"})")
                                    << qint64(600000);
    // Login with Amazon writes its type in lower case.
    QTest::newRow("lower-case bearer") << testsupport::fixture("creators/token-v3.json") << qint64(3600000);
    // Without expires_in, the token is taken to last an hour.
    QTest::newRow("no expires_in: an hour") << QByteArray(R"({"access_token":"a"})") << qint64(3600000);
}

void TestConnect::tokenIsReusedUntil30sBeforeItExpires()
{
    QFETCH(QByteArray, tokenReply);
    QFETCH(qint64, lifetimeMs);
    Harness h;
    // Only the first token comes from the queued reply; a renewal is answered by the imitation's
    // own numbering.
    h.api.queueTokenReply(reply(200, tokenReply));
    h.api.queueReply("searchItems", reply(200, "{}"));
    h.api.queueReply("searchItems", reply(200, "{}"));
    h.api.queueReply("searchItems", reply(200, "{}"));

    QVERIFY(!h.search().failure.failed());
    // For 600 s this is 569999 ms, one millisecond before the renewal point, so the first token is
    // still used.
    h.time.now = lifetimeMs - 30001;
    QVERIFY(!h.search().failure.failed());
    QCOMPARE(h.api.requestsTo("/auth/o2/token").size(), 1);
    // At exactly 30 s before expiry, 570000 ms for a 600 s token, a new token is asked for.
    h.time.now = lifetimeMs - 30000;
    QVERIFY(!h.search().failure.failed());
    QCOMPARE(h.api.requestsTo("/auth/o2/token").size(), 2);
    const auto calls = h.api.requestsTo("/catalog/v1/searchItems");
    // The third call carries token-1, the imitation's own token rather than the queued one, so it
    // went out with the renewed token.
    QCOMPARE(FakeCreatorsApi::header(calls.at(2), "Authorization"), QByteArray("Bearer token-1, Version 2.2"));
}

void TestConnect::refusedTokenIsRenewedOnce_data()
{
    QTest::addColumn<QList<QByteArray>>("refusals");
    QTest::addColumn<int>("tokens");
    QTest::addColumn<int>("calls");
    QTest::addColumn<Kind>("kind");
    const QByteArray expired = testsupport::fixture("creators/error-401-token-expired.json");
    const QByteArray invalid = R"({"type":"UnauthorizedException","message":"bad","reason":"InvalidToken"})";
    const QByteArray issuer = R"({"type":"UnauthorizedException","message":"mismatch","reason":"InvalidIssuer"})";
    // After one expired-token refusal, the imitation answers the retry with success from its empty
    // queue: two tokens, two calls, no failure.
    QTest::newRow("expired, then good") << QList<QByteArray>{expired} << 2 << 2 << Kind::None;
    QTest::newRow("invalid, then good") << QList<QByteArray>{invalid} << 2 << 2 << Kind::None;
    // A second refusal after the renewal is not retried again; it ends as Unauthorized.
    QTest::newRow("expired twice") << QList<QByteArray>{expired, expired} << 2 << 2 << Kind::Unauthorized;
    // A wrong version or region is not mended by a new token.
    QTest::newRow("invalid issuer") << QList<QByteArray>{issuer} << 1 << 1 << Kind::Unauthorized;
}

// Each queued body is sent with status 401 to successive searchItems calls.
void TestConnect::refusedTokenIsRenewedOnce()
{
    QFETCH(QList<QByteArray>, refusals);
    QFETCH(int, tokens);
    QFETCH(int, calls);
    QFETCH(Kind, kind);
    Harness h;
    for (const QByteArray& body : refusals)
        h.api.queueReply("searchItems", reply(401, body));
    const CreatorsReply result = h.search();
    QCOMPARE(result.failure.kind, kind);
    QCOMPARE(h.api.tokensIssued(), tokens);
    QCOMPARE(h.apiCalls(), calls);
    if (kind == Kind::None) {
        const auto last = h.api.requestsTo("/catalog/v1/searchItems").last();
        // The successful retry used the renewed token, token-2.
        QCOMPARE(FakeCreatorsApi::header(last, "Authorization"), QByteArray("Bearer token-2, Version 2.2"));
    }
}

// Trace: the token leaves at 0 and the search at 1000. The clock moves to 1300, so the next search
// waits 700 and leaves at 2000. The third leaves at 3000.
void TestConnect::requestsLeaveASecondApart()
{
    Harness h;
    QVERIFY(!h.search().failure.failed());
    h.time.now += 300;
    QVERIFY(!h.search().failure.failed());
    QVERIFY(!h.search().failure.failed());
    // Token requests share the pace: the first search waits a second after
    // its token, and a renewed token costs a second more.
    h.api.queueReply("searchItems",
                     reply(401, R"({"type":"UnauthorizedException","reason":"TokenExpired","message":"x"})"));
    // This search leaves at 4000 and is refused. The new token waits until 5000 and the retry
    // until 6000, each one second after the request before it.
    QVERIFY(!h.search().failure.failed());
    // Five seconds have passed since 6000, so the next search leaves at 11000 without waiting.
    h.time.now += 5000;
    QVERIFY(!h.search().failure.failed());

    QCOMPARE(h.sentAt, (QList<qint64>{1000, 2000, 3000, 4000, 6000, 11000}));
    // Six waits: 1000 before the first search, 700, then 1000 each for the third search, the
    // refused search, the renewed token and the retry.
    QCOMPARE(h.time.sleeps, (QList<qint64>{1000, 700, 1000, 1000, 1000, 1000}));
}

void TestConnect::throttling_data()
{
    QTest::addColumn<QList<QByteArray>>("throttles");
    QTest::addColumn<QList<qint64>>("waits");
    QTest::addColumn<Kind>("kind");
    const QByteArray asked = testsupport::fixture("creators/error-429-throttled.json"); // 60 s
    const QByteArray bare = R"({"type":"ThrottleException","message":"slow down"})";
    // retryAfterSeconds 2 is waited as 2000 ms.
    const QByteArray twoSeconds = R"({"type":"ThrottleException","retryAfterSeconds":2})";
    const QByteArray tooLong = R"({"type":"ThrottleException","retryAfterSeconds":86400})";
    QTest::newRow("waits what the store asks") << QList<QByteArray>{twoSeconds} << QList<qint64>{2000} << Kind::None;
    QTest::newRow("documented sample") << QList<QByteArray>{asked} << QList<qint64>{60000} << Kind::None;
    // A hint of 86400 s is cut to 60000 ms.
    QTest::newRow("a long wait is cut") << QList<QByteArray>{tooLong} << QList<qint64>{60000} << Kind::None;
    // Without a hint, the waits double from one second: 1000, 2000, 4000.
    QTest::newRow("backs off without a hint")
        << QList<QByteArray>{bare, bare, bare} << QList<qint64>{1000, 2000, 4000} << Kind::None;
    // A hint in the third throttle is used instead of the doubling (2000, not 4000). The fourth
    // throttle ends the call as Throttled after three retries.
    QTest::newRow("gives up after three retries")
        << QList<QByteArray>{bare, bare, twoSeconds, bare} << QList<qint64>{1000, 2000, 2000} << Kind::Throttled;
}

void TestConnect::throttling()
{
    QFETCH(QList<QByteArray>, throttles);
    QFETCH(QList<qint64>, waits);
    QFETCH(Kind, kind);
    Harness h;
    for (const QByteArray& body : throttles)
        h.api.queueReply("searchItems", reply(429, body));
    const CreatorsReply result = h.search();
    QCOMPARE(result.failure.kind, kind);
    // A call that ends well makes one request more than the throttles queued; one that gives up
    // makes exactly one request per throttle.
    QCOMPARE(h.apiCalls(), kind == Kind::None ? int(throttles.size()) + 1 : int(throttles.size()));
    // Each retry waits its own time (after the first search's second behind
    // its token); none leaves less than a second after the one before.
    QCOMPARE(h.time.sleeps, QList<qint64>{1000} + waits);
    // No two catalog requests leave less than 1000 ms apart, however short a wait was asked for.
    for (qsizetype i = 1; i < h.sentAt.size(); ++i)
        QVERIFY(h.sentAt.at(i) - h.sentAt.at(i - 1) >= 1000);
    if (kind == Kind::Throttled)
        QVERIFY(result.failure.describe().contains(QLatin1String("throttled")));
}

void TestConnect::errorBodies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    using testsupport::fixture;
    // A 403 whose reason is AssociateNotEligible becomes NotEligible. Any other 403 is Refused.
    QTest::newRow("403 not eligible") << 403 << fixture("creators/error-403-not-eligible.json") << Kind::NotEligible
                                      << "AssociateNotEligible"
                                      << "Your account does not currently meet the eligibility requirements.";
    QTest::newRow("403 other") << 403
                               << QByteArray(R"({"type":"AccessDeniedException","reason":"AuthorizationFailed"})")
                               << Kind::Refused << "AuthorizationFailed"
                               << "";
    QTest::newRow("400 validation") << 400 << fixture("creators/error-400-field-validation.json") << Kind::Refused
                                    << "FieldValidationFailed"
                                    << "Request validation failed.";
    // A 404 body from the store saying nothing was found becomes NotFound with an empty reason.
    QTest::newRow("404 no items") << 404 << fixture("creators/error-404-items.json") << Kind::NotFound << ""
                                  << "No items found for the requested item IDs.";
    QTest::newRow("404 no results, __type")
        << 404 << fixture("creators/error-404-no-results-__type.json") << Kind::NotFound << ""
        << "No results found for your search request";
    // A 404 that is not the store's "nothing found" is a wrong address.
    QTest::newRow("404 of a web server") << 404 << QByteArray("<html>Not Found</html>") << Kind::Refused << ""
                                         << "";
    QTest::newRow("500") << 500 << QByteArray(R"({"type":"InternalServerException","message":"oops"})")
                         << Kind::ServerError << ""
                         << "oops";
    // Fields of the wrong JSON type are ignored, so even an array naming AssociateNotEligible
    // gives Refused with empty reason and message.
    QTest::newRow("wrong-typed fields") << 403
                                        << QByteArray(R"({"type":1,"reason":["AssociateNotEligible"],"message":{}})")
                                        << Kind::Refused << ""
                                        << "";
}

void TestConnect::errorBodies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Kind, kind);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    Harness h;
    h.api.queueReply("searchItems", reply(status, body));
    const CreatorsFailure failure = h.search().failure;
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.httpStatus, status);
    QCOMPARE(failure.reason, reason);
    QCOMPARE(failure.message, message);
    // An empty message is trivially contained, so this check only bites for rows with a message.
    QVERIFY(failure.describe().contains(message));
    // None of these statuses is retried: exactly one request.
    QCOMPARE(h.apiCalls(), 1);
    if (kind == Kind::NotEligible)
        QVERIFY(failure.describe().contains(QLatin1String("10 qualified sales")));
}

void TestConnect::tokenFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reason");
    // invalid_client is a refusal of the credential, whether it comes as 400 or 401.
    QTest::newRow("invalid_client") << 400 << testsupport::fixture("creators/token-error-invalid-client.json")
                                    << Kind::TokenRefused << "invalid_client";
    QTest::newRow("invalid_client as 401") << 401 << testsupport::fixture("creators/token-error-invalid-client.json")
                                           << Kind::TokenRefused << "invalid_client";
    QTest::newRow("token address throttled") << 429 << QByteArray() << Kind::SignInThrottled << "";
    QTest::newRow("token address failed") << 503 << QByteArray() << Kind::SignInError << "";
    // A 200 reply is still refused without a string access_token, with a token type other than
    // bearer, or when it is not JSON.
    QTest::newRow("no token") << 200 << QByteArray(R"({"expires_in":3600})") << Kind::TokenRefused << "";
    QTest::newRow("token of the wrong type")
        << 200 << QByteArray(R"({"access_token":1234})") << Kind::TokenRefused << "";
    QTest::newRow("not a bearer token") << 200 << QByteArray(R"({"access_token":"a","token_type":"mac"})")
                                        << Kind::TokenRefused << "";
    // A token is sent in a header: one that would end the header line is refused.
    QTest::newRow("token with a line break")
        << 200 << QByteArray(R"({"access_token":"a\r\nX-Evil: 1"})") << Kind::TokenRefused << "";
    QTest::newRow("not JSON") << 200 << QByteArray("<html/>") << Kind::TokenRefused << "";
}

void TestConnect::tokenFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Kind, kind);
    QFETCH(QString, reason);
    Harness h;
    h.api.queueTokenReply(reply(status, body));
    const CreatorsFailure failure = h.search().failure;
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.reason, reason);
    // No catalog request is made without a token.
    QCOMPARE(h.apiCalls(), 0);
    QCOMPARE(h.api.requestsTo("/auth/o2/token").size(), 1);
    // The rest of the check's calls fail the same, without asking again:
    // every alert of the credential would meet the same address.
    for (int i = 0; i < 3; ++i) {
        const CreatorsFailure again = h.search().failure;
        QCOMPARE(again.kind, kind);
        QCOMPARE(again.reason, reason);
    }
    QCOMPARE(h.api.requestsTo("/auth/o2/token").size(), 1);
    QCOMPARE(h.apiCalls(), 0);
    // The next check asks again.
    h.client->beginCheck(0);
    QVERIFY(!h.search().failure.failed());
    QCOMPARE(h.api.requestsTo("/auth/o2/token").size(), 2);
}

void TestConnect::silentTokenAddressIsAskedOncePerCheck()
{
    // A token address that never answers: each try costs the client's
    // 30 s time-out, on the fake clock.
    FakeTime time;
    int tokenTries = 0;
    int apiCalls = 0;
    // Each token try throws a time-out after moving the fake clock by 30 s, imitating the client's
    // own time-out. Catalog calls would succeed, but none must be made.
    const Transport silent = [&](const QByteArray& url, const platform::HttpClient::Headers&, const QByteArray&,
                                 qint64) -> platform::HttpClient::Reply {
        if (url.endsWith("/token")) {
            ++tokenTries;
            time.now += 30000;
            throw platform::HttpError(platform::HttpError::Kind::TimedOut, "Timeout was reached");
        }
        ++apiCalls;
        return {200, "{}"};
    };
    CreatorsClient client(credential("2.2"), "https://api.test", "https://token.test/token", silent, time.clock());

    for (int check = 1; check <= 2; ++check) {
        // Each check gets the client's standard deadline, counted from the current fake time.
        client.beginCheck(time.now + CreatorsClient::kCheckDeadlineMs);
        // 36 alerts of the credential in one check.
        for (int alert = 0; alert < 36; ++alert) {
            const CreatorsFailure failure = client.call("searchItems", "www.amazon.de", "{}").failure;
            QCOMPARE(failure.kind, Kind::SignInNoAnswer);
            QVERIFY(failure.describe().contains(QLatin1String("sign-in did not answer")));
        }
        // One token try per check, however many calls fail.
        QCOMPARE(tokenTries, check);
    }
    QCOMPARE(apiCalls, 0);
    // The clock moved only by the two time-outs, so the failed calls added no pacing waits.
    QCOMPARE(time.now, qint64(2 * 30000)); // two time-outs in all
}

void TestConnect::checkDeadline()
{
    Harness h;
    // A deadline 2500 ms ahead of the fake clock.
    h.client->beginCheck(h.time.now + 2500);
    QVERIFY(!h.search().failure.failed()); // token at 0, search at 1000
    QVERIFY(!h.search().failure.failed()); // 2000
    // The next would leave at 3000, past the deadline: it is not sent.
    const CreatorsFailure late = h.search().failure;
    QCOMPARE(late.kind, Kind::OutOfTime);
    QCOMPARE(h.apiCalls(), 2);
    // The refused call did not sleep: the clock stayed at the second search's send time.
    QCOMPARE(h.time.now, qint64(2000));
    // A throttle's wait that would end past the deadline is not waited.
    h.client->beginCheck(h.time.now + 30000);
    // The throttle fixture asks for 60 s, which would end past the 32000 deadline.
    h.api.queueReply("searchItems", reply(429, testsupport::fixture("creators/error-429-throttled.json")));
    QCOMPARE(h.search().failure.kind, Kind::OutOfTime);
    // The throttled request itself was sent (the third), but no retry followed.
    QCOMPARE(h.apiCalls(), 3);
    // The 60 s wait was not taken.
    QVERIFY(h.time.now < 2000 + 30000);
}

void TestConnect::throttleWaitHoldsAcrossCalls()
{
    Harness h;
    const QByteArray fiveSeconds = R"({"type":"ThrottleException","retryAfterSeconds":5})";
    // kMaxThrottleRetries + 1 throttles use up the first request and every retry, so the call ends
    // as Throttled.
    for (int i = 0; i <= CreatorsClient::kMaxThrottleRetries; ++i)
        h.api.queueReply("searchItems", reply(429, fiveSeconds));
    QCOMPARE(h.search().failure.kind, Kind::Throttled);
    const qint64 gaveUpAt = h.sentAt.last();
    // The store's last word was "wait 5 s": the next call waits what is left
    // of it, not a new count of its own, and not just the usual second.
    h.time.now += 2000;
    // Two of the five seconds have passed, so this search waits the remaining 3000 and leaves at
    // gaveUpAt + 5000.
    QVERIFY(!h.search().failure.failed());
    QCOMPARE(h.sentAt.last(), gaveUpAt + 5000);
}

void TestConnect::storedSecretGoesOnlyToHttps()
{
    Credential stored = credential("2.2");
    stored.storedSecret = true;
    Harness h("2.2", stored); // the fake's token address is http://127.0.0.1
    const CreatorsFailure failure = h.search().failure;
    QCOMPARE(failure.kind, Kind::TokenRefused);
    QVERIFY(failure.describe().contains(QLatin1String("https://")));
    // The imitation received no request of any kind.
    QCOMPARE(h.api.requests().size(), 0);

    // One given in the environment may go to a loopback stand-in.
    Harness given("2.2");
    QVERIFY(!given.search().failure.failed());
}

void TestConnect::noAnswer()
{
    FakeTime time;
    quint16 port = 0;
    {
        FakeCreatorsApi gone;
        // The port is read from the end of the imitation's base address. When the block closes,
        // the imitation is destroyed and nothing listens on that port.
        port = quint16(QByteArray(gone.apiBase()).split(':').last().toInt());
    }
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(port);
    // The real transport meets a closed port, and the client reports that as the sign-in not
    // answering.
    CreatorsClient client(credential("3.2"), base, base + "/auth/o2/token", HttpTransport(), time.clock());
    const CreatorsFailure failure = client.call("searchItems", "www.amazon.de", "{}").failure;
    QCOMPARE(failure.kind, Kind::SignInNoAnswer);
}

void TestConnect::readsASearchReply()
{
    const ItemsReading reading =
        ReadItemsReply(testsupport::fixture("creators/searchItems-harry-potter.json"), "xyz-20", endpoints());
    QVERIFY(!reading.failure.failed());
    QCOMPARE(reading.items.size(), 1);
    const quobex::TAlertNodeData& r = reading.items.at(0);
    QCOMPARE(r.ASIN, QStringLiteral("0545162076"));
    QCOMPARE(r.Title, QStringLiteral("Harry Potter Paperback Box Set (Books 1-7)"));
    // The store's own tag stays; none is added to an address that has one.
    QCOMPARE(r.DetailPageURL, QStringLiteral("https://www.amazon.com/dp/0545162076?tag=dgfd&linkCode=osi"));
    QCOMPARE(r.ImageURL, QStringLiteral("https://m.media-amazon.com/images/I/51BBTJaU6QL._SL160_.jpg"));
    QCOMPARE(r.Price, QStringLiteral("$59.49"));
    QCOMPARE(r.ListPrice, QStringLiteral("$69.99"));
    // The saving is derived from the two prices: 69.99 - 59.49 = 10.50, and 10.50 / 69.99 is 15%.
    QCOMPARE(r.Offers, QStringLiteral("<strong>Availability</strong>: <font color=\"cc0000\">In Stock</font><br>"
                                      "<strong>Condition</strong>: <font color=\"cc0000\">New</font><br>"
                                      "<strong>Saving</strong>: <font color=\"cc0000\">$10.50 (15%)</font><br>"
                                      "<strong>Sold by</strong>: <font color=\"cc0000\">Amazon.com</font><br>"));
    // What the reply does not have stays empty: no rating without stars,
    // no details list without details, nothing of the retired parts.
    QVERIFY(r.RatingImageURL.isEmpty());
    QVERIFY(r.ProductDetails.isEmpty());
    QVERIFY(r.EditorialReview.isEmpty() && r.Tracks.isEmpty());
    // Marked as the current API's, for the details page.
    QVERIFY(quobex::fromCurrentApi(r));
    QVERIFY(r.ByLine.isEmpty());
    // The same offer as numbers, for the price history and the filters.
    QCOMPARE(reading.offers.size(), 1);
    // Prices in cents with their currency: 5949 and 6999 USD. The last member, the rating, is
    // empty because the reply has no stars.
    QCOMPARE(reading.offers.at(0), (quobex::OfferValues{5949, QStringLiteral("USD"), 6999, QStringLiteral("USD"), {}}));
}

void TestConnect::readsNullsAndPartialErrors()
{
    const ItemsReading nulls =
        ReadItemsReply(testsupport::fixture("creators/getItems-nulls.json"), "xyz-20", endpoints());
    QVERIFY(!nulls.failure.failed());
    QCOMPARE(nulls.items.size(), 2);
    QCOMPARE(nulls.items.at(0).ASIN, QStringLiteral("B09B2SBHQK"));
    QVERIFY(nulls.items.at(0).Title.startsWith(QLatin1String("Amazon Echo Show 5")));
    // Only the small picture is there.
    QCOMPARE(nulls.items.at(0).ImageURL, QStringLiteral("https://m.media-amazon.com/images/I/41cNJGm9ZFL._SL75_.jpg"));
    QVERIFY(nulls.items.at(0).Price.isEmpty() && nulls.items.at(0).Offers.isEmpty());

    const ItemsReading partial =
        ReadItemsReply(testsupport::fixture("creators/getItems-partial-error.json"), "xyz-20", endpoints());
    QCOMPARE(partial.items.size(), 1);
    QCOMPARE(partial.items.at(0).ASIN, QStringLiteral("B0BL8WSCH3"));
    // Each item error in the reply becomes one "code: message" text, and the valid item is still
    // read.
    QCOMPARE(partial.errors,
             QStringList{"InvalidParameterValue: The ItemIds B08N5WRWNW provided in the request is invalid."});
}

void TestConnect::readerToleratesOddFields_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("asins");
    QTest::addColumn<bool>("unparseable");
    // A body that is not a JSON object is Unparseable. Objects that lack the expected structure
    // give no items and no failure.
    QTest::newRow("not JSON") << QByteArray("<xml/>") << QStringList{} << true;
    QTest::newRow("an array") << QByteArray("[]") << QStringList{} << true;
    QTest::newRow("empty object") << QByteArray("{}") << QStringList{} << false;
    QTest::newRow("result null") << QByteArray(R"({"searchResult":null})") << QStringList{} << false;
    QTest::newRow("items not a list") << QByteArray(R"({"searchResult":{"items":{"asin":"A1"}}})") << QStringList{}
                                      << false;
    // Only the object whose asin is a well-formed string is kept. Numbers, strings, null, arrays,
    // an empty object, a numeric asin and "../x" are all dropped.
    QTest::newRow("items of every type")
        << itemsReply(
               R"(1,"x",null,[],{},{"asin":5},{"asin":"../x"},{"asin":"B000000001","itemInfo":[],)"
               R"("offersV2":{"listings":"none"},"images":{"primary":{"medium":7}},"customerReviews":{"starRating":"4"}})")
        << QStringList{"B000000001"} << false;
    QByteArray many;
    // kMaxItems + 5 items with asins "B0", "B1" and so on.
    for (int i = 0; i < kMaxItems + 5; ++i)
        many += (i ? "," : "") + QByteArray(R"({"asin":"B)") + QByteArray::number(i) + "\"}";
    QTest::newRow("more items than read") << itemsReply(many) << QStringList{} << false;
}

void TestConnect::readerToleratesOddFields()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, asins);
    QFETCH(bool, unparseable);
    const ItemsReading reading = ReadItemsReply(body, "tag-21", endpoints());
    QCOMPARE(reading.failure.kind, unparseable ? Kind::Unparseable : Kind::None);
    // This row's asins column is empty, so only the count is checked: at most kMaxItems items are
    // read, and asins as short as "B0" are accepted.
    if (QByteArray(QTest::currentDataTag()) == "more items than read") {
        QCOMPARE(reading.items.size(), kMaxItems);
        return;
    }
    QStringList actual;
    for (const auto& r : reading.items) {
        actual.append(r.ASIN);
        // Every kept item in these rows has no title, picture, price or rating.
        QVERIFY(r.Title.isEmpty() && r.ImageURL.isEmpty() && r.Price.isEmpty() && r.RatingImageURL.isEmpty());
    }
    QCOMPARE(actual, asins);
}

void TestConnect::readerChoosesTheBuyBoxAndTheListPrice()
{
    const QByteArray item =
        R"({"asin":"3446243011","detailPageURL":"https://www.amazon.de/dp/3446243011?th=1",)"
        R"("itemInfo":{"title":{"displayValue":"Der Process <1925>"},)"
        R"("byLineInfo":{"contributors":[{"name":"Max Brod","role":"Herausgeber","roleType":"editor"},)"
        R"({"name":"Franz Kafka","role":"Autor","roleType":"author"}],"brand":{"displayValue":"Hanser"}},)"
        R"("classifications":{"binding":{"displayValue":"Gebundene Ausgabe"}},)"
        R"("productInfo":{"releaseDate":{"displayValue":"2013-03-01T00:00:00.000Z"}}},)"
        R"("customerReviews":{"count":12,"starRating":{"value":4.3}},)"
        R"("offersV2":{"listings":[{"price":{"money":{"displayAmount":"1,00 €"}}},)"
        R"({"isBuyBoxWinner":true,"availability":{"message":"<b>Auf Lager</b>"},)"
        R"("price":{"money":{"displayAmount":"19,99 €"},"savingBasis":{"savingBasisType":"WAS_PRICE",)"
        R"("money":{"displayAmount":"24,99 €"}}}}]}})";
    // Of the two listings, the one marked isBuyBoxWinner is taken (19,99 €), not the first (1,00
    // €).
    const ItemsReading reading = ReadItemsReply(itemsReply(item), "quobexde-21", endpoints());
    QCOMPARE(reading.items.size(), 1);
    const quobex::TAlertNodeData& r = reading.items.at(0);
    QCOMPARE(r.Price, QStringLiteral("19,99 €"));
    // A former price is no list price.
    QVERIFY(r.ListPrice.isEmpty());
    // The by-line is the contributor whose roleType is author, though an editor is listed first.
    QCOMPARE(r.ByLine, QStringLiteral("Franz Kafka"));
    // The address already has a query, so the tag is appended with '&'.
    QCOMPARE(r.DetailPageURL, QStringLiteral("https://www.amazon.de/dp/3446243011?th=1&tag=quobexde-21"));
    // 4.3 stars give the stars-4-0 picture, served from the endpoints' image host over http.
    QCOMPARE(r.RatingImageURL,
             QStringLiteral("http://img.test/images/G/01/x-locale/common/customer-reviews/stars-4-0.gif"));
    // The store's texts are text, not markup, in the fragments.
    QCOMPARE(r.Offers, QStringLiteral("<strong>Availability</strong>: <font color=\"cc0000\">&lt;b&gt;Auf "
                                      "Lager&lt;/b&gt;</font><br>"));
    // Each contributor is listed with its role, followed by brand, binding, the release date cut
    // to its date part, and the review count.
    QCOMPARE(r.ProductDetails,
             QStringLiteral("<ul><li><strong>Herausgeber</strong>: Max Brod</li><li><strong>Autor</strong>: Franz "
                            "Kafka</li><li><strong>Brand</strong>: Hanser</li><li><strong>Binding</strong>: Gebundene "
                            "Ausgabe</li><li><strong>Release Date</strong>: 2013-03-01</li><li><strong>Customer "
                            "Reviews</strong>: 12</li></ul>"));
    // The Title field keeps the raw text; escaping applies only inside the markup fragments.
    QCOMPARE(r.Title, QStringLiteral("Der Process <1925>"));
    // Without amounts there is no price to record; the stars still count.
    QCOMPARE(reading.offers.at(0), (quobex::OfferValues{{}, {}, {}, {}, 43}));
}

void TestConnect::onlyAListPriceIsTheListPrice_data()
{
    QTest::addColumn<QByteArray>("basisType");
    QTest::addColumn<bool>("isListPrice");
    QTest::newRow("LIST_PRICE") << QByteArray(R"("savingBasisType":"LIST_PRICE",)") << true;
    QTest::newRow("WAS_PRICE") << QByteArray(R"("savingBasisType":"WAS_PRICE",)") << false;
    QTest::newRow("LOWEST_PRICE") << QByteArray(R"("savingBasisType":"LOWEST_PRICE",)") << false;
    QTest::newRow("LOWEST_PRICE_STRIKETHROUGH")
        << QByteArray(R"("savingBasisType":"LOWEST_PRICE_STRIKETHROUGH",)") << false;
    // Not a documented type: not taken for a list price either.
    QTest::newRow("unknown type") << QByteArray(R"("savingBasisType":"OTHER",)") << false;
}

void TestConnect::onlyAListPriceIsTheListPrice()
{
    QFETCH(QByteArray, basisType);
    QFETCH(bool, isListPrice);
    // 15.00 EUR against a basis of 30.00: half off, if the basis were a list price.
    const QByteArray item = R"({"asin":"3446243011","itemInfo":{"title":{"displayValue":"Der Process"}},)"
                            R"("offersV2":{"listings":[{"isBuyBoxWinner":true,"price":{)"
                            R"("money":{"amount":15.0,"currency":"EUR","displayAmount":"15,00 €"},)"
                            R"("savingBasis":{)" +
                            basisType + R"("money":{"amount":30.0,"currency":"EUR","displayAmount":"30,00 €"}}}}]}})";
    const ItemsReading reading = ReadItemsReply(itemsReply(item), "quobexde-21", endpoints());
    QCOMPARE(reading.items.size(), 1);
    // 15.0 EUR is stored as 1500 units.
    QCOMPARE(reading.offers.at(0).price, std::optional<qint64>(1500));
    QCOMPARE(reading.offers.at(0).listPrice.has_value(), isListPrice);
    QCOMPARE(reading.items.at(0).ListPrice.isEmpty(), !isListPrice);
    // A "least saving" filter is met against a list price only.
    quobex::ValueFilter filter;
    filter.minSavingPercent = 40;
    // With a list price, 30 to 15 is a 50% saving, which meets 40. Without one, the filter has no
    // saving to measure and fails.
    QCOMPARE(filter.passes(reading.offers.at(0)), isListPrice);
}

void TestConnect::unconfirmedResourcesAreDroppedOnRefusal()
{
    FakeCreatorsApi api;
    quobex::Endpoints e = endpoints();
    // The connection's API and token addresses point at the loopback imitation.
    e.creatorsApi = api.apiBase();
    e.creatorsTokenUrl = api.tokenUrl();
    // The store refuses the SDK-only resources, as a 400 naming the field.
    api.queueReply("searchItems",
                   reply(400, R"({"type":"ValidationException","reason":"FieldValidationFailed","message":)"
                              R"("The value customerReviews.count provided in the request for resources is )"
                              R"(invalid.","fieldList":[{"name":"resources","message":"invalid"}]})"));
    // After the refusal, the imitation answers the next search with one item.
    api.queueReply("searchItems", reply(200, itemsReply(R"({"asin":"3446243011"})")));
    FakeTime time;
    CreatorsConnection connection(ReadCreatorsAccount({{"QUOBEX_CREATORS_ID_EU", "id"},
                                                       {"QUOBEX_CREATORS_SECRET_EU", "secret"},
                                                       {"QUOBEX_CREATORS_VERSION_EU", "2.2"},
                                                       {"QUOBEX_CREATORS_TAG_DE", "quobexde-21"}}),
                                  e, HttpTransport(), time.clock());
    const auto route = connection.route("Germany");
    QVERIFY(route);
    // The first search is refused with 400 naming customerReviews.count. It is repeated without
    // those resources and succeeds, with one item.
    const ItemsReading first = connection.searchKeywords(*route, "Books", QStringLiteral("Kafka"));
    QVERIFY(!first.failure.failed());
    QCOMPARE(first.items.size(), 1);
    QVERIFY(connection.leavesOutUnconfirmedResources());
    // Every later request of the run leaves them out at once.
    QVERIFY(!connection.getItems(*route, {"3446243011"}).failure.failed());
    const auto sent = api.requests();
    QStringList withReviews;
    for (const auto& request : sent) {
        if (request.target.startsWith("/catalog/"))
            withReviews << request.target + QLatin1Char(' ') +
                               QString::number(request.body.contains("customerReviews"));
    }
    // Only the first request carried customerReviews. The retry and the later getItems left it
    // out.
    QCOMPARE(withReviews,
             (QStringList{"/catalog/v1/searchItems 1", "/catalog/v1/searchItems 0", "/catalog/v1/getItems 0"}));

    // A 400 about something else is no reason to drop anything.
    FakeCreatorsApi other;
    e.creatorsApi = other.apiBase();
    e.creatorsTokenUrl = other.tokenUrl();
    // This 400 fixture is about something else, so nothing is dropped.
    other.queueReply("searchItems", reply(400, testsupport::fixture("creators/error-400-field-validation.json")));
    CreatorsConnection strict(ReadCreatorsAccount({{"QUOBEX_CREATORS_ID_EU", "id"},
                                                   {"QUOBEX_CREATORS_SECRET_EU", "secret"},
                                                   {"QUOBEX_CREATORS_VERSION_EU", "2.2"},
                                                   {"QUOBEX_CREATORS_TAG_DE", "quobexde-21"}}),
                              e, HttpTransport(), time.clock());
    const ItemsReading refused = strict.searchKeywords(*strict.route("Germany"), "Books", QStringLiteral("Kafka"));
    QCOMPARE(refused.failure.kind, Kind::Refused);
    // The refusal is not retried: one searchItems request, and the connection keeps every
    // resource.
    QCOMPARE(other.requestsTo("/catalog/v1/searchItems").size(), 1);
    QVERIFY(!strict.leavesOutUnconfirmedResources());
}

void TestConnect::amountsInTheSmallestUnit()
{
    // Each case gives an amount, its currency and the expected count of the currency's smallest
    // unit, or none.
    const struct {
        QJsonValue amount;
        const char* currency;
        std::optional<qint64> units;
    } cases[] = {
        {59.49, "USD", 5949},    {0.29, "EUR", 29}, {1280, "JPY", 1280},
        {1280.0, "GBP", 128000}, {-1, "USD", {}},   {QStringLiteral("5"), "USD", {}},
        {59.49, "", {}},         {1e15, "USD", {}}, {QJsonValue(), "USD", {}},
    };
    for (const auto& c : cases)
        QCOMPARE(quobex::connect::SmallestUnits(c.amount, QLatin1String(c.currency)), c.units);
}

// Runs the test object without a GUI application. The moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestConnect)
#include "tst_connect.moc"
