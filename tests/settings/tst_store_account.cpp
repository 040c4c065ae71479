// The "Store Account" dialog as a user works it: what it refuses and why,
// what OK stores where, the test of the connection against a loopback
// imitation of the store's API, and the way there from the tray menu.

#include "quobex/core/connect/creators/StoredAccount.h"
#include "quobex/core/workspace/AlertWorkspace.h"
#include "quobex/gui/MainForm.h"
#include "quobex/gui/StoreAccount.h"
#include "quobex/shell/Program.h"

#include "tests/support/AppHarness.h"
#include "tests/support/FakeCreatorsApi.h"
#include "tests/support/Mnemonics.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/TempDataFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace quobex;
using connect::AccountValues;
using testsupport::FakeCreatorsApi;

namespace {

// Types a value into a field as a user does: the old text selected and replaced.
void type(QLineEdit* edit, const QString& text)
{
    // Focus first so the key events reach this field; select-all then Delete clears the old value,
    // so the typed text replaces it instead of being appended, and it arrives key by key, as a
    // user's would.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Sets up one dialog on a throwaway data folder, an in-memory keychain, recorded messages and a
// loopback imitation of the API. Members are destroyed in reverse order, so the dialog (declared
// last) goes before the store, keychain and API it was given.
struct Fixture {
    explicit Fixture(bool apiAnswers = true, QHash<QString, QString> environment = {})
    {
        // The data folder must exist before the store is built over the settings file and the
        // "secrets" file inside it.
        home.makeDataFolder();
        settingsPath = home.appData() + QStringLiteral("/QuobexSettings.xml");
        store = std::make_unique<connect::AccountStore>(SettingsFile(settingsPath), keychain,
                                                        home.file(QStringLiteral("secrets")));
        TfrmStoreAccount::Host host;
        host.store = store.get();
        // Both endpoints start at port 9 on loopback; only the creators API and token addresses
        // are replaced below.
        host.endpoints = Endpoints::loopback("127.0.0.1:9", "127.0.0.1:9");
        host.endpoints.creatorsApi = apiAnswers ? api.apiBase() : QByteArray("http://127.0.0.1:9");
        host.endpoints.creatorsTokenUrl = apiAnswers ? api.tokenUrl() : QByteArray("http://127.0.0.1:9/token");
        host.messages = &messages;
        host.environment = std::move(environment);
        // Every account the dialog hands on is recorded, so tests can count them: refusals, Cancel
        // and Test must leave this list unchanged.
        host.saved = [this](const AccountValues& values) { saved.append(values); };
        // The test's waits (a throttled search) pass at once.
        host.clock = {[this] { return now; }, [this](qint64 ms) { now += ms; }};
        // host is moved into the dialog and must not be used after this line.
        dialog = std::make_unique<TfrmStoreAccount>(std::move(host));
        // Loads the stored values into the fields before showing them; tests call it again to see
        // what a reopened dialog shows.
        dialog->LoadAccount();
        dialog->show();
    }

    // The European credential and the German tag, typed in.
    void fillEurope(const QString& version = QStringLiteral("2.2"))
    {
        auto& eu = dialog->edRegions[size_t(Region::EU)];
        type(eu.id, QStringLiteral("eu-client"));
        type(eu.secret, QStringLiteral("eu-s3cret"));
        type(eu.version, version);
        type(dialog->edTags[size_t(Store::DE)], QStringLiteral("me-21"));
    }

    // Returns empty both when the file is missing and when it is empty, so one isEmpty() check
    // means "nothing written".
    QByteArray settingsBytes() const
    {
        QFile f(settingsPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testsupport::TempDataFolder home;
    QString settingsPath;
    FakeCreatorsApi api;
    connect::MemorySecretStore keychain;
    testsupport::RecordingMessages messages;
    std::unique_ptr<connect::AccountStore> store;
    QList<AccountValues> saved;
    // Virtual milliseconds read and advanced by the dialog's clock.
    qint64 now = 0;
    std::unique_ptr<TfrmStoreAccount> dialog;
};

} // namespace

class TestStoreAccount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachControlHasItsOwnLetter();
    void unusableValuesAreRefusedWithTheReason_data();
    void unusableValuesAreRefusedWithTheReason();
    void okStoresAndHandsOnTheAccount();
    void testConnectionSaysWhatCameBack_data();
    void testConnectionSaysWhatCameBack();
    void showsWhatTheEnvironmentSets();
    void fromTheTrayMenuToTheNextFetch();
};

void TestStoreAccount::eachControlHasItsOwnLetter()
{
    Fixture f;
    // An empty list means no two controls share a mnemonic letter and none lacks one, as
    // mnemonicFaults reports it.
    QCOMPARE(testsupport::mnemonicFaults(testsupport::controlTexts(f.dialog.get())), QStringList());
    // The secret field echoes as a password.
    QCOMPARE(f.dialog->edRegions[size_t(Region::NA)].secret->echoMode(), QLineEdit::Password);
}

// Each row types one EU credential and DE tag; reason is a fragment the result label must contain.
void TestStoreAccount::unusableValuesAreRefusedWithTheReason_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("reason");

    // 2.1 is rejected for the EU region; the reason lists the two accepted versions.
    QTest::newRow("version of another region") << "id"
                                               << "s3cret"
                                               << "2.1"
                                               << "me-21"
                                               << "2.2 or 3.2";
    QTest::newRow("no such version") << "id"
                                     << "s3cret"
                                     << "4.2"
                                     << "me-21"
                                     << "2.2 or 3.2";
    // An empty secret with an ID and version set is refused: the three go together.
    QTest::newRow("secret missing") << "id"
                                    << ""
                                    << "2.2"
                                    << "me-21"
                                    << "ID, secret and version together";
    QTest::newRow("space in the secret") << "id"
                                         << "s3c ret"
                                         << "2.2"
                                         << "me-21"
                                         << "spaces or control characters";
    QTest::newRow("tag is no tag") << "id"
                                   << "s3cret"
                                   << "2.2"
                                   << "me/21"
                                   << "not a tag";
}

void TestStoreAccount::unusableValuesAreRefusedWithTheReason()
{
    QFETCH(QString, id);
    QFETCH(QString, secret);
    QFETCH(QString, version);
    QFETCH(QString, tag);
    QFETCH(QString, reason);
    Fixture f;
    auto& eu = f.dialog->edRegions[size_t(Region::EU)];
    type(eu.id, id);
    type(eu.secret, secret);
    type(eu.version, version);
    type(f.dialog->edTags[size_t(Store::DE)], tag);

    // OK and Test must both refuse with the same reason, and neither may echo the secret; "s3c"
    // matches both "s3cret" and "s3c ret".
    for (QPushButton* button : {f.dialog->btnOk, f.dialog->btnTest}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(f.dialog->lblResult->text().contains(reason), qPrintable(f.dialog->lblResult->text()));
        QVERIFY(!f.dialog->lblResult->text().contains(QStringLiteral("s3c")));
    }
    // After refusing, the dialog stays open, runs no test, hands nothing on, writes no settings
    // and sends nothing to the API.
    QVERIFY(f.dialog->isVisible());
    QVERIFY(!f.dialog->isTesting());
    QVERIFY(f.saved.isEmpty());
    QVERIFY(f.settingsBytes().isEmpty());
    QVERIFY(f.api.requests().isEmpty());
}

void TestStoreAccount::okStoresAndHandsOnTheAccount()
{
    Fixture f;
    f.fillEurope();
    // Two clicks leave the box as it started, so the secret goes to the keychain, not the file;
    // the checks below confirm the keychain holds it and the settings XML holds only the ID.
    QTest::mouseClick(f.dialog->cbSecretsInFile, Qt::LeftButton);
    QTest::mouseClick(f.dialog->cbSecretsInFile, Qt::LeftButton); // and back: the secret store
    QTest::mouseClick(f.dialog->btnOk, Qt::LeftButton);

    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(f.saved.size(), 1);
    QCOMPARE(f.saved.first().regions[size_t(Region::EU)].secret, QStringLiteral("eu-s3cret"));
    QCOMPARE(f.keychain.read(Region::EU).secret, QByteArray("eu-s3cret"));
    QVERIFY(f.settingsBytes().contains("<CreatorsIdEU>eu-client</CreatorsIdEU>"));
    QVERIFY(!f.settingsBytes().contains("s3cret"));
    // A successful OK shows no information message.
    QVERIFY(f.messages.informed.isEmpty());

    // Opened again, it shows what is stored; Cancel keeps it.
    type(f.dialog->edTags[size_t(Store::DE)], QStringLiteral("changed-21"));
    // Cancel discards the changed tag; reloading shows the stored "me-21" and the secret from the
    // keychain, and nothing more is handed on.
    QTest::mouseClick(f.dialog->btnCancel, Qt::LeftButton);
    f.dialog->LoadAccount();
    QCOMPARE(f.dialog->edTags[size_t(Store::DE)]->text(), QStringLiteral("me-21"));
    QCOMPARE(f.dialog->edRegions[size_t(Region::EU)].secret->text(), QStringLiteral("eu-s3cret"));
    QCOMPARE(f.saved.size(), 1);
}

// tokenStatus 0 leaves the imitation's usual token answer, a positive value queues that error
// answer, and -1 builds the fixture with no answering API; status 0 sets no searchItems answer.
void TestStoreAccount::testConnectionSaysWhatCameBack_data()
{
    QTest::addColumn<int>("tokenStatus");
    QTest::addColumn<QString>("tokenFixture");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("says");

    QTest::newRow("products found") << 0 << "" << 200 << "creators/searchItems-harry-potter.json"
                                    << "the credential works; the test search found";
    QTest::newRow("nothing found") << 0 << "" << 404 << "creators/error-404-no-results-__type.json"
                                   << "the test search found nothing";
    // The token request fails with 401, so no search is answered.
    QTest::newRow("credential refused") << 401 << "creators/token-error-invalid-client.json" << 0 << ""
                                        << "did not accept the credential";
    // The expected text is the eligibility rule the dialog shows for a 403.
    QTest::newRow("not eligible") << 0 << "" << 403 << "creators/error-403-not-eligible.json"
                                  << "10 qualified sales in the last 30 days";
    QTest::newRow("throttled") << 0 << "" << 429 << "creators/error-429-throttled.json"
                               << "throttled";
    QTest::newRow("no answer") << -1 << "" << 0 << ""
                               << "did not answer";
    // A secret of the user's own (typed in, kept by OK) never travels in
    // clear: the loopback imitation gets only one from the environment.
    QTest::newRow("own secret, plain http") << 0 << "" << 200 << "creators/searchItems-harry-potter.json"
                                            << "sent only to an https:// token address";
}

void TestStoreAccount::testConnectionSaysWhatCameBack()
{
    QFETCH(int, tokenStatus);
    QFETCH(QString, tokenFixture);
    QFETCH(int, status);
    QFETCH(QString, fixture);
    QFETCH(QString, says);
    const bool ownSecret = says.contains(QLatin1String("https://"));
    QHash<QString, QString> environment;
    // Every other row supplies the same secret through the environment, so the dialog may send it
    // to the plain-http imitation.
    if (!ownSecret)
        environment.insert(QStringLiteral("QUOBEX_CREATORS_SECRET_EU"), QStringLiteral("eu-s3cret"));
    // tokenStatus -1 gives apiAnswers false.
    Fixture f(tokenStatus >= 0, environment);
    if (tokenStatus > 0)
        f.api.queueTokenReply(FakeCreatorsApi::Reply::fixture(tokenStatus, tokenFixture));
    if (status)
        f.api.setDefaultReply("searchItems", FakeCreatorsApi::Reply::fixture(status, fixture));
    f.fillEurope();
    // The spy is connected before the click, since the test finishes later in the event loop.
    QSignalSpy finished(f.dialog.get(), &TfrmStoreAccount::testFinished);
    QTest::mouseClick(f.dialog->btnTest, Qt::LeftButton);
    // The click returns while the store is still being asked.
    QVERIFY(!f.dialog->btnTest->isEnabled());
    // QTRY keeps the event loop running for up to 60 s while retries happen.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QVERIFY(f.dialog->btnTest->isEnabled());
    QVERIFY2(f.dialog->lblResult->text().contains(says), qPrintable(f.dialog->lblResult->text()));
    // The result names the store the search went to, from the DE tag.
    QVERIFY(f.dialog->lblResult->text().startsWith(QStringLiteral("www.amazon.de")));
    // One small search (and its retries), nothing stored.
    for (const auto& request : f.api.requestsTo("/catalog/v1/searchItems"))
        QVERIFY(request.body.contains("\"itemCount\":3"));
    QVERIFY(f.saved.isEmpty());
    if (ownSecret)
        QVERIFY(f.api.requests().isEmpty());
}

void TestStoreAccount::showsWhatTheEnvironmentSets()
{
    // NA gets an ID and secret, JP a tag, and EU an empty version variable.
    Fixture f(true, {{QStringLiteral("QUOBEX_CREATORS_ID_NA"), QStringLiteral("env-id")},
                     {QStringLiteral("QUOBEX_CREATORS_SECRET_NA"), QStringLiteral("env-s3cret")},
                     {QStringLiteral("QUOBEX_CREATORS_TAG_JP"), QStringLiteral("jp-22")},
                     {QStringLiteral("QUOBEX_CREATORS_VERSION_EU"), QString()}});
    const auto& na = f.dialog->edRegions[size_t(Region::NA)];
    // The fields stay what is stored (nothing here) and say what is used instead.
    QVERIFY(na.id->text().isEmpty());
    QVERIFY(na.id->placeholderText().contains(QLatin1String("env-id")));
    QVERIFY(na.id->placeholderText().contains(QLatin1String("QUOBEX_CREATORS_ID_NA")));
    QVERIFY(na.secret->placeholderText().contains(QLatin1String("QUOBEX_CREATORS_SECRET_NA")));
    QVERIFY(f.dialog->edTags[size_t(Store::JP)]->placeholderText().contains(QLatin1String("jp-22")));
    // An empty variable sets nothing.
    QCOMPARE(f.dialog->edRegions[size_t(Region::EU)].version->placeholderText(), QStringLiteral("2.2 or 3.2"));
    const QString said = f.dialog->lblResult->text();
    QVERIFY2(said.contains(QLatin1String("used instead of what is stored")), qPrintable(said));
    // Never the secret itself.
    for (QWidget* widget : f.dialog->findChildren<QWidget*>()) {
        const auto* edit = qobject_cast<QLineEdit*>(widget);
        QVERIFY(!widget->toolTip().contains(QLatin1String("env-s3cret")));
        QVERIFY(!edit || !edit->placeholderText().contains(QLatin1String("env-s3cret")));
    }
    QVERIFY(!said.contains(QLatin1String("env-s3cret")));
}

// Runs the whole program against the imitation; its addresses are set before create() so the
// workspace uses them.
void TestStoreAccount::fromTheTrayMenuToTheNextFetch()
{
    FakeCreatorsApi api;
    testsupport::AppHarness app;
    app.endpoints.creatorsApi = api.apiBase();
    app.endpoints.creatorsTokenUrl = api.tokenUrl();
    app.create();
    TfrmMainForm* form = app.form();
    // Without a stored account the workspace does not reach the Creators API.
    QVERIFY(!form->workspace().reachesCreators());

    // The tray action opens this same dialog object, so the test can fill it before it opens.
    TfrmStoreAccount* dialog = app.program()->accountForm();
    QVERIFY(dialog);
    // The typing is queued on a zero timer because trigger() opens the dialog and returns only
    // after it closes; the timer fires inside that wait.
    QTimer::singleShot(0, dialog, [dialog] {
        auto& na = dialog->edRegions[size_t(Region::NA)];
        type(na.id, QStringLiteral("na-client"));
        type(na.secret, QStringLiteral("na-s3cret"));
        // 3.1 is an accepted NA version.
        type(na.version, QStringLiteral("3.1"));
        type(dialog->edTags[size_t(Store::US)], QStringLiteral("me-20"));
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    form->StoreAccount1->trigger();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // OK hands the account to the running workspace, which reaches the Creators API at once,
    // without a restart.
    QVERIFY(form->workspace().reachesCreators());
}

QTEST_MAIN(TestStoreAccount)
#include "tst_store_account.moc"
