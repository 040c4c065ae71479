// The price history's database: what a fetch's prices make of its rows, old
// rows thinned, and the file's faults (unreadable, read-only, full, killed
// in mid-write).

#include "quobex/core/prices/PriceChart.h"
#include "quobex/core/prices/PriceHistory.h"

#include "tests/support/FilePermissions.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <tuple>

using namespace quobex;

namespace {

// Tests the price history's SQLite file (how fetches turn into price rows, how old rows are
// thinned, and how unreadable, read-only, full or killed files are handled), along with the price
// chart, amount formatting and watch stepping. Most tests build a temporary data folder and hand a
// PriceHistory a TestClock, so each record call is stamped with the time the test set just before
// it. Results are read back through PriceHistory itself, or through sqlValue, which opens its own
// connection to the file. The test binary doubles as the child writer: main runs
// writePricesForEver instead of the tests when given "--write-prices" and a path, and
// killedWriterLeavesAWholeFile starts it that way.
const QString kPricesFile = QStringLiteral("quobex_prices.sqlite");
// Fixed UTC start time: the recording tests stamp fetch i at kStart plus i hours, so expected rows
// can be written as fetch or hour numbers and turned back into times.
const QDateTime kStart(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

// Brace order is store, asin, amount, currency. Amounts are integers that ShowAmount scales by the
// currency: 2637 USD shows as 26.37 USD.
PriceSample us(const QString& asin, qint64 amount, const QString& currency = QStringLiteral("USD"))
{
    return {QStringLiteral("us"), asin, amount, currency};
}

// A clock the test moves.
struct TestClock {
    // Read on every call of the returned function, so setting it between record calls sets the
    // time stamped on the next fetch.
    QDateTime now = kStart;
    PriceHistory::Clock function()
    {
        // Captures this, so the TestClock must outlive any PriceHistory given the function.
        return [this] { return now; };
    }
};

// Reads one value with a connection of its own, as another program would.
QVariant sqlValue(const QString& path, const QString& statement)
{
    // Stays a null QVariant if the file cannot be opened or the statement returns no row, so
    // callers' toString or toInt see an empty string or 0.
    QVariant value;
    {
        // The inner block ends db and query before removeDatabase, because Qt complains when a
        // connection is removed while objects still use it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(statement) && query.next())
                value = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return value;
}

// Child mode: records fetches of distinct products for ever and says after
// each commit how many have been committed, until it is killed.
constexpr int kWriterBatch = 3000;

// Every fetch uses new product names "F<fetch>-<i>", so each committed fetch adds exactly
// kWriterBatch rows to samples, and the parent can spot a partial fetch as a count that is not a
// multiple of kWriterBatch. It returns 1 only if a recording fails; otherwise only a kill ends it.
int writePricesForEver(const QString& path)
{
    PriceHistory history(path);
    for (int fetch = 0;; ++fetch) {
        QList<PriceSample> samples;
        for (int i = 0; i < kWriterBatch; ++i)
            samples.append(us(QStringLiteral("F%1-%2").arg(fetch).arg(i), 100 + i));
        if (history.record(samples).failed())
            return 1;
        // Printed only after record has returned, so the number counts fetches already committed:
        // after "committed 2" the file holds at least 2 × 3000 rows.
        std::printf("committed %d\n", fetch + 1);
        // stdout is a pipe to the parent, so without the flush the line could sit in the buffer
        // while the parent waits for it.
        std::fflush(stdout);
    }
}

// A fetch sequence's rows of product "A" of the U.S. store: price, currency,
// and the fetches (by number) that first and last saw it.
using Row = std::tuple<qint64, QString, int, int>;
using Fetches = QList<QList<PriceSample>>;

} // namespace

// Registering the aliases lets QTest::addColumn and QFETCH carry these types as test data.
Q_DECLARE_METATYPE(Fetches)
Q_DECLARE_METATYPE(QList<Row>)

class TestPrices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recording_data();
    void recording();
    void oldRowsAreThinnedNotDropped();
    void filesAreTheUsersAlone();
    void unreadableFileIsKeptAside_data();
    void unreadableFileIsKeptAside();
    void readOnlyFolderFailsTheRecording_data();
    void readOnlyFolderFailsTheRecording();
    void fullDiskLeavesTheLastFetch();
    void killedWriterLeavesAWholeFile();
    void chart_data();
    void chart();
    void amountsAsTheCurrencyWritesThem();
    void watchCrossings_data();
    void watchCrossings();
    void watchesSurviveTheFile();
    void historyMarks_data();
    void historyMarks();
    void firstVersionFileKeepsItsWatches();
};

// Each row gives a fetch sequence and the rows expected for us/A as (amount, currency, first
// fetch, last fetch). recording turns fetch numbers into kStart plus that many hours: {1000, usd,
// 0, 2} means the row was first seen at kStart and last seen two hours later.
void TestPrices::recording_data()
{
    QTest::addColumn<Fetches>("fetches");
    QTest::addColumn<QList<Row>>("rows");
    const QString usd = QStringLiteral("USD");
    const QString a = QStringLiteral("A");

    QTest::newRow("first price") << Fetches{{us(a, 1000)}} << QList<Row>{{1000, usd, 0, 0}};
    QTest::newRow("unchanged price extends its row")
        << Fetches{{us(a, 1000)}, {us(a, 1000)}, {us(a, 1000)}} << QList<Row>{{1000, usd, 0, 2}};
    QTest::newRow("changed price adds a row")
        << Fetches{{us(a, 1000)}, {us(a, 900)}} << QList<Row>{{1000, usd, 0, 0}, {900, usd, 1, 1}};
    QTest::newRow("back to an earlier price is a new row")
        << Fetches{{us(a, 1000)}, {us(a, 900)}, {us(a, 1000)}}
        << QList<Row>{{1000, usd, 0, 0}, {900, usd, 1, 1}, {1000, usd, 2, 2}};
    QTest::newRow("same amount in another currency is a change")
        << Fetches{{us(a, 1000)}, {us(a, 1000, QStringLiteral("CAD"))}}
        << QList<Row>{{1000, usd, 0, 0}, {1000, QStringLiteral("CAD"), 1, 1}};
    // Within one fetch only the product's last sample counts: 1000 and then 950 leave a single row
    // of 950.
    QTest::newRow("one row per fetch: its last price of the product counts")
        << Fetches{{us(a, 1000), us(QStringLiteral("B"), 5), us(a, 950)}} << QList<Row>{{950, usd, 0, 0}};
    QTest::newRow("a fetch without the product leaves its row")
        << Fetches{{us(a, 1000)}, {us(QStringLiteral("B"), 5)}, {us(a, 1000)}} << QList<Row>{{1000, usd, 0, 2}};
    // The uk sample at 800 GBP belongs to another product, so us/A keeps one row, extended to
    // fetch 1.
    QTest::newRow("the same product in another store is another product")
        << Fetches{{us(a, 1000), {QStringLiteral("uk"), a, 800, QStringLiteral("GBP")}}, {us(a, 1000)}}
        << QList<Row>{{1000, usd, 0, 1}};
    // The empty fetch still takes up hour 0, so A's only row starts and ends at fetch 1.
    QTest::newRow("a fetch without prices") << Fetches{{}, {us(a, 700)}} << QList<Row>{{700, usd, 1, 1}};
}

void TestPrices::recording()
{
    QFETCH(Fetches, fetches);
    QFETCH(QList<Row>, rows);
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    TestClock clock;
    PriceHistory history(home.file(kPricesFile), clock.function());
    for (qsizetype i = 0; i < fetches.size(); ++i) {
        // Set before each record so that fetch i is stamped kStart + i hours, which is how the
        // expected rows' fetch numbers are read.
        clock.now = kStart.addSecs(3600 * i);
        const PriceHistoryFailure failure = history.record(fetches.at(i));
        QVERIFY2(!failure.failed(), qPrintable(failure.message));
    }

    // Spans come back in the order the rows were made, which the index-by-index comparison below
    // relies on.
    const QList<PriceSpan> spans = history.history(QStringLiteral("us"), QStringLiteral("A"));
    QCOMPARE(spans.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto& [amount, currency, first, last] = rows.at(i);
        QCOMPARE(spans.at(i).amount, amount);
        QCOMPARE(spans.at(i).currency, currency);
        QCOMPARE(spans.at(i).firstSeen, kStart.addSecs(3600 * first));
        QCOMPARE(spans.at(i).lastSeen, kStart.addSecs(3600 * last));
    }
}

// Starts with 21 daily rows alternating 1000 and 1100, then adds 500 and 600 an hour apart on day
// 300, for 23 rows in all.
void TestPrices::oldRowsAreThinnedNotDropped()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    TestClock clock;
    PriceHistory history(home.file(kPricesFile), clock.function());
    // Three weeks of daily changes, then two changes in one day of a recent week.
    QList<QDateTime> oldDays;
    for (int day = 0; day < 21; ++day) {
        clock.now = kStart.addDays(day);
        oldDays.append(clock.now);
        QVERIFY(!history.record({us(QStringLiteral("A"), 1000 + (day % 2) * 100)}).failed());
    }
    const QDateTime recent = kStart.addDays(300);
    clock.now = recent;
    QVERIFY(!history.record({us(QStringLiteral("A"), 500)}).failed());
    clock.now = recent.addSecs(3600);
    QVERIFY(!history.record({us(QStringLiteral("A"), 600)}).failed());
    QCOMPARE(history.history(QStringLiteral("us"), QStringLiteral("A")).size(), 23);

    // A year and more after the first three weeks a fetch of anything thins
    // them: first those up to the middle of the second week, then the rest.
    clock.now = kStart.addDays(365 + 12);
    // The fetch is of product B, which shows that thinning reaches A's rows without A being
    // fetched.
    QVERIFY(!history.record({us(QStringLiteral("B"), 1)}).failed());
    clock.now = kStart.addDays(400);
    QVERIFY(!history.record({us(QStringLiteral("B"), 1)}).failed());

    // Of each calendar week (counted from the epoch) the row seen last stays.
    QList<QDateTime> kept;
    for (qsizetype i = 0; i < oldDays.size(); ++i) {
        // Each day is grouped by its whole number of kThinSpanSeconds since the epoch, in the same
        // way the thinning is expected to group rows.
        const qint64 week = oldDays.at(i).toSecsSinceEpoch() / PriceHistory::kThinSpanSeconds;
        const bool lastOfWeek =
            i + 1 == oldDays.size() || oldDays.at(i + 1).toSecsSinceEpoch() / PriceHistory::kThinSpanSeconds != week;
        if (lastOfWeek)
            kept.append(oldDays.at(i));
    }
    // Guards the expectation itself: the 21 days must fall into three or four groups, so the test
    // neither keeps every row nor keeps none.
    QVERIFY(kept.size() >= 3 && kept.size() <= 4);
    // The two day-300 rows are less than a year old at both thinning fetches, so they stay
    // untouched.
    kept << recent << recent.addSecs(3600);

    QList<QDateTime> seen;
    for (const PriceSpan& span : history.history(QStringLiteral("us"), QStringLiteral("A")))
        seen.append(span.lastSeen);
    // Compared by lastSeen, because the row kept from each group is the one seen last.
    QCOMPARE(seen, kept);

    // Thinning again changes nothing.
    clock.now = kStart.addDays(401);
    // Thinning a third time must leave the same rows: rows already thinned are not thinned
    // further.
    QVERIFY(!history.record({us(QStringLiteral("B"), 1)}).failed());
    QCOMPARE(history.history(QStringLiteral("us"), QStringLiteral("A")).size(), kept.size());
}

// The folder is not made here, so the first record must fail with CannotOpen and must not create
// the folder.
void TestPrices::filesAreTheUsersAlone()
{
    testsupport::TempDataFolder home;
    const QString path = home.file(kPricesFile);
    // A data folder removed meanwhile is not made again.
    QCOMPARE(PriceHistory(path).record({us(QStringLiteral("A"), 1)}).kind, PriceHistoryFailure::Kind::CannotOpen);
    QVERIFY(!QFileInfo::exists(home.dataFolder()));

    home.makeDataFolder();
    PriceHistory history(path);
    QVERIFY(!history.record({us(QStringLiteral("A"), 1)}).failed());
    const auto owner = QFile::ReadOwner | QFile::WriteOwner;
    // The User bits are masked out because Qt sets them from the current user's own access. What
    // is left shows that the owner can read and write and that group and others get nothing.
    QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser), owner);
    // The -wal file exists at this point because history is still open, and it must have the same
    // owner-only mode.
    QCOMPARE(QFileInfo(path + QStringLiteral("-wal")).permissions() & ~(QFile::ReadUser | QFile::WriteUser), owner);
    // Read through a second connection, which sees the journal mode stored in the file.
    QCOMPARE(sqlValue(path, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

void TestPrices::unreadableFileIsKeptAside_data()
{
    // "text" writes a file that is not a database at all; "pages" writes a real database and then
    // overwrites part of it.
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << QStringLiteral("text");
    QTest::newRow("a damaged database") << QStringLiteral("pages");
}

void TestPrices::unreadableFileIsKeptAside()
{
    QFETCH(QString, damage);
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString path = home.file(kPricesFile);
    if (damage == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two hundred copies of a line of text give a file large enough to look like something,
        // but with no database header.
        file.write(QByteArray("these are not the prices you are looking for\n").repeated(200));
    } else {
        {
            // Closed at the end of the block, so the log is written back into the main file before
            // the bytes are changed.
            PriceHistory history(path);
            QList<PriceSample> samples;
            for (int i = 0; i < 2000; ++i)
                samples.append(us(QStringLiteral("P%1").arg(i), i));
            QVERIFY(!history.record(samples).failed());
        }
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal"))); // the last close wrote the log back
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Eight or more 4096-byte blocks means that writing four blocks from the fourth one stays
        // inside the file instead of growing it.
        QVERIFY(file.size() > 8 * 4096);
        // Pages in the middle of the tables and their indexes overwritten.
        file.seek(3 * 4096);
        file.write(QByteArray(4 * 4096, '\x5a'));
    }
    // The damaged bytes are read before opening, so the file kept aside can be shown to be the
    // same bytes, moved and not rewritten.
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    PriceHistory history(path);
    const PriceHistory::OpenOutcome opened = history.open();
    QCOMPARE(opened.result, PriceHistory::OpenOutcome::Result::Replaced);
    // The kept copy is named after the original path followed by ".unreadable-"; anything after
    // that is not checked.
    QVERIFY(opened.keptAs.startsWith(path + QStringLiteral(".unreadable-")));
    QVERIFY2(opened.message.contains(path) && opened.message.contains(opened.keptAs), qPrintable(opened.message));
    QFile kept(opened.keptAs);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);

    // The new file works and is the user's alone.
    QVERIFY(!history.record({us(QStringLiteral("A"), 1)}).failed());
    QCOMPARE(history.history(QStringLiteral("us"), QStringLiteral("A")).size(), 1);
    // A replacement file gets the same owner-only mode as a new one.
    QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
}

void TestPrices::readOnlyFolderFailsTheRecording_data()
{
    QTest::addColumn<bool>("fileBefore");
    QTest::newRow("no file yet") << false;
    QTest::newRow("a file from before") << true;
}

// With fileBefore the folder already holds a good file; without it, the file has to be created in
// a folder that cannot be written to.
void TestPrices::readOnlyFolderFailsTheRecording()
{
    QFETCH(bool, fileBefore);
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString path = home.file(kPricesFile);
    if (fileBefore) {
        PriceHistory history(path);
        QVERIFY(!history.record({us(QStringLiteral("A"), 1000)}).failed());
    }
    const QFileDevice::Permissions folderMode = QFileInfo(home.dataFolder()).permissions();
    // Owner read and execute only, so nothing new, such as the file or its -wal, can be created in
    // the folder.
    QVERIFY(QFile::setPermissions(home.dataFolder(), QFile::ReadOwner | QFile::ExeOwner));
    PriceHistoryFailure failure;
    {
        const testsupport::FilePermissionsApply permissions;
        PriceHistory history(path);
        failure = history.record({us(QStringLiteral("A"), 900)});
    }
    // Restored before any check, because a failing QVERIFY returns at once and would leave a
    // folder the temporary folder's cleanup could not empty.
    QVERIFY(QFile::setPermissions(home.dataFolder(), folderMode));
    QVERIFY(failure.failed());
    QVERIFY2(failure.message.contains(path), qPrintable(failure.message));
    // Nothing was kept aside: the file was fine, the folder was not.
    QCOMPARE(QDir(home.dataFolder()).entryList(QDir::Files).filter(QStringLiteral("unreadable")), QStringList{});

    PriceHistory history(path);
    QCOMPARE(history.open().result, PriceHistory::OpenOutcome::Result::Opened);
    // The 900 sample was never written: a file from before still holds its one row, and a new file
    // holds none.
    QCOMPARE(history.history(QStringLiteral("us"), QStringLiteral("A")).size(), fileBefore ? 1 : 0);
}

void TestPrices::fullDiskLeavesTheLastFetch()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString path = home.file(kPricesFile);
    {
        // A new file that cannot be set up is not left behind empty.
        const testsupport::FileSizeLimit limit(2);
        // Setting up a new file fails under this limit, and the folder must then hold no files at
        // all, not even an empty database or its log.
        QVERIFY(PriceHistory(path).record({us(QStringLiteral("A"), 1000)}).failed());
    }
    QCOMPARE(QDir(home.dataFolder()).entryList(QDir::Files), QStringList{});
    {
        PriceHistory history(path);
        QVERIFY(!history.record({us(QStringLiteral("A"), 1000)}).failed());
    }
    QList<PriceSample> many;
    for (int i = 0; i < 5000; ++i)
        many.append(us(QStringLiteral("P%1").arg(i), i));
    PriceHistoryFailure failure;
    {
        PriceHistory history(path);
        // Opened before the limit is set, so only the large fetch runs into it.
        QCOMPARE(history.open().result, PriceHistory::OpenOutcome::Result::Opened);
        // Sixteen KiB above the current size leaves too little room for 5000 new rows, so the
        // fetch must fail as DiskFull.
        const testsupport::FileSizeLimit limit(QFileInfo(path).size() + 16 * 1024);
        failure = history.record(many);
    }
    QCOMPARE(failure.kind, PriceHistoryFailure::Kind::DiskFull);
    QVERIFY2(failure.message.contains(path), qPrintable(failure.message));

    PriceHistory history(path);
    QCOMPARE(history.open().result, PriceHistory::OpenOutcome::Result::Opened);
    QCOMPARE(sqlValue(path, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // Only the single row from before remains: the failed fetch left none of its 5000 rows.
    QCOMPARE(sqlValue(path, QStringLiteral("SELECT count(*) FROM samples")).toInt(), 1);
    // With room again the next fetch records as usual.
    QVERIFY(!history.record(many).failed());
    // Once the limit is gone, the same fetch records in full: 1 + 5000 = 5001 rows.
    QCOMPARE(sqlValue(path, QStringLiteral("SELECT count(*) FROM samples")).toInt(), 5001);
}

void TestPrices::killedWriterLeavesAWholeFile()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString path = home.file(kPricesFile);
    QProcess writer;
    // The child's stderr goes straight to the test's own stderr, and its stdout stays readable
    // here for the "committed" lines.
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-prices"), path});
    QVERIFY(writer.waitForStarted());
    // Killed once it has committed twice: most of its time goes into the
    // next transaction, and wherever the kill lands the file must hold
    // whole fetches only.
    int committed = 0;
    while (committed < 2) {
        // Waits up to 60 seconds for more output. On a timeout or a dead child it stops waiting,
        // and the QCOMPARE below reports how far the child got.
        if (!writer.canReadLine() && !writer.waitForReadyRead(60000))
            break;
        while (writer.canReadLine()) {
            const QByteArray line = writer.readLine().trimmed();
            if (line.startsWith("committed "))
                committed = line.mid(10).toInt();
        }
    }
    QCOMPARE(committed, 2);
    writer.kill();
    QVERIFY(writer.waitForFinished());
    // CrashExit confirms that the kill ended the child, not a failing recording, which would have
    // returned 1.
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

    PriceHistory history(path);
    const PriceHistory::OpenOutcome opened = history.open();
    QCOMPARE(opened.result, PriceHistory::OpenOutcome::Result::Opened);
    QCOMPARE(sqlValue(path, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const int rows = sqlValue(path, QStringLiteral("SELECT count(*) FROM samples")).toInt();
    // With kWriterBatch at 3000, 6000 or 9000 rows pass, while 7500 would mean half a fetch was
    // committed.
    QVERIFY2(rows >= committed * kWriterBatch && rows % kWriterBatch == 0, qPrintable(QString::number(rows)));
    QVERIFY(!history.record({us(QStringLiteral("A"), 1)}).failed());
}

namespace {

// Builds a span in the given currency, first seen at firstHour and last seen at lastHour after
// kStart.
PriceSpan span(qint64 amount, int firstHour, int lastHour, const char* currency = "USD")
{
    return {amount, QString::fromLatin1(currency), kStart.addSecs(3600 * firstHour), kStart.addSecs(3600 * lastHour)};
}

} // namespace

using Spans = QList<PriceSpan>;
using Points = QList<QPointF>;
// Lowest, highest, current: amount and the hour it began.
using Marks = QList<std::pair<qint64, int>>;
Q_DECLARE_METATYPE(Spans)
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Marks)

void TestPrices::chart_data()
{
    QTest::addColumn<Spans>("history");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<Points>("line");

    // The expected line's x runs from 0 at the first counted row's start to 1 at the last row's
    // lastSeen. Its y is 0 at the lowest amount and 1 at the highest.
    QTest::newRow("no rows") << Spans{} << false << Marks{} << Points{};
    QTest::newRow("one price however long") << Spans{span(1000, 0, 50)} << false << Marks{} << Points{};
    // The range runs from hour 0 to hour 10, so the drop to 800 at hour 5 sits at x = 0.5; 1000
    // maps to y 1 and 800 to y 0.
    QTest::newRow("a fall") << Spans{span(1000, 0, 3), span(800, 5, 10)} << true << Marks{{800, 5}, {1000, 0}, {800, 5}}
                            << Points{{0, 1}, {0.5, 1}, {0.5, 0}, {1, 0}};
    // Over hours 0 to 8 the changes fall at x = 2/8, 4/8, 6/8 and 8/8. 800 lies halfway between
    // 700 and 900, giving y 0.5, and lowest and highest take their latest starts, hours 6 and 4.
    QTest::newRow("down and up again: the latest low counts")
        << Spans{span(900, 0, 1), span(700, 2, 3), span(900, 4, 5), span(700, 6, 7), span(800, 8, 8)} << true
        << Marks{{700, 6}, {900, 4}, {800, 8}}
        << Points{{0, 1}, {0.25, 1}, {0.25, 0}, {0.5, 0}, {0.5, 1}, {0.75, 1}, {0.75, 0}, {1, 0}, {1, 0.5}, {1, 0.5}};
    // With no spread between lowest and highest, y stays at 0.5. All three marks take the later
    // row's start, hour 2.
    QTest::newRow("the same price again is flat")
        << Spans{span(500, 0, 1), span(500, 2, 4)} << true << Marks{{500, 2}, {500, 2}, {500, 2}}
        << Points{{0, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {1, 0.5}};
    // The USD row is left out, so the range is the CAD rows' hours 2 to 4, and the drop to 1200 at
    // hour 4 sits at x = 1.
    QTest::newRow("only the current currency counts")
        << Spans{span(1000, 0, 1, "USD"), span(1300, 2, 3, "CAD"), span(1200, 4, 4, "CAD")} << true
        << Marks{{1200, 4}, {1300, 2}, {1200, 4}} << Points{{0, 1}, {1, 1}, {1, 0}, {1, 0}};
    // Only one row remains in the current currency, so, as with a single row, no chart is made.
    QTest::newRow("a currency change leaves one row")
        << Spans{span(1000, 0, 1, "USD"), span(1300, 2, 3, "CAD")} << false << Marks{} << Points{};
}

void TestPrices::chart()
{
    QFETCH(Spans, history);
    QFETCH(bool, shown);
    QFETCH(Marks, marks);
    QFETCH(Points, line);
    const std::optional<PriceChart> chart = MakePriceChart(history);
    QCOMPARE(chart.has_value(), shown);
    if (!chart)
        return;
    // The chart is expected in the currency of the newest span.
    QCOMPARE(chart->currency, history.back().currency);
    // Each mark's since is turned back into whole hours from kStart, so it can be compared with
    // the expected hour numbers.
    const Marks got{{chart->lowest.amount, int(kStart.secsTo(chart->lowest.since) / 3600)},
                    {chart->highest.amount, int(kStart.secsTo(chart->highest.since) / 3600)},
                    {chart->current.amount, int(kStart.secsTo(chart->current.since) / 3600)}};
    QCOMPARE(got, marks);
    QCOMPARE(chart->line.size(), line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Points are doubles, so each is compared within 1e-9, and a failure names the point's
        // index and its actual coordinates.
        QVERIFY2(
            qAbs(chart->line.at(i).x() - line.at(i).x()) < 1e-9 && qAbs(chart->line.at(i).y() - line.at(i).y()) < 1e-9,
            qPrintable(QStringLiteral("point %1: %2,%3").arg(i).arg(chart->line.at(i).x()).arg(chart->line.at(i).y())));
    }
}

void TestPrices::amountsAsTheCurrencyWritesThem()
{
    // Two decimals for USD, EUR and GBP (5 shows as 0.05, 100 as 1.00); none for JPY, so 1500
    // stays 1500.
    const QList<std::tuple<qint64, const char*, const char*>> cases = {
        {2637, "USD", "26.37 USD"}, {5, "EUR", "0.05 EUR"}, {100, "GBP", "1.00 GBP"}, {1500, "JPY", "1500 JPY"}};
    for (const auto& [amount, currency, text] : cases)
        QCOMPARE(ShowAmount(amount, QString::fromLatin1(currency)), QString::fromLatin1(text));
}

using Sightings = QList<WatchSighting>;
using Announcements = QList<bool>;
Q_DECLARE_METATYPE(PriceWatch)
Q_DECLARE_METATYPE(Sightings)
Q_DECLARE_METATYPE(Announcements)

namespace {

// Watches us/W1 from kStart with a start price of 2000 USD. Leaving target or drop empty turns
// that mark off.
PriceWatch watchOf(std::optional<qint64> target, std::optional<int> drop = {}, qint64 start = 2000,
                   bool backInStock = false)
{
    PriceWatch watch;
    watch.store = QStringLiteral("us");
    watch.asin = QStringLiteral("W1");
    watch.started = kStart;
    watch.startPrice = start;
    watch.currency = QStringLiteral("USD");
    watch.targetPrice = target;
    watch.dropPercent = drop;
    watch.backInStock = backInStock;
    return watch;
}

WatchSighting seen(std::optional<qint64> price, const char* currency = "USD", bool available = true)
{
    return {price, QString::fromLatin1(currency), available};
}

WatchSighting outOfStock()
{
    // Unavailable with neither a price nor a currency.
    return {std::nullopt, QString(), false};
}

} // namespace

void TestPrices::watchCrossings_data()
{
    QTest::addColumn<PriceWatch>("watch");
    QTest::addColumn<Sightings>("sightings");
    QTest::addColumn<Announcements>("announced");

    // The target is 1000. 1000 announces, 950 does not because it is already announced, 1001 goes
    // back above and re-arms, 990 announces again, and 980 does not.
    QTest::newRow("target: once per crossing")
        << watchOf(1000) << Sightings{seen(1200), seen(1000), seen(950), seen(1001), seen(990), seen(980)}
        << Announcements{false, true, false, false, true, false};
    QTest::newRow("target met at the first sighting")
        << watchOf(1000) << Sightings{seen(900), seen(900)} << Announcements{true, false};
    // 25 % below the start price of 2000 is 1500. 1500 announces, 1501 re-arms, and 1500 announces
    // again.
    QTest::newRow("drop in percent from the start price")
        << watchOf({}, 25) << Sightings{seen(1600), seen(1500), seen(1400), seen(1501), seen(1500)}
        << Announcements{false, true, false, false, true};
    // A target of 1000 and a 10 % drop to 1800. 1800 meets the drop, 1900 is above both marks and
    // re-arms, and 999 announces.
    QTest::newRow("either mark counts; above both re-arms")
        << watchOf(1000, 10) << Sightings{seen(1800), seen(1900), seen(999)} << Announcements{true, false, true};
    // CAD sightings are ignored in both directions: 1500 CAD does not re-arm, so the next 900
    // stays silent, while 1100 USD re-arms and the last 900 announces.
    QTest::newRow("another currency neither crosses nor re-arms")
        << watchOf(1000) << Sightings{seen(900), seen(1500, "CAD"), seen(900), seen(500, "CAD"), seen(1100), seen(900)}
        << Announcements{true, false, false, false, false, true};
    QTest::newRow("no price leaves it as it stands")
        << watchOf(1000) << Sightings{seen({}), seen(900), seen({}), seen(950)}
        << Announcements{false, true, false, false};
    // The first sighting is already available, so it announces nothing. Only a return to available
    // after being out of stock announces, once.
    QTest::newRow("back in stock: once when available again")
        << watchOf({}, {}, 2000, true)
        << Sightings{seen(2000), outOfStock(), outOfStock(), seen(2100), seen(2100), outOfStock(), seen(1900)}
        << Announcements{false, false, false, true, false, false, true};
    QTest::newRow("stock alone: prices say nothing")
        << watchOf({}, {}, 2000, true) << Sightings{seen(100), seen(5000)} << Announcements{false, false};
}

void TestPrices::watchCrossings()
{
    QFETCH(PriceWatch, watch);
    QFETCH(Sightings, sightings);
    QFETCH(Announcements, announced);
    Announcements got;
    for (const WatchSighting& sighting : sightings) {
        const WatchStep step = StepWatch(watch, sighting);
        got.append(step.announce);
        // The stepped watch replaces the old one, so its announced state carries over to the next
        // sighting.
        watch = step.watch;
    }
    QCOMPARE(got, announced);
}

void TestPrices::watchesSurviveTheFile()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString path = home.file(kPricesFile);
    PriceWatch target = watchOf(1000);
    // Differs from target in every field the test sets: product W2, a day later, a 20 % drop, a
    // start price of 1500, and watching stock.
    PriceWatch stock = watchOf({}, 20, 1500, true);
    stock.asin = QStringLiteral("W2");
    stock.started = kStart.addDays(1);
    {
        PriceHistory history(path);
        QVERIFY(!history.saveWatch(target).failed());
        QVERIFY(!history.saveWatch(stock).failed());
        // Its state changes with what the fetches see.
        target = StepWatch(target, seen(900)).watch;
        QVERIFY(target.announced);
        // A second save of us/W1 replaces the first, so the list still holds two watches, with
        // target in its stepped state.
        QVERIFY(!history.saveWatch(target).failed());
        QCOMPARE(history.watches(), (QList<PriceWatch>{target, stock}));
    }
    PriceHistory history(path);
    QCOMPARE(history.open().result, PriceHistory::OpenOutcome::Result::Opened);
    QCOMPARE(history.watches(), (QList<PriceWatch>{target, stock}));
    QVERIFY(!history.removeWatch(QStringLiteral("us"), QStringLiteral("W1")).failed());
    // Removing a watch that does not exist is not a failure.
    QVERIFY(!history.removeWatch(QStringLiteral("us"), QStringLiteral("none")).failed());
    QCOMPARE(history.watches(), QList<PriceWatch>{stock});
}

// A price a product held before the sightings: from `fromDay` to `toDay`
// (days before the first sighting, negative), in USD unless said.
struct Held {
    qint64 amount;
    int fromDay;
    int toDay;
    QString currency = QStringLiteral("USD");
};
Q_DECLARE_METATYPE(QList<Held>)

void TestPrices::historyMarks_data()
{
    QTest::addColumn<int>("lowest");       // LowestSpan
    QTest::addColumn<int>("belowAverage"); // percent; 0: none
    QTest::addColumn<int>("watchBegan");   // day
    QTest::addColumn<QList<Held>>("held");
    QTest::addColumn<QList<qint64>>("prices"); // one sighting a day, in USD
    QTest::addColumn<QString>("announced");    // one digit per sighting
    QTest::addColumn<QString>("firstMark");

    const int days90 = int(LowestSpan::Days90);
    // Both rows lie within 90 days of the first sighting, and the newest held price, 2637, is the
    // "was" of the first mark.
    const QList<Held> usual{{2600, -80, -10}, {2637, -9, -1}};
    // The lowest held price is 2600, so 2500 announces and 2400 stays silent. 2450 is a rise and
    // re-arms, 2420 is not below 2400, and 2300 announces.
    QTest::newRow("lowest in 90 days: once, again only after a rise")
        << days90 << 0 << -100 << usual << QList<qint64>{2500, 2400, 2450, 2420, 2300} << "10001"
        << "lowest in 90 days: 25.00 USD, was 26.37 USD";
    // 2600 only equals the lowest held price, so it is not announced.
    QTest::newRow("an equal price is not a new lowest")
        << days90 << 0 << -100 << usual << QList<qint64>{2600, 2601} << "00" << "";
    // The 1000 row ended 100 days back, outside the 90 days, so 2500 is compared with 2600 alone.
    QTest::newRow("90 days forget an older low")
        << days90 << 0 << -300 << QList<Held>{{1000, -200, -100}, {2600, -80, -1}} << QList<qint64>{2500} << "1"
        << "lowest in 90 days: 25.00 USD, was 26.00 USD";
    // With Ever, 2500 is not below 1000. 999 is, and its mark quotes the previous sighting, 25.00,
    // as what the price was.
    QTest::newRow("ever remembers it")
        << int(LowestSpan::Ever) << 0 << -300 << QList<Held>{{1000, -200, -100}, {2600, -80, -1}}
        << QList<qint64>{2500, 999} << "01" << "lowest ever recorded here: 9.99 USD, was 25.00 USD";
    // The watch began on day -5, so only the 2600 row counts and the older 1000 is ignored.
    QTest::newRow("since the watch began")
        << int(LowestSpan::SinceWatch) << 0 << -5 << QList<Held>{{1000, -50, -10}, {2600, -5, -1}}
        << QList<qint64>{2500} << "1" << "lowest since the watch began: 25.00 USD, was 26.00 USD";
    // The first sighting has nothing to compare with. It is recorded as history, and 2400 then
    // announces as lower than it.
    QTest::newRow("no history: nothing to be lower than")
        << days90 << 0 << 0 << QList<Held>{} << QList<qint64>{2500, 2400} << "01"
        << "lowest in 90 days: 24.00 USD, was 25.00 USD";
    QTest::newRow("another currency is not compared")
        << days90 << 0 << -100 << QList<Held>{{3000, -80, -1, QStringLiteral("EUR")}} << QList<qint64>{2500} << "0"
        << "";
    // 10 % below an average of 3000 is 2700. 2690 announces, 2600 is still below so it stays
    // silent, 2900 re-arms, and 2650 announces.
    QTest::newRow("10 % below the 90-day average, once per crossing")
        << int(LowestSpan::None) << 10 << -100 << QList<Held>{{3000, -90, -1}}
        << QList<qint64>{2800, 2690, 2600, 2900, 2650} << "01001"
        << "10 % below its 90-day average of 30.00 USD: 26.90 USD";
}

void TestPrices::historyMarks()
{
    QFETCH(int, lowest);
    QFETCH(int, belowAverage);
    QFETCH(int, watchBegan);
    QFETCH(QList<Held>, held);
    QFETCH(QList<qint64>, prices);
    QFETCH(QString, announced);
    QFETCH(QString, firstMark);

    // Held days and the watch's start are counted from this time, and sighting d falls d days
    // after it.
    const QDateTime first(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    PriceWatch watch;
    watch.store = QStringLiteral("us");
    watch.asin = QStringLiteral("W1");
    watch.started = first.addDays(watchBegan);
    // The int column is cast back to the enum, so the data rows can pass LowestSpan values as
    // ints.
    watch.lowest = LowestSpan(lowest);
    if (belowAverage)
        watch.belowAveragePercent = belowAverage;
    QList<PriceSpan> history;
    for (const Held& h : held)
        history.append({h.amount, h.currency, first.addDays(h.fromDay), first.addDays(h.toDay)});
    QString said;
    QString mark;
    for (qsizetype day = 0; day < prices.size(); ++day) {
        const QDateTime now = first.addDays(day);
        // Each step sees only the history recorded before that day's sighting, since the sighting
        // is appended after the step.
        const WatchStep step = StepWatch(watch, {prices.at(day), QStringLiteral("USD"), true}, history, now);
        said += step.announce ? QLatin1Char('1') : QLatin1Char('0');
        // Only the first announced mark's text is kept, to compare with firstMark.
        if (step.announce && mark.isEmpty())
            mark = step.mark;
        // An announcement always comes with a mark, and silence always comes with an empty one.
        QCOMPARE(step.announce, !step.mark.isEmpty());
        watch = step.watch;
        // Recorded after the fetch, as the recorder does.
        if (!history.isEmpty() && history.last().amount == prices.at(day) && history.last().currency == "USD")
            history.last().lastSeen = now;
        else
            history.append({prices.at(day), QStringLiteral("USD"), now, now});
    }
    QCOMPARE(said, announced);
    QCOMPARE(mark, firstMark);
}

void TestPrices::firstVersionFileKeepsItsWatches()
{
    // A file written before watches knew the history: its watches read, and
    // the first recording adds what they lack.
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString path = home.file(kPricesFile);
    {
        // Writes, with plain SQL, a file of user_version 1 whose watches table has no columns for
        // the lowest or below-average marks.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const char* statement :
             {"CREATE TABLE products (id INTEGER PRIMARY KEY, store TEXT NOT NULL, asin TEXT NOT NULL, UNIQUE (store, asin))",
              "CREATE TABLE samples (id INTEGER PRIMARY KEY, product INTEGER NOT NULL, price INTEGER NOT NULL,"
              " currency TEXT NOT NULL, first_seen INTEGER NOT NULL, last_seen INTEGER NOT NULL)",
              "CREATE TABLE watches (product INTEGER PRIMARY KEY, started INTEGER NOT NULL, start_price INTEGER,"
              " currency TEXT, target_price INTEGER, drop_percent REAL, back_in_stock INTEGER NOT NULL DEFAULT 0,"
              " announced INTEGER NOT NULL DEFAULT 0, unavailable INTEGER NOT NULL DEFAULT 0)",
              "CREATE TABLE bookkeeping (name TEXT PRIMARY KEY, value INTEGER)",
              "INSERT INTO products (id, store, asin) VALUES (1, 'us', 'W1')",
              "INSERT INTO watches (product, started, target_price) VALUES (1, 1780000000, 1000)",
              "PRAGMA user_version=1"})
            QVERIFY2(q.exec(QString::fromLatin1(statement)), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    // readWatches is read straight from the path, before any PriceHistory has opened or changed
    // the file.
    QCOMPARE(PriceHistory::readWatches(path).size(), 1);
    QCOMPARE(PriceHistory::readWatches(path).first().targetPrice, std::optional<qint64>(1000));
    PriceHistory history(path);
    QVERIFY(!history.record({us(QStringLiteral("W1"), 1200)}).failed());
    // value(0) gives a default watch instead of failing if the list is empty, and the comparisons
    // below then show the difference.
    PriceWatch watch = history.watches().value(0);
    QCOMPARE(watch.targetPrice, std::optional<qint64>(1000));
    // The lowest mark read from the old file comes back as None.
    QCOMPARE(watch.lowest, LowestSpan::None);
    watch.lowest = LowestSpan::Days90;
    watch.belowAveragePercent = 15;
    watch.lowestAnnounced = true;
    QVERIFY(!history.saveWatch(watch).failed());
    // The fields the old file lacked, set and saved, come back unchanged from a fresh read of the
    // file.
    QCOMPARE(PriceHistory::readWatches(path), QList<PriceWatch>{watch});
}

int main(int argc, char** argv)
{
    // The child mode that killedWriterLeavesAWholeFile starts. It runs instead of the tests and
    // never returns while it is writing.
    if (argc == 3 && std::strcmp(argv[1], "--write-prices") == 0) {
        QCoreApplication app(argc, argv);
        return writePricesForEver(QString::fromLocal8Bit(argv[2]));
    }
    // The application object is made before the tests run, and before any database use in either
    // mode.
    QCoreApplication app(argc, argv);
    TestPrices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_prices.moc"
