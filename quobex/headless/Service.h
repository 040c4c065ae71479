#pragma once

#include "quobex/core/config/Endpoints.h"

#include <QStringList>
#include <QTextStream>

namespace quobex::Service {

// quobexd: checks the alerts of a data folder on the configured interval,
// with no display, tells what it found on standard error (the journal) and
// through the notification channels, writes the same data files as the
// desktop program and ends cleanly on SIGTERM or SIGINT.
//
// Exit status: 0 ended on a signal; 1 the data folder cannot be used;
// 2 the command line is wrong; 3 the data folder is in use.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const Endpoints& endpoints = {});

} // namespace quobex::Service
