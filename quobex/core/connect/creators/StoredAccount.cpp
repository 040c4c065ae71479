/*
 * Keeps the account's values and secrets and builds the checked account from them. IDs, versions,
 * partner tags and the file choice go to the settings file under keys from settingsKey. Each
 * region's secret goes, through secretsFor, to the keychain, to the secrets file, or to the
 * in-memory session store once the keychain has failed to answer. load and save share
 * m_keychainMissing: once set it stays set, and later calls skip the keychain. ResolveAccount
 * turns stored values into variable names, lets non-blank environment variables replace them and
 * hands the result to ReadCreatorsAccount.
 */
#include "quobex/core/connect/creators/StoredAccount.h"

#include <QCoreApplication>
#include <QFile>

namespace quobex::connect {

namespace {

const QString kPrefix = QStringLiteral("QUOBEX_CREATORS_");
const QString kSecretsInFile = QStringLiteral("CreatorsSecretsInFile");

// variable("ID", code) gives "QUOBEX_CREATORS_ID_" followed by the code, the names asVariables
// produces and the environment is filtered by.
QString variable(const char* what, const QByteArray& code)
{
    return kPrefix + QLatin1String(what) + QLatin1Char('_') + QString::fromLatin1(code);
}

QString noServiceNote(const QString& why)
{
    return why + QCoreApplication::translate(
                     "SecretStore", " The store's secrets are kept only while Quobex runs; choose to keep them in a "
                                    "file readable only by you to keep them across starts.");
}

} // namespace

QHash<QString, QString> AccountValues::asVariables() const
{
    QHash<QString, QString> variables;
    const auto put = [&variables](const QString& name, const QString& value) {
        // Blank values are left out, so ReadCreatorsAccount sees them as unset.
        if (!value.trimmed().isEmpty())
            variables.insert(name, value);
    };
    for (int r = 0; r < kRegionCount; ++r) {
        const QByteArray code = RegionCode(Region(r));
        put(variable("ID", code), regions[size_t(r)].id);
        put(variable("SECRET", code), regions[size_t(r)].secret);
        put(variable("VERSION", code), regions[size_t(r)].version);
    }
    for (int s = 0; s < kStoreCount; ++s)
        put(variable("TAG", QByteArray(InfoOf(Store(s)).code)), tags[size_t(s)]);
    return variables;
}

CreatorsAccount AccountOf(const AccountValues& values)
{
    return ResolveAccount(values, {});
}

CreatorsAccount ResolveAccount(const AccountValues& stored, const QHash<QString, QString>& environment)
{
    QHash<QString, QString> variables = stored.asVariables();
    // Only prefixed variables with a non-blank value replace stored ones; the rest of the
    // environment is ignored.
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        if (it.key().startsWith(kPrefix) && !it.value().trimmed().isEmpty())
            variables.insert(it.key(), it.value());
    }
    CreatorsAccount account = ReadCreatorsAccount(variables);
    // A secret the environment did not give was kept on this machine.
    for (int r = 0; r < kRegionCount; ++r) {
        const QString name = variable("SECRET", RegionCode(Region(r)));
        // storedSecret is set whenever the environment gave no non-blank secret, even when the
        // stored secret is empty as well.
        if (environment.value(name).trimmed().isEmpty())
            account.credentials[size_t(r)].storedSecret = true;
    }
    return account;
}

QHash<QString, QString> CreatorsVariablesOfProcess()
{
    return TakeCreatorsVariables();
}

QString AccountStore::settingsKey(const char* what, const QByteArray& code)
{
    return QStringLiteral("Creators") + QLatin1String(what) + QString::fromLatin1(code);
}

AccountStore::AccountStore(SettingsFile settings, SecretStore& keychain, QString secretFilePath)
    : m_settings(std::move(settings)), m_keychain(keychain), m_file(std::move(secretFilePath))
{
}

SecretStore& AccountStore::secretsFor(bool inFile)
{
    if (inFile)
        return m_file;
    // The file choice always wins; the session store takes the keychain's place only after a
    // NoService reply.
    return m_keychainMissing ? static_cast<SecretStore&>(m_session) : m_keychain;
}

AccountValues AccountStore::load(Outcome* outcome)
{
    Outcome local;
    // With a null `outcome` the notes are still collected, then dropped.
    Outcome& out = outcome ? *outcome : local;
    AccountValues values;
    values.secretsInFile = m_settings.readBool(kSecretsInFile, false);
    for (int r = 0; r < kRegionCount; ++r) {
        const QByteArray code = RegionCode(Region(r));
        AccountValues::RegionValues& region = values.regions[size_t(r)];
        region.id = m_settings.read(settingsKey("Id", code)).value_or(QString());
        region.version = m_settings.read(settingsKey("Version", code)).value_or(QString());
    }
    for (int s = 0; s < kStoreCount; ++s)
        values.tags[size_t(s)] =
            m_settings.read(settingsKey("PartnerTag", QByteArray(InfoOf(Store(s)).code))).value_or(QString());

    for (int r = 0; r < kRegionCount; ++r) {
        // A region without an ID has no secret worth asking the store for.
        if (values.regions[size_t(r)].id.isEmpty())
            continue;
        SecretResult result = secretsFor(values.secretsInFile).read(Region(r));
        // Setting m_keychainMissing sends later regions to the session store, so this branch runs
        // for at most one region per call and never again afterwards.
        if (result.kind == SecretResult::Kind::NoService && !values.secretsInFile) {
            m_keychainMissing = true;
            out.ok = false;
            out.notes << noServiceNote(result.message);
            // The session store holds only what save put there during this run, so after a restart
            // it reads Missing.
            result = m_session.read(Region(r));
        }
        if (result.ok()) {
            values.regions[size_t(r)].secret = QString::fromUtf8(result.secret);
        } else if (result.kind == SecretResult::Kind::Failed) {
            out.ok = false;
            if (!out.notes.contains(result.message))
                out.notes << result.message;
        }
    }
    return values;
}

AccountStore::Outcome AccountStore::save(const AccountValues& values)
{
    Outcome out;
    // Only what changed is written: an account left as it was leaves the
    // settings file as it was.
    const auto put = [this](const QString& key, const QString& text) {
        // A value absent from the settings counts as empty, so writing "" where nothing is stored
        // is skipped.
        if (m_settings.read(key).value_or(QString()) != text)
            m_settings.write(key, text);
    };
    for (int r = 0; r < kRegionCount; ++r) {
        const QByteArray code = RegionCode(Region(r));
        put(settingsKey("Id", code), values.regions[size_t(r)].id.trimmed());
        put(settingsKey("Version", code), values.regions[size_t(r)].version.trimmed());
    }
    for (int s = 0; s < kStoreCount; ++s)
        put(settingsKey("PartnerTag", QByteArray(InfoOf(Store(s)).code)), values.tags[size_t(s)].trimmed());
    const bool wasInFile = m_settings.readBool(kSecretsInFile, false);
    if (wasInFile != values.secretsInFile)
        m_settings.writeBool(kSecretsInFile, values.secretsInFile);

    for (int r = 0; r < kRegionCount; ++r) {
        // Every region's secret is written, empty or not; an empty one removes that region's entry
        // from whichever store is in use.
        const QByteArray secret = values.regions[size_t(r)].secret.trimmed().toUtf8();
        SecretResult result = secretsFor(values.secretsInFile).write(Region(r), secret);
        if (result.kind == SecretResult::Kind::NoService && !values.secretsInFile) {
            m_keychainMissing = true;
            out.ok = false;
            out.notes << noServiceNote(result.message);
            result = m_session.write(Region(r), secret);
        }
        if (!result.ok() && !out.notes.contains(result.message)) {
            out.ok = false;
            out.notes << result.message;
        }
    }
    // A secret moved to one place is not left behind in the other.
    if (values.secretsInFile && !wasInFile) {
        // Moving to the file clears both the session and the keychain copies; a keychain that now
        // answers NoService is marked missing instead of being reported.
        for (int r = 0; r < kRegionCount; ++r) {
            m_session.write(Region(r), {});
            if (!m_keychainMissing && m_keychain.write(Region(r), {}).kind == SecretResult::Kind::NoService)
                m_keychainMissing = true;
        }
    } else if (!values.secretsInFile && wasInFile && QFile::exists(m_file.path())) {
        for (int r = 0; r < kRegionCount; ++r)
            m_file.write(Region(r), {});
    }
    return out;
}

} // namespace quobex::connect
