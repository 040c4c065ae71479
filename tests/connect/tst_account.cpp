// The stored store account: non-secret values in the settings file, secrets
// in a secret store (or, by choice, a file of the user's alone), the
// environment's values in place of stored ones, and a secret store that
// does not answer.

#include "quobex/core/connect/creators/KeychainSecretStore.h"
#include "quobex/core/connect/creators/StoredAccount.h"
#include "quobex/core/files/SettingsFile.h"

#include "tests/support/TempDataFolder.h"

#include "platform/Shell.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace quobex::connect;
using quobex::InfoOf;
using quobex::kRegionCount;
using quobex::kStoreCount;
using quobex::Region;
using quobex::RegionCode;
using quobex::SettingsFile;
using quobex::Store;
using quobex::StoreOfLocalization;
using Env = QHash<QString, QString>;

// Lets QFETCH carry an environment map as a data column.
Q_DECLARE_METATYPE(Env)

namespace {

// Fills two regions and two stores and leaves the rest default, so tests can check that an
// untouched value such as FR's tag stays empty; every secret contains "s3cret", a marker tests
// search files and messages for.
AccountValues sampleValues()
{
    AccountValues v;
    v.regions[size_t(Region::NA)] = {QStringLiteral("na-id"), QStringLiteral("na-s3cret"), QStringLiteral("2.1")};
    v.regions[size_t(Region::EU)] = {QStringLiteral("eu-id"), QStringLiteral("eu-s3cret"), QStringLiteral("3.2")};
    v.tags[size_t(Store::US)] = QStringLiteral("me-20");
    v.tags[size_t(Store::DE)] = QStringLiteral("me-21");
    return v;
}

// A secret store that is there but never answers in time.
struct SilentStore : SecretStore {
    // Counts every read and write, so a test can prove the store was asked only once.
    int calls = 0;
    SecretResult read(Region) override { return silence(); }
    SecretResult write(Region, const QByteArray&) override { return silence(); }
    // Every call fails with kind NoService, the result of a secret store with no service behind
    // it.
    SecretResult silence()
    {
        ++calls;
        return SecretResult::failure(SecretResult::Kind::NoService, QStringLiteral("No answer."));
    }
};

// Returns an empty array for a missing or unreadable file, so a later contains() check fails
// instead of the test crashing.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestAccount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void environmentOverridesEachValue_data();
    void environmentOverridesEachValue();
    void storedAndLoadedBack();
    void noSecretStoreKeepsSecretsWhileRunning();
    void secretsInFileOnlyWhenChosen();
    void secretFileOthersMayReadIsRefused();
    void secretFileBehindALinkIsRefused();
    void keychainWithoutServiceFailsAsValue();
    void keychainEntryNamesTheDataFolder();
    void childProcessesInheritNoCredential();
};

// Each row gives an environment and the NA credential and US and FR tags expected once it is
// resolved over sampleValues().
void TestAccount::environmentOverridesEachValue_data()
{
    QTest::addColumn<Env>("env");
    QTest::addColumn<QByteArray>("naId");
    QTest::addColumn<QByteArray>("naSecret");
    QTest::addColumn<QByteArray>("naVersion");
    QTest::addColumn<QByteArray>("usTag");
    QTest::addColumn<QByteArray>("frTag");

    QTest::newRow("nothing set") << Env{} << QByteArray("na-id") << QByteArray("na-s3cret") << QByteArray("2.1")
                                 << QByteArray("me-20") << QByteArray();
    QTest::newRow("secret alone") << Env{{"QUOBEX_CREATORS_SECRET_NA", "from-env"}} << QByteArray("na-id")
                                  << QByteArray("from-env") << QByteArray("2.1") << QByteArray("me-20") << QByteArray();
    // Shows that values are trimmed (" other " becomes "other") and that a leading "v" is dropped
    // from a version ("v3.1" becomes "3.1").
    QTest::newRow("id and version") << Env{{"QUOBEX_CREATORS_ID_NA", " other "}, {"QUOBEX_CREATORS_VERSION_NA", "v3.1"}}
                                    << QByteArray("other") << QByteArray("na-s3cret") << QByteArray("3.1")
                                    << QByteArray("me-20") << QByteArray();
    // FR has no stored tag, so this row shows the environment adding a value, not only replacing
    // one.
    QTest::newRow("tags") << Env{{"QUOBEX_CREATORS_TAG_US", "env-20"}, {"QUOBEX_CREATORS_TAG_FR", "fr-21"}}
                          << QByteArray("na-id") << QByteArray("na-s3cret") << QByteArray("2.1") << QByteArray("env-20")
                          << QByteArray("fr-21");
    // An empty variable (as the tests' own environment sets) is no value.
    QTest::newRow("empty variable") << Env{{"QUOBEX_CREATORS_ID_NA", ""}, {"QUOBEX_CREATORS_TAG_US", "  "}}
                                    << QByteArray("na-id") << QByteArray("na-s3cret") << QByteArray("2.1")
                                    << QByteArray("me-20") << QByteArray();
}

void TestAccount::environmentOverridesEachValue()
{
    QFETCH(Env, env);
    QFETCH(QByteArray, naId);
    QFETCH(QByteArray, naSecret);
    QFETCH(QByteArray, naVersion);
    QFETCH(QByteArray, usTag);
    QFETCH(QByteArray, frTag);
    // The environment is passed in as a map, so rows never touch the process's own variables.
    const CreatorsAccount account = ResolveAccount(sampleValues(), env);
    // On failure the message lists every problem the resolution reported.
    QVERIFY2(account.problems.isEmpty(), qPrintable(account.problemTexts().join(u' ')));
    const Credential& na = account.credential(Region::NA);
    QCOMPARE(na.id, naId);
    QCOMPARE(na.secret, naSecret);
    QCOMPARE(na.version, naVersion);
    QCOMPARE(account.partnerTag(Store::US), usTag);
    QCOMPARE(account.partnerTag(Store::FR), frTag);
    // What the environment does not touch stays as stored.
    QCOMPARE(account.credential(Region::EU).secret, QByteArray("eu-s3cret"));
    // A stored secret goes only to an https token address; one the
    // environment gives may go to a stand-in.
    QCOMPARE(na.storedSecret, env.value(QStringLiteral("QUOBEX_CREATORS_SECRET_NA")).isEmpty());
    QVERIFY(account.credential(Region::EU).storedSecret);
    // DE has a stored tag and no row sets its variable, so it stays "me-21" in every row.
    QCOMPARE(account.partnerTag(Store::DE), QByteArray("me-21"));
}

void TestAccount::storedAndLoadedBack()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString settingsPath = home.appData() + QStringLiteral("/QuobexSettings.xml");
    SettingsFile settings(settingsPath);
    // Settings unrelated to the account, one unknown to this code among them, are written first so
    // the test can show a save keeps them.
    settings.writeBool(QStringLiteral("PlaySound"), false);
    settings.write(QStringLiteral("SomethingOfALaterVersion"), QStringLiteral("kept"));

    MemorySecretStore keychain;
    // Non-secret values go to the settings file and secrets to the given secret store; the file
    // path is used only when secrets are chosen to live in a file.
    AccountStore store(settings, keychain, home.file(QStringLiteral("secrets")));
    const AccountStore::Outcome saved = store.save(sampleValues());
    QVERIFY(saved.ok);

    const QByteArray file = bytesOf(settingsPath);
    QVERIFY(!file.contains("s3cret"));
    QVERIFY(file.contains("<CreatorsIdNA>na-id</CreatorsIdNA>"));
    QVERIFY(file.contains("<CreatorsPartnerTagDE>me-21</CreatorsPartnerTagDE>"));
    QCOMPARE(settings.read(QStringLiteral("PlaySound")), QStringLiteral("FALSE"));
    QCOMPARE(settings.read(QStringLiteral("SomethingOfALaterVersion")), QStringLiteral("kept"));
    QCOMPARE(keychain.read(Region::EU).secret, QByteArray("eu-s3cret"));
    // With the secret store chosen, no secrets file is created at all.
    QVERIFY(!QFile::exists(home.file(QStringLiteral("secrets"))));

    // Read back by the next run, and saved again unchanged: the file stays as it is.
    AccountStore next(settings, keychain, home.file(QStringLiteral("secrets")));
    AccountStore::Outcome loaded;
    QCOMPARE(next.load(&loaded), sampleValues());
    QVERIFY(loaded.ok);
    QVERIFY(next.save(sampleValues()).ok);
    // A byte-for-byte comparison: saving unchanged values must leave the settings file exactly as
    // it was.
    QCOMPARE(bytesOf(settingsPath), file);

    // A cleared secret leaves the secret store.
    AccountValues cleared = sampleValues();
    // Clearing a secret and saving must remove the entry, so a read reports Missing, not an empty
    // secret.
    cleared.regions[size_t(Region::EU)].secret.clear();
    next.save(cleared);
    QCOMPARE(keychain.read(Region::EU).kind, SecretResult::Kind::Missing);
}

void TestAccount::noSecretStoreKeepsSecretsWhileRunning()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    SettingsFile settings(home.appData() + QStringLiteral("/QuobexSettings.xml"));
    SilentStore silent;
    AccountStore store(settings, silent, home.file(QStringLiteral("secrets")));

    const AccountStore::Outcome saved = store.save(sampleValues());
    // The save fails as a returned value rather than an exception, with one note covering both
    // regions.
    QVERIFY(!saved.ok);
    QCOMPARE(saved.notes.size(), 1); // said once, not once per region
    QVERIFY(saved.notes.first().contains(QStringLiteral("only while Quobex runs")));
    // The note must never quote a secret.
    QVERIFY(!saved.notes.first().contains(QStringLiteral("s3cret")));
    QVERIFY(store.secretStoreMissing());
    // Asked once; the store that did not answer is not waited for again.
    QCOMPARE(silent.calls, 1);

    // While the program runs the secrets are there ...
    QCOMPARE(store.load(), sampleValues());
    // ... and in no file: the next run has the IDs without them, and says why.
    QVERIFY(!QFile::exists(home.file(QStringLiteral("secrets"))));
    // A fresh AccountStore stands for the next run: the in-memory copy of the secrets is gone, so
    // only the IDs come back.
    AccountStore next(settings, silent, home.file(QStringLiteral("secrets")));
    AccountStore::Outcome loaded;
    const AccountValues values = next.load(&loaded);
    QCOMPARE(values.regions[size_t(Region::NA)].id, QStringLiteral("na-id"));
    QVERIFY(values.regions[size_t(Region::NA)].secret.isEmpty());
    QCOMPARE(loaded.notes.size(), 1);
    QVERIFY(!loaded.ok);
}

void TestAccount::secretsInFileOnlyWhenChosen()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    SettingsFile settings(home.appData() + QStringLiteral("/QuobexSettings.xml"));
    const QString path = home.file(QStringLiteral("secrets"));
    MemorySecretStore keychain;
    AccountStore store(settings, keychain, path);
    QVERIFY(store.save(sampleValues()).ok);

    AccountValues inFile = sampleValues();
    inFile.secretsInFile = true;
    QVERIFY(store.save(inFile).ok);
    // Masking with 0777 drops the file-type bits; 0600 means only the owner may read and write.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
    // The file holds one REGION=secret line per region, the EU line among them.
    QVERIFY(bytesOf(path).contains("EU=eu-s3cret"));
    // Moved, not copied.
    QCOMPARE(keychain.read(Region::NA).kind, SecretResult::Kind::Missing);
    QVERIFY(!bytesOf(settings.path()).contains("s3cret"));

    MemorySecretStore emptyKeychain;
    AccountStore next(settings, emptyKeychain, path);
    // Everything comes back from the file alone, since this secret store is empty; comparing with
    // inFile also checks that secretsInFile is read back.
    QCOMPARE(next.load(), inFile);

    // Back to the secret store: the file goes.
    QVERIFY(next.save(sampleValues()).ok);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(emptyKeychain.read(Region::NA).secret, QByteArray("na-s3cret"));
}

void TestAccount::secretFileOthersMayReadIsRefused()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    SettingsFile settings(home.appData() + QStringLiteral("/QuobexSettings.xml"));
    const QString path = home.file(QStringLiteral("secrets"));
    MemorySecretStore keychain;
    AccountValues inFile = sampleValues();
    inFile.secretsInFile = true;
    AccountStore(settings, keychain, path).save(inFile);
    // Adding read permission for others after the save is enough to have the file refused on the
    // next load.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther);

    AccountStore next(settings, keychain, path);
    AccountStore::Outcome loaded;
    const AccountValues values = next.load(&loaded);
    QVERIFY(values.regions[size_t(Region::NA)].secret.isEmpty());
    QVERIFY(!loaded.ok);
    QCOMPARE(loaded.notes.size(), 1);
    QVERIFY(loaded.notes.first().contains(QStringLiteral("read or written by others")));
}

void TestAccount::secretFileBehindALinkIsRefused()
{
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    SettingsFile settings(home.appData() + QStringLiteral("/QuobexSettings.xml"));
    // A well-kept file of the user's, reached through a symbolic link.
    const QString real = home.file(QStringLiteral("elsewhere"));
    MemorySecretStore keychain;
    AccountValues inFile = sampleValues();
    inFile.secretsInFile = true;
    QVERIFY(AccountStore(settings, keychain, real).save(inFile).ok);
    const QString link = home.file(QStringLiteral("secrets"));
    // On this platform QFile::link makes a symbolic link.
    QVERIFY(QFile::link(real, link));

    SecretFile file(link);
    const SecretResult read = file.read(Region::NA);
    // Failed, not Missing: a file reached through a link is refused rather than treated as absent.
    QCOMPARE(read.kind, SecretResult::Kind::Failed);
    QVERIFY(read.secret.isEmpty());
    QVERIFY(read.message.contains(QStringLiteral("not a plain file")));
    // The same file read by its own path is accepted, so the refusal comes from the link alone.
    QCOMPARE(SecretFile(real).read(Region::NA).secret, QByteArray("na-s3cret"));
}

void TestAccount::keychainEntryNamesTheDataFolder()
{
    // Two data folders (the user's own, a stand-in's) never share an entry;
    // a trailing separator does not make another folder.
    const QString own = KeychainSecretStore::keyOf(Region::EU, QStringLiteral("/home/ann/.config/Quobex"));
    // The key is "creators-secret-", the region code, a colon and the data folder path.
    QCOMPARE(own, QStringLiteral("creators-secret-EU:/home/ann/.config/Quobex"));
    QCOMPARE(KeychainSecretStore::keyOf(Region::EU, QStringLiteral("/home/ann/.config/Quobex/")), own);
    QVERIFY(KeychainSecretStore::keyOf(Region::EU, QStringLiteral("/src/build/standin/home/config/Quobex")) != own);
    QVERIFY(KeychainSecretStore::keyOf(Region::NA, QStringLiteral("/home/ann/.config/Quobex")) != own);
}

void TestAccount::childProcessesInheritNoCredential()
{
    qputenv("QUOBEX_CREATORS_SECRET_NA", "child-must-not-see");
    qputenv("QUOBEX_CREATORS_ID_NA", "na-id");
    // Takes the credential variables out of the process environment and returns them, so the
    // secret is still available here while no longer set.
    const QHash<QString, QString> taken = TakeCreatorsVariables();
    QCOMPARE(taken.value(QStringLiteral("QUOBEX_CREATORS_SECRET_NA")), QStringLiteral("child-must-not-see"));
    QVERIFY(!qEnvironmentVariableIsSet("QUOBEX_CREATORS_SECRET_NA"));
    // Read once: later readers get what the first found.
    QCOMPARE(CreatorsVariablesOfProcess(), taken);

    // A child started the way Quobex starts the browser and Updater writes
    // out the environment it was given.
    testsupport::TempDataFolder home;
    home.makeDataFolder();
    const QString out = home.file(QStringLiteral("child-environment"));
    // The child writes its environment to a ".part" file and then renames it, so the file appears
    // only when complete and the wait below never reads half of it.
    QVERIFY(platform::Shell::system().startProgram(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("env > \"$0.part\" && mv \"$0.part\" \"$0\""), out}));
    // Polls for up to 60000 ms while running the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 60000);
    const QByteArray environment = bytesOf(out);
    QVERIFY(environment.contains("PATH="));
    // On failure the message prints the child's whole environment.
    QVERIFY2(!environment.contains("QUOBEX_CREATORS_"), environment.constData());
}

void TestAccount::keychainWithoutServiceFailsAsValue()
{
    // No session bus at all: the store must give up on its own, as a value.
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // A bus address at a path that does not exist, so connecting fails instead of reaching a real
    // service.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quobex-test-bus");
    KeychainSecretStore keychain(QStringLiteral("/tmp/quobex-test-folder"), true, 2000);
    const SecretResult read = keychain.read(Region::NA);
    const SecretResult written = keychain.write(Region::NA, "s3cret");
    // The old address is put back before any check below can end the test early, so a failing
    // check does not leave the fake bus for later tests.
    qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
    QVERIFY(!read.ok());
    QVERIFY(read.secret.isEmpty());
    QVERIFY(!written.ok());
    // The failure message must not echo the secret being written.
    QVERIFY(!written.message.contains(QStringLiteral("s3cret")));
}

// Runs the tests under a QCoreApplication, whose event loop QTRY_VERIFY_WITH_TIMEOUT needs.
QTEST_GUILESS_MAIN(TestAccount)
#include "tst_account.moc"
