/*
 * The store account dialog: a credential ID, secret and version for each region, and a partner tag
 * for each store. LoadAccount fills the fields from m_host.store and marks the fields that
 * environment variables override. Test runs TestConnection on its own QThread with the account
 * resolved against the environment, and its finished signal brings the result back to lblResult.
 * m_test is the one test that can be running; stopTest interrupts and waits for it, and
 * LoadAccount, OK, Cancel and the destructor all call it first. OK checks the typed values, saves
 * them, calls m_host.saved and closes.
 */
#include "quobex/gui/StoreAccount.h"

#include "platform/Errors.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Named.h"
#include "quobex/core/connect/creators/ConnectionTest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace quobex {

namespace {

using platform::ui::named;
using namespace connect;

// Indexed by the region number r and the store number s, so their order and length must follow
// kRegionCount and kStoreCount. QT_TRANSLATE_NOOP only marks the texts; tr() translates them where
// they are used.
const char* const kRegionLabels[] = {QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "&North America"),
                                     QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "&Europe"),
                                     QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "&Far East")};
const char* const kRegionNames[] = {QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "North America"),
                                    QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "Europe"),
                                    QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "Far East")};
const char* const kStoreLabels[] = {QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "&United States"),
                                    QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "&Canada"),
                                    QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "United &Kingdom"),
                                    QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "&Germany"),
                                    QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "F&rance"),
                                    QT_TRANSLATE_NOOP("quobex::TfrmStoreAccount", "&Japan")};

// The name is built from ASCII codes, so Latin-1 keeps it intact.
QLineEdit* field(const QString& name, const QString& accessibleName)
{
    auto* edit = named(new QLineEdit, name.toLatin1().constData());
    edit->setAccessibleName(accessibleName);
    return edit;
}

} // namespace

TfrmStoreAccount::TfrmStoreAccount(Host host, QWidget* parent) : QDialog(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("frmStoreAccount"));
    setWindowTitle(tr("Store Account"));

    auto* credentials = named(new QGroupBox(tr("Credentials")), "gbCredentials");
    auto* grid = new QGridLayout(credentials);
    grid->addWidget(new QLabel(tr("Credential ID")), 0, 1);
    grid->addWidget(new QLabel(tr("Secret")), 0, 2);
    grid->addWidget(new QLabel(tr("Version")), 0, 3);
    // Each region's fields are named by its code, for example edId, edSecret and edVersion
    // followed by the code.
    for (int r = 0; r < kRegionCount; ++r) {
        const QString code = QString::fromLatin1(RegionCode(Region(r)));
        const QString region = tr(kRegionNames[r]);
        RegionFields& f = edRegions[size_t(r)];
        f.id = field(QStringLiteral("edId") + code, tr("%1 credential ID").arg(region));
        f.secret = field(QStringLiteral("edSecret") + code, tr("%1 secret").arg(region));
        f.secret->setEchoMode(QLineEdit::Password);
        f.version = field(QStringLiteral("edVersion") + code, tr("%1 version").arg(region));
        // The version hint counts from 1: r = 0 shows "2.1 or 3.1", and r = 2 shows "2.3 or 3.3".
        f.version->setPlaceholderText(tr("2.%1 or 3.%1").arg(r + 1));
        f.version->setMaximumWidth(90);
        auto* label = new QLabel(tr(kRegionLabels[r]));
        label->setBuddy(f.id);
        grid->addWidget(label, r + 1, 0);
        grid->addWidget(f.id, r + 1, 1);
        grid->addWidget(f.secret, r + 1, 2);
        grid->addWidget(f.version, r + 1, 3);
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    cbSecretsInFile = named(new QCheckBox(tr("Keep the secrets in a file readable only by &me, not in the desktop's "
                                             "secret store")),
                            "cbSecretsInFile");
    grid->addWidget(cbSecretsInFile, kRegionCount + 1, 0, 1, 4);

    auto* tags = named(new QGroupBox(tr("Partner tags")), "gbPartnerTags");
    auto* tagGrid = new QGridLayout(tags);
    for (int s = 0; s < kStoreCount; ++s) {
        const QString code = QString::fromLatin1(InfoOf(Store(s)).code);
        edTags[size_t(s)] =
            field(QStringLiteral("edTag") + code,
                  tr("%1 partner tag").arg(QCoreApplication::translate("Country", InfoOf(Store(s)).displayName)));
        auto* label = new QLabel(tr(kStoreLabels[s]));
        label->setBuddy(edTags[size_t(s)]);
        // Tags are laid two per row, a label and its field each: s = 3 goes to row 1, columns 2
        // and 3.
        tagGrid->addWidget(label, s / 2, (s % 2) * 2);
        tagGrid->addWidget(edTags[size_t(s)], s / 2, (s % 2) * 2 + 1);
    }

    lblResult = named(new QLabel, "lblResult");
    lblResult->setWordWrap(true);
    // Plain text, so error texts from the store are never read as rich text.
    lblResult->setTextFormat(Qt::PlainText);
    lblResult->setMinimumWidth(420);

    btnTest = named(new QPushButton(tr("&Test Connection")), "btnTest");
    btnOk = named(new QPushButton(tr("&OK")), "btnOk");
    btnCancel = named(new QPushButton(tr("C&ancel")), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnTest);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(credentials);
    layout->addWidget(tags);
    layout->addWidget(lblResult);
    layout->addLayout(buttons);

    btnOk->setDefault(true);
    connect(btnTest, &QPushButton::clicked, this, &TfrmStoreAccount::btnTestClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmStoreAccount::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmStoreAccount::btnCancelClick);
}

// The finished handler uses this dialog, so a running test must be stopped before the dialog is
// gone.
TfrmStoreAccount::~TfrmStoreAccount()
{
    stopTest();
}

// Disconnecting first keeps the finished handler from also deleting m_test. wait blocks the window
// until the thread reaches its next check of the interruption.
void TfrmStoreAccount::stopTest()
{
    if (!m_test)
        return;
    // The test gives up at its next wait or request; its result is not shown.
    disconnect(m_test, nullptr, this, nullptr);
    m_test->requestInterruption();
    m_test->wait();
    delete m_test;
    m_test = nullptr;
    btnTest->setEnabled(true);
}

// Every value is trimmed, so the stored values, the checks and the test all see the same text.
AccountValues TfrmStoreAccount::values() const
{
    AccountValues v;
    for (int r = 0; r < kRegionCount; ++r) {
        const RegionFields& f = edRegions[size_t(r)];
        v.regions[size_t(r)] = {f.id->text().trimmed(), f.secret->text().trimmed(), f.version->text().trimmed()};
    }
    for (int s = 0; s < kStoreCount; ++s)
        v.tags[size_t(s)] = edTags[size_t(s)]->text().trimmed();
    v.secretsInFile = cbSecretsInFile->isChecked();
    return v;
}

void TfrmStoreAccount::setValues(const AccountValues& v)
{
    for (int r = 0; r < kRegionCount; ++r) {
        const RegionFields& f = edRegions[size_t(r)];
        f.id->setText(v.regions[size_t(r)].id);
        f.secret->setText(v.regions[size_t(r)].secret);
        f.version->setText(v.regions[size_t(r)].version);
    }
    for (int s = 0; s < kStoreCount; ++s)
        edTags[size_t(s)]->setText(v.tags[size_t(s)]);
    cbSecretsInFile->setChecked(v.secretsInFile);
}

// Any running test is stopped first, so its result cannot land over the values being loaded.
// Without a store the fields stay as they are. The store's notes and the environment message are
// shown together, one per line.
void TfrmStoreAccount::LoadAccount()
{
    stopTest();
    lblResult->clear();
    if (!m_host.store)
        return;
    AccountStore::Outcome loaded;
    setValues(m_host.store->load(&loaded));
    QStringList told = loaded.notes;
    const QString environment = markEnvironment();
    if (!environment.isEmpty())
        told << environment;
    if (!told.isEmpty())
        showResult(told.join(QLatin1Char('\n')));
}

// Marks each field whose environment variable is set and not blank, and returns one sentence
// naming them all, singular or plural by count. The marks go into the placeholder, which shows
// only while the field is empty. A shown value is cut to 100 characters.
QString TfrmStoreAccount::markEnvironment()
{
    QStringList set;
    const auto mark = [this, &set](QLineEdit* edit, const QString& name, bool secret) {
        const QString value = m_host.environment.value(name).trimmed();
        if (value.isEmpty())
            return;
        set << name;
        // The value itself, but never a secret.
        const QString shown = secret ? tr("set by %1").arg(name) : tr("%1 (set by %2)").arg(value.left(100), name);
        edit->setPlaceholderText(shown);
        edit->setToolTip(tr("%1 is set: it is used instead of what is stored here.").arg(name));
    };
    for (int r = 0; r < kRegionCount; ++r) {
        const QString code = QString::fromLatin1(RegionCode(Region(r)));
        const RegionFields& f = edRegions[size_t(r)];
        mark(f.id, QStringLiteral("QUOBEX_CREATORS_ID_") + code, false);
        mark(f.secret, QStringLiteral("QUOBEX_CREATORS_SECRET_") + code, true);
        mark(f.version, QStringLiteral("QUOBEX_CREATORS_VERSION_") + code, false);
    }
    for (int s = 0; s < kStoreCount; ++s)
        mark(edTags[size_t(s)], QStringLiteral("QUOBEX_CREATORS_TAG_") + QString::fromLatin1(InfoOf(Store(s)).code),
             false);
    if (set.isEmpty())
        return {};
    const QString names = set.join(QStringLiteral(", "));
    return set.size() == 1
               ? tr("Quobex was started with %1 set: it is used instead of what is stored here.").arg(names)
               : tr("Quobex was started with %1 set: they are used instead of what is stored here.").arg(names);
}

void TfrmStoreAccount::showResult(const QString& text)
{
    lblResult->setText(text);
}

// Only one test runs at a time. Problems in the resolved account are shown without starting a
// thread.
void TfrmStoreAccount::btnTestClick()
{
    if (m_test)
        return;
    // The account the program would use: the environment's values first.
    const CreatorsAccount account = ResolveAccount(values(), m_host.environment);
    if (!account.problems.isEmpty()) {
        showResult(account.problemTexts().join(QLatin1Char('\n')));
        return;
    }
    // The search runs on a thread of its own: the window goes on while the
    // store takes its time.
    auto result = std::make_shared<ConnectionTestResult>();
    const Endpoints endpoints = m_host.endpoints;
    // An unset transport or clock in m_host falls back to plain HTTP and the system clock.
    const Transport transport = m_host.transport ? m_host.transport : HttpTransport();
    const Clock clock = m_host.clock.nowMs ? m_host.clock : Clock::system();
    m_test = QThread::create([account, endpoints, transport, clock, result] {
        try {
            *result = TestConnection(account, endpoints, transport, clock);
        } catch (const platform::Interrupted&) {
        } catch (const std::exception& e) {
            result->text = QString::fromLocal8Bit(e.what());
        }
    });
    // finished is sent from the worker thread, and the handler runs in the dialog's thread. wait
    // makes sure the thread has fully ended before it is deleted.
    connect(m_test, &QThread::finished, this, [this, result] {
        m_test->wait();
        delete m_test;
        m_test = nullptr;
        btnTest->setEnabled(true);
        showResult(result->text);
        Q_EMIT testFinished();
    });
    // The button is disabled before start, so a second click cannot slip in before m_test is set.
    btnTest->setEnabled(false);
    showResult(tr("Asking the store ..."));
    m_test->start();
}

// Unlike the test, AccountOf checks the values as typed, without the environment. A failing save
// shows the error and keeps the dialog open. m_host.saved is called even when there is no store.
void TfrmStoreAccount::btnOkClick()
{
    const AccountValues v = values();
    const CreatorsAccount account = AccountOf(v);
    if (!account.problems.isEmpty()) {
        // Nothing is stored while a value cannot be used.
        showResult(account.problemTexts().join(QLatin1Char('\n')));
        return;
    }
    stopTest();
    AccountStore::Outcome outcome;
    if (m_host.store) {
        try {
            outcome = m_host.store->save(v);
        } catch (const std::exception& e) {
            if (m_host.messages)
                m_host.messages->error(this, QString::fromLocal8Bit(e.what()));
            return;
        }
    }
    if (m_host.saved)
        m_host.saved(v);
    if (!outcome.notes.isEmpty() && m_host.messages)
        m_host.messages->inform(this, outcome.notes.join(QLatin1Char('\n')));
    accept();
}

// Stops the test so its result cannot arrive after the dialog is closed.
void TfrmStoreAccount::btnCancelClick()
{
    stopTest();
    reject();
}

} // namespace quobex
