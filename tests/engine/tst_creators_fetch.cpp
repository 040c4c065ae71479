// A whole fetch with a store routed to the store's current product API by
// environment-style credentials, against loopback imitations of both the
// current API and the 2005 web service.

#include "platform/Errors.h"
#include "quobex/core/connect/creators/CreatorsConnection.h"
#include "quobex/core/connect/ecs2005/ItemValues.h"
#include "quobex/core/engine/FetchSession.h"
#include "quobex/core/engine/UpdaterThread.h"
#include "quobex/core/files/AlertFilters.h"
#include "quobex/core/model/AlertTree.h"
#include "tests/support/InlineFetch.h"

#include "tests/support/FakeCreatorsApi.h"
#include "tests/support/FakeWebService.h"
#include "tests/support/ServiceReplies.h"
#include "tests/support/TempDataFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace quobex;
using testsupport::FakeCreatorsApi;
using testsupport::FakeWebService;
namespace replies = testsupport::replies;

namespace {

// Holds every piece of state a fetch reads and writes; the harness only gets pointers to these
// members, so an owner must outlive its run, and each test makes a fresh owner when it needs a
// fetch that starts from nothing.
struct TestOwner {
    AlertTree tree;
    AlertDefinitions definitions;
    QList<QByteArray> newTitles;
    AlertChecks checks;
    AlertFilters filters;
    QList<SeenPrice> prices;
    QList<PriceWatch> watches;

    // One whole fetch on this thread, its results applied as they come.
    void run(const Endpoints& endpoints, const QString& dataFolder,
             std::shared_ptr<connect::CreatorsConnection> creators)
    {
        // Wires the harness to this owner's members before the thread is made, so results land
        // here rather than in harness-owned state.
        testsupport::FetchHarness harness;
        harness.tree = &tree;
        harness.definitions = &definitions;
        harness.newTitles = &newTitles;
        harness.checks = &checks;
        harness.filters = &filters;
        harness.watches = &watches;
        harness.prices = &prices;
        // The connection may be null, which leaves every store on the 2005 service; the unique_ptr
        // deletes the thread once the inline run returns.
        std::unique_ptr<TUpdaterThread> thread(harness.make(endpoints, dataFolder, std::move(creators)));
        // Runs the thread's work on the calling thread, so all results are in the owner's members
        // by the time this returns.
        harness.runInline(*thread);
    }

    // The three lists are parallel: entry i of each describes one alert, so they are always
    // appended together to keep them aligned.
    void addAlert(const QByteArray& itemType, const QByteArray& keyword, const QByteArray& localization)
    {
        definitions.ItemTypeList.append(itemType);
        definitions.KeywordList.append(keyword);
        definitions.LocalizationList.append(localization);
    }
    // Returns null when either the group or the alert under it is missing, so callers check the
    // result before using it.
    AlertNode* alert(const QString& group, const QString& keyword, const QString& localization)
    {
        AlertNode* g = tree.FindGroup(group);
        return g ? tree.FindAlert(g, keyword, localization) : nullptr;
    }
};

// Only the German store has a tag and its region a credential; the U.S.
// store's tag has no credential of its region.
const QHash<QString, QString> kEnvironment = {
    {QStringLiteral("QUOBEX_CREATORS_ID_EU"), QStringLiteral("eu-client")},
    {QStringLiteral("QUOBEX_CREATORS_SECRET_EU"), QStringLiteral("eu-secret")},
    {QStringLiteral("QUOBEX_CREATORS_VERSION_EU"), QStringLiteral("2.2")},
    {QStringLiteral("QUOBEX_CREATORS_TAG_DE"), QStringLiteral("quobexde-21")},
    {QStringLiteral("QUOBEX_CREATORS_TAG_US"), QStringLiteral("quobexus-20")},
};

// Kept as raw bytes; the test expects the alert node and the request body to carry the same
// keyword as the QString checked further down.
const QByteArray kKafka = "Kafka Proze\xDF"; // single-byte, as the alert lists hold it

// Two items: the first has a detail URL, a contributor, an image and a buy-box price with a
// list-price saving basis; the second has only a title, to show what happens to fields that are
// absent.
QByteArray germanItems()
{
    return R"({"searchResult":{"items":[)"
           R"({"asin":"3150093528","detailPageURL":"https://www.amazon.de/dp/3150093528?tag=quobexde-21",)"
           R"("itemInfo":{"title":{"displayValue":"Der Proceß"},"byLineInfo":{"contributors":[)"
           R"({"name":"Franz Kafka","role":"Autor","roleType":"author"}]}},)"
           R"("images":{"primary":{"medium":{"url":"https://m.media-amazon.com/images/I/p._SL160_.jpg"}}},)"
           R"("offersV2":{"listings":[{"isBuyBoxWinner":true,"price":{"money":{"displayAmount":"5,20 €"},)"
           R"("savingBasis":{"savingBasisType":"LIST_PRICE","money":{"displayAmount":"6,00 €"}}}}]}},)"
           R"({"asin":"3596904501","itemInfo":{"title":{"displayValue":"Das Schloss"}}}]}})";
}

} // namespace

// Each private slot is one test case; the `_data` slot supplies rows to the test of the same name.
class TestCreatorsFetch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void germanAlertComesFromTheCurrentApi();
    void builtInListsSayTheStoreHasNone();
    void alertSaysWhichIndexItsStoreSearches();
    void filtersAndPricesHoldForTheCurrentApi();
    void failingTokenAddressIsAskedOncePerFetch_data();
    void failingTokenAddressIsAskedOncePerFetch();
    void watchesAreLookedUpWithGetItems();
};

void TestCreatorsFetch::germanAlertComesFromTheCurrentApi()
{
    // A fresh data folder per test, so files from one fetch cannot leak into another test.
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    FakeWebService service;
    // Gives any BrowseNodeLookup request an empty answer rather than none at all.
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    // The only keyword-specific reply: the U.S. alert finds exactly one item.
    service.setSearchReply("harry potter",
                           FakeWebService::Reply::xml(replies::search(replies::item("0545162076", "Harry"))));
    // Every other ItemSearch gets an empty reply: the U.K. alert always, and the German alerts in
    // the fetch without the API.
    service.setDefaultReply("ItemSearch", FakeWebService::Reply::xml(FakeWebService::emptyReply("ItemSearch")));
    FakeCreatorsApi api;
    const Endpoints endpoints = Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9");
    // Only the connection's copy gets the API addresses; the fetch itself is given `endpoints`,
    // which does not have them.
    Endpoints creatorsEndpoints = endpoints;
    creatorsEndpoints.creatorsApi = api.apiBase();
    creatorsEndpoints.creatorsTokenUrl = api.tokenUrl();

    // The first alert's search is throttled once and then finds its token
    // expired; the second alert's account is refused.
    api.queueReply("searchItems", FakeCreatorsApi::Reply::fixture(429, "creators/error-429-throttled.json"));
    api.queueReply("searchItems", FakeCreatorsApi::Reply::fixture(401, "creators/error-401-token-expired.json"));
    api.queueReply("searchItems", {200, germanItems()});
    api.queueReply("searchItems", FakeCreatorsApi::Reply::fixture(403, "creators/error-403-not-eligible.json"));

    // Time passes only when the client waits.
    qint64 now = 0;
    QList<qint64> sentAt;
    // The real transport is wrapped below, so requests still reach the loopback fakes while their
    // send times are recorded.
    const connect::Transport http = connect::HttpTransport();
    // The first function reads the fake time and the second advances it, so a wait of 60 s costs
    // no real time and the send times below are exact.
    const connect::Clock clock{[&now] { return now; }, [&now](qint64 ms) { now += ms; }};
    // Credentials come from the map given here, not from the process environment.
    auto creators = std::make_shared<connect::CreatorsConnection>(
        connect::ReadCreatorsAccount(kEnvironment), creatorsEndpoints,
        [&](const QByteArray& url, const platform::HttpClient::Headers& headers, const QByteArray& body, qint64 most) {
            // Only catalog requests are recorded, so token requests never show up in `sentAt`.
            if (url.contains("/catalog/"))
                sentAt.append(now);
            return http(url, headers, body, most);
        },
        clock);

    // Both fetches get the same four alerts; clearing the service log means `targets()` lists only
    // this fetch's 2005 requests.
    const auto runFetch = [&](TestOwner& owner, std::shared_ptr<connect::CreatorsConnection> connection) {
        owner.addAlert("Books", kKafka, "Germany");
        owner.addAlert("DVD", "Kafka", "Germany");
        owner.addAlert("Books", "harry potter", "U.S.A.");
        owner.addAlert("Books", "tea", "U.K.");
        service.clearRequests();
        owner.run(endpoints, home.dataFolder(), std::move(connection));
        return service.targets();
    };

    TestOwner withApi;
    // The connection keeps state after the fetch; it is queried again near the end for the refusal
    // word.
    const QList<QByteArray> targetsWithApi = runFetch(withApi, creators);
    TestOwner without;
    // A null connection gives the baseline: every alert, German ones included, goes to the 2005
    // service.
    const QList<QByteArray> targetsWithout = runFetch(without, nullptr);

    // Every store without credentials asks the 2005 service exactly as
    // before; only the German alerts left it.
    QList<QByteArray> notGerman;
    for (const QByteArray& target : targetsWithout) {
        const QByteArray keywords = FakeWebService::parseQuery(target).value("Keywords");
        if (keywords != "Kafka" && keywords != kKafka)
            notGerman.append(target);
    }
    // Each German alert made exactly one 2005 request in the baseline, so removing them leaves two
    // fewer.
    QCOMPARE(targetsWithout.size(), notGerman.size() + 2);
    // Same requests in the same order, which shows the API route changed nothing for the other
    // stores.
    QCOMPARE(targetsWithApi, notGerman);

    // One token, one renewal; four searches a second or more apart and a
    // second after each token, the throttled one after the store's 60 s.
    QCOMPARE(api.tokensIssued(), 2);
    // Index 0 was throttled, 1 found its token expired, 2 succeeded, and 3 is the DVD alert that
    // was refused.
    const auto searches = api.requestsTo("/catalog/v1/searchItems");
    QCOMPARE(searches.size(), 4);
    // Worked through: the first search goes out at 1000, the throttled retry at 61000, the search
    // after the renewed token at 63000, and the DVD search at 64000.
    QCOMPARE(sentAt, (QList<qint64>{1000, 61000, 63000, 64000}));
    const auto& found = searches.at(2);
    // The second token, since the first expired; the version comes from the EU entry in
    // `kEnvironment`.
    QCOMPARE(FakeCreatorsApi::header(found, "Authorization"), QByteArray("Bearer token-2, Version 2.2"));
    QCOMPARE(FakeCreatorsApi::header(found, "x-marketplace"), QByteArray("www.amazon.de"));
    const QJsonObject body = QJsonDocument::fromJson(found.body).object();
    // The body carries the keyword as text, not as the alert list's raw bytes.
    QCOMPARE(body.value("keywords").toString(), QStringLiteral("Kafka Prozeß"));
    QCOMPARE(body.value("searchIndex").toString(), QStringLiteral("Books"));
    QCOMPARE(body.value("partnerTag").toString(), QStringLiteral("quobexde-21"));
    QCOMPARE(body.value("marketplace").toString(), QStringLiteral("www.amazon.de"));
    // The DVD alert's item type is sent under a different search index name.
    QCOMPARE(QJsonDocument::fromJson(searches.at(3).body).object().value("searchIndex").toString(),
             QStringLiteral("MoviesAndTV"));

    // The German alert holds both products, the last found on top.
    const AlertNode* kafka = withApi.alert("Books", QStringLiteral("Kafka Prozeß"), "Germany");
    QVERIFY(kafka);
    // Both items in the reply became children, and both count as new.
    QCOMPARE(kafka->childCount(), 2);
    QCOMPARE(kafka->data.NewCount, 2);
    // Child 1 is the first item in the reply, because the last one found goes on top.
    const TAlertNodeData& process = kafka->child(1)->data;
    QCOMPARE(process.ASIN, QStringLiteral("3150093528"));
    QCOMPARE(process.Title, QStringLiteral("Der Proceß"));
    QCOMPARE(process.ByLine, QStringLiteral("Franz Kafka"));
    QCOMPARE(process.Price, QStringLiteral("5,20 €"));
    QCOMPARE(process.ListPrice, QStringLiteral("6,00 €"));
    QCOMPARE(process.ImageURL, QStringLiteral("https://m.media-amazon.com/images/I/p._SL160_.jpg"));
    QCOMPARE(process.Keyword, QStringLiteral("Kafka Prozeß"));
    QCOMPARE(process.Localization, QStringLiteral("Germany"));
    QCOMPARE(process.ItemType, QStringLiteral("Books"));
    QCOMPARE(process.IsNew, kTrue);
    // "Das Schloss" had no detailPageURL in the reply, and the node is left empty.
    QCOMPARE(kafka->child(0)->data.DetailPageURL,
             QStringLiteral("")); // none given: none made up
    // New titles are handed over as bytes, in the same single-byte form as `kKafka`.
    QVERIFY(withApi.newTitles.contains("Der Proce\xDF"));
    QVERIFY(!withApi.checks.lastCheckFailed(
        {QStringLiteral("Books"), QStringLiteral("Kafka Prozeß"), QStringLiteral("Germany")}));

    // The refused alert failed with the store's words; what they mean is
    // the workspace's to tell once, from the connection's word.
    const AlertKey refused{QStringLiteral("DVD"), QStringLiteral("Kafka"), QStringLiteral("Germany")};
    QVERIFY(withApi.checks.lastCheckFailed(refused));
    // Dereferencing is valid only because the check above proved the record exists.
    const QString said = withApi.checks.find(refused)->failure.describe();
    QVERIFY2(said.contains(QLatin1String("Your account does not currently meet the eligibility requirements.")),
             qPrintable(said));
    // The node holds only the store's message; the longer explanation is left to whoever reads the
    // connection's flag.
    QVERIFY2(!said.contains(QLatin1String("10 qualified sales")), qPrintable(said));
    // The throttled and expired searches recovered, so only the refused alert counts as a failure.
    QCOMPARE(withApi.checks.lastFetchFailures(), 1);
    // The flag is consumed on reading: true once, then false.
    QVERIFY(creators->takeNotEligible());
    QVERIFY(!creators->takeNotEligible());

    // The U.S. alert came from the 2005 service in both fetches alike.
    const AlertNode* harry = withApi.alert("Books", QStringLiteral("harry potter"), "U.S.A.");
    QVERIFY(harry && harry->childCount() == 1);
    // The U.S. node's data is identical to the baseline fetch's, so the API route did not change
    // it.
    QCOMPARE(harry->child(0)->data, without.alert("Books", QStringLiteral("harry potter"), "U.S.A.")->child(0)->data);
}

void TestCreatorsFetch::builtInListsSayTheStoreHasNone()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    // No reply is set, so any request reaching it would show up in `targets()` at the end.
    FakeWebService service; // answers nothing: no request may reach it
    FakeCreatorsApi api;
    Endpoints endpoints = Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9");
    endpoints.creatorsApi = api.apiBase();
    endpoints.creatorsTokenUrl = api.tokenUrl();
    // Credentials for the NA region plus a U.S. tag, so the U.S. store is routed to the API.
    const QHash<QString, QString> env = {
        {QStringLiteral("QUOBEX_CREATORS_ID_NA"), QStringLiteral("na-client")},
        {QStringLiteral("QUOBEX_CREATORS_SECRET_NA"), QStringLiteral("na-secret")},
        {QStringLiteral("QUOBEX_CREATORS_VERSION_NA"), QStringLiteral("3.1")},
        {QStringLiteral("QUOBEX_CREATORS_TAG_US"), QStringLiteral("quobexus-20")},
    };
    qint64 now = 0;
    auto creators = std::make_shared<connect::CreatorsConnection>(
        connect::ReadCreatorsAccount(env), endpoints, connect::HttpTransport(),
        connect::Clock{[&now] { return now; }, [&now](qint64 ms) { now += ms; }});

    // The API has neither list and refuses a search without keywords: no
    // request is sent for them, fetch after fetch, and none fails.
    TestOwner owner;
    // Two fetches, each opened with `beginFetch`, show that nothing about these lists is retried
    // or turns into a failure later.
    for (int fetch = 0; fetch < 2; ++fetch) {
        creators->beginFetch();
        owner.run(endpoints, home.dataFolder(), creators);
        QCOMPARE(owner.checks.lastFetchFailures(), 0);
    }
    QVERIFY(service.targets().isEmpty());
    // Not even a token is requested, since no request has any keywords to search.
    QVERIFY(api.requests().isEmpty());

    // Each list's node says so plainly, as a state and not a failure.
    for (const FetchSession::ListRow& row : FetchSession::builtInLists()) {
        // The key's fields are group, item type and "U.S.A", matching the lookup on the next line.
        const AlertKey key{row.group, row.itemType, QStringLiteral("U.S.A")};
        QVERIFY(owner.alert(row.group, row.itemType, "U.S.A"));
        QVERIFY(!owner.checks.lastCheckFailed(key));
        const QString said = owner.checks.toolTip(key);
        QVERIFY2(said.startsWith(QLatin1String("This store's product API offers no ")), qPrintable(said));
        // "Top Sellers" rows name the top-seller list; every other built-in row names the
        // new-release list.
        QVERIFY(said.contains(row.group == QLatin1String("Top Sellers") ? QLatin1String("top-seller list")
                                                                        : QLatin1String("new-release list")));
        QVERIFY(!said.contains(QLatin1String("failed")));
    }
}

void TestCreatorsFetch::alertSaysWhichIndexItsStoreSearches()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    FakeCreatorsApi api;
    Endpoints endpoints = Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9");
    endpoints.creatorsApi = api.apiBase();
    endpoints.creatorsTokenUrl = api.tokenUrl();
    // The French tag is added here; without it the France alert would stay on the 2005 service and
    // only one search would reach the API.
    QHash<QString, QString> env = kEnvironment;
    env.insert(QStringLiteral("QUOBEX_CREATORS_TAG_FR"), QStringLiteral("quobexfr-21"));
    qint64 now = 0;
    auto creators = std::make_shared<connect::CreatorsConnection>(
        connect::ReadCreatorsAccount(env), endpoints, connect::HttpTransport(),
        connect::Clock{[&now] { return now; }, [&now](qint64 ms) { now += ms; }});

    TestOwner owner;
    // France and Germany are both in the EU credential's region, so both alerts reach the API.
    owner.addAlert("Photo", "camera", "France");  // France has no Photo index
    owner.addAlert("Photo", "camera", "Germany"); // Germany has one
    owner.run(endpoints, home.dataFolder(), creators);

    // Requests follow the order of the alerts: France first, then Germany.
    const auto searches = api.requestsTo("/catalog/v1/searchItems");
    QCOMPARE(searches.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(searches.at(0).body).object().value("searchIndex").toString(),
             QStringLiteral("Electronics"));
    QCOMPARE(QJsonDocument::fromJson(searches.at(1).body).object().value("searchIndex").toString(),
             QStringLiteral("Photo"));
    const AlertKey france{QStringLiteral("Photo"), QStringLiteral("camera"), QStringLiteral("France")};
    // Falling back to another index is a note on the node, not a failed check.
    QVERIFY(!owner.checks.lastCheckFailed(france));
    QCOMPARE(owner.checks.toolTip(france),
             QStringLiteral("The France store has no Photo search index: this alert searches Electronics there."));
    // A store that has the index leaves the tooltip empty.
    QCOMPARE(owner.checks.toolTip({QStringLiteral("Photo"), QStringLiteral("camera"), QStringLiteral("Germany")}),
             QString());
    // Kept across runs with the checks.
    QCOMPARE(AlertChecks::parse(owner.checks.serialize()).toolTip(france), owner.checks.toolTip(france));
}

void TestCreatorsFetch::filtersAndPricesHoldForTheCurrentApi()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    FakeCreatorsApi api;
    Endpoints endpoints = Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9");
    endpoints.creatorsApi = api.apiBase();
    // Worked: (24.99 − 19.99) / 24.99 is about 20 %, above the 15 % filter; the 9.99 item has no
    // list price to save against, and the third item has no price at all.
    endpoints.creatorsTokenUrl = api.tokenUrl();
    // 19.99 EUR against a list price of 24.99 (20 %), 4.5 stars; 9.99 EUR
    // without a list price; and one without a price at all.
    api.queueReply("searchItems",
                   {200, R"({"searchResult":{"items":[)"
                         R"({"asin":"3000000001","itemInfo":{"title":{"displayValue":"Saving"}},)"
                         R"("customerReviews":{"starRating":{"value":4.5}},)"
                         R"("offersV2":{"listings":[{"price":{"money":{"amount":19.99,"currency":"EUR"},)"
                         R"("savingBasis":{"money":{"amount":24.99,"currency":"EUR"}}}}]}},)"
                         R"({"asin":"3000000002","itemInfo":{"title":{"displayValue":"Cheap"}},)"
                         R"("offersV2":{"listings":[{"price":{"money":{"amount":9.99,"currency":"EUR"}}}]}},)"
                         R"({"asin":"3000000003","itemInfo":{"title":{"displayValue":"Unpriced"}}}]}})"});
    qint64 now = 0;
    auto creators = std::make_shared<connect::CreatorsConnection>(
        connect::ReadCreatorsAccount(kEnvironment), endpoints, connect::HttpTransport(),
        connect::Clock{[&now] { return now; }, [&now](qint64 ms) { now += ms; }});

    TestOwner owner;
    owner.addAlert("Books", "Kafka", "Germany");
    const AlertKey kafka{QStringLiteral("Books"), QStringLiteral("Kafka"), QStringLiteral("Germany")};
    // Only the minimum saving is set; every other part of the filter keeps its default.
    ValueFilter filter;
    filter.minSavingPercent = 15;
    // The filter is tied to exactly this alert's key.
    owner.filters.set(kafka, filter);
    owner.run(endpoints, home.dataFolder(), creators);

    // Only the product with a saving of 15 % or more is added; every price
    // seen is handed over for the history, in the smallest unit.
    const AlertNode* alert = owner.alert(QStringLiteral("Books"), QStringLiteral("Kafka"), "Germany");
    QVERIFY(alert);
    QCOMPARE(alert->childCount(), 1);
    QCOMPARE(alert->child(0)->data.ASIN, QStringLiteral("3000000001"));
    // Prices are in the smallest unit (19.99 becomes 1999). The unpriced item is missing from the
    // list, and the filtered-out 9.99 item is still recorded.
    QCOMPARE(owner.prices,
             (QList<SeenPrice>{{QStringLiteral("3000000001"), QStringLiteral("Germany"), 1999, QStringLiteral("EUR")},
                               {QStringLiteral("3000000002"), QStringLiteral("Germany"), 999, QStringLiteral("EUR")}}));
}

void TestCreatorsFetch::failingTokenAddressIsAskedOncePerFetch_data()
{
    // True means the token address times out; false means it answers with a refusal.
    QTest::addColumn<bool>("silent");
    QTest::newRow("refuses the credential") << false;
    QTest::newRow("never answers") << true;
}

void TestCreatorsFetch::failingTokenAddressIsAskedOncePerFetch()
{
    // Each row runs the whole body once with its own value.
    QFETCH(bool, silent);
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    service.setDefaultReply("ItemSearch", FakeWebService::Reply::xml(FakeWebService::emptyReply("ItemSearch")));
    FakeCreatorsApi api;
    const Endpoints endpoints = Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9");
    Endpoints creatorsEndpoints = endpoints;
    creatorsEndpoints.creatorsApi = api.apiBase();
    creatorsEndpoints.creatorsTokenUrl = api.tokenUrl();
    qint64 now = 0;
    QList<qint64> sentAt;
    int tokenTries = 0;
    // A mutable copy of `silent`, so the second fetch can bring the token address back.
    bool tokenAddressDown = silent;
    const connect::Transport http = connect::HttpTransport();
    auto creators = std::make_shared<connect::CreatorsConnection>(
        connect::ReadCreatorsAccount(kEnvironment), creatorsEndpoints,
        [&](const QByteArray& url, const platform::HttpClient::Headers& headers, const QByteArray& body, qint64 most) {
            // Unlike the first test, every request is recorded here, tokens included.
            sentAt.append(now);
            // Only URLs ending in "/token" count as token tries.
            if (url.endsWith("/token")) {
                ++tokenTries;
                if (tokenAddressDown) {
                    // The client's time-out, on the fake clock.
                    now += 30000;
                    // Thrown the way the real client reports a time-out, after 30 s have passed on
                    // the fake clock.
                    throw platform::HttpError(platform::HttpError::Kind::TimedOut, "Timeout was reached");
                }
            }
            // Anything not failed above goes to the real transport and the fake API.
            return http(url, headers, body, most);
        },
        connect::Clock{[&now] { return now; }, [&now](qint64 ms) { now += ms; }});

    // Three alerts in the same store and credential, so all three depend on a single token.
    const auto runFetch = [&](TestOwner& owner) {
        for (const char* keyword : {"one", "two", "three"})
            owner.addAlert("Books", keyword, "Germany");
        // Opens a new fetch on the same connection; the last part of this test relies on it to
        // allow a new token try.
        creators->beginFetch();
        owner.run(endpoints, home.dataFolder(), creators);
        return owner.checks.lastFetchFailures();
    };

    // Only the refusing row queues a 401 token reply; the silent row never reaches the fake API.
    if (!silent)
        api.queueTokenReply(FakeCreatorsApi::Reply::fixture(401, "creators/token-error-invalid-client.json"));
    TestOwner first;
    // All three alerts fail, not just the first.
    QCOMPARE(runFetch(first), 3);
    // One token request in the whole fetch, one time-out at most; every
    // alert of the credential failed with it, in its own words.
    QCOMPARE(tokenTries, 1);
    // With no token, no search is ever sent.
    QCOMPARE(api.requestsTo("/catalog/v1/searchItems").size(), 0);
    // The one recorded request is the single token try: alerts two and three did not ask again.
    QCOMPARE(sentAt.size(), 1);
    // The clock moved only by the time-out, so the connection did not also sleep between alerts.
    QCOMPARE(now, qint64(silent ? 30000 : 0));
    // The last alert's tooltip gives the same cause as the first one's, worded for the kind of
    // failure.
    const QString said = first.checks.toolTip({QStringLiteral("Books"), QStringLiteral("three"), "Germany"});
    QVERIFY2(said.contains(silent ? QLatin1String("sign-in did not answer")
                                  : QLatin1String("did not accept the credential")),
             qPrintable(said));

    // The next fetch asks again, a second after the last request at the earliest.
    tokenAddressDown = false;
    // The time of the failed token request, used to measure the spacing before the next one.
    const qint64 failedAt = sentAt.first();
    TestOwner second;
    // The queued refusal was used up in the first fetch, so this token request succeeds and all
    // three alerts pass.
    QCOMPARE(runFetch(second), 0);
    QCOMPARE(tokenTries, 2);
    // Even in the refusing row, where the fake time stayed at 0, the new token request waits at
    // least 1000 ms.
    QVERIFY(sentAt.at(1) - failedAt >= 1000);
}

namespace {

// Splices the arguments into JSON unescaped; `amount` goes in as a bare JSON number, so it must be
// numeric text.
QByteArray watchedItem(const char* asin, const char* title, const char* amount, const char* availability)
{
    return QByteArray(R"({"asin":")") + asin + R"(","itemInfo":{"title":{"displayValue":")" + title +
           R"("}},"offersV2":{"listings":[{"price":{"money":{"amount":)" + amount +
           R"(,"currency":"EUR"}},"availability":{"type":")" + availability + R"("}}]}})";
}

} // namespace

void TestCreatorsFetch::watchesAreLookedUpWithGetItems()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    FakeWebService service;
    service.setDefaultReply("BrowseNodeLookup",
                            FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
    FakeCreatorsApi api;
    Endpoints endpoints = Endpoints::loopback(service.hostAndPort(), "127.0.0.1:9");
    endpoints.creatorsApi = api.apiBase();
    endpoints.creatorsTokenUrl = api.tokenUrl();
    // The store does not give the third product; the second is out of stock,
    // then back.
    const QByteArray missing =
        R"(],"errors":[{"code":"ItemNotAccessible","message":"3000000013 is not accessible"}]}})";
    // First fetch: 12.00 is above the 10.00 target and the second product is out of stock, so
    // neither is reported.
    api.queueReply("getItems",
                   {200, R"({"itemsResult":{"items":[)" + watchedItem("3000000011", "Target", "12.00", "IN_STOCK") +
                             "," + watchedItem("3000000012", "Stock", "5.00", "OUT_OF_STOCK") + missing});
    // Second fetch: 9.50 is at or below the target and the second product is back in stock, so
    // both are reported.
    api.queueReply("getItems",
                   {200, R"({"itemsResult":{"items":[)" + watchedItem("3000000011", "Target", "9.50", "IN_STOCK") +
                             "," + watchedItem("3000000012", "Stock", "5.00", "IN_STOCK") + missing});
    qint64 now = 0;
    auto creators = std::make_shared<connect::CreatorsConnection>(
        connect::ReadCreatorsAccount(kEnvironment), endpoints, connect::HttpTransport(),
        connect::Clock{[&now] { return now; }, [&now](qint64 ms) { now += ms; }});

    TestOwner owner;
    // The target of 1000 is in the smallest unit, the same unit as `SeenPrice`, so 9.50 (950)
    // meets it and 12.00 (1200) does not.
    const auto watchOf = [](const char* asin) {
        PriceWatch watch;
        watch.store = QStringLiteral("de");
        watch.asin = QString::fromLatin1(asin);
        watch.targetPrice = 1000;
        return watch;
    };
    owner.watches = {watchOf("3000000011"), watchOf("3000000012"), watchOf("3000000013")};
    // The second watch has no price target; it reports only a return to stock.
    owner.watches[1].targetPrice.reset();
    owner.watches[1].backInStock = true;
    // All watches share one node and one check, under this key.
    const AlertKey key{QStringLiteral("Price Watches"), QStringLiteral("Watched products"), QStringLiteral("Germany")};

    QList<QList<QByteArray>> told;
    for (int fetch = 0; fetch < 2; ++fetch) {
        // Cleared before each fetch, so each entry in `told` holds only what that fetch reported.
        owner.newTitles.clear();
        owner.run(endpoints, home.dataFolder(), creators);
        told.append(owner.newTitles);
        // The product the store did not give fails the watches' check.
        const AlertChecks::Record* record = owner.checks.find(key);
        // Each fetch fails the shared check again, because the third product is missing from both
        // replies.
        QVERIFY(record && record->lastFailed);
        QCOMPARE(record->failure.subject, QStringLiteral("product 3000000013"));
    }
    // Nothing reported in the first fetch; both watches reported in the second, in watch order.
    QCOMPARE(told, (QList<QList<QByteArray>>{{}, {"Target", "Stock"}}));
    // One getItems a fetch, for all three.
    const auto requests = api.requestsTo("/catalog/v1/getItems");
    // Both fetches batched their three watches into a single request each.
    QCOMPARE(requests.size(), 2);
    // The ids go out in the order of `owner.watches`.
    const QJsonArray ids = QJsonDocument::fromJson(requests[0].body).object().value(QLatin1String("itemIds")).toArray();
    QCOMPARE(ids,
             (QJsonArray{QStringLiteral("3000000011"), QStringLiteral("3000000012"), QStringLiteral("3000000013")}));
    // The last price seen is the second product's 5.00 from the second fetch, given as 500.
    QCOMPARE(owner.prices.last(),
             (SeenPrice{QStringLiteral("3000000012"), QStringLiteral("Germany"), 500, QStringLiteral("EUR")}));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestCreatorsFetch)
#include "tst_creators_fetch.moc"
