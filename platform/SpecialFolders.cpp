/*
 * Finds the user's application-data and cache folders and checks the program's own folders made
 * inside them. SpecialFolderPath asks the Windows shell by number, or elsewhere maps the two known
 * numbers to Qt's generic config and cache locations, creating a missing one for its owner alone.
 * PrepareOwnFolder makes or checks a single folder level: on Windows existence or creation is
 * enough, elsewhere lstat checks for a link, the type, the owner and others' write access, then
 * narrows the mode to 0700. FolderProblemMessage turns a problem into text for the user, and
 * EnsureFolder into a yes or no.
 */
#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <shlobj.h>
#include <windows.h>
#else
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

QString SpecialFolderPath(int number)
{
#ifdef Q_OS_WIN
    LPITEMIDLIST list = nullptr;
    // The item list the shell allocates is freed with CoTaskMemFree whether or not a path comes
    // out of it.
    if (FAILED(SHGetSpecialFolderLocation(nullptr, number, &list)))
        return {};
    wchar_t buffer[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListW(list, buffer);
    CoTaskMemFree(list);
    return ok ? QString::fromWCharArray(buffer) : QString();
#else
    // Only the two known numbers map to a location; any other gives an empty path.
    QStandardPaths::StandardLocation location;
    switch (number) {
    case kAppDataFolder:
        location = QStandardPaths::GenericConfigLocation;
        break;
    case kInternetCacheFolder:
        location = QStandardPaths::GenericCacheLocation;
        break;
    default:
        return {};
    }
    QString path = QStandardPaths::writableLocation(location);
    // Strips trailing slashes: "/home/u/.config/" becomes "/home/u/.config", while a lone "/" is
    // kept.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // The shell's folders always exist; a fresh account may not have its
    // XDG folders yet, and the programs make only their own folder inside.
    // Made as the XDG rules ask (owner only); when that fails, the caller's
    // own folder check reports it.
    if (!path.isEmpty() && !QFileInfo(path).isDir() && QDir().mkpath(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
#endif
}

std::optional<FolderProblem> PrepareOwnFolder(const QString& dir)
{
    using Kind = FolderProblem::Kind;
#ifdef Q_OS_WIN
    // Only the last level is made, so a missing parent makes this fail.
    if (QFileInfo(dir).isDir() || QDir().mkdir(dir))
        return std::nullopt;
    return FolderProblem{Kind::CannotCreate, QCoreApplication::translate("SpecialFolders", "it cannot be made")};
#else
    // Without a trailing separator, which would make lstat follow a link.
    QString path = dir;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // lstat rather than stat, so a symbolic link is seen as itself instead of as its target.
    if (::lstat(name.constData(), &st) != 0) {
        // Only a missing entry (ENOENT) is created; any other lstat error fails at once, and the
        // second lstat fills st for the checks below.
        if (errno != ENOENT || ::mkdir(name.constData(), 0700) != 0 || ::lstat(name.constData(), &st) != 0)
            return FolderProblem{Kind::CannotCreate,
                                 QCoreApplication::translate("SpecialFolders", "it cannot be made")};
    }
    if (S_ISLNK(st.st_mode))
        return FolderProblem{Kind::NotAFolder,
                             QCoreApplication::translate("SpecialFolders", "it is a symbolic link, not a folder")};
    if (!S_ISDIR(st.st_mode))
        return FolderProblem{Kind::NotAFolder, QCoreApplication::translate("SpecialFolders", "it is not a folder")};
    // Compared with the effective user, the one whose files the program writes.
    if (st.st_uid != ::geteuid())
        return FolderProblem{Kind::OtherOwner,
                             QCoreApplication::translate("SpecialFolders", "it belongs to another user")};
    // Mode 0775 fails here; 0755 passes and is then narrowed to 0700.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return FolderProblem{Kind::WritableByOthers,
                             QCoreApplication::translate("SpecialFolders", "other users can write to it")};
    // Made by an earlier version, readable by all: the alerts and found
    // products are the user's own.
    if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return FolderProblem{Kind::WritableByOthers,
                             QCoreApplication::translate("SpecialFolders", "it cannot be closed to other users")};
    return std::nullopt;
#endif
}

// A folder that could not be made gets its own wording; every other kind puts its reason after the
// path.
QString FolderProblemMessage(const QString& dir, const FolderProblem& problem)
{
    if (problem.kind == FolderProblem::Kind::CannotCreate)
        return QCoreApplication::translate("SpecialFolders", "Error creating config folder: ") + NativePath(dir);
    return QCoreApplication::translate("SpecialFolders", "The folder %1 is not used: %2.")
        .arg(NativePath(dir), problem.why);
}

// The reason is dropped; callers that need it call PrepareOwnFolder.
bool EnsureFolder(const QString& dir)
{
    return !PrepareOwnFolder(dir);
}

QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace platform
