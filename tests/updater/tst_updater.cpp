// Updater's window: its design, the signed download from end to end, and
// its display while the installer arrives.

#include "platform/ui/WebView.h"
#include "tests/support/FakeMakerServer.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/TempDataFolder.h"
#include "tests/updater/TestKey.h"
#include "updater/MainForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::FakeMakerServer;
using testsupport::TestKey;
using updater::TfrmMainForm;

// Registers Reply with Qt's meta-type system, which QTest::addColumn and QFETCH need before they
// can carry it as a data column in download_data and download.
Q_DECLARE_METATYPE(FakeMakerServer::Reply)

namespace {

// Server paths the updater fetches. The installer and its signature share a stem, so the signature
// is looked up at the installer path plus ".minisig".
const QByteArray kSetupPath = "/exe/download/setup.exe";
const QByteArray kSignaturePath = "/exe/download/setup.exe.minisig";
const QByteArray kChangesPath = "/exe/download/changes.html";
// Content of the installer left by an earlier run. Every failure test checks that Setup.exe still
// holds exactly these bytes, so a failed download never replaces the previous installer.
const QByteArray kPrevious = "the installer of last time";
const QByteArray kOwnVersion = "1.0.8.49";

// Builds a deterministic body of `size` bytes from each index, so every run serves identical
// content. A cut, tampered or misplaced piece then changes the bytes that readFile compares.
QByteArray installerBytes(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 131) ^ (i >> 7));
    return data;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // Returns a marker instead of an empty array when the file cannot be opened, so a missing file
    // never compares equal to a body.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Updater over a fresh cache folder and a maker's server, with recording
// stand-ins for the desktop.
struct Fixture {
    // Creates the cache folder and plants the previous Setup.exe before any form exists. Tests can
    // then tell "left untouched" apart from "replaced".
    Fixture()
    {
        QDir().mkpath(folder());
        QFile previous(setup());
        previous.open(QIODevice::WriteOnly);
        previous.write(kPrevious);
    }
    QString folder() const { return home.cache() + QStringLiteral("/Quobex/"); }
    QString setup() const { return folder() + QStringLiteral("Setup.exe"); }
    // Hidden files are included so a leftover temporary or partial download, even one named with a
    // leading dot, makes the single-entry comparisons fail.
    QStringList folderEntries() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
    // Lists only the per-start subfolders, which the updater makes to launch the installer from.
    QStringList startFolders() const { return QDir(folder()).entryList({QStringLiteral("start-*")}, QDir::Dirs); }

    // Wires the form to recording doubles. Shell calls, informed messages and end requests are
    // captured rather than performed, so tests inspect them afterwards.
    std::unique_ptr<TfrmMainForm> makeForm(const QByteArray& makerServer, const QByteArray& publicKey)
    {
        updater::Services services;
        services.endpoints = {makerServer, publicKey, kOwnVersion};
        services.shell = &shell;
        services.messages = &messages;
        // The updater's request to end the process is recorded as its exit code. For example, the
        // folder-error tests expect exactly {1}.
        services.requestEnd = [this](int code) { endRequests.append(code); };
        auto form = std::make_unique<TfrmMainForm>(services);
        // The form is shown because QWidget::isVisible is false for every child of an unshown
        // window, and the layout checks rely on real visibility.
        form->show();
        return form;
    }

    testsupport::TempDataFolder home;
    testsupport::RecordingShell shell;
    testsupport::RecordingMessages messages;
    QList<int> endRequests;
};

// A signed 1 MiB installer sent in pieces, held after `holdAt` bytes until
// the server is released.
FakeMakerServer::Reply serveHeldInstaller(FakeMakerServer& server, const TestKey& maker, int holdAt)
{
    // 1 << 20 is 1048576 bytes sent in 16 KiB pieces, 64 pieces in all. With holdAt at 1 << 18 the
    // server stops after 16 pieces. A holdAt of -1 is what the tests use when the whole body is to
    // flow.
    FakeMakerServer::Reply setup;
    setup.body = installerBytes(1 << 20);
    setup.pieceBytes = 16 * 1024;
    setup.holdAt = holdAt;
    server.setReply(kSetupPath, setup);
    FakeMakerServer::Reply sig;
    // The signature uses TestKey's defaults: prehashed and trusted comment version:1.0.8.50. It
    // therefore passes both the signature and the version check.
    sig.body = maker.signatureFile(setup.body);
    server.setReply(kSignaturePath, sig);
    return setup;
}

} // namespace

class TestUpdater : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowAsDesigned();
    void download_data();
    void download();
    void installerThatCannotStartIsReported();
    void unusableFolderIsReported();
    void foreignCacheFolderIsNotUsed_data();
    void foreignCacheFolderIsNotUsed();
    void overallTimeLimitEndsTheDownload();
    void fullDiskEndsTheDownload();
    void missingCacheFolderIsMade();
    void displayFollowsTheDownload();
    void closingDuringTheDownloadGivesItUp();
    void endsCleanlyOnSignal();
};

void TestUpdater::windowAsDesigned()
{
    Fixture f;
    // An address with nothing behind it, since this test only inspects the window before its timer
    // fires.
    auto form = f.makeForm("http://127.0.0.1:9", "");
    QCOMPARE(form->windowTitle(), QStringLiteral("Quobex Updater"));
    QCOMPARE(form->size(), QSize(377, 437));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(0x00, 0x66, 0x99));
    struct Control {
        const char* name;
        QString text;
        bool visible;
    };
    const QList<Control> labels = {
        {"lblDownloadSize", QStringLiteral("Downloading 0 bytes"), false},
        {"sLabel1", QStringLiteral("Elapsed:"), false},
        {"lblElapsed", QStringLiteral("0 seconds"), false},
        {"sLabel2", QStringLiteral("Remaining:"), false},
        {"lblRemaining", QStringLiteral("0 seconds"), false},
        {"sLabel3", QStringLiteral("Speed:"), false},
        {"lblSpeed", QStringLiteral("0 KB/s"), false},
        {"sPanel1", QStringLiteral("Initializing..."), true},
    };
    // Every label must exist by object name, carry its initial text and visibility, and use bold
    // Verdana. QVERIFY2 names the missing control on failure.
    for (const Control& c : labels) {
        auto* label = form->findChild<QLabel*>(QLatin1String(c.name));
        QVERIFY2(label, c.name);
        QCOMPARE(label->text(), c.text);
        QCOMPARE(label->isVisible(), c.visible);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().families().value(0), QStringLiteral("Verdana"));
    }
    auto* gauge = form->findChild<QProgressBar*>(QStringLiteral("sGauge1"));
    QVERIFY(gauge && !gauge->isVisible());
    QCOMPARE(gauge->format(), QStringLiteral("%p%"));
    auto* box = form->findChild<QGroupBox*>(QStringLiteral("sGroupBox1"));
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->title(), QStringLiteral("Changes in this version"));
    QVERIFY(form->findChild<platform::ui::WebView*>(QStringLiteral("WebBrowser1"))->isVisible());
    QVERIFY(form->findChild<QStatusBar*>(QStringLiteral("sStatusBar1"))->isVisible());
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("sStatusBar1Text"))->text(), QStringLiteral("Ready"));
    // Timer1 must be running with a 2000 ms interval. The download starts only from Timer1Timer,
    // which other tests call directly instead of waiting.
    QCOMPARE(form->Timer1->interval(), 2000);
    QVERIFY(form->Timer1->isActive());
    // Nothing is touched before the timer.
    QCOMPARE(readFile(f.setup()), kPrevious);
}

void TestUpdater::download_data()
{
    // Reply is usable as a column only because of the meta-type declaration above.
    QTest::addColumn<FakeMakerServer::Reply>("installer");
    // good, bad, missing, other key, no key, legacy, or the trusted comment
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("reason"); // in the message; empty: succeeds

    FakeMakerServer::Reply whole;
    whole.body = installerBytes(300000);
    whole.contentType = "application/octet-stream";
    FakeMakerServer::Reply pieces = whole;
    pieces.pieceBytes = 7000;
    FakeMakerServer::Reply unannounced = whole;
    unannounced.noLength = true;
    FakeMakerServer::Reply cut = whole;
    cut.cutOff = true;
    FakeMakerServer::Reply notFound = whole;
    notFound.status = 404;

    // The first three rows must succeed whether the body comes whole, in 7000-byte pieces, or
    // without a Content-Length.
    QTest::newRow("good") << whole << "good" << false << "";
    QTest::newRow("good, in pieces") << pieces << "good" << false << "";
    QTest::newRow("good, no length announced") << unannounced << "good" << false << "";
    // The client's own words for these are its business; "*" is any reason.
    QTest::newRow("cut body") << cut << "good" << false << "*";
    QTest::newRow("404") << notFound << "good" << false << "*";
    QTest::newRow("refused") << whole << "good" << true << "*";
    QTest::newRow("bad signature") << whole << "bad" << false << "does not match";
    QTest::newRow("missing signature") << whole << "missing" << false << "signature could not be fetched";
    QTest::newRow("signed by another key") << whole << "other key" << false << "another key";
    QTest::newRow("no key in this build") << whole << "no key" << false << "no key";
    QTest::newRow("legacy signature") << whole << "legacy" << false << "legacy";
    // Genuinely signed, but not later than what runs: a roll-back.
    QTest::newRow("same version") << whole << "version:1.0.8.49" << false << "not later than this version (1.0.8.49)";
    QTest::newRow("older version") << whole << "version:1.0.7.99" << false << "version 1.0.7.99";
    QTest::newRow("no version signed") << whole << "timestamp:1700000000\tfile:setup.exe" << false << "no version";
    QTest::newRow("numerically later") << whole << "version:1.0.8.100" << false << "";
}

void TestUpdater::download()
{
    QFETCH(FakeMakerServer::Reply, installer);
    QFETCH(QString, signature);
    QFETCH(bool, refused);
    QFETCH(QString, reason);
    Fixture f;
    const TestKey maker;
    const TestKey other;
    FakeMakerServer server;
    server.setReply(kSetupPath, installer);
    QByteArray signatureFile = maker.signatureFile(installer.body);
    // Maps the signature column to a signature file. "bad" signs different bytes, "other key" uses
    // a second key, "legacy" signs the raw bytes with the "Ed" tag, and any value with a colon
    // becomes the signed trusted comment. "good", "missing" and "no key" keep the valid file.
    if (signature == QLatin1String("bad"))
        signatureFile = maker.signatureFile(installer.body + "tampered");
    else if (signature == QLatin1String("other key"))
        signatureFile = other.signatureFile(installer.body);
    else if (signature == QLatin1String("legacy"))
        signatureFile = maker.signatureFile(installer.body, false);
    else if (signature.contains(QLatin1Char(':')))
        signatureFile = maker.signatureFile(installer.body, true, signature.toLatin1());
    // For "missing" no reply is registered, so the signature request gets whatever the fake server
    // answers for unknown paths.
    if (signature != QLatin1String("missing")) {
        FakeMakerServer::Reply sig;
        sig.body = signatureFile;
        server.setReply(kSignaturePath, sig);
    }
    FakeMakerServer::Reply changes;
    changes.body = "<html><body><h1>What is new</h1></body></html>";
    changes.contentType = "text/html";
    server.setReply(kChangesPath, changes);

    // "refused" points at an address with nothing behind it, so the first connection fails. "no
    // key" passes an empty public key line.
    auto form = f.makeForm(refused ? QByteArray("http://127.0.0.1:9") : server.address(),
                           signature == QLatin1String("no key") ? QByteArray() : maker.publicKeyLine());
    // Called directly, this returns only once the updater has finished, so the checks below see
    // the final state.
    form->Timer1Timer();

    QVERIFY(!form->Timer1->isActive());
    QVERIFY(!form->sPanel1->isVisible());
    // Both success and failure end with the window closed.
    QVERIFY(!form->isVisible());                                           // closed, which ends Updater
    // Only Setup.exe may remain on every path, so no temporary download file is left behind.
    QCOMPARE(f.folderEntries(), QStringList{QStringLiteral("Setup.exe")}); // no temporary file left
    if (reason.isEmpty()) {
        QVERIFY2(f.messages.informed.isEmpty(), qPrintable(f.messages.informed.join(QLatin1Char('\n'))));
        QCOMPARE(readFile(f.setup()), installer.body);
        // The verified installer must have been made executable before it is started.
        QVERIFY(QFileInfo(f.setup()).isExecutable());
        QCOMPARE(f.shell.calls.size(), 1);
        QCOMPARE(f.shell.calls[0].kind, QStringLiteral("start"));
        // Started from a folder made for it that only the user can write:
        // the very file that was checked, not a copy.
        const QFileInfo started(f.shell.calls[0].target);
        QCOMPARE(f.startFolders().size(), 1);
        QCOMPARE(started.absolutePath(), f.folder() + f.startFolders().first());
        QCOMPARE(started.fileName(), QStringLiteral("Setup.exe"));
        // 0x0077 selects Qt's group and other permission bits, so the start folder must grant
        // nothing to anyone but its owner.
        QCOMPARE(QFileInfo(started.absolutePath()).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(started.ownerId(), ::geteuid());
        struct stat a {
        }, b{};
        QVERIFY(::stat(QFile::encodeName(started.filePath()).constData(), &a) == 0);
        QVERIFY(::stat(QFile::encodeName(f.setup()).constData(), &b) == 0);
        // Equal inode numbers mean the started path and Setup.exe name one file on disk. The
        // checked file and the started file cannot differ.
        QCOMPARE(a.st_ino, b.st_ino);
        const auto requests = server.requestsFor(kSetupPath);
        // Exactly one installer request shows no retry or second fetch happened after a success.
        QCOMPARE(requests.size(), 1);
        // The request must carry this exact user-agent string and the Accept header below.
        QCOMPARE(requests[0].userAgent, QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(QByteArray::fromStdString(requests[0].headers.find("Accept")->second), QByteArray("text/html, */*"));
        // Without a Content-Length the size label keeps its initial "0 bytes". Otherwise it shows
        // the announced 300000.
        QCOMPARE(form->lblDownloadSize->text(), installer.noLength ? QStringLiteral("Downloading 0 bytes")
                                                                   : QStringLiteral("Downloading 300000 bytes"));
        // The gauge ends full, whatever maximum it was given.
        QCOMPARE(form->sGauge1->value(), form->sGauge1->maximum());
        QVERIFY(form->lblElapsed->text().endsWith(QLatin1String(" seconds")));
        QVERIFY(form->lblSpeed->text().endsWith(QLatin1String(" KB/s")));
    } else {
        QCOMPARE(f.messages.informed.size(), 1);
        const QString message = f.messages.informed.first();
        QVERIFY2(message.startsWith(QLatin1String("Update failed:\r\n")), qPrintable(message));
        QVERIFY2(message.endsWith(QLatin1String("\r\nPlease run this updater again!")), qPrintable(message));
        // The prefix is 16 characters and the suffix 32, so a length over 50 requires at least 3
        // characters of reason between them.
        QVERIFY2(message.size() > 50, qPrintable(message));
        if (reason != QLatin1String("*"))
            QVERIFY2(message.contains(reason, Qt::CaseInsensitive), qPrintable(message));
        QCOMPARE(readFile(f.setup()), kPrevious);
        QVERIFY(f.shell.calls.isEmpty());
        QVERIFY(f.startFolders().isEmpty());
    }
    // The changes page is requested even when the download fails. It loads asynchronously, so the
    // count is polled for up to 30 seconds. The "refused" row is skipped because its form never
    // reaches this server.
    if (!refused)
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsFor(kChangesPath).size(), 1, 30000);
}

void TestUpdater::installerThatCannotStartIsReported()
{
    Fixture f;
    const TestKey maker;
    FakeMakerServer server;
    FakeMakerServer::Reply setup;
    setup.body = installerBytes(1000);
    server.setReply(kSetupPath, setup);
    FakeMakerServer::Reply sig;
    sig.body = maker.signatureFile(setup.body);
    server.setReply(kSignaturePath, sig);
    // The recording shell reports that starting failed, which must produce the message that names
    // the started path.
    f.shell.programsStart = false;
    auto form = f.makeForm(server.address(), maker.publicKeyLine());
    form->Timer1Timer();
    QCOMPARE(f.shell.calls.size(), 1);
    QCOMPARE(f.messages.informed,
             QStringList{QStringLiteral("Quobex Updater could not start the installer: ") + f.shell.calls[0].target});
    // The verified installer stays in place even though it could not be started.
    QCOMPARE(readFile(f.setup()), setup.body);
}

void TestUpdater::unusableFolderIsReported()
{
    Fixture f;
    FakeMakerServer server;
    // A regular file where the cache folder should be.
    const QString blocker = f.home.root() + QStringLiteral("/not-a-folder");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Points the cache below a regular file, so the folder cannot be created.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker + QStringLiteral("/cache")));
    auto form = f.makeForm(server.address(), TestKey().publicKeyLine());
    form->Timer1Timer();
    // The message names the full folder path, here the blocker path plus "/cache/Quobex/".
    QCOMPARE(f.messages.informed, QStringList{QStringLiteral("Error creating config folder: ") + blocker +
                                              QStringLiteral("/cache/Quobex/")});
    // The updater asks to end with code 1 and never contacts the server or the shell.
    QCOMPARE(f.endRequests, QList<int>{1});
    QVERIFY(server.requestsFor(kSetupPath).isEmpty());
    QVERIFY(f.shell.calls.isEmpty());
}

void TestUpdater::foreignCacheFolderIsNotUsed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("another user's") << "owner"
                                    << "it belongs to another user";
    QTest::newRow("writable by all") << "mode"
                                     << "other users can write to it";
    QTest::newRow("a symbolic link") << "link"
                                     << "it is a symbolic link, not a folder";
}

// Whoever can write the download folder could change the installer
// between its check and its start: such a folder is not used.
void TestUpdater::foreignCacheFolderIsNotUsed()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    Fixture f;
    const TestKey maker;
    FakeMakerServer server;
    serveHeldInstaller(server, maker, -1);
    // chopped(1) drops the trailing slash, so chown, chmod, rename and the link act on the folder
    // entry itself.
    const QString folder = f.folder().chopped(1);
    if (kind == QLatin1String("owner")) {
        // Handing a folder to another user needs root, so the row is skipped otherwise.
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    } else if (kind == QLatin1String("mode")) {
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    } else {
        const QString elsewhere = f.home.root() + QStringLiteral("/elsewhere");
        // The real folder is moved away and a symbolic link to it takes its place, so the path
        // still resolves to a usable folder.
        QVERIFY(QDir().rename(folder, elsewhere));
        QVERIFY(QFile::link(elsewhere, folder));
    }
    auto form = f.makeForm(server.address(), maker.publicKeyLine());
    form->Timer1Timer();
    // The folder path is given with its trailing slash, followed by the row's reason.
    QCOMPARE(f.messages.informed, QStringList{QStringLiteral("The folder %1 is not used: %2.").arg(f.folder(), why)});
    QCOMPARE(f.endRequests, QList<int>{1});
    QVERIFY(server.requestsFor(kSetupPath).isEmpty());
    QVERIFY(f.shell.calls.isEmpty());
}

void TestUpdater::overallTimeLimitEndsTheDownload()
{
    Fixture f;
    const TestKey maker;
    FakeMakerServer server;
    // The server stops after 256 KiB while keeping the connection open, so the download can only
    // end through a time limit.
    serveHeldInstaller(server, maker, 1 << 18); // data stops coming, the connection stays
    auto form = f.makeForm(server.address(), maker.publicKeyLine());
    // 1500 ms is 0.025 minutes, the figure the expected message must contain. The first value,
    // 60000, is much longer than that.
    form->setDownloadTimeouts(60000, 1500);
    form->Timer1Timer();
    QCOMPARE(f.messages.informed.size(), 1);
    QVERIFY2(f.messages.informed.first().contains(QLatin1String("did not end within the limit of 0.025 minutes")),
             qPrintable(f.messages.informed.first()));
    QCOMPARE(readFile(f.setup()), kPrevious);
    QVERIFY(f.shell.calls.isEmpty());
}

// The disk fills half-way through the installer: the download ends with
// the reason, its partial file goes and the earlier installer stays.
void TestUpdater::fullDiskEndsTheDownload()
{
    Fixture f;
    const TestKey maker;
    FakeMakerServer server;
    serveHeldInstaller(server, maker, -1);
    auto form = f.makeForm(server.address(), maker.publicKeyLine());
    // No file of this process may grow past 300 000 bytes: a write beyond
    // fails as on a full disk (with the signal it would send ignored).
    rlimit before{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    rlimit limit = before;
    // 300000 bytes lies below the 1 MiB installer, so writing the download fails part-way.
    limit.rlim_cur = 300000;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    // SIGXFSZ is ignored so that exceeding the limit makes the write fail instead of ending the
    // test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    form->Timer1Timer();
    // The handler and limit are restored right after the download, before the test itself reads
    // files.
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &before) == 0);

    QCOMPARE(f.messages.informed.size(), 1);
    QVERIFY2(f.messages.informed.first().contains(QLatin1String("Cannot write the downloaded")),
             qPrintable(f.messages.informed.first()));
    QCOMPARE(readFile(f.setup()), kPrevious);
    QVERIFY(f.shell.calls.isEmpty());
    // The partial download must have been removed.
    QCOMPARE(f.folderEntries(), QStringList{QStringLiteral("Setup.exe")});
}

void TestUpdater::missingCacheFolderIsMade()
{
    Fixture f;
    const TestKey maker;
    FakeMakerServer server;
    FakeMakerServer::Reply setup;
    setup.body = installerBytes(5000);
    server.setReply(kSetupPath, setup);
    FakeMakerServer::Reply sig;
    sig.body = maker.signatureFile(setup.body);
    server.setReply(kSignaturePath, sig);
    // Two levels of this path do not exist yet, so the updater must create the whole chain.
    const QString cache = f.home.root() + QStringLiteral("/fresh/cache");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    auto form = f.makeForm(server.address(), maker.publicKeyLine());
    form->Timer1Timer();
    QVERIFY2(f.messages.informed.isEmpty(), qPrintable(f.messages.informed.join(QLatin1Char('\n'))));
    QCOMPARE(readFile(cache + QStringLiteral("/Quobex/Setup.exe")), setup.body);
}

// Half the installer arrives, then the server holds: the window shows the
// progress so far and keeps handling events.
void TestUpdater::displayFollowsTheDownload()
{
    Fixture f;
    const TestKey maker;
    FakeMakerServer server;
    const FakeMakerServer::Reply setup = serveHeldInstaller(server, maker, 1 << 19);
    FakeMakerServer::Reply changes;
    changes.body = "<html><body><h2>Quobex 1.0.9.0</h2><ul><li>Faster alerts</li><li>Signed updates</li></ul>"
                   "</body></html>";
    changes.contentType = "text/html";
    server.setReply(kChangesPath, changes);
    auto form = f.makeForm(server.address(), maker.publicKeyLine());

    bool seenHalf = false;
    QString sizeAtHalf, elapsedAtHalf, speedAtHalf;
    QTimer watch;
    // The 5 ms watch fires while Timer1Timer is still running, which proves the form keeps
    // processing events during the download.
    connect(&watch, &QTimer::timeout, [&] {
        // Waits until exactly half, 1 << 19 = 524288 bytes, has arrived and the changes page has
        // finished loading. The recorded labels and optional screenshot then show both together.
        if (seenHalf || form->sGauge1->value() != (1 << 19) || form->WebBrowser1->isLoading())
            return;
        seenHalf = true;
        sizeAtHalf = form->lblDownloadSize->text();
        elapsedAtHalf = form->lblElapsed->text();
        speedAtHalf = form->lblSpeed->text();
        const QByteArray shots = qgetenv("QUOBEX_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            form->grab().save(QFile::decodeName(shots) + QStringLiteral("/updater-downloading.png"));
        // Releasing the held server lets the rest arrive, so Timer1Timer can return.
        server.releaseHanging();
    });
    watch.start(5);
    form->Timer1Timer();
    watch.stop();

    QVERIFY(seenHalf);
    // The label shows the whole announced size, 1 << 20, not the half received so far.
    QCOMPARE(sizeAtHalf, QStringLiteral("Downloading 1048576 bytes"));
    QVERIFY(elapsedAtHalf.endsWith(QLatin1String(" seconds")));
    QVERIFY(speedAtHalf.endsWith(QLatin1String(" KB/s")));
    QVERIFY(f.messages.informed.isEmpty());
    QCOMPARE(readFile(f.setup()), setup.body);
}

void TestUpdater::closingDuringTheDownloadGivesItUp()
{
    Fixture f;
    const TestKey maker;
    FakeMakerServer server;
    const FakeMakerServer::Reply setup = serveHeldInstaller(server, maker, 1 << 18);
    auto form = f.makeForm(server.address(), maker.publicKeyLine());
    bool closed = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        // Closes the window once the server holds at 1 << 18 bytes, that is, mid-download.
        if (closed || form->sGauge1->value() != (1 << 18))
            return;
        closed = true;
        form->close();
    });
    watch.start(5);
    form->Timer1Timer();
    watch.stop();

    QVERIFY(closed);
    // Closing gives the download up without a message, without starting anything, and without
    // leaving a partial file.
    QVERIFY(f.messages.informed.isEmpty());
    QVERIFY(f.shell.calls.isEmpty());
    QCOMPARE(readFile(f.setup()), kPrevious);
    QCOMPARE(f.folderEntries(), QStringList{QStringLiteral("Setup.exe")});
}

void TestUpdater::endsCleanlyOnSignal()
{
    // The built program, where no maker's server answers: whatever it shows,
    // SIGTERM ends it through its own way out, not by the signal's default.
    QTemporaryDir home;
    const QString cache = home.filePath(QStringLiteral("cache"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(UPDATER_BINARY), {});
    QVERIFY(program.waitForStarted());
    // The cache folder appearing shows the program has got far enough to set up its folder before
    // the signal is sent.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(cache + QStringLiteral("/Quobex")), 20000);
    QTest::qWait(300);
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // No downloaded or temporary file may be left in the cache folder after the signal.
    QCOMPARE(QDir(cache + QStringLiteral("/Quobex")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
