#include "quobex/core/connect/creators/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace quobex::connect {

namespace {

QString keyOf(Region region)
{
    return QStringLiteral("creators-secret-") + QString::fromLatin1(RegionCode(region));
}

// Runs `job` and waits for it, at most `timeoutMs`, letting events through.
// A job that has not finished by then is left to finish (and delete itself)
// on its own; its result is no longer looked at.
SecretResult runJob(QKeychain::Job* job, int timeoutMs, const std::function<SecretResult()>& onSuccess)
{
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
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return SecretResult::failure(SecretResult::Kind::NoService,
                                     QStringLiteral("The desktop's secret store did not answer in time."));
    }
    SecretResult result;
    switch (job->error()) {
    case QKeychain::NoError:
        result = onSuccess();
        break;
    case QKeychain::EntryNotFound:
        result = SecretResult::failure(SecretResult::Kind::Missing, {});
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        result = SecretResult::failure(
            SecretResult::Kind::NoService,
            QStringLiteral("No secret store answers on this desktop: %1").arg(job->errorString()));
        break;
    default:
        result =
            SecretResult::failure(SecretResult::Kind::Failed,
                                  QStringLiteral("The desktop's secret store refused: %1").arg(job->errorString()));
        break;
    }
    job->deleteLater();
    return result;
}

} // namespace

SecretResult KeychainSecretStore::read(Region region)
{
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kService));
    job->setKey(keyOf(region));
    return runJob(job, m_timeoutMs, [job] {
        const QByteArray secret = job->binaryData();
        return secret.isEmpty() ? SecretResult::failure(SecretResult::Kind::Missing, {}) : SecretResult::done(secret);
    });
}

SecretResult KeychainSecretStore::write(Region region, const QByteArray& secret)
{
    if (secret.isEmpty()) {
        auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(kService));
        job->setKey(keyOf(region));
        SecretResult result = runJob(job, m_timeoutMs, [] { return SecretResult::done(); });
        // Nothing to remove is as good as removed.
        return result.kind == SecretResult::Kind::Missing ? SecretResult::done() : result;
    }
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(kService));
    job->setKey(keyOf(region));
    job->setBinaryData(secret);
    return runJob(job, m_timeoutMs, [] { return SecretResult::done(); });
}

} // namespace quobex::connect
