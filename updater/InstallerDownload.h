#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QString>

namespace updater {

// Where Updater finds the installer and how it knows the maker's signature.
struct UpdaterEndpoints {
    QByteArray makerServer; // scheme and host[:port]
    QByteArray publicKey;   // base64 line of the maker's minisign public key; empty: none
    // This build's own version: only a later one is installed.
    QByteArray currentVersion;
    // The values the build was configured with.
    static UpdaterEndpoints configured();
};

inline constexpr char kInstallerPath[] = "/exe/download/setup.exe";
inline constexpr char kSignaturePath[] = "/exe/download/setup.exe.minisig";
inline constexpr char kChangesPath[] = "/exe/download/changes.html";
inline const QString kInstallerName = QStringLiteral("Setup.exe");
// Folders made for one start of the installer, inside the download folder.
inline const QString kStartFolderPrefix = QStringLiteral("start-");

// Fetches the installer's signature, then the installer into a temporary
// file beside "Setup.exe" in `folder`, hashing it as it arrives; checks the
// signature against the maker's key and that the version the maker signed
// is later than this build's. Only a complete, verified installer replaces
// "Setup.exe" (made executable for the user); otherwise the temporary file
// is removed and the previous "Setup.exe" stays as it was. The verified
// file is also linked into a fresh folder that only the user can write
// (`Result::installer`), and that is the one started: nothing can be put in
// its place between the check and the start. Blocking; meant for a worker
// thread, whose interruption gives the download up.
class InstallerDownload {
public:
    struct Result {
        bool ok = false;
        QString reason;    // why it failed
        QString installer; // the verified installer to start
    };

    InstallerDownload(UpdaterEndpoints endpoints, QString folder);
    void setTimeouts(int inactivityMs, int totalMs);

    Result run(const platform::HttpClient::Progress& progress);

    static constexpr int kInactivityMs = 60000;
    // The whole download may take this long: a 1 GiB installer (the most a
    // download takes) at 2 Mbit/s, and a server that sends a byte a minute
    // cannot hold Updater for ever.
    static constexpr int kTotalMs = 2 * 60 * 60 * 1000;

private:
    UpdaterEndpoints m_endpoints;
    QString m_folder;
    int m_inactivityMs = kInactivityMs;
    int m_totalMs = kTotalMs;
};

} // namespace updater
