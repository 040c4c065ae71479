/*
 * Parses the service's command line, opens the data folder through a HeadlessSession with
 * notifications on, and then runs the Qt event loop until a termination signal arrives. A QTimer
 * asks the workspace for a fetch, either every --every seconds or on the interval the settings
 * drive, and a zero-delay single shot makes the first check as soon as the loop starts. Each
 * finished fetch is summed up on `err`. The termination handler stops the timer, ends the
 * workspace and turns its exit code into the value run returns.
 */
#include "quobex/headless/Service.h"

#include "platform/CodePage.h"
#include "platform/TerminationSignals.h"
#include "quobex/headless/HeadlessSession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

namespace quobex::Service {

int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const Endpoints& endpoints)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks the alerts on the interval of the settings, without a display, until SIGTERM."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("This help."));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The data folder (else the user's)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption every(QStringLiteral("every"),
                                   QStringLiteral("Checks every SECONDS instead of the settings' interval."),
                                   QStringLiteral("SECONDS"));
    parser.addOptions({help, data, every});
    QStringList line = arguments;
    // QCommandLineParser takes the first entry as the program's name, so one is put in front of
    // the arguments run receives.
    line.prepend(QStringLiteral("quobexd"));
    if (!parser.parse(line) || !parser.positionalArguments().isEmpty()) {
        err << (parser.errorText().isEmpty() ? QStringLiteral("quobexd takes no arguments.") : parser.errorText())
            << "\n\n"
            << parser.helpText();
        return 2;
    }
    if (parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    bool everyOk = true;
    // Without --every, seconds stays 0, which later hands the timer to the settings; a value that
    // is not a number clears everyOk and, like a negative one, ends with status 2.
    const int seconds = parser.isSet(every) ? parser.value(every).toInt(&everyOk) : 0;
    if (!everyOk || seconds < 0) {
        err << "--every takes a number of seconds." << Qt::endl;
        return 2;
    }

    // Taken before the folder: a signal during the start ends the service
    // once its loop runs.
    platform::TerminationSignals termination;
    HeadlessSession::Options options;
    options.dataFolder = parser.value(data);
    options.endpoints = endpoints;
    options.notify = true;
    HeadlessSession session(options, err);
    if (!session.open())
        return session.exitStatus();
    AlertWorkspace& ws = session.workspace();
    err << "quobexd: checking the alerts of " << session.dataFolder() << "; telling "
        << session.notifier()->channels().size()
        << (session.notifier()->channels().size() == 1 ? " channel" : " channels") << Qt::endl;

    QObject::connect(&ws, &AlertWorkspace::fetchFinished, &ws, [&err](const QList<QByteArray>& titles, int failed) {
        if (titles.isEmpty())
            err << "Check done: nothing new";
        else
            err << "Check done: " << titles.size() << (titles.size() == 1 ? " new product" : " new products");
        if (failed > 0)
            err << "; " << failed << (failed == 1 ? " alert or list failed" : " alerts or lists failed");
        err << Qt::endl;
        for (const QByteArray& title : titles)
            err << "  " << platform::CodePage::toUnicode(title) << Qt::endl;
    });

    QTimer timer;
    // For example --every 90 gives an interval of 90000 ms; 0 or no --every lets the settings set
    // and change the interval.
    if (seconds > 0)
        timer.setInterval(seconds * 1000);
    else
        session.settings().driveTimer(&timer);
    QObject::connect(&timer, &QTimer::timeout, &ws, [&ws] { ws.requestFetch(); });
    timer.start();

    int status = 0;
    // status is captured by reference and read after exec returns, so the exit code of ws.end
    // becomes the process's status; the handler runs only once the loop runs.
    QObject::connect(&termination, &platform::TerminationSignals::terminationRequested, &ws, [&] {
        timer.stop();
        const AlertWorkspace::EndOutcome outcome = ws.end(AlertWorkspace::EndReason::Signal);
        status = outcome.exitCode;
        err << "quobexd: ended" << (outcome.exitCode ? " (the found products could not be saved)" : "") << Qt::endl;
        QCoreApplication::exit(status);
    });
    // The first check at once; then on the interval.
    QTimer::singleShot(0, &ws, [&ws] { ws.requestFetch(); });
    QCoreApplication::exec();
    return status;
}

} // namespace quobex::Service
