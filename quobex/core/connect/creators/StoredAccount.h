#pragma once

#include "quobex/core/connect/creators/CreatorsAccount.h"
#include "quobex/core/connect/creators/SecretStore.h"
#include "quobex/core/files/SettingsFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

namespace quobex::connect {

// The account's values as the user gives them, not yet checked.
struct AccountValues {
    struct RegionValues {
        QString id;
        QString secret;
        QString version;
        bool operator==(const RegionValues&) const = default;
    };
    std::array<RegionValues, kRegionCount> regions;
    std::array<QString, kStoreCount> tags;
    // The secrets go to a file readable by the user alone instead of the
    // desktop's secret store.
    bool secretsInFile = false;

    bool operator==(const AccountValues&) const = default;

    // The values by the names of their environment variables
    // (QUOBEX_CREATORS_ID_NA ...); empty ones are left out.
    QHash<QString, QString> asVariables() const;
};

// The checked account of `values` (see ReadCreatorsAccount).
CreatorsAccount AccountOf(const AccountValues& values);
// The stored values with each one the environment sets (not empty) in its
// place, checked.
CreatorsAccount ResolveAccount(const AccountValues& stored, const QHash<QString, QString>& environment);
// The process's QUOBEX_CREATORS_* variables (TakeCreatorsVariables: the
// first call removes them from the environment).
QHash<QString, QString> CreatorsVariablesOfProcess();

// Where the account is kept: IDs, versions, partner tags and the choice of
// the file in the settings file; each region's secret in the desktop's secret
// store, or in the secrets file where the user chose it. Where no secret store
// answers, a secret is kept only while the program runs.
class AccountStore {
public:
    AccountStore(SettingsFile settings, SecretStore& keychain, QString secretFilePath);

    struct Outcome {
        // Everything was kept where it belongs.
        bool ok = true;
        // What the user should hear of (never a secret).
        QStringList notes;
    };

    AccountValues load(Outcome* outcome = nullptr);
    // Writes what changed. Throws platform::IoError when the settings file
    // cannot be written; a secret that cannot be stored is a note.
    Outcome save(const AccountValues& values);

    // Whether the last use of the secret store found none answering: the
    // secrets then live only in memory (unless in the file).
    bool secretStoreMissing() const { return m_keychainMissing; }

    static QString settingsKey(const char* what, const QByteArray& code);

private:
    SecretStore& secretsFor(bool inFile);

    SettingsFile m_settings;
    SecretStore& m_keychain;
    SecretFile m_file;
    MemorySecretStore m_session;
    bool m_keychainMissing = false;
};

} // namespace quobex::connect
