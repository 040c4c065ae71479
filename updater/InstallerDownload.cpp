#include "updater/InstallerDownload.h"

#include "UpdaterConfig.h"
#include "platform/DottedVersion.h"
#include "updater/HashingWriter.h"
#include "updater/Minisign.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <exception>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace updater {

namespace {

// Puts `from` in the place of `to` in one step: there is never a moment
// without a whole "Setup.exe" or with a partial one.
bool replaceFile(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// The folders made for earlier starts: their installers have run.
void removeEarlierStartFolders(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kStartFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden))
        QDir(dir.filePath(name)).removeRecursively();
}

} // namespace

UpdaterEndpoints UpdaterEndpoints::configured()
{
    return {QByteArray(QUOBEX_MAKER_SERVER), QByteArray(QUOBEX_UPDATE_PUBLIC_KEY), QByteArray(QUOBEX_VERSION)};
}

InstallerDownload::InstallerDownload(UpdaterEndpoints endpoints, QString folder)
    : m_endpoints(std::move(endpoints)), m_folder(std::move(folder))
{
}

void InstallerDownload::setTimeouts(int inactivityMs, int totalMs)
{
    m_inactivityMs = inactivityMs;
    m_totalMs = totalMs;
}

InstallerDownload::Result InstallerDownload::run(const platform::HttpClient::Progress& progress)
{
    Result result;
    if (m_endpoints.publicKey.isEmpty()) {
        result.reason = QCoreApplication::translate("updater::InstallerDownload",
                                                    "This updater has no key to check the installer's signature with.");
        return result;
    }
    const std::optional<Minisign::PublicKey> key = Minisign::ReadPublicKey(m_endpoints.publicKey, &result.reason);
    if (!key)
        return result;

    removeEarlierStartFolders(m_folder);
    const QString target = QDir(m_folder).filePath(kInstallerName);
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
    if (!part.open()) {
        result.reason = QCoreApplication::translate("updater::InstallerDownload", "Cannot create %1: %2")
                            .arg(QDir::toNativeSeparators(part.fileTemplate()), part.errorString());
        return result;
    }

    platform::HttpClient client;
    client.setUserAgent("Mozilla/3.0 (compatible; Indy Library)");
    client.setHeader("Accept", "text/html, */*");
    client.setHeader("Content-Type", "text/html");
    client.setTimeouts(m_inactivityMs, m_totalMs);

    // The signature first: without a readable one the installer is not
    // worth fetching, and checking it after the download is then only the
    // arithmetic over the hash taken as the bytes arrived.
    QByteArray signatureText;
    try {
        // Its own limit: a signature file is a few hundred bytes.
        client.setMaxBodyBytes(Minisign::kMaxSignatureFileBytes);
        signatureText = client.get(m_endpoints.makerServer + kSignaturePath);
        client.setMaxBodyBytes(-1); // the download's own limit
    } catch (const std::exception& e) {
        result.reason = QCoreApplication::translate("updater::InstallerDownload",
                                                    "The installer's signature could not be fetched: ") +
                        QString::fromLocal8Bit(e.what());
        return result;
    }
    const std::optional<Minisign::Signature> signature = Minisign::ReadSignature(signatureText, &result.reason);
    if (!signature)
        return result;

    qint64 announced = 0;
    platform::HttpClient::Progress watched = progress;
    watched.begin = [&announced, &progress](qint64 total) {
        announced = total;
        if (progress.begin)
            progress.begin(total);
    };
    Minisign::Digest digest;
    QElapsedTimer clock;
    clock.start();
    try {
        // Hashed as it is written, on a thread of its own; a download that
        // fails or is given up stops that thread here too.
        HashingWriter sink(part);
        client.download(m_endpoints.makerServer + kInstallerPath, sink, watched);
        const std::optional<Minisign::Digest> written = sink.finish();
        if (!written)
            throw std::runtime_error(
                QCoreApplication::translate("updater::InstallerDownload", "Cannot write the downloaded installer: %1")
                    .arg(sink.errorString())
                    .toStdString());
        digest = *written;
        if (!part.flush())
            throw std::runtime_error(
                QCoreApplication::translate("updater::InstallerDownload", "Cannot write the downloaded installer: %1")
                    .arg(part.errorString())
                    .toStdString());
        if (announced > 0 && part.size() != announced)
            throw std::runtime_error(
                QCoreApplication::translate("updater::InstallerDownload", "The installer arrived incomplete.")
                    .toStdString());
    } catch (const std::exception& e) {
        result.reason = QString::fromLocal8Bit(e.what());
        if (m_totalMs > 0 && clock.elapsed() >= m_totalMs) {
            result.reason =
                QCoreApplication::translate("updater::InstallerDownload",
                                            "The download did not end within the limit of %1 minutes and was given up.")
                    .arg(m_totalMs / 60000.0, 0, 'g', 3);
        }
        return result;
    }

    if (!Minisign::Verify(*key, *signature, digest, &result.reason))
        return result;
    // Signed bytes can be old bytes: the maker's signed comment names the
    // version, and only one later than this build's is installed.
    const std::optional<QByteArray> version = Minisign::SignedVersion(signature->trustedComment);
    if (!version || !platform::ParseDottedVersion(*version)) {
        result.reason = QCoreApplication::translate(
            "updater::InstallerDownload", "The installer's signature names no version, so it may be an older one.");
        return result;
    }
    if (!platform::IsNewerVersion(m_endpoints.currentVersion, *version)) {
        result.reason =
            QCoreApplication::translate("updater::InstallerDownload",
                                        "The installer is version %1, which is not later than this version (%2).")
                .arg(QString::fromLatin1(*version), QString::fromLatin1(m_endpoints.currentVersion));
        return result;
    }

    part.setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString installer = target;
#ifndef Q_OS_WIN
    // A fresh folder that only the user can write, holding the very file
    // that was checked (a second name of it, not a copy).
    QTemporaryDir startFolder(QDir(m_folder).filePath(kStartFolderPrefix + QStringLiteral("XXXXXX")));
    installer = QDir(startFolder.path()).filePath(kInstallerName);
    if (!startFolder.isValid() ||
        ::link(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(installer).constData()) != 0) {
        result.reason = QCoreApplication::translate("updater::InstallerDownload",
                                                    "Cannot make a folder for starting the installer in %1.")
                            .arg(QDir::toNativeSeparators(m_folder));
        return result;
    }
#endif
    part.close();
    if (!replaceFile(part.fileName(), target)) {
        result.reason = QCoreApplication::translate("updater::InstallerDownload", "Cannot replace %1.")
                            .arg(QDir::toNativeSeparators(target));
        return result;
    }
    part.setAutoRemove(false); // it is Setup.exe now
#ifndef Q_OS_WIN
    startFolder.setAutoRemove(false); // removed by the next run
#endif
    result.ok = true;
    result.installer = installer;
    return result;
}

} // namespace updater
