#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/stores/Stores.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Who the program is to the store's current product API: the user's
// credentials per region and partner tag per store, and the tables that
// place a store in its region and a credential at its token address.
namespace quobex::connect {

// One credential of the API. The version ("2.1" ... "3.3") says how its
// token is asked for and sent: 2.x by a form and with the version in the
// Authorization header, 3.x by JSON and without it.
struct Credential {
    QByteArray id;
    QByteArray secret;
    QByteArray version; // "<major>.<minor>", without a leading "v"
    // The secret was kept on this machine (the desktop's secret store, the
    // secrets file), not given in the environment: it is sent only to an
    // https:// token address.
    bool storedSecret = false;

    bool complete() const { return !id.isEmpty() && !secret.isEmpty() && !version.isEmpty(); }
    int major() const { return version.startsWith('3') ? 3 : 2; }
};

// A value of the account that cannot be used: which one (the region's
// credential "NA", the store's tag "TAG_DE"), and why, for people.
struct AccountProblem {
    QString subject;
    QString text;
};

struct CreatorsAccount {
    std::array<Credential, kRegionCount> credentials;
    std::array<QByteArray, kStoreCount> partnerTags;
    // Values that were set but cannot be used, for people to read (never the
    // secret itself).
    QList<AccountProblem> problems;
    // The problems' texts, for people.
    QStringList problemTexts() const;

    const Credential& credential(Region r) const { return credentials[size_t(r)]; }
    const QByteArray& partnerTag(Store s) const { return partnerTags[size_t(s)]; }
    // Whether a store is reached through the API: its region has a complete
    // credential and the store has a tag.
    bool reaches(Store s) const;
};

// The account from environment variables: QUOBEX_CREATORS_ID_<region>,
// _SECRET_<region>, _VERSION_<region> (NA, EU, FE) and QUOBEX_CREATORS_TAG_<store>
// (US, CA, UK, DE, FR, JP). Values are trimmed. A version may be written
// with a leading "v"; one that is not 2.x or 3.x with the region's own
// minor number (1 NA, 2 EU, 3 FE) leaves its region without a credential
// and says so in `problems`, as does a tag that is not a plain tag.
CreatorsAccount ReadCreatorsAccount(const QHash<QString, QString>& environment);
// The process's QUOBEX_CREATORS_* variables. The first call takes them out
// of the process's environment (no child process inherits them) and every
// call returns what the first found.
QHash<QString, QString> TakeCreatorsVariables();
// ReadCreatorsAccount of TakeCreatorsVariables().
CreatorsAccount ReadCreatorsAccountFromProcess();

// Where the token of a credential is asked for: `configured` when set (one
// address for every credential, e.g. a stand-in), else the documented
// address of the credential's version.
QByteArray TokenUrlOf(const Credential& credential, const QByteArray& configured);

} // namespace quobex::connect
