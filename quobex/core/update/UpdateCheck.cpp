/*
 * Finds the updater program next to the executable, checks that it can be run, and fetches the
 * server's version text with fixed headers and timeouts through the non-freezing GET.
 */
#include "quobex/core/update/UpdateCheck.h"

#include "platform/HttpClient.h"
#include "quobex/core/update/BackgroundGet.h"

#include <QDir>
#include <QFileInfo>

namespace quobex::UpdateCheck {

QString UpdaterPath(const QString& executablePath, bool windowsRule)
{
    // The whole path is uppercased before the name is swapped, so C:\Apps\Quobex.exe becomes
    // C:\APPS\UPDATER.EXE. A path that does not contain that name comes back only uppercased.
    if (windowsRule)
        return executablePath.toUpper().replace(QStringLiteral("QUOBEX.EXE"), QStringLiteral("UPDATER.EXE"));
    return QFileInfo(executablePath).absolutePath() + QStringLiteral("/Updater");
}

bool IsUsableUpdater(const QString& updater, const QString& executablePath)
{
    const QFileInfo file(updater);
    // Comparing canonical paths keeps the program from taking itself as its own updater.
    return file.isFile() && file.isExecutable() &&
           file.canonicalFilePath() != QFileInfo(executablePath).canonicalFilePath();
}

QString UpdaterPath(const QString& executablePath)
{
#ifdef Q_OS_WIN
    return UpdaterPath(executablePath, true);
#else
    return UpdaterPath(executablePath, false);
#endif
}

std::optional<QByteArray> FetchServerVersion(const QByteArray& makerServer, const QByteArray& agent,
                                             const Timeouts& timeouts)
{
    platform::HttpClient client;
    client.setUserAgent(agent);
    client.setHeader("Accept", "text/html, */*");
    client.setHeader("Content-Type", "text/html");
    client.setHeader("Cache-control", "no-cache");
    client.setTimeouts(timeouts.inactivityMs, timeouts.totalMs);
    // Returns nothing on failure or when the program quits; the reason is not passed on.
    return GetWithoutFreezing(client, makerServer + kVersionPath);
}

} // namespace quobex::UpdateCheck
