/*
 * Reads, writes and removes each region's secret in the desktop secret store through QtKeychain
 * jobs, turning each job's outcome into a SecretResult. Every public call builds its entry key
 * from the region and the data folder. The helpers all go through runJob, which blocks the calling
 * thread in a local event loop until the job finishes or the timeout fires. When the store is
 * built to read former entries, a read that finds nothing falls back to the region-only entry.
 * That entry is copied to the folder's own entry and removed once the copy is written, and a write
 * first removes it so it cannot come back.
 */
#include "quobex/core/connect/creators/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace quobex::connect {

namespace {

// Runs `job` and waits for it, at most `timeoutMs`, letting events through.
// A job that has not finished by then is left to finish (and delete itself)
// on its own; its result is no longer looked at.
SecretResult runJob(QKeychain::Job* job, int timeoutMs, const std::function<SecretResult()>& onSuccess)
{
    // Auto-delete is off so the job is still alive after finished fires and can be asked for its
    // error and data; runJob schedules its deletion itself on both paths.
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
    // A job that finishes inside start() has already set `finished`, and entering the loop then
    // would only wait out the timer.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // On a timeout the handler that writes to this frame's `finished` and `loop` is cut off before
    // they go out of scope, and the job deletes itself whenever it does finish.
    if (!finished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return SecretResult::failure(
            SecretResult::Kind::NoService,
            QCoreApplication::translate("SecretStore", "The desktop's secret store did not answer in time."));
    }
    SecretResult result;
    switch (job->error()) {
    case QKeychain::NoError:
        // onSuccess runs before deleteLater, while the job still holds its data.
        result = onSuccess();
        break;
    case QKeychain::EntryNotFound:
        // Missing carries no message: an absent entry is an ordinary state, not something to
        // report.
        result = SecretResult::failure(SecretResult::Kind::Missing, {});
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        result = SecretResult::failure(
            SecretResult::Kind::NoService,
            QCoreApplication::translate("SecretStore", "No secret store answers on this desktop: %1")
                .arg(job->errorString()));
        break;
    default:
        result =
            SecretResult::failure(SecretResult::Kind::Failed,
                                  QCoreApplication::translate("SecretStore", "The desktop's secret store refused: %1")
                                      .arg(job->errorString()));
        break;
    }
    job->deleteLater();
    return result;
}

SecretResult readEntry(const QString& key, int timeoutMs)
{
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(KeychainSecretStore::kService));
    job->setKey(key);
    return runJob(job, timeoutMs, [job] {
        const QByteArray secret = job->binaryData();
        // An entry that exists but holds no bytes counts as absent, in line with an empty secret
        // meaning no entry.
        return secret.isEmpty() ? SecretResult::failure(SecretResult::Kind::Missing, {}) : SecretResult::done(secret);
    });
}

SecretResult removeEntry(const QString& key, int timeoutMs)
{
    auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(KeychainSecretStore::kService));
    job->setKey(key);
    SecretResult result = runJob(job, timeoutMs, [] { return SecretResult::done(); });
    // Nothing to remove is as good as removed.
    return result.kind == SecretResult::Kind::Missing ? SecretResult::done() : result;
}

SecretResult writeEntry(const QString& key, const QByteArray& secret, int timeoutMs)
{
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(KeychainSecretStore::kService));
    job->setKey(key);
    job->setBinaryData(secret);
    return runJob(job, timeoutMs, [] { return SecretResult::done(); });
}

} // namespace

QString KeychainSecretStore::keyOf(Region region, const QString& dataFolder)
{
    QString folder = dataFolder;
    // Trailing slashes and backslashes are dropped so "/data/" and "/data" give one key; the size
    // check keeps a lone "/" as it is.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    // For example, folder "/data//" gives the former key followed by ":/data".
    return formerKeyOf(region) + QLatin1Char(':') + folder;
}

QString KeychainSecretStore::formerKeyOf(Region region)
{
    return QStringLiteral("creators-secret-") + QString::fromLatin1(RegionCode(region));
}

SecretResult KeychainSecretStore::read(Region region)
{
    SecretResult result = readEntry(keyOf(region, m_dataFolder), m_timeoutMs);
    // Any result other than Missing, including NoService and Failed, is returned as is without
    // looking at the former entry.
    if (result.kind != SecretResult::Kind::Missing || !m_readsFormerEntries)
        return result;
    // Taken over once: from now on the folder's own entry holds it.
    result = readEntry(formerKeyOf(region), m_timeoutMs);
    // The former entry is removed only once the copy is written, so a failed write leaves it to be
    // taken over on a later read; the secret is returned either way.
    if (result.ok() && writeEntry(keyOf(region, m_dataFolder), result.secret, m_timeoutMs).ok())
        removeEntry(formerKeyOf(region), m_timeoutMs);
    return result;
}

SecretResult KeychainSecretStore::write(Region region, const QByteArray& secret)
{
    if (m_readsFormerEntries) {
        // A secret replaced or removed must not come back from the former entry.
        const SecretResult former = removeEntry(formerKeyOf(region), m_timeoutMs);
        if (!former.ok())
            return former;
    }
    // Removing an entry that does not exist counts as done (see removeEntry).
    if (secret.isEmpty())
        return removeEntry(keyOf(region, m_dataFolder), m_timeoutMs);
    return writeEntry(keyOf(region, m_dataFolder), secret, m_timeoutMs);
}

} // namespace quobex::connect
