// Quobex without a window: the data folder's lock, the command line and the
// service, against a loopback web service.

#include "quobex/core/config/DataFiles.h"
#include "quobex/core/files/DataFolderLock.h"
#include "quobex/core/notify/ChannelStore.h"
#include "quobex/core/workspace/Exchange.h"
#include "quobex/headless/Cli.h"
#include "quobex/headless/Service.h"
#include "tests/support/FakeWebService.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/Fixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServiceReplies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace quobex;
using testsupport::FakeWebService;
namespace replies = testsupport::replies;

namespace {

// One run of quobex-cli in this process, against `service`.
struct Run {
    int status = -1;
    QString out;
    QString err;
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

Run cli(const QStringList& arguments, const FakeWebService* service = nullptr)
{
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    const Endpoints endpoints = service ? Endpoints::loopback(service->hostAndPort(), "127.0.0.1:9")
                                        : Endpoints::loopback("127.0.0.1:9", "127.0.0.1:9");
    run.status = Cli::run(arguments, out, err, endpoints);
    out.flush();
    err.flush();
    return run;
}

// A web service whose every list is empty and whose "jazz" search finds two
// records with prices.
struct JazzService {
    JazzService()
    {
        service.setDefaultReply(FakeWebService::Reply::xml(FakeWebService::emptyReply("ItemSearch")));
        service.setDefaultReply("BrowseNodeLookup",
                                FakeWebService::Reply::xml(FakeWebService::emptyReply("BrowseNodeLookup")));
        replies::Product blue;
        blue.asin = QStringLiteral("J1");
        blue.title = QStringLiteral("Kind of Blue");
        blue.lowestNewPrice = QStringLiteral("$12.50");
        blue.lowestNewAmount = 1250;
        blue.currency = QStringLiteral("USD");
        blue.totalNew = 3;
        replies::Product train = blue;
        train.asin = QStringLiteral("J2");
        train.title = QStringLiteral("Blue Train");
        service.setSearchReply("jazz", FakeWebService::Reply::xml(
                                           replies::search(replies::productItem(blue) + replies::productItem(train))));
    }
    FakeWebService service;
};

} // namespace

class TestHeadless : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockHasOneOwner();
    void lockOfADeadOwnerIsTakenOver();
    void lockInAFolderThatCannotBeWritten();
    void folderInUseEndsEveryProgramWithThree();
    void usageErrors_data();
    void usageErrors();
    void addListCheckAndDelete();
    void failedCheckEndsWithOne();
    void watchesAndHistory();
    void exportThenImportIntoAnEmptyFolder();
    void channelsTravelWithTheirSecretsOnlyWhenAsked();
    void importRefusesWhatItCannotRead_data();
    void importRefusesWhatItCannotRead();
    void serviceChecksUntilTerminated();
};

void TestHeadless::lockHasOneOwner()
{
    QTemporaryDir folder;
    DataFolderLock first(folder.path());
    QVERIFY(first.take().taken());
    DataFolderLock second(folder.path());
    const DataFolderLock::Outcome outcome = second.take();
    QCOMPARE(outcome.result, DataFolderLock::Outcome::Result::HeldByOther);
    QCOMPARE(outcome.pid, QCoreApplication::applicationPid());
    QVERIFY(second.refusalText(outcome).contains(QString::number(outcome.pid)));
}

void TestHeadless::lockOfADeadOwnerIsTakenOver()
{
    // The service holds the folder and is killed where it stands.
    QTemporaryDir folder;
    QProcess service;
    service.start(QStringLiteral(QUOBEXD), {QStringLiteral("--data"), folder.path()});
    QVERIFY(service.waitForStarted());
    const QString lockFile = folder.filePath(QString::fromLatin1(DataFolderLock::kFileName));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lockFile), 20000);
    DataFolderLock held(folder.path());
    QCOMPARE(held.take().result, DataFolderLock::Outcome::Result::HeldByOther);
    service.kill();
    QVERIFY(service.waitForFinished());
    QVERIFY(QFileInfo::exists(lockFile));
    DataFolderLock after(folder.path());
    QVERIFY(after.take().taken());
}

void TestHeadless::lockInAFolderThatCannotBeWritten()
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const testsupport::FilePermissionsApply permissions;
    DataFolderLock lock(folder);
    const DataFolderLock::Outcome outcome = lock.take();
    QCOMPARE(outcome.result, DataFolderLock::Outcome::Result::CannotLock);
    QVERIFY(lock.refusalText(outcome).contains(QStringLiteral("lock file")));
}

void TestHeadless::folderInUseEndsEveryProgramWithThree()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral(".")));
    testsupport::writeFile(folder.filePath(DataFiles::kKeywords), "jazz\r\n");
    DataFolderLock lock(folder.path());
    QVERIFY(lock.take().taken());
    for (const auto& [program, arguments] : QList<std::pair<QString, QStringList>>{
             {QStringLiteral(QUOBEX_CLI), {QStringLiteral("check")}},
             {QStringLiteral(QUOBEX_CLI),
              {QStringLiteral("add"), QStringLiteral("x"), QStringLiteral("--type"), QStringLiteral("Books"),
               QStringLiteral("--store"), QStringLiteral("US")}},
             {QStringLiteral(QUOBEXD), {}}}) {
        // On a German desktop too: the headless programs write for scripts
        // and logs, in English, though the windows translate the same text.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments + QStringList{QStringLiteral("--data"), folder.path()});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), DataFolderLock::kInUseExitStatus);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("is in use by")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())), qPrintable(err));
    }
    // Nothing was touched.
    QCOMPARE(testsupport::readFile(folder.filePath(DataFiles::kKeywords)), QByteArray("jazz\r\n"));
    QVERIFY(!QFileInfo::exists(folder.filePath(DataFiles::kItems)));
}

void TestHeadless::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("nothing") << QStringList{} << 2 << QStringLiteral("Commands:");
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Exit status");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2 << QStringLiteral("no command");
    QTest::newRow("command help") << QStringList{QStringLiteral("watch"), QStringLiteral("--help")} << 0
                                  << QStringLiteral("--back-in-stock");
    QTest::newRow("missing argument") << QStringList{QStringLiteral("add"), QStringLiteral("--type"),
                                                     QStringLiteral("Books")}
                                      << 2 << QStringLiteral("takes 1 argument");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("list"), QStringLiteral("--colour")} << 2
                                    << QStringLiteral("colour");
    QTest::newRow("unknown store") << QStringList{QStringLiteral("add"),     QStringLiteral("jazz"),
                                                  QStringLiteral("--type"),  QStringLiteral("Music"),
                                                  QStringLiteral("--store"), QStringLiteral("Mars")}
                                   << 2 << QStringLiteral("Japan");
    QTest::newRow("unknown item type") << QStringList{QStringLiteral("add"),     QStringLiteral("jazz"),
                                                      QStringLiteral("--type"),  QStringLiteral("Vinyl"),
                                                      QStringLiteral("--store"), QStringLiteral("US")}
                                       << 2 << QStringLiteral("the item types are");
    QTest::newRow("filter that cannot be read")
        << QStringList{QStringLiteral("add"),          QStringLiteral("jazz"),    QStringLiteral("--type"),
                       QStringLiteral("Music"),        QStringLiteral("--store"), QStringLiteral("US"),
                       QStringLiteral("--min-saving"), QStringLiteral("120")}
        << 2 << QStringLiteral("saving");
    QTest::newRow("lowest of an unknown span")
        << QStringList{QStringLiteral("watch"), QStringLiteral("B1"),       QStringLiteral("--store"),
                       QStringLiteral("US"),    QStringLiteral("--lowest"), QStringLiteral("fortnight")}
        << 2 << QStringLiteral("since-watch, 90-days or ever");
    QTest::newRow("watch that waits for nothing")
        << QStringList{QStringLiteral("watch"), QStringLiteral("B1"), QStringLiteral("--store"), QStringLiteral("US")}
        << 2 << QString();
}

void TestHeadless::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir folder;
    if (!arguments.isEmpty() && arguments.first() != u"--help")
        arguments << QStringLiteral("--data") << folder.path();
    const Run run = cli(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2((run.out + run.err).contains(says, Qt::CaseInsensitive), qPrintable(run.out + run.err));
}

void TestHeadless::addListCheckAndDelete()
{
    JazzService jazz;
    QTemporaryDir folder;
    const QStringList data{QStringLiteral("--data"), folder.path()};
    Run run = cli(QStringList{QStringLiteral("add"), QStringLiteral("jazz"), QStringLiteral("--type"),
                              QStringLiteral("Music"), QStringLiteral("--store"), QStringLiteral("U.S.A."),
                              QStringLiteral("--max-price"), QStringLiteral("20"), QStringLiteral("--json")} +
                  data);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.json().value(QStringLiteral("added")).toObject().value(QStringLiteral("filter")).toObject(),
             (QJsonObject{{QStringLiteral("maxPrice"), 2000}}));
    QCOMPARE(testsupport::readFile(folder.filePath(DataFiles::kKeywords)), QByteArray("jazz\r\n"));
    // Twice is once.
    QCOMPARE(cli(QStringList{QStringLiteral("add"), QStringLiteral("jazz"), QStringLiteral("--type"),
                             QStringLiteral("Music"), QStringLiteral("--store"), QStringLiteral("us")} +
                 data)
                 .status,
             1);

    run = cli(QStringList{QStringLiteral("check"), QStringLiteral("--json")} + data, &jazz.service);
    QCOMPARE(run.status, 0);
    const QJsonObject checked = run.json();
    QCOMPARE(checked.value(QStringLiteral("newTitles")).toArray(),
             (QJsonArray{QStringLiteral("Kind of Blue"), QStringLiteral("Blue Train")}));
    QCOMPARE(checked.value(QStringLiteral("failedChecks")).toInt(), 0);
    QVERIFY(QFileInfo::exists(folder.filePath(DataFiles::kItems)));

    // The people's output: the titles, and the progress on standard error.
    run = cli(QStringList{QStringLiteral("list")} + data);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("jazz (Music, U.S.A.): 2 products, 2 new, 2 unread; last checked ")),
             qPrintable(run.out));
    run = cli(QStringList{QStringLiteral("list"), QStringLiteral("--json")} + data);
    const QJsonObject alert = run.json().value(QStringLiteral("alerts")).toArray().first().toObject();
    QCOMPARE(alert.value(QStringLiteral("products")).toInt(), 2);
    QCOMPARE(alert.value(QStringLiteral("lastCheckFailed")).toBool(), false);
    QVERIFY(QDateTime::fromString(alert.value(QStringLiteral("lastCheck")).toString(), Qt::ISODate).isValid());
    run = cli(QStringList{QStringLiteral("check")} + data, &jazz.service);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("Nothing new.\n"));
    QVERIFY(run.err.contains(QStringLiteral("Fetching results for jazz")));

    run = cli(
        QStringList{QStringLiteral("delete"), QStringLiteral("jazz"), QStringLiteral("--store"), QStringLiteral("US")} +
        data);
    QCOMPARE(run.status, 0);
    QCOMPARE(testsupport::readFile(folder.filePath(DataFiles::kKeywords)), QByteArray());
    QCOMPARE(cli(QStringList{QStringLiteral("delete"), QStringLiteral("jazz"), QStringLiteral("--store"),
                             QStringLiteral("US")} +
                 data)
                 .status,
             1);
    QCOMPARE(cli(QStringList{QStringLiteral("list"), QStringLiteral("--json")} + data)
                 .json()
                 .value(QStringLiteral("alerts"))
                 .toArray(),
             QJsonArray());
}

void TestHeadless::failedCheckEndsWithOne()
{
    FakeWebService service;
    service.setDefaultReply(FakeWebService::Reply::error(500, "down"));
    QTemporaryDir folder;
    const QStringList data{QStringLiteral("--data"), folder.path()};
    QCOMPARE(cli(QStringList{QStringLiteral("add"), QStringLiteral("jazz"), QStringLiteral("--type"),
                             QStringLiteral("Music"), QStringLiteral("--store"), QStringLiteral("US")} +
                 data)
                 .status,
             0);
    const Run run = cli(QStringList{QStringLiteral("check"), QStringLiteral("--json")} + data, &service);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.json().value(QStringLiteral("failedChecks")).toInt(), 7); // the alert and the six lists
    const QJsonObject alert = cli(QStringList{QStringLiteral("list"), QStringLiteral("--json")} + data)
                                  .json()
                                  .value(QStringLiteral("alerts"))
                                  .toArray()
                                  .first()
                                  .toObject();
    QVERIFY(alert.value(QStringLiteral("lastCheckFailed")).toBool());
    QVERIFY(alert.value(QStringLiteral("failure")).toString().contains(QStringLiteral("500")));
}

void TestHeadless::watchesAndHistory()
{
    JazzService jazz;
    QTemporaryDir folder;
    const QStringList data{QStringLiteral("--data"), folder.path()};
    cli(QStringList{QStringLiteral("add"), QStringLiteral("jazz"), QStringLiteral("--type"), QStringLiteral("Music"),
                    QStringLiteral("--store"), QStringLiteral("US")} +
        data);
    QCOMPARE(cli(QStringList{QStringLiteral("check")} + data, &jazz.service).status, 0);

    Run run = cli(
        QStringList{QStringLiteral("history"), QStringLiteral("J1"), QStringLiteral("--store"), QStringLiteral("US")} +
        data);
    QCOMPARE(run.status, 0);
    const QStringList rows = run.out.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), QStringLiteral("first_seen,last_seen,price,currency"));
    QVERIFY2(rows.at(1).endsWith(QStringLiteral(",12.50,USD")), qPrintable(rows.at(1)));

    run = cli(QStringList{QStringLiteral("watch"), QStringLiteral("J1"), QStringLiteral("--store"),
                          QStringLiteral("US"), QStringLiteral("--drop"), QStringLiteral("10"),
                          QStringLiteral("--back-in-stock"), QStringLiteral("--lowest"), QStringLiteral("90-days")} +
              data);
    QCOMPARE(run.status, 0);
    run = cli(QStringList{QStringLiteral("watches"), QStringLiteral("--json")} + data);
    const QJsonObject watch = run.json().value(QStringLiteral("watches")).toArray().first().toObject();
    QCOMPARE(watch.value(QStringLiteral("asin")).toString(), QStringLiteral("J1"));
    QCOMPARE(watch.value(QStringLiteral("store")).toString(), QStringLiteral("us"));
    QCOMPARE(watch.value(QStringLiteral("dropPercent")).toInt(), 10);
    QCOMPARE(watch.value(QStringLiteral("startPrice")).toInt(), 1250); // the history's last price
    QVERIFY(watch.value(QStringLiteral("backInStock")).toBool());
    QCOMPARE(watch.value(QStringLiteral("lowest")).toString(), QStringLiteral("90days"));
    run = cli(QStringList{QStringLiteral("watches")} + data);
    QVERIFY2(run.out.startsWith(
                 QStringLiteral("J1 (U.S.A.): 10% below its start, back in stock, a new lowest in 90 days; since ")),
             qPrintable(run.out));
}

void TestHeadless::exportThenImportIntoAnEmptyFolder()
{
    QTemporaryDir from;
    QTemporaryDir to;
    const QString file = from.filePath(QStringLiteral("export.json"));
    const QStringList source{QStringLiteral("--data"), from.filePath(QStringLiteral("data"))};
    const QStringList target{QStringLiteral("--data"), to.path()};
    QCOMPARE(cli(QStringList{QStringLiteral("add"), QStringLiteral("jazz"), QStringLiteral("--type"),
                             QStringLiteral("Music"), QStringLiteral("--store"), QStringLiteral("US"),
                             QStringLiteral("--min-saving"), QStringLiteral("20"), QStringLiteral("--min-rating"),
                             QStringLiteral("4.5")} +
                 source)
                 .status,
             0);
    QCOMPARE(cli(QStringList{QStringLiteral("add"), QStringLiteral("Kafka"), QStringLiteral("--type"),
                             QStringLiteral("Books"), QStringLiteral("--store"), QStringLiteral("Germany")} +
                 source)
                 .status,
             0);
    QCOMPARE(cli(QStringList{QStringLiteral("watch"), QStringLiteral("B7"), QStringLiteral("--store"),
                             QStringLiteral("JP"), QStringLiteral("--target"), QStringLiteral("1200")} +
                 source)
                 .status,
             0);
    QCOMPARE(cli(QStringList{QStringLiteral("export"), file} + source).status, 0);

    Run run = cli(QStringList{QStringLiteral("import"), file, QStringLiteral("--json")} + target);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.json().value(QStringLiteral("alertsAdded")).toInt(), 2);
    QCOMPARE(run.json().value(QStringLiteral("watchesAdded")).toInt(), 1);
    const auto shown = [](const QStringList& data, const char* command) {
        return cli(QStringList{QString::fromLatin1(command), QStringLiteral("--json")} + data).out;
    };
    QCOMPARE(shown(target, "list"), shown(source, "list"));
    QCOMPARE(shown(target, "watches"), shown(source, "watches"));
    // Again: nothing twice.
    run = cli(QStringList{QStringLiteral("import"), file, QStringLiteral("--json")} + target);
    QCOMPARE(run.json().value(QStringLiteral("alertsAdded")).toInt(), 0);
    QCOMPARE(run.json().value(QStringLiteral("alertsKept")).toInt(), 2);
    QCOMPARE(run.json().value(QStringLiteral("watchesKept")).toInt(), 1);
    QCOMPARE(testsupport::readFile(to.filePath(DataFiles::kKeywords)), QByteArray("jazz\r\nKafka\r\n"));
}

void TestHeadless::channelsTravelWithTheirSecretsOnlyWhenAsked()
{
    const QStringList channels{QStringLiteral("ntfy://127.0.0.1:1/prices"),
                               QStringLiteral("mailto://joe:s3cret@mail.example.org")};
    const auto keep = [](const QString& folder, const QStringList& addresses) {
        MemoryChannelVault keychain;
        FileChannelVault file(folder + QLatin1Char('/') + DataFiles::kNotifyChannels);
        ChannelStore store(SettingsFile(folder + QLatin1Char('/') + DataFiles::kSettings), keychain, file);
        if (!addresses.isEmpty())
            store.save(addresses, true);
        return store.load().addresses;
    };
    QTemporaryDir from;
    QTemporaryDir to;
    QCOMPARE(keep(from.path(), channels), channels);
    const QStringList source{QStringLiteral("--data"), from.path()};
    const QStringList target{QStringLiteral("--data"), to.path()};
    const QString plain = from.filePath(QStringLiteral("plain.json"));
    const QString whole = from.filePath(QStringLiteral("whole.json"));
    QCOMPARE(cli(QStringList{QStringLiteral("export"), plain} + source).status, 0);
    QCOMPARE(cli(QStringList{QStringLiteral("export"), whole, QStringLiteral("--with-secrets")} + source).status, 0);
    // Without the secrets, nothing of them is written, and nothing is kept from it.
    QVERIFY(!testsupport::readFile(plain).contains("s3cret"));
    Run run = cli(QStringList{QStringLiteral("import"), plain, QStringLiteral("--json")} + target);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.json().value(QStringLiteral("channelsRedacted")).toInt(), 2);
    QVERIFY(run.err.contains(QStringLiteral("without their secrets")));
    QCOMPARE(keep(to.path(), {}), QStringList());
    // With them, the channels come whole, once.
    run = cli(QStringList{QStringLiteral("import"), whole, QStringLiteral("--json")} + target);
    QCOMPARE(run.json().value(QStringLiteral("channelsAdded")).toInt(), 2);
    run = cli(QStringList{QStringLiteral("import"), whole, QStringLiteral("--json")} + target);
    QCOMPARE(run.json().value(QStringLiteral("channelsAdded")).toInt(), 0);
    QCOMPARE(keep(to.path(), {}), channels);
}

void TestHeadless::importRefusesWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not JSON") << QByteArray("alerts: jazz") << QStringLiteral("not an export");
    QTest::newRow("another format") << QByteArray(R"({"format":"other","version":1})")
                                    << QStringLiteral("not an export");
    QTest::newRow("a newer version") << QByteArray(R"({"format":"quobex-export","version":7})")
                                     << QStringLiteral("newer");
    QTest::newRow("an alert without keyword")
        << QByteArray(R"({"format":"quobex-export","version":1,"alerts":[{"itemType":"Books","store":"U.S.A."}]})")
        << QStringLiteral("alert 1: \"keyword\"");
    QTest::newRow("a keyword the files cannot hold")
        << QByteArray(
               R"({"format":"quobex-export","version":1,"alerts":[{"keyword":"a\nb","itemType":"Books","store":"U.S.A."}]})")
        << QStringLiteral("alert 1");
    QTest::newRow("a watch of an unknown store")
        << QByteArray(
               R"({"format":"quobex-export","version":1,"watches":[{"store":"xx","asin":"B1","backInStock":true}]})")
        << QStringLiteral("watch 1");
    QTest::newRow("a filter out of range")
        << QByteArray(
               R"({"format":"quobex-export","version":1,"alerts":[{"keyword":"a","itemType":"Books","store":"U.S.A.","filter":{"minSavingPercent":150}}]})")
        << QStringLiteral("minSavingPercent");
}

void TestHeadless::importRefusesWhatItCannotRead()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("in.json"));
    testsupport::writeFile(file, document);
    const Run run =
        cli({QStringLiteral("import"), file, QStringLiteral("--data"), folder.filePath(QStringLiteral("data"))});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    // Nothing of it was taken.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("data/") + DataFiles::kKeywords)));
}

void TestHeadless::serviceChecksUntilTerminated()
{
    JazzService jazz;
    // An ntfy topic on loopback, named as an unattended service is given it.
    testsupport::LoopbackServer ntfy;
    ntfy.server().Post(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"id":"1"})", "application/json");
    });
    ntfy.start();
    qputenv("QUOBEX_NOTIFY_URLS", "ntfy://" + ntfy.hostAndPort() + "/quobex_jazz");
    const auto unset = qScopeGuard([] { qunsetenv("QUOBEX_NOTIFY_URLS"); });
    QTemporaryDir folder;
    const QStringList data{QStringLiteral("--data"), folder.path()};
    cli(QStringList{QStringLiteral("add"), QStringLiteral("jazz"), QStringLiteral("--type"), QStringLiteral("Music"),
                    QStringLiteral("--store"), QStringLiteral("US")} +
        data);
    QString out;
    QString err;
    // The system's signal comes once the service has checked twice and
    // the topic has the first check's news.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (err.count(QStringLiteral("Check done")) >= 2 && !ntfy.requests().isEmpty()) {
            watcher.stop();
            std::raise(SIGTERM);
        }
    });
    watcher.start(20);
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = Service::run(QStringList{QStringLiteral("--every"), QStringLiteral("1")} + data, outStream,
                                    errStream, Endpoints::loopback(jazz.service.hostAndPort(), "127.0.0.1:9"));
    errStream.flush();
    QCOMPARE(status, 0);
    QVERIFY2(err.contains(QStringLiteral("Check done: 2 new products")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Check done: nothing new")), qPrintable(err));
    QVERIFY(err.trimmed().endsWith(QStringLiteral("quobexd: ended")));
    // One message, for the check that found something, naming every new title.
    const QList<testsupport::LoopbackServer::Request> told = ntfy.requests();
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().body.contains("\"quobex_jazz\"")); // the topic, in the body as Apprise sends it
    QVERIFY(told.first().body.contains("Kind of Blue") && told.first().body.contains("Blue Train"));
    // The files are saved, and the folder is free again.
    QVERIFY(QFileInfo::exists(folder.filePath(DataFiles::kItems)));
    QCOMPARE(cli(QStringList{QStringLiteral("list"), QStringLiteral("--json")} + data)
                 .json()
                 .value(QStringLiteral("alerts"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QStringLiteral("products"))
                 .toInt(),
             2);
}

QTEST_GUILESS_MAIN(TestHeadless)
#include "tst_headless.moc"
