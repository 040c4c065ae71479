#include "quobex/headless/Service.h"

#include "quobex/core/connect/creators/StoredAccount.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    // The store credentials of the environment are taken out of it first.
    quobex::connect::CreatorsVariablesOfProcess();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quobexd"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return quobex::Service::run(arguments, out, err);
}
