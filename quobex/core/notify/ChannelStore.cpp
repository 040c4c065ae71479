/*
 * Keeps the list of notification channel addresses in one of two vaults: the desktop's secret
 * store through QtKeychain, or a file only the user may read. A memory vault stands in when no
 * secret store answers. The settings key NotifyChannelsInFile records which vault holds the list,
 * and no vault is asked until that key exists. save writes the list to the chosen place and
 * empties the other place once a move succeeds, and load reads from the place the key names.
 * ChannelsInEffect lets a non-blank QUOBEX_NOTIFY_URLS replace the stored list entirely.
 */
#include "quobex/core/notify/ChannelStore.h"

#include "platform/SaveFile.h"
#include "quobex/core/connect/creators/SecretStore.h"
#include "quobex/core/notify/ChannelAddress.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace quobex {

namespace {

const QString kInFile = QStringLiteral("NotifyChannelsInFile");
// Anything in the file beyond 256 KiB is not read.
constexpr qint64 kMaxBytes = 256 * 1024;

// Runs `job`, waiting at most `timeoutMs` with events let through (as the
// store's secrets do); a job not finished by then is left to end on its own.
ChannelVault::Outcome runJob(QKeychain::Job* job, int timeoutMs, const std::function<QByteArray()>& onSuccess)
{
    using Result = ChannelVault::Result;
    // Auto-delete is turned off so the job survives its finished signal and its error and data can
    // still be read. Turning off the insecure fallback keeps QtKeychain from storing the secret in
    // an unencrypted file instead.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    job->start();
    // A job that finished inside start() has already emitted finished, and running the loop then
    // would wait for the whole timeout.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        // The loop is about to go out of scope, so the job is cut off from it and deletes itself
        // whenever it does finish.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return {Result::NoService, {}, QCoreApplication::translate("ChannelStore", "The desktop's secret store did not answer in time.")};
    }
    ChannelVault::Outcome outcome;
    switch (job->error()) {
    case QKeychain::NoError:
        // onSuccess reads the job's data, and only a job that reported no error is asked for it.
        outcome.text = onSuccess();
        break;
    case QKeychain::EntryNotFound:
        outcome.result = Result::Missing;
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        outcome = {Result::NoService, {}, QCoreApplication::translate("ChannelStore", "No secret store answers on this desktop.")};
        break;
    default:
        outcome = {Result::Failed, {}, QCoreApplication::translate("ChannelStore", "The desktop's secret store refused: %1").arg(job->errorString())};
        break;
    }
    job->deleteLater();
    return outcome;
}

} // namespace

ChannelVault::Outcome KeychainChannelVault::read()
{
    auto* job = new QKeychain::ReadPasswordJob(QStringLiteral("Quobex"));
    job->setKey(m_key);
    // The entry lives under service "Quobex", with a key of "notify-channels:" followed by the
    // data folder, so each data folder has its own list.
    return runJob(job, m_timeoutMs, [job] { return job->binaryData(); });
}

ChannelVault::Outcome KeychainChannelVault::write(const QByteArray& text)
{
    // Empty text deletes the entry, and deleting an entry that was never there still counts as
    // Done.
    if (text.isEmpty()) {
        auto* job = new QKeychain::DeletePasswordJob(QStringLiteral("Quobex"));
        job->setKey(m_key);
        Outcome outcome = runJob(job, m_timeoutMs, [] { return QByteArray(); });
        if (outcome.result == Result::Missing)
            outcome.result = Result::Done;
        return outcome;
    }
    auto* job = new QKeychain::WritePasswordJob(QStringLiteral("Quobex"));
    job->setKey(m_key);
    job->setBinaryData(text);
    return runJob(job, m_timeoutMs, [] { return QByteArray(); });
}

ChannelVault::Outcome FileChannelVault::read()
{
    // The same checks as the store's secrets file.
    if (const std::optional<QString> refused = connect::SecretFile(m_path).refusal())
        return {Result::Failed, {}, *refused};
    QFile file(m_path);
    if (!file.exists())
        return {Result::Missing, {}, {}};
    // A file that does not exist is Missing rather than an error, so a list that was never saved
    // loads empty and adds no note.
    if (!file.open(QIODevice::ReadOnly))
        return {Result::Failed, {}, QCoreApplication::translate("ChannelStore", "%1 cannot be read: %2").arg(m_path, file.errorString())};
    return {Result::Done, file.read(kMaxBytes), {}};
}

ChannelVault::Outcome FileChannelVault::write(const QByteArray& text)
{
    try {
        if (text.isEmpty()) {
            // The result of remove is ignored, so a file that is already absent still counts as
            // Done.
            QFile::remove(m_path);
            return {};
        }
        // A new file, readable by the user alone, put in the old one's place.
        platform::SaveFile::write(m_path, text);
        return {};
    } catch (const std::exception& e) {
        // Errors from SaveFile are passed on in their own text.
        return {Result::Failed, {}, QString::fromLocal8Bit(e.what())};
    }
}

// The vaults are held by reference and must outlive the store.
ChannelStore::ChannelStore(SettingsFile settings, ChannelVault& keychain, ChannelVault& file)
    : m_settings(std::move(settings)), m_keychain(keychain), m_file(file)
{
}

ChannelStore::Loaded ChannelStore::load()
{
    Loaded loaded;
    // The element is written with the first channels kept: without it there
    // are none, and the desktop's secret store is not asked (nor its
    // password prompt shown) for nothing.
    if (!m_settings.read(kInFile))
        return loaded;
    loaded.inFile = m_settings.readBool(kInFile, false);
    ChannelVault::Outcome outcome = (loaded.inFile ? m_file : m_keychain).read();
    // A secret store that does not answer falls back to this session's memory copy, which only
    // save() ever fills.
    if (outcome.result == ChannelVault::Result::NoService && !loaded.inFile) {
        m_keychainMissing = true;
        outcome = m_session.read();
    }
    if (outcome.result == ChannelVault::Result::Failed)
        loaded.notes.append(QCoreApplication::translate("ChannelStore", "The notification channels could not be read: %1").arg(outcome.message));
    if (outcome.result == ChannelVault::Result::Done)
        loaded.addresses = SplitChannelList(QString::fromUtf8(outcome.text));
    return loaded;
}

QStringList ChannelStore::save(const QStringList& addresses, bool inFile)
{
    QStringList notes;
    // The addresses are joined one per line with a final newline, so ["a", "b"] becomes "a\nb\n".
    // An empty list gives empty text, which removes the entry.
    const QByteArray text = addresses.isEmpty() ? QByteArray() : addresses.join(QLatin1Char('\n')).toUtf8() + '\n';
    // The old choice is read before the key is overwritten, because it decides the clean-up below.
    const bool wasInFile = m_settings.readBool(kInFile, false);
    // Clearing a list that was never saved does not create the key.
    if (!addresses.isEmpty() || m_settings.read(kInFile))
        m_settings.writeBool(kInFile, inFile);
    ChannelVault::Outcome outcome = (inFile ? m_file : m_keychain).write(text);
    // When the secret store is unreachable, the list is kept in memory only and the old place is
    // left untouched.
    if (outcome.result == ChannelVault::Result::NoService && !inFile) {
        m_keychainMissing = true;
        m_session.write(text);
        notes.append(QCoreApplication::translate("ChannelStore", "No secret store answers on this desktop: the channels are kept only while Quobex "
                                    "runs. Choose the file readable only by you to keep them."));
    } else if (outcome.result != ChannelVault::Result::Done) {
        notes.append(QCoreApplication::translate("ChannelStore", "The notification channels could not be kept: %1").arg(outcome.message));
    }
    // Kept in one place only: the other no longer holds them.
    if (outcome.result == ChannelVault::Result::Done && wasInFile != inFile)
        (inFile ? m_keychain : m_file).write({});
    return notes;
}

QStringList ChannelsInEffect(const QStringList& stored, const std::optional<QString>& environment)
{
    // A non-blank environment value replaces the stored list rather than adding to it.
    if (environment && !environment->trimmed().isEmpty())
        return SplitChannelList(*environment);
    return stored;
}

std::optional<QString> NotifyUrlsOfProcess()
{
    const QString value = qEnvironmentVariable("QUOBEX_NOTIFY_URLS");
    // A value that is only white space counts as unset.
    if (value.trimmed().isEmpty())
        return std::nullopt;
    return value;
}

} // namespace quobex
