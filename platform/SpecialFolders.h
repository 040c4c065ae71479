#pragma once

#include <QString>

#include <optional>

namespace platform {

// The user's folders by their shell numbers. 26 is the application-data
// folder, 32 the Internet cache folder. Off Windows these are the XDG config
// and cache folders ($XDG_CONFIG_HOME or ~/.config, $XDG_CACHE_HOME or
// ~/.cache), made when missing, as the shell's always exist. Returns the
// path without a trailing separator, or an empty string when the number is
// unknown or the folder cannot be resolved.
QString SpecialFolderPath(int number);

// Why a folder of the program's own cannot be used.
struct FolderProblem {
    enum class Kind {
        CannotCreate,     // missing, and it could not be made
        NotAFolder,       // a file, a symbolic link or anything else
        OtherOwner,       // another user's
        WritableByOthers, // others could put files in it or take them away
    };
    Kind kind;
    QString why; // for people
};

// Makes `dir` (only its last level; the parent must exist) readable and
// writable by the user alone, or checks the one that is there: a real
// folder (not a symbolic link) owned by the user and writable by no one
// else. One that passes is closed to others (the program's files are the
// user's alone). Nothing when the folder can be used.
std::optional<FolderProblem> PrepareOwnFolder(const QString& dir);
// What to tell the user about `problem` with the folder `dir`.
QString FolderProblemMessage(const QString& dir, const FolderProblem& problem);
// True when PrepareOwnFolder finds no problem.
bool EnsureFolder(const QString& dir);
// A path as the user's system writes it, for messages.
QString NativePath(const QString& path);

constexpr int kAppDataFolder = 26;
constexpr int kInternetCacheFolder = 32;

} // namespace platform
