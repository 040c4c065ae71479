#pragma once

#include "quobex/core/connect/creators/SecretStore.h"

namespace quobex::connect {

// The desktop's secret store (the Secret Service over D-Bus, the Windows
// Credential Manager) through QtKeychain, one entry per region under the
// service "Quobex". A store that does not answer within `timeoutMs` counts as
// none (NoService); QtKeychain's plain-file fallback is never used.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(int timeoutMs = 5000) : m_timeoutMs(timeoutMs) {}

    SecretResult read(Region region) override;
    SecretResult write(Region region, const QByteArray& secret) override;

    static constexpr const char* kService = "Quobex";

private:
    int m_timeoutMs;
};

} // namespace quobex::connect
