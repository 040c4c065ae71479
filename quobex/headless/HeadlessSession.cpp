#include "quobex/headless/HeadlessSession.h"

#include "platform/Errors.h"
#include "platform/SpecialFolders.h"
#include "quobex/core/config/DataFiles.h"
#include "quobex/core/config/Version.h"
#include "quobex/core/connect/creators/StoredAccount.h"
#include "quobex/core/files/DataFolder.h"

#include <QDir>
#include <QFileInfo>

namespace quobex {

HeadlessSession::HeadlessSession(Options options, QTextStream& err) : m_options(std::move(options)), m_err(err)
{
    if (m_options.endpoints.makerServer.isEmpty())
        m_options.endpoints = Endpoints::configured();
    DataFolder::usePath(m_options.dataFolder);
}

HeadlessSession::~HeadlessSession()
{
    m_workspace.reset();
    DataFolder::usePath({});
}

QString HeadlessSession::dataFolder() const
{
    return DataFolder::path();
}

bool HeadlessSession::open()
{
    // A folder that is not the user's alone is never read nor written.
    if (m_options.dataFolder.isEmpty()) {
        if (const std::optional<QString> refused = DataFolder::refusal()) {
            m_err << *refused << Qt::endl;
            m_exitStatus = 1;
            return false;
        }
    }
    if (!QDir().mkpath(DataFolder::pathWithoutSeparator())) {
        m_err << QStringLiteral("The data folder \"%1\" cannot be made.")
                     .arg(platform::NativePath(DataFolder::pathWithoutSeparator()))
              << Qt::endl;
        m_exitStatus = 1;
        return false;
    }
    m_lock = std::make_unique<DataFolderLock>(DataFolder::path());
    const DataFolderLock::Outcome taken = m_lock->take();
    if (!taken.taken()) {
        m_err << m_lock->refusalText(taken) << Qt::endl;
        m_exitStatus =
            taken.result == DataFolderLock::Outcome::Result::HeldByOther ? DataFolderLock::kInUseExitStatus : 1;
        return false;
    }
    try {
        DataFolder::applyVersionMarker(DataFolder::path(), kVersionText);
    } catch (const platform::IoError& e) {
        m_err << QString::fromLocal8Bit(e.what()) << Qt::endl;
    }

    // The settings file of a folder given by --data lives in it; the user's
    // beside the user's data folder, where the desktop program keeps it.
    const QString settingsPath =
        m_options.dataFolder.isEmpty() ? SettingsFile::defaultPath() : DataFolder::file(DataFiles::kSettings);
    m_settings = std::make_unique<SettingsInEffect>(SettingsFile(settingsPath));

    // Without a desktop the channels come from the file the user chose to
    // keep them in (or, for the service, from QUOBEX_NOTIFY_URLS).
    m_channelFile = std::make_unique<FileChannelVault>(DataFolder::file(DataFiles::kNotifyChannels));
    m_channelStore = std::make_unique<ChannelStore>(SettingsFile(settingsPath), m_channelKeychain, *m_channelFile);
    const ChannelStore::Loaded kept = m_channelStore->load();
    m_keptChannels = kept.addresses;
    for (const QString& note : kept.notes)
        m_err << note << Qt::endl;
    if (m_options.notify) {
        Notifier::Options notify;
        notify.dataFolder = DataFolder::path();
        notify.send.telegramApi = m_options.endpoints.telegramApi;
        notify.clock = m_options.clock;
        m_notifier = std::make_unique<Notifier>(notify);
        QObject::connect(m_notifier.get(), &Notifier::note, [this](const QString& text) { m_err << text << Qt::endl; });
        m_notifier->setChannels(ChannelsInEffect(kept.addresses, NotifyUrlsOfProcess()));
        m_settings->driveQuietHours(m_notifier.get());
        m_notifier->start();
    }

    AlertWorkspace::Options options;
    options.endpoints = m_options.endpoints;
    options.notifier = m_notifier.get();
    options.dataFolder = [] { return DataFolder::path(); };
    options.keepArticles = [this] { return m_settings->values().keepArticles; };
    m_workspace = std::make_unique<AlertWorkspace>(options);
    QObject::connect(m_workspace.get(), &AlertWorkspace::problem, [this](const QString& text) {
        ++m_problems;
        m_err << text << Qt::endl;
    });
    QObject::connect(m_workspace.get(), &AlertWorkspace::creatorsNote,
                     [this](const QString& text) { m_err << text << Qt::endl; });

    // Without a desktop there is no secret store to ask: the store's secret
    // comes from the file the user chose to keep it in, or the environment.
    connect::AccountStore account(SettingsFile(settingsPath), m_secrets, DataFolder::file(DataFiles::kCreatorsSecrets));
    connect::AccountStore::Outcome loaded;
    const connect::AccountValues stored = account.load(&loaded);
    for (const QString& note : loaded.notes)
        m_err << note << Qt::endl;
    m_workspace->setCreatorsAccount(connect::ResolveAccount(stored, connect::CreatorsVariablesOfProcess()));

    m_workspace->open();
    m_workspace->loadItems();
    return true;
}

bool HeadlessSession::keepChannels(const QStringList& addresses)
{
    QStringList notes;
    try {
        // In the file: without a desktop there is no secret store to keep them.
        notes = m_channelStore->save(addresses, true);
    } catch (const std::exception& e) {
        notes.append(QString::fromLocal8Bit(e.what()));
    }
    for (const QString& note : notes)
        m_err << note << Qt::endl;
    if (notes.isEmpty())
        m_keptChannels = addresses;
    return notes.isEmpty();
}

} // namespace quobex
