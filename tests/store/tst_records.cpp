// The program's own bookkeeping files: the products each alert brought and
// how each alert's checks went.

#include "quobex/core/files/AlertChecks.h"
#include "quobex/core/files/AlertFilters.h"
#include "quobex/core/files/SeenItems.h"

#include "tests/support/Fixtures.h"
#include "tests/support/TempDataFolder.h"

#include <QTest>

using namespace quobex;

namespace {

// Keys with every character a field must carry through the file.
const AlertKey kOdd{QStringLiteral("Books"), QStringLiteral("tab\there \\ back\nline \u00e9\u4e2d"),
                    QStringLiteral("U.S.A.")};
// Differs from kOdd in group, keyword and localization, so the two keys name separate alerts in
// every list, record and filter below.
const AlertKey kPlain{QStringLiteral("Top Sellers"), QStringLiteral("Books"), QStringLiteral("U.S.A")};

} // namespace

// These types are declared to Qt's meta-type system so QTest::addColumn and QFETCH can carry them
// in data rows; the optional one is the typedFilters column that holds "refused".
Q_DECLARE_METATYPE(ValueFilter)
Q_DECLARE_METATYPE(OfferValues)
Q_DECLARE_METATYPE(ValueFilterText)
Q_DECLARE_METATYPE(std::optional<ValueFilter>)

class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seenListsSurviveTheirFile();
    void seenListKeepsTheNewestSightings();
    void treeCountsAsSeen();
    // Each _data slot fills a table that QtTest runs through the same-named slot once per row,
    // with the row name shown on failure.
    void damagedFilesAreReadAsFarAsTheyGo_data();
    void damagedFilesAreReadAsFarAsTheyGo();
    void checksSurviveTheirFile();
    void checkTexts();
    void valueFilter_data();
    void valueFilter();
    void filtersSurviveTheirFile();
    void typedFilters_data();
    void typedFilters();
};

// A list is kept newest first, so after seeing A1 then A2 the loaded list reads A2, A1; the key
// with tabs, a backslash, a newline and non-Latin characters checks that escaping in the file
// reverses exactly.
void TestRecords::seenListsSurviveTheirFile()
{
    SeenItems seen;
    seen.see(kOdd, QStringLiteral("A1"));
    seen.see(kOdd, QStringLiteral("A2"));
    seen.see(kPlain, QStringLiteral("B\t1"));
    // Any sighting marks the list changed; saving to a file clears that mark, as the next check
    // shows.
    QVERIFY(seen.isModified());
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString path = home.file(QStringLiteral("quobex_seen_items.dat"));
    seen.save(path);
    QVERIFY(!seen.isModified());

    const SeenItems read = SeenItems::load(path);
    QCOMPARE(read.alertCount(), 2);
    QCOMPARE(read.list(kOdd), (QStringList{QStringLiteral("A2"), QStringLiteral("A1")}));
    QVERIFY(read.contains(kPlain, QStringLiteral("B\t1")));
    QVERIFY(!read.contains(kPlain, QStringLiteral("A1")));
    // Equal serializations mean loading rebuilt the same alerts in the same order, not just the
    // same membership.
    QCOMPARE(read.serialize(), seen.serialize());

    // Forgetting works on a copy; it reports true only when the key had a list, so a second forget
    // of the same key returns false.
    SeenItems changed = read;
    QVERIFY(changed.forget(kOdd));
    QVERIFY(!changed.forget(kOdd));
    QCOMPARE(changed.alertCount(), 1);
    QVERIFY(!changed.contains(kOdd, QStringLiteral("A1")));
}

// With kPerAlert + 5 sightings numbered from 1, only the newest kPerAlert stay: the list runs from
// kPerAlert + 5 down to 6, and 1 to 5 are gone.
void TestRecords::seenListKeepsTheNewestSightings()
{
    SeenItems seen;
    for (int i = 1; i <= SeenItems::kPerAlert + 5; ++i)
        seen.see(kPlain, QString::number(i));
    QStringList list = seen.list(kPlain);
    QCOMPARE(list.size(), SeenItems::kPerAlert);
    QCOMPARE(list.first(), QString::number(SeenItems::kPerAlert + 5));
    QCOMPARE(list.last(), QStringLiteral("6"));
    QVERIFY(!seen.contains(kPlain, QStringLiteral("5")));
    // A product brought again is a new sighting: it stays while others go.
    seen.see(kPlain, QStringLiteral("6"));
    // Seeing 6 again moved it from last to first; adding new in front of it pushes the list past
    // kPerAlert, so the now-oldest entry, 7, drops off the end.
    seen.see(kPlain, QStringLiteral("new"));
    list = seen.list(kPlain);
    QCOMPARE(list.size(), SeenItems::kPerAlert);
    QCOMPARE(list.mid(0, 2), (QStringList{QStringLiteral("new"), QStringLiteral("6")}));
    QVERIFY(!seen.contains(kPlain, QStringLiteral("7")));
    // A file cannot make a list longer.
    const SeenItems read = SeenItems::parse(seen.serialize() + "item\tone more\n");
    // The extra item line lands in the only alert in the text, kPlain, and is still cut to
    // kPerAlert.
    QCOMPARE(read.list(kPlain).size(), SeenItems::kPerAlert);
}

// The alert's key is built from the group node's ItemType and the alert node's Keyword and
// Localization, and its child nodes' ASINs are the products it brought.
void TestRecords::treeCountsAsSeen()
{
    AlertTree tree;
    AlertNode* group = tree.AddChild(tree.root());
    group->data.ItemType = kPlain.group;
    AlertNode* alert = tree.AddChild(group);
    alert->data.Keyword = kPlain.keyword;
    alert->data.Localization = kPlain.localization;
    for (const char* asin : {"T3", "T2", "T1"})
        tree.AddChild(alert)->data.ASIN = QString::fromLatin1(asin);
    // This second alert has no products, and alertCount stays 1 below, so an alert without items
    // adds no list.
    tree.AddChild(group)->data.Keyword = QStringLiteral("empty alert");

    SeenItems seen;
    seen.see(kPlain, QStringLiteral("T2"));
    seen.see(kPlain, QStringLiteral("S1"));
    // Absorbing returns true because T3 and T1 were not yet in the list; T2, already there, keeps
    // its place instead of moving to the front as see would do.
    QVERIFY(seen.absorb(tree));
    // Behind what the list holds, in tree order (newest first).
    QCOMPARE(seen.list(kPlain),
             (QStringList{QStringLiteral("S1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T1")}));
    QCOMPARE(seen.alertCount(), 1);
    // Nothing in the tree is new the second time, so absorb reports no change.
    QVERIFY(!seen.absorb(tree));
}

// Every row is parsed and the list for the key (A, B, C) compared; a damaged part costs only the
// lines it touches.
void TestRecords::damagedFilesAreReadAsFarAsTheyGo_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("list");
    // head is the header this format expects, so rows built on it differ from a good file only in
    // the damage they add.
    const QByteArray head = SeenItems::kHeader + '\n';
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // A header with another version makes the whole file unreadable, even though its lines would
    // otherwise parse.
    QTest::newRow("another format") << QByteArray("Quobex seen items 2\nalert\tA\tB\tC\nitem\tX\n") << QStringList();
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x01junk", 7) << QStringList();
    // An item has no alert to belong to until an alert line comes, so X is dropped and Y kept.
    QTest::newRow("items before any alert are passed over") << head + "item\tX\nalert\tA\tB\tC\nitem\tY\n"
                                                            << QStringList{QStringLiteral("Y")};
    // A bare item, an unknown tag, an item with an extra field and a lone CR line are all skipped;
    // Z is read even without a final newline.
    QTest::newRow("lines it cannot read are passed over")
        << head + "alert\tA\tB\tC\nitem\nwhat\tever\nitem\tY\titem\n\r\nitem\tZ" << QStringList{QStringLiteral("Z")};
    // chopped(1) strips the header's LF so every line, the header too, ends in CR LF.
    QTest::newRow("CR LF lines") << head.chopped(1) + "\r\nalert\tA\tB\tC\r\nitem\tY\r\n"
                                 << QStringList{QStringLiteral("Y")};
    // A backslash with nothing after it is kept as a plain backslash rather than dropping the
    // item.
    QTest::newRow("a dangling escape") << head + "alert\tA\tB\tC\nitem\tY\\" << QStringList{QStringLiteral("Y\\")};
}

void TestRecords::damagedFilesAreReadAsFarAsTheyGo()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, list);
    const SeenItems seen = SeenItems::parse(text);
    QCOMPARE(seen.list({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}), list);
    // Reading a file, however damaged, never counts as a change to save.
    QVERIFY(!seen.isModified());
}

void TestRecords::checksSurviveTheirFile()
{
    // The 5 milliseconds check that times keep millisecond precision through the text, since the
    // times are compared exactly below.
    const QDateTime t1(QDate(2026, 3, 1), QTime(10, 0, 0, 5), Qt::UTC);
    const QDateTime t2 = t1.addSecs(3600);
    AlertChecks checks;
    checks.recordGood(kOdd, t1);
    CheckFailure failure;
    failure.kind = CheckFailure::Kind::ServiceError;
    // The tab in the message has to be escaped in the tab-separated file and come back unchanged.
    failure.message = QStringLiteral("bad\tvalue (AWS.InvalidParameterValue)");
    failure.subject = QStringLiteral("product B1");
    checks.recordFailure(kOdd, failure, t2);
    CheckFailure status;
    status.kind = CheckFailure::Kind::HttpStatus;
    status.httpStatus = 503;
    checks.recordFailure(kPlain, status, t1);
    checks.recordGood(kPlain, t2); // a good check after a failure: no mark
    // A fetch is recorded by its end time and how many alerts failed in it, here 1.
    checks.recordFetch(t2, 1);

    // Parsing what was serialized must give back the same text, which covers both alerts and the
    // fetch line.
    const AlertChecks read = AlertChecks::parse(checks.serialize());
    QCOMPARE(read.serialize(), checks.serialize());
    const AlertChecks::Record* odd = read.find(kOdd);
    QVERIFY(odd && odd->lastFailed);
    QCOMPARE(odd->lastGood, t1);
    QCOMPARE(odd->lastFailure, t2);
    QCOMPARE(odd->failure.kind, CheckFailure::Kind::ServiceError);
    QCOMPARE(odd->failure.message, failure.message);
    QCOMPARE(odd->failure.subject, failure.subject);
    // kPlain's good check at t2 came after its failure at t1, so its last check counts as good.
    QVERIFY(!read.lastCheckFailed(kPlain));
    QCOMPARE(read.find(kPlain)->failure.httpStatus, 503); // the last failure is still remembered
    QCOMPARE(read.lastFetchEnded(), t2);
    QCOMPARE(read.lastFetchFailures(), 1);

    // Nothing readable: no records, no fetch.
    const AlertChecks none = AlertChecks::parse("Quobex alert checks 0\nfetch\tx\t1\n");
    // Header version 0 is not this format, so the fetch line after it is ignored and no fetch time
    // is set.
    QVERIFY(!none.lastFetchEnded().isValid());
    QCOMPARE(none.find(kOdd), nullptr);
    // A file that cannot be opened gives the same result as a fresh, empty record set.
    QCOMPARE(AlertChecks::load(QStringLiteral("/nonexistent/quobex_alert_checks.dat")).serialize(),
             AlertChecks().serialize());
}

// The CheckFailure braces fill kind, HTTP status, message and subject in that order; the expected
// texts show the status replacing the message for HttpStatus, the subject inserted after "for",
// and Unparseable needing no details.
void TestRecords::checkTexts()
{
    const QDateTime at(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    using Kind = CheckFailure::Kind;
    const QList<QPair<CheckFailure, QString>> cases = {
        {{Kind::NoAnswer, 0, QStringLiteral("Connection refused"), {}},
         QStringLiteral("The store did not answer: Connection refused.")},
        {{Kind::HttpStatus, 500, QStringLiteral("HTTP error 500"), {}},
         QStringLiteral("The store answered with HTTP status 500.")},
        {{Kind::TimedOut, 0, QStringLiteral("The request timed out"), QStringLiteral("product B1")},
         QStringLiteral("The store did not answer in time for product B1: The request timed out.")},
        {{Kind::ServiceError, 0, QStringLiteral("bad (AWS.X)"), {}},
         QStringLiteral("The store's web service reported an error: bad (AWS.X).")},
        {{Kind::Unparseable, 0, {}, {}}, QStringLiteral("The store's reply could not be read.")},
    };
    for (const auto& [failure, text] : cases)
        QCOMPARE(failure.describe(), text);

    AlertChecks checks;
    // With nothing recorded, the tray shows just the program name and an alert has no tool tip.
    QCOMPARE(checks.trayToolTip(), QStringLiteral("Quobex"));
    QCOMPARE(checks.toolTip(kPlain), QString());
    // A failure with no earlier good check gives a two-line tip: the failure with its time, then
    // "No good check yet."
    checks.recordFailure(kPlain, cases[1].first, at);
    QCOMPARE(checks.toolTip(kPlain), QStringLiteral("Last check failed (%1): The store answered with HTTP status 500.\n"
                                                    "No good check yet.")
                                         .arg(AlertChecks::showTime(at)));
    checks.recordGood(kPlain, at.addDays(1));
    // A good check newer than the failure clears the tip entirely.
    QCOMPARE(checks.toolTip(kPlain), QString());
    checks.recordFailure(kPlain, cases[0].first, at.addDays(2));
    // A failure after a good check ends its tip with the time of that good check, here a day after
    // the first failure.
    QVERIFY(
        checks.toolTip(kPlain).endsWith(QStringLiteral("\nLast good check: ") + AlertChecks::showTime(at.addDays(1))));
    // Zero failures in a fetch reads as every alert checked.
    checks.recordFetch(at, 0);
    QCOMPARE(checks.trayToolTip(),
             QStringLiteral("Quobex\nLast check ended %1\nEvery alert was checked.").arg(AlertChecks::showTime(at)));
    // A later fetch replaces the earlier count, so the tip now reports 3 failures.
    checks.recordFetch(at, 3);
    QVERIFY(checks.trayToolTip().endsWith(QStringLiteral("\n3 alerts failed.")));
    QVERIFY(checks.forget(kPlain));
    QCOMPARE(checks.toolTip(kPlain), QString());
}

void TestRecords::valueFilter_data()
{
    QTest::addColumn<ValueFilter>("filter");
    QTest::addColumn<OfferValues>("offer");
    QTest::addColumn<bool>("passes");
    // Prices are in hundredths of the currency (1000 is 10.00) and ratings in tenths of a star (40
    // is 4.0); the price is always in USD, and only the list price's currency can differ.
    const auto offer = [](std::optional<qint64> price, std::optional<qint64> list = {},
                          std::optional<int> rating = {}, const char* listCurrency = "USD") {
        OfferValues values;
        values.price = price;
        values.currency = QStringLiteral("USD");
        values.listPrice = list;
        values.listCurrency = QString::fromLatin1(listCurrency);
        values.ratingTenths = rating;
        return values;
    };
    // A ValueFilter's fields are, in order, the highest price, the least saving in percent and the
    // least rating in tenths; an unset field checks nothing.
    const auto maxPrice = [](qint64 v) { return ValueFilter{v, {}, {}}; };
    const auto saving = [](int v) { return ValueFilter{{}, v, {}}; };
    const auto rating = [](int v) { return ValueFilter{{}, {}, v}; };

    QTest::newRow("no filter, no price") << ValueFilter{} << OfferValues{} << true;
    QTest::newRow("price below the maximum") << maxPrice(1000) << offer(999) << true;
    QTest::newRow("price at the maximum") << maxPrice(1000) << offer(1000) << true;
    QTest::newRow("price above the maximum") << maxPrice(1000) << offer(1001) << false;
    // A bound on a value the offer lacks fails the offer rather than being skipped.
    QTest::newRow("no price against a maximum") << maxPrice(1000) << offer({}) << false;
    // List 1000, price 750 saves 250, exactly 25%, and passes; at 751 the saving is 249, 24.9%,
    // and fails.
    QTest::newRow("saving exactly the least") << saving(25) << offer(750, 1000) << true;
    QTest::newRow("saving a cent short") << saving(25) << offer(751, 1000) << false;
    QTest::newRow("saving without a list price") << saving(10) << offer(500) << false;
    // A saving can only be computed when the list price is in the price's currency, so CAD fails
    // here.
    QTest::newRow("list price in another currency") << saving(10) << offer(500, 1000, {}, "CAD") << false;
    QTest::newRow("list price of nothing") << saving(10) << offer(0, 0) << false;
    // Priced above its list price the offer saves less than nothing, which fails even a least
    // saving of 0.
    QTest::newRow("price above the list price, no saving asked") << saving(0) << offer(1100, 1000) << false;
    QTest::newRow("rating at the least") << rating(40) << offer(1, {}, 40) << true;
    QTest::newRow("rating below the least") << rating(40) << offer(1, {}, 35) << false;
    QTest::newRow("no rating against a least") << rating(40) << offer(1) << false;
    // All bounds must hold: the 4.0 rating misses 4.5 and fails the next row though price and
    // saving are met.
    QTest::newRow("all three met") << ValueFilter{800, 20, 45} << offer(800, 1000, 50) << true;
    QTest::newRow("all three, one missed") << ValueFilter{800, 20, 45} << offer(800, 1000, 40) << false;
}

void TestRecords::valueFilter()
{
    QFETCH(ValueFilter, filter);
    QFETCH(OfferValues, offer);
    QFETCH(bool, passes);
    QCOMPARE(filter.passes(offer), passes);
}

void TestRecords::filtersSurviveTheirFile()
{
    AlertFilters filters;
    filters.set(kOdd, {1999, {}, 40});
    filters.set(kPlain, {{}, 30, {}});
    // Setting an empty filter adds nothing, which is why the count stays 2.
    filters.set({QStringLiteral("DVD"), QStringLiteral("none"), QStringLiteral("Japan")}, {});
    QCOMPARE(filters.count(), 2); // an empty filter is no filter
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString path = home.file(QStringLiteral("quobex_alert_filters.dat"));
    filters.save(path);
    const AlertFilters read = AlertFilters::load(path);
    QCOMPARE(read.count(), 2);
    QCOMPARE(read.filterFor(kOdd), (ValueFilter{1999, {}, 40}));
    QCOMPARE(read.filterFor(kPlain), (ValueFilter{{}, 30, {}}));
    QCOMPARE(read.serialize(), filters.serialize());

    // Lines that cannot be read are passed over, never the file.
    QByteArray text = filters.serialize();
    // A negative price, a saving over 100 and a rating written with a decimal point are each
    // refused, as file ratings are whole tenths.
    text += "filter\tBooks\tminus\tU.S.A.\t-5\t\t\n";
    text += "filter\tBooks\tpercent\tU.S.A.\t\t101\t\n";
    text += "filter\tBooks\tstars\tU.S.A.\t\t\t4.5\n";
    // A line with too few fields is refused; only the good line after it is added, bringing the
    // count to 3.
    text += "filter\tBooks\tshort\tU.S.A.\t100\n";
    text += "filter\tBooks\tgood\tU.S.A.\t100\t\t\n";
    const AlertFilters lenient = AlertFilters::parse(text);
    QCOMPARE(lenient.count(), 3);
    QCOMPARE(lenient.filterFor({QStringLiteral("Books"), QStringLiteral("good"), QStringLiteral("U.S.A.")}),
             (ValueFilter{100, {}, {}}));
    // Putting a version-2 header over otherwise good lines makes the parser read no filters at
    // all.
    QCOMPARE(AlertFilters::parse("Quobex alert filters 2\n" + text.mid(text.indexOf('\n') + 1)).count(), 0);

    QVERIFY(filters.forget(kOdd));
    QVERIFY(!filters.forget(kOdd));
    // An alert with no filter gets an empty ValueFilter, which passes every offer.
    QCOMPARE(filters.filterFor(kOdd), ValueFilter{});
}

void TestRecords::typedFilters_data()
{
    QTest::addColumn<ValueFilterText>("typed");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<std::optional<ValueFilter>>("filter"); // none: refused
    QTest::addColumn<QString>("refusalNames");
    using F = std::optional<ValueFilter>;
    const auto price = [](const char* text) { return ValueFilterText{QString::fromLatin1(text), {}, {}}; };
    const auto saving = [](const char* text) { return ValueFilterText{{}, QString::fromLatin1(text), {}}; };
    const auto rating = [](const char* text) { return ValueFilterText{{}, {}, QString::fromLatin1(text)}; };

    // Blank or all-space fields give an empty filter, not a refusal.
    QTest::newRow("nothing typed") << ValueFilterText{} << 2 << F(ValueFilter{}) << QString();
    QTest::newRow("only spaces") << ValueFilterText{" ", "  ", " "} << 2 << F(ValueFilter{}) << QString();
    // With 2 decimals a typed 25 becomes 2500 hundredths; 25.5 becomes 2550, and .5 becomes 50.
    QTest::newRow("whole price") << price("25") << 2 << F(ValueFilter{2500, {}, {}}) << QString();
    QTest::newRow("price with one place") << price(" 25.5 ") << 2 << F(ValueFilter{2550, {}, {}}) << QString();
    // A comma is accepted as the decimal separator, so 0,99 reads as 99 hundredths.
    QTest::newRow("decimal comma") << price("0,99") << 2 << F(ValueFilter{99, {}, {}}) << QString();
    QTest::newRow("cents only") << price(".5") << 2 << F(ValueFilter{50, {}, {}}) << QString();
    // More places than the currency's decimals, a minus sign, a currency sign or a second point
    // refuses the entry, and the refusal names the price field.
    QTest::newRow("too many places") << price("25.555") << 2 << F() << QStringLiteral("highest price");
    QTest::newRow("negative price") << price("-1") << 2 << F() << QStringLiteral("highest price");
    QTest::newRow("currency sign") << price("$25") << 2 << F() << QStringLiteral("highest price");
    QTest::newRow("two points") << price("1.2.3") << 2 << F() << QStringLiteral("highest price");
    // With 0 decimals a price is in whole units, and any decimal places are refused with a request
    // for a whole number.
    QTest::newRow("yen are whole") << price("1500") << 0 << F(ValueFilter{1500, {}, {}}) << QString();
    QTest::newRow("yen with places") << price("15.5") << 0 << F() << QStringLiteral("whole number");
    QTest::newRow("saving") << saving("30") << 2 << F(ValueFilter{{}, 30, {}}) << QString();
    // A trailing percent sign after the saving is accepted; the saving must be a whole number from
    // 0 to 100.
    QTest::newRow("saving with a percent sign") << saving("30 %") << 2 << F(ValueFilter{{}, 30, {}}) << QString();
    QTest::newRow("saving over 100") << saving("101") << 2 << F() << QStringLiteral("least saving");
    QTest::newRow("saving with places") << saving("12.5") << 2 << F() << QStringLiteral("least saving");
    // Ratings are read in tenths of a star, so 4.5 becomes 45 and 5 becomes 50; above 5 or in
    // hundredths is refused.
    QTest::newRow("rating") << rating("4.5") << 2 << F(ValueFilter{{}, {}, 45}) << QString();
    QTest::newRow("whole stars") << rating("5") << 2 << F(ValueFilter{{}, {}, 50}) << QString();
    QTest::newRow("rating over 5") << rating("5.5") << 2 << F() << QStringLiteral("least rating");
    QTest::newRow("rating in hundredths") << rating("4.25") << 2 << F() << QStringLiteral("least rating");
}

void TestRecords::typedFilters()
{
    QFETCH(ValueFilterText, typed);
    QFETCH(int, decimals);
    QFETCH(std::optional<ValueFilter>, filter);
    QFETCH(QString, refusalNames);
    const ValueFilterEntry entry = readValueFilter(typed, decimals);
    QCOMPARE(entry.filter, filter);
    // QString::contains with an empty string is always true, so rows that expect no refusal check
    // nothing here.
    QVERIFY2(entry.refusal.contains(refusalNames, Qt::CaseInsensitive), qPrintable(entry.refusal));
    // What is shown of a filter reads back as the same filter.
    if (filter)
        QCOMPARE(readValueFilter(showValueFilter(*filter, decimals), decimals).filter, filter);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
