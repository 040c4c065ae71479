#include "quobex/shell/Program.h"

#include "platform/Language.h"
#include "platform/Shell.h"
#include "platform/TerminationSignals.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Tray.h"
#include "quobex/core/config/DataFiles.h"
#include "quobex/core/connect/creators/KeychainSecretStore.h"
#include "quobex/core/connect/creators/StoredAccount.h"
#include "quobex/core/files/AlertFilters.h"
#include "quobex/core/files/DataFolder.h"
#include "quobex/core/files/DataFolderLock.h"
#include "quobex/core/notify/ChannelStore.h"
#include "quobex/core/notify/Notifier.h"
#include "quobex/gui/AddAlert.h"
#include "quobex/gui/MainForm.h"
#include "quobex/gui/Settings.h"
#include "quobex/gui/StoreAccount.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSessionManager>

#include <optional>

namespace quobex {

namespace {

// The last line of defence: an error that no handler caught is reported in a
// message box instead of ending the program where it stands.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            report(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            report(QCoreApplication::translate("quobex::Program", "An unknown error occurred."));
        }
        return false;
    }

    platform::ui::MessageBoxes* messages = nullptr;

private:
    void report(const QString& text)
    {
        qWarning("Unhandled error: %s", qPrintable(text));
        if (messages && !m_reporting) {
            m_reporting = true;
            messages->error(nullptr, text);
            m_reporting = false;
        }
    }

    bool m_reporting = false;
};

} // namespace

Program::Program(Services services)
{
    if (services.endpoints.makerServer.isEmpty())
        services.endpoints = Endpoints::configured();
    if (!services.shell)
        services.shell = &platform::Shell::system();
    if (!services.tray) {
        m_ownTray = std::make_unique<platform::ui::Tray>();
        services.tray = m_ownTray.get();
    }
    if (!services.messages) {
        m_ownMessages = std::make_unique<platform::ui::MessageBoxes>();
        services.messages = m_ownMessages.get();
    }

    if (!services.secrets) {
        m_ownSecrets = std::make_unique<connect::MemorySecretStore>();
        services.secrets = m_ownSecrets.get();
    }

    m_effective = std::make_unique<SettingsInEffect>(SettingsFile(SettingsFile::defaultPath()));
    services.settings = m_effective.get();

    // The channels as kept, or as QUOBEX_NOTIFY_URLS sets them for this run.
    if (!services.channelVault) {
        m_channelKeychain = std::make_unique<MemoryChannelVault>();
        services.channelVault = m_channelKeychain.get();
    }
    m_channelFile = std::make_unique<FileChannelVault>(DataFolder::file(DataFiles::kNotifyChannels));
    m_channels = std::make_unique<ChannelStore>(SettingsFile(SettingsFile::defaultPath()), *services.channelVault,
                                                *m_channelFile);
    const ChannelStore::Loaded channels = m_channels->load();
    for (const QString& note : channels.notes)
        services.messages->inform(nullptr, note);
    Notifier::Options notify;
    notify.dataFolder = DataFolder::path();
    notify.send.telegramApi = services.endpoints.telegramApi;
    notify.clock = services.notifyClock;
    m_notifier = std::make_unique<Notifier>(notify);
    const std::optional<QString> fromEnvironment = NotifyUrlsOfProcess();
    m_notifier->setChannels(ChannelsInEffect(channels.addresses, fromEnvironment));
    services.notifier = m_notifier.get();
    m_mainForm = std::make_unique<TfrmMainForm>(services);
    TfrmMainForm* form = m_mainForm.get();
    TfrmAddAlert::Host host;
    host.addAlert = [form](const QString& keyword, const QString& itemType, const QString& localization,
                           const ValueFilter& filter) {
        return form->workspace().addAlert(keyword, itemType, localization, filter);
    };
    host.dataFolder = [form] { return form->dataFolder(); };
    host.messages = services.messages;
    host.requestEnd = [form](int code) { form->requestApplicationEnd(code); };
    m_addAlert = new TfrmAddAlert(std::move(host), form);
    m_settings = new TfrmSettings(*m_effective, services.messages, m_mainForm.get());
    m_mainForm->setDialogs(m_addAlert, m_settings);
    m_settings->setChannels({m_notifier.get(), m_channels.get(), channels.addresses, channels.inFile,
                             fromEnvironment.has_value()});

    // The store account as stored, each value the environment sets in its place.
    m_account = std::make_unique<connect::AccountStore>(SettingsFile(SettingsFile::defaultPath()), *services.secrets,
                                                        DataFolder::file(DataFiles::kCreatorsSecrets));
    connect::AccountStore::Outcome loaded;
    const connect::AccountValues stored = m_account->load(&loaded);
    for (const QString& note : loaded.notes)
        services.messages->inform(nullptr, note);
    form->workspace().setCreatorsAccount(connect::ResolveAccount(stored, connect::CreatorsVariablesOfProcess()));

    TfrmStoreAccount::Host account;
    account.store = m_account.get();
    account.endpoints = services.endpoints;
    account.messages = services.messages;
    account.environment = connect::CreatorsVariablesOfProcess();
    account.saved = [form](const connect::AccountValues& values) {
        form->workspace().setCreatorsAccount(connect::ResolveAccount(values, connect::CreatorsVariablesOfProcess()));
    };
    m_storeAccount = new TfrmStoreAccount(std::move(account), form);
    m_mainForm->setAccountDialog(m_storeAccount);
}

Program::~Program() = default;

void Program::start()
{
    // What waited in the outbox, and a digest of quiet hours that ended
    // while Quobex was not running.
    m_notifier->start();
    m_mainForm->StartUp();
    m_mainForm->show();
}

void Program::endNow(AlertWorkspace::EndReason reason)
{
    // Dialogs first: a save lets events through, and a dialog opened by one
    // of them must not hold the end either.
    platform::ui::ModalDialogs::endAll();
    m_mainForm->EndSession(reason);
}

int Program::run(int argc, char** argv)
{
    // The store credentials of the environment are taken out of it before
    // anything runs: no program Quobex starts (the browser, Updater, its
    // installer) inherits a secret.
    connect::CreatorsVariablesOfProcess();
    GuardedApplication app(argc, argv);
    // Taken from the start: a signal that comes during start-up is handled
    // once the message loop runs.
    platform::TerminationSignals termination;
    QApplication::setApplicationName(QStringLiteral("Quobex"));
    // The language is settled before the first text is shown; a change in the
    // settings takes effect at the next start. One chosen there is handed down
    // to Updater, which has no settings of its own.
    const QString chosen = SettingsInEffect::storedLanguage(SettingsFile(SettingsFile::defaultPath()));
    const QString language = platform::Language::pick(chosen, QProcessEnvironment::systemEnvironment());
    if (!chosen.isEmpty())
        qputenv("LANGUAGE", language.toLatin1());
    platform::Language::apply(language);
    // The program lives in the tray: closing a window never ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QFile style(QStringLiteral(":/quobex/quobex.qss"));
    if (style.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(style.readAll()));

    // An end asked for during start-up waits for the message loop: ending
    // at once would cut short the start-up's own messages, which the user
    // must still see.
    bool looping = false;
    std::optional<int> endBeforeLoop;
    Services services;
    services.requestEnd = [&looping, &endBeforeLoop](int code) {
        if (!looping) {
            if (!endBeforeLoop)
                endBeforeLoop = code;
            return;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    };
    platform::ui::MessageBoxes messages;
    services.messages = &messages;
    // The secrets of this data folder alone; the folder a user has when
    // nothing moves it takes over what earlier builds kept for every folder.
    const QString folder = DataFolder::pathWithoutSeparator();
#ifdef Q_OS_WIN
    const bool defaultFolder = true;
#else
    const bool defaultFolder =
        QDir::cleanPath(folder) == QDir::cleanPath(QDir::homePath() + QStringLiteral("/.config/Quobex"));
#endif
    connect::KeychainSecretStore keychain(folder, defaultFolder);
    services.secrets = &keychain;
    KeychainChannelVault channelKeychain(DataFolder::path());
    services.channelVault = &channelKeychain;
    app.messages = &messages;
    // A data folder that is not the user's alone is never read nor written.
    if (const std::optional<QString> refused = DataFolder::refusal()) {
        messages.error(nullptr, *refused);
        return 1;
    }
    // One owner per data folder: a second program finds it taken and ends.
    // A folder that cannot be made is the main window's to report.
    DataFolderLock lock(DataFolder::path());
    if (QFileInfo(DataFolder::pathWithoutSeparator()).isDir()) {
        const DataFolderLock::Outcome taken = lock.take();
        if (!taken.taken()) {
            messages.error(nullptr, lock.refusalText(taken));
            return DataFolderLock::kInUseExitStatus;
        }
    }
    std::unique_ptr<Program> program;
    try {
        program = std::make_unique<Program>(services);
    } catch (const std::exception& e) {
        messages.error(nullptr, QString::fromLocal8Bit(e.what()));
        return 1;
    }
    Program* running = program.get();
    QObject::connect(&termination, &platform::TerminationSignals::terminationRequested, running->mainForm(),
                     [running] { running->endNow(AlertWorkspace::EndReason::Signal); });
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, running->mainForm(),
        [running](QSessionManager&) { running->endNow(AlertWorkspace::EndReason::SessionEnd); }, Qt::DirectConnection);

    program->start();
    looping = true;
    if (endBeforeLoop)
        services.requestEnd(*endBeforeLoop);
    return app.exec();
}

} // namespace quobex
