/*
 * Reads the store's current-API account from QUOBEX_CREATORS_ variables: one credential per region
 * and one partner tag per store. Each is checked before it is kept, and each rejected one leaves a
 * problem text for people. The variables are taken from the process environment once and then
 * removed from it. TokenUrlOf picks a credential's token address from its version unless the build
 * configures one.
 */
#include "quobex/core/connect/creators/CreatorsAccount.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <algorithm>

namespace quobex::connect {

namespace {

constexpr Region kRegions[] = {Region::NA, Region::EU, Region::FE};
constexpr Store kStores[] = {Store::US, Store::CA, Store::UK, Store::DE, Store::FR, Store::JP};

// A credential value goes into a request body and must not carry what
// would end or split it.
bool plainValue(const QByteArray& value)
{
    // Accepts only printable ASCII without spaces, up to 1024 bytes; an empty value passes here,
    // since all_of on an empty range is true.
    return value.size() <= 1024 &&
           std::all_of(value.begin(), value.end(), [](char c) { return uchar(c) > 0x20 && uchar(c) < 0x7f; });
}

// Partner tags are short words such as "name-21".
bool plainTag(const QByteArray& tag)
{
    // Letters, digits, '-', '_' and '.', up to 64 bytes.
    return tag.size() <= 64 && std::all_of(tag.begin(), tag.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.';
           });
}

} // namespace

bool CreatorsAccount::reaches(Store s) const
{
    // A store is reached only when its region's credential is complete and the store has its own
    // tag; a credential alone reaches nothing.
    return credential(InfoOf(s).region).complete() && !partnerTag(s).isEmpty();
}

QStringList CreatorsAccount::problemTexts() const
{
    QStringList texts;
    for (const AccountProblem& p : problems)
        texts << p.text;
    return texts;
}

CreatorsAccount ReadCreatorsAccount(const QHash<QString, QString>& env)
{
    // Absent variables read as empty; surrounding white space is trimmed before the value is kept
    // as UTF-8 bytes.
    const auto value = [&env](const QString& name) { return env.value(name).trimmed().toUtf8(); };
    CreatorsAccount account;
    for (Region region : kRegions) {
        const QString code = QString::fromLatin1(RegionCode(region));
        Credential c;
        c.id = value(QStringLiteral("QUOBEX_CREATORS_ID_") + code);
        c.secret = value(QStringLiteral("QUOBEX_CREATORS_SECRET_") + code);
        c.version = value(QStringLiteral("QUOBEX_CREATORS_VERSION_") + code);
        // A leading "v" or "V" is dropped, so "v2.1" and "2.1" read alike.
        if (c.version.startsWith('v') || c.version.startsWith('V'))
            c.version.remove(0, 1);
        // A region with none of its three variables is skipped quietly: no credential and no
        // problem.
        if (c.id.isEmpty() && c.secret.isEmpty() && c.version.isEmpty())
            continue;
        // Indexed by the region's enum value: value 0 expects '1', 1 expects '2', 2 expects '3',
        // so a region of value 1 accepts "2.2" or "3.2".
        const char minor = "123"[int(region)];
        const bool versionOk = c.version.size() == 3 && (c.version[0] == '2' || c.version[0] == '3') &&
                               c.version[1] == '.' && c.version[2] == minor;
        // The checks run in order, and each rejection records one problem and skips the region, so
        // a credential gets at most one problem.
        if (!c.complete()) {
            account.problems << AccountProblem{
                code, QCoreApplication::translate("CreatorsAccount",
                                                  "The %1 credential needs its ID, secret and version together.")
                          .arg(code)};
            continue;
        }
        if (!versionOk) {
            account.problems << AccountProblem{
                code,
                QCoreApplication::translate("CreatorsAccount", "The %1 credential's version must be 2.%2 or 3.%2.")
                    .arg(code)
                    .arg(minor)};
            continue;
        }
        if (!plainValue(c.id) || !plainValue(c.secret)) {
            account.problems << AccountProblem{
                code, QCoreApplication::translate(
                          "CreatorsAccount", "The %1 credential's ID or secret holds spaces or control characters.")
                          .arg(code)};
            continue;
        }
        // Only a credential that passed every check is stored; a rejected region's slot is left as
        // it was.
        account.credentials[size_t(region)] = c;
    }
    for (Store store : kStores) {
        const QString code = QString::fromLatin1(InfoOf(store).code);
        const QByteArray tag = value(QStringLiteral("QUOBEX_CREATORS_TAG_") + code);
        // An absent tag is no problem; the store is simply not reached.
        if (tag.isEmpty())
            continue;
        if (!plainTag(tag)) {
            account.problems << AccountProblem{
                QStringLiteral("TAG_") + code,
                QCoreApplication::translate("CreatorsAccount", "The partner tag of the %1 store is not a tag.")
                    .arg(code)};
            continue;
        }
        account.partnerTags[size_t(store)] = tag;
    }
    return account;
}

QHash<QString, QString> TakeCreatorsVariables()
{
    // Read once, then removed from the process's environment, so that no
    // program started later inherits a secret; later calls get the copy.
    static const QHash<QString, QString> taken = [] {
        const QProcessEnvironment process = QProcessEnvironment::systemEnvironment();
        QHash<QString, QString> env;
        for (const QString& name : process.keys()) {
            if (name.startsWith(QLatin1String("QUOBEX_CREATORS_")))
                env.insert(name, process.value(name));
        }
        // Iterates the finished copy, not the environment being changed.
        for (auto it = env.cbegin(); it != env.cend(); ++it)
            qunsetenv(it.key().toLocal8Bit().constData());
        return env;
    }();
    return taken;
}

CreatorsAccount ReadCreatorsAccountFromProcess()
{
    return ReadCreatorsAccount(TakeCreatorsVariables());
}

QByteArray TokenUrlOf(const Credential& credential, const QByteArray& configured)
{
    // A configured address overrides every credential's own.
    if (!configured.isEmpty())
        return configured;
    static const char* const cognito[] = {
        "https://creatorsapi.auth.us-east-1.amazoncognito.com/oauth2/token",
        "https://creatorsapi.auth.eu-south-2.amazoncognito.com/oauth2/token",
        "https://creatorsapi.auth.us-west-2.amazoncognito.com/oauth2/token",
    };
    static const char* const lwa[] = {
        "https://api.amazon.com/auth/o2/token",
        "https://api.amazon.co.uk/auth/o2/token",
        "https://api.amazon.co.jp/auth/o2/token",
    };
    // The version's third character picks the row: "2.1" gives 0, "3.3" gives 2; any other length
    // or digit leads to an empty address.
    const int minor = credential.version.size() == 3 ? credential.version[2] - '1' : -1;
    if (minor < 0 || minor > 2)
        return {};
    // A major() of 3 picks lwa, any other major picks cognito.
    return credential.major() == 3 ? lwa[minor] : cognito[minor];
}

} // namespace quobex::connect
