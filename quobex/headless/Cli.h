#pragma once

#include "quobex/core/config/Endpoints.h"

#include <QStringList>
#include <QTextStream>

namespace quobex {

// quobex-cli: the alerts and watches of a data folder from the command line,
// on the same window-free core as the desktop program.
//
// Exit status: 0 done; 1 failed (a check with a failed alert, a file that
// could not be written, an export that cannot be read); 2 the command line
// is wrong; 3 the data folder is in use by another Quobex program.
namespace Cli {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// Runs the command `arguments` (without the program's name) names. Needs a
// QCoreApplication; `endpoints` empty: the build's addresses.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const Endpoints& endpoints = {});

} // namespace Cli
} // namespace quobex
