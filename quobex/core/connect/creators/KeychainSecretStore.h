#pragma once

#include "quobex/core/connect/creators/SecretStore.h"

#include <QString>

namespace quobex::connect {

// The desktop's secret store (the Secret Service over D-Bus, the Windows
// Credential Manager) through QtKeychain, one entry per region and data
// folder under the service "Quobex": the key names the folder, so two data
// folders (the user's own, a stand-in's) never share a secret. A store that
// does not answer within `timeoutMs` counts as none (NoService); QtKeychain's
// plain-file fallback is never used.
//
// Earlier builds kept one entry per region for every data folder
// ("creators-secret-NA"). The folder that `readsFormerEntries` names (the
// user's default one) takes such an entry over when it has none of its own;
// no other folder ever reads it.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString dataFolder, bool readsFormerEntries = false, int timeoutMs = 5000)
        : m_dataFolder(std::move(dataFolder)), m_readsFormerEntries(readsFormerEntries), m_timeoutMs(timeoutMs)
    {
    }

    SecretResult read(Region region) override;
    SecretResult write(Region region, const QByteArray& secret) override;

    static constexpr const char* kService = "Quobex";
    // "creators-secret-NA:/home/ann/.config/Quobex"
    static QString keyOf(Region region, const QString& dataFolder);
    static QString formerKeyOf(Region region);

private:
    QString m_dataFolder;
    bool m_readsFormerEntries;
    int m_timeoutMs;
};

} // namespace quobex::connect
