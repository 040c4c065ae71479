// The program as the user runs it: started, then ended by the system.

#include "tests/support/Fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TestProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endsCleanlyOnSignal_data();
    void endsCleanlyOnSignal();
    void endsOnSignalWhileTheStartUpMessageIsUp();
};

void TestProgram::endsCleanlyOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

namespace {

const QByteArray kEmptyItemsFile = QByteArray::fromHex("452056005400020020004620"
                                                       "00000000");

// Starts the built program with its folders under `home`.
void start(QProcess& program, const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QUOBEX_BINARY), {});
}

} // namespace

void TestProgram::endsCleanlyOnSignal()
{
    QFETCH(int, signal);
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    const QString dataFolder = config + QStringLiteral("/Quobex/");

    QProcess program;
    start(program, home);
    QVERIFY(program.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dataFolder + QStringLiteral("quobex_version.dat")), 20000);
    QCOMPARE(testsupport::readFile(dataFolder + QStringLiteral("quobex_version.dat")), QByteArray("1.0.8.49"));
    QTest::qWait(300); // let the window come up and load
    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // The empty tree was saved on the way out: the signature and a count of 0.
    QCOMPARE(testsupport::readFile(dataFolder + QStringLiteral("quobex_amazon_items.dat")), kEmptyItemsFile);
}

void TestProgram::endsOnSignalWhileTheStartUpMessageIsUp()
{
    // An items file it cannot read: before its window, the program says
    // where it kept the file, in a message that waits for OK. Log-out's
    // SIGTERM closes it and ends the program as Exit would.
    QTemporaryDir home;
    const QString dataFolder = home.filePath(QStringLiteral("config/Quobex/"));
    QDir().mkpath(dataFolder);
    testsupport::writeFile(dataFolder + QStringLiteral("quobex_version.dat"), "1.0.8.49");
    const QString items = dataFolder + QStringLiteral("quobex_amazon_items.dat");
    testsupport::writeFile(items, "not an items file");

    QProcess program;
    start(program, home);
    QVERIFY(program.waitForStarted());
    const auto aside = [&] {
        return QDir(dataFolder).entryList({QStringLiteral("quobex_amazon_items.dat.unreadable-*")}, QDir::Files);
    };
    QTRY_COMPARE_WITH_TIMEOUT(aside().size(), 1, 20000);
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(testsupport::readFile(items), kEmptyItemsFile);
    QCOMPARE(testsupport::readFile(dataFolder + aside().at(0)), QByteArray("not an items file"));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
