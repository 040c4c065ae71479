#pragma once

#include "platform/DottedVersion.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

namespace quobex {

// The parts of the update check that need no window: asking the maker's
// server for its version, comparing versions, and finding Updater.
namespace UpdateCheck {

inline constexpr char kVersionPath[] = "/exe/download/version.txt";
// Texts for people, in English; QCoreApplication::translate("UpdateCheck", ...)
// gives them in the user's language.
inline const QString kConfirmTitle = QStringLiteral(QT_TRANSLATE_NOOP("UpdateCheck", "Confirm"));
inline const QString kConfirmText = QStringLiteral(QT_TRANSLATE_NOOP(
    "UpdateCheck", "A new version of Quobex is available. Do you want to download and install it now?"));
inline const QString kCannotStartUpdater =
    QStringLiteral(QT_TRANSLATE_NOOP("UpdateCheck", "Quobex could not start the updater: "));

// Versions compare by their dotted numbers.
using platform::IsNewerVersion;
using platform::ParseDottedVersion;

// Where Updater lives for the program running from `executablePath`. The
// Windows rule upper-cases the path and puts "UPDATER.EXE" for every
// "QUOBEX.EXE" in it; elsewhere it is "Updater" in the executable's folder.
QString UpdaterPath(const QString& executablePath, bool windowsRule);
// UpdaterPath with the rule of the system the program runs on.
QString UpdaterPath(const QString& executablePath);
// Whether `updater` is a file that can be started; a path that names the
// program at `executablePath` itself would only start it again.
bool IsUsableUpdater(const QString& updater, const QString& executablePath);

// How long the version request may take.
struct Timeouts {
    int inactivityMs = 30000;
    int totalMs = 60000;
};

// The server's version text: the whole body of a GET of the version file,
// with `agent` as user agent and the check's header values. The request
// runs on a worker while the calling thread keeps handling its events.
// Nothing when the request failed in any way.
std::optional<QByteArray> FetchServerVersion(const QByteArray& makerServer, const QByteArray& agent,
                                             const Timeouts& timeouts);

} // namespace UpdateCheck

} // namespace quobex
