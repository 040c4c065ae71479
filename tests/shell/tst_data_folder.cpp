// The data folder and the version-marker rule.

#include "platform/SpecialFolders.h"
#include "quobex/core/files/DataFolder.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TempDataFolder.h"

#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quobex;
using testsupport::readFile;
using testsupport::writeFile;

// Tests where the data folder is, how it is created and opened only to its owner, when it is
// refused, and what the version marker does to an old items file.
class TestDataFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pathsFollowTheAppDataFolder();
    void createsOnlyTheLastLevel();
    void freshFolderAndFilesAreTheUsersAlone();
    void folderNotTheUsersAloneIsRefused_data();
    void folderNotTheUsersAloneIsRefused();
    void markerRule_data();
    void markerRule();
};

// TempDataFolder points the app data folder at a temporary root; path() ends in '/',
// pathWithoutSeparator() does not.
void TestDataFolder::pathsFollowTheAppDataFolder()
{
    testsupport::TempDataFolder home;
    QCOMPARE(DataFolder::path(), home.dataFolder());
    QCOMPARE(DataFolder::pathWithoutSeparator() + QLatin1Char('/'), home.dataFolder());
    QCOMPARE(DataFolder::file(QStringLiteral("x.dat")), home.file(QStringLiteral("x.dat")));
}

// EnsureFolder succeeds on an existing folder but will not create missing parents: "a" and "b" do
// not exist, so "a/b/Quobex/" fails.
void TestDataFolder::createsOnlyTheLastLevel()
{
    testsupport::TempDataFolder home;
    QVERIFY(platform::EnsureFolder(home.dataFolder()));
    QVERIFY(QFileInfo(home.dataFolder()).isDir());
    QVERIFY(platform::EnsureFolder(home.dataFolder())); // already there
    QVERIFY(!platform::EnsureFolder(home.root() + QStringLiteral("/a/b/Quobex/")));
    home.makeUnusable();
    QVERIFY(!platform::EnsureFolder(DataFolder::path()));
}

namespace {

// lstat reports a symbolic link itself, not its target; 07777 keeps permission plus setuid, setgid
// and sticky bits, and 0 for a missing path never equals an expected mode.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

// With umask 022 a plain create would give 0755 and 0644, so 0700 and 0600 show the code sets
// these modes itself.
void TestDataFolder::freshFolderAndFilesAreTheUsersAlone()
{
    testsupport::TempDataFolder home;
    ::umask(022);
    // refusal() on a missing folder creates it, owner-only.
    QVERIFY(!DataFolder::refusal());
    QCOMPARE(modeOf(DataFolder::pathWithoutSeparator()), mode_t(0700));
    platform::SaveFile::write(DataFolder::file(QStringLiteral("quobex_keyword_config.dat")), "jazz\r\n");
    QCOMPARE(modeOf(DataFolder::file(QStringLiteral("quobex_keyword_config.dat"))), mode_t(0600));
    // A file an earlier version left readable by all is closed on its next save.
    const QString items = DataFolder::file(QStringLiteral("quobex_amazon_items.dat"));
    writeFile(items, "old");
    QVERIFY(::chmod(QFile::encodeName(items).constData(), 0644) == 0);
    platform::SaveFile::write(items, "new");
    QCOMPARE(modeOf(items), mode_t(0600));
    // So is a folder of its making.
    QVERIFY(::chmod(QFile::encodeName(DataFolder::pathWithoutSeparator()).constData(), 0755) == 0);
    QVERIFY(!DataFolder::refusal());
    QCOMPARE(modeOf(DataFolder::pathWithoutSeparator()), mode_t(0700));
}

void TestDataFolder::folderNotTheUsersAloneIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("another user's") << "owner"
                                    << "it belongs to another user";
    QTest::newRow("writable by the group") << "group"
                                           << "other users can write to it";
    QTest::newRow("a symbolic link to a folder") << "link"
                                                 << "it is a symbolic link, not a folder";
    QTest::newRow("a file") << "file"
                            << "it is not a folder";
}

// Each kind builds a bad data folder; the refusal must name the folder and the row's reason, and
// change nothing.
void TestDataFolder::folderNotTheUsersAloneIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    testsupport::TempDataFolder home;
    const QString folder = DataFolder::pathWithoutSeparator();
    const QByteArray name = QFile::encodeName(folder);
    if (kind == QLatin1String("file")) {
        writeFile(folder, "x");
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QDir().mkdir(home.root() + QStringLiteral("/elsewhere")));
        QVERIFY(QFile::link(home.root() + QStringLiteral("/elsewhere"), folder));
    } else {
        home.makeDataFolder();
        writeFile(DataFolder::file(QStringLiteral("quobex_keyword_config.dat")), "planted\r\n");
        if (kind == QLatin1String("group")) {
            QVERIFY(::chmod(name.constData(), 0770) == 0);
        } else {
            // chown to uid 65534 needs root, so the row is skipped for other users.
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(::chown(name.constData(), 65534, 65534) == 0);
        }
    }
    const mode_t before = modeOf(folder);
    const std::optional<QString> refusal = DataFolder::refusal();
    QVERIFY(refusal);
    QCOMPARE(*refusal, QStringLiteral("The folder %1 is not used: %2.").arg(DataFolder::path(), why));
    // Refusing leaves the folder's mode as found, and EnsureFolder also fails on it.
    QCOMPARE(modeOf(folder), before); // left as it was found
    QVERIFY(!platform::EnsureFolder(DataFolder::path()));
}

// Without a marker the items file is deleted and the marker written with the current version; any
// existing marker, whatever its text, is left alone and the items kept.
void TestDataFolder::markerRule_data()
{
    QTest::addColumn<bool>("hasMarker");
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<bool>("itemsKept");
    QTest::addColumn<QByteArray>("markerAfter");
    QTest::newRow("no marker: old items file goes") << false << QByteArray() << false << QByteArray("1.0.8.49");
    QTest::newRow("marker of this version") << true << QByteArray("1.0.8.49") << true << QByteArray("1.0.8.49");
    QTest::newRow("marker with any text") << true << QByteArray("0.9 beta\r\n") << true << QByteArray("0.9 beta\r\n");
}

void TestDataFolder::markerRule()
{
    QFETCH(bool, hasMarker);
    QFETCH(QByteArray, marker);
    QFETCH(bool, itemsKept);
    QFETCH(QByteArray, markerAfter);
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString items = home.file(QStringLiteral("quobex_amazon_items.dat"));
    const QString markerFile = home.file(QStringLiteral("quobex_version.dat"));
    writeFile(items, "items");
    writeFile(home.file(QStringLiteral("quobex_keyword_config.dat")), "harry potter\r\n");
    if (hasMarker)
        writeFile(markerFile, marker);

    DataFolder::applyVersionMarker(home.dataFolder(), "1.0.8.49");
    QCOMPARE(QFileInfo::exists(items), itemsKept);
    QCOMPARE(readFile(markerFile), markerAfter);
    // The keyword file survives in every row; only the items file depends on the marker.
    QVERIFY(QFileInfo::exists(home.file(QStringLiteral("quobex_keyword_config.dat"))));
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_data_folder.moc"
