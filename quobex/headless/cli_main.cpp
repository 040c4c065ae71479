#include "quobex/headless/Cli.h"

#include "quobex/core/connect/creators/StoredAccount.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // The store credentials of the environment are taken out of it first.
    quobex::connect::CreatorsVariablesOfProcess();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quobex-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const int status = quobex::Cli::run(arguments, out, err);
    out.flush();
    err.flush();
    return status;
}
