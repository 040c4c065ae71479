#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/connect/creators/SecretStore.h"
#include "quobex/core/files/DataFolderLock.h"
#include "quobex/core/notify/ChannelStore.h"
#include "quobex/core/notify/Notifier.h"
#include "quobex/core/workspace/AlertWorkspace.h"
#include "quobex/core/workspace/SettingsInEffect.h"

#include <QString>
#include <QTextStream>

#include <functional>
#include <memory>
#include <optional>

namespace quobex {

// A data folder opened without a window, for the command line and the
// service: its lock taken, its settings, its alerts' data and the store
// account as the desktop program has them. What goes wrong is written to
// `err` for people, never a secret.
class HeadlessSession {
public:
    struct Options {
        // The data folder; empty: the user's.
        QString dataFolder;
        // Empty host names: the build's addresses.
        Endpoints endpoints;
        // Tells what the checks find through the notification channels
        // (the service); the command line prints it instead.
        bool notify = false;
        // The time deliveries and quiet hours go by; empty: the current time.
        std::function<QDateTime()> clock;
    };

    HeadlessSession(Options options, QTextStream& err);
    ~HeadlessSession();

    // Takes the folder and reads it. False when it cannot be used (told on
    // `err`): exitStatus() then says how the program ends.
    bool open();
    int exitStatus() const { return m_exitStatus; }

    AlertWorkspace& workspace() { return *m_workspace; }
    // With Options::notify, the notifier; else none.
    Notifier* notifier() { return m_notifier.get(); }
    // The channel addresses as kept (not those of QUOBEX_NOTIFY_URLS).
    const QStringList& keptChannels() const { return m_keptChannels; }
    // Keeps `addresses` as the channels, in the user's own file; false
    // when that failed (told on `err`).
    bool keepChannels(const QStringList& addresses);
    SettingsInEffect& settings() { return *m_settings; }
    QString dataFolder() const;
    // Problems the workspace told so far (also written to `err`).
    int problems() const { return m_problems; }

private:
    Options m_options;
    QTextStream& m_err;
    int m_exitStatus = 0;
    int m_problems = 0;
    std::unique_ptr<DataFolderLock> m_lock;
    std::unique_ptr<SettingsInEffect> m_settings;
    connect::MemorySecretStore m_secrets;
    MemoryChannelVault m_channelKeychain;
    std::unique_ptr<FileChannelVault> m_channelFile;
    std::unique_ptr<ChannelStore> m_channelStore;
    QStringList m_keptChannels;
    std::unique_ptr<Notifier> m_notifier;
    std::unique_ptr<AlertWorkspace> m_workspace;
};

} // namespace quobex
