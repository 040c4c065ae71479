/*
 * Builds a Program from the harness's recording shell, tray and messages plus its endpoints and
 * optional thread and clock hooks, then starts it and waits for the main form to be exposed. The
 * destructor calls destroy(), so a test does not have to.
 */
#include "tests/support/AppHarness.h"

#include "quobex/gui/MainForm.h"
#include "quobex/shell/Program.h"

#include <QTest>
#include <QTimer>

namespace testsupport {

AppHarness::AppHarness(bool trayAvailable)
    : tray(trayAvailable), endpoints(quobex::Endpoints::loopback("127.0.0.1:9", "127.0.0.1:9"))
{
}

AppHarness::~AppHarness()
{
    destroy();
}

void AppHarness::create()
{
    quobex::Services services;
    services.endpoints = endpoints;
    services.shell = &shell;
    services.tray = &tray;
    services.messages = &messages;
    // Ending is only recorded, never carried out, so tests can check endRequests and lastExitCode
    // after the program asks to quit.
    services.requestEnd = [this](int code) {
        ++endRequests;
        lastExitCode = code;
    };
    services.startThread = startThread;
    services.notifyClock = notifyClock;
    m_program = std::make_unique<quobex::Program>(services);
}

void AppHarness::start(bool keepTimers)
{
    if (!m_program)
        create();
    m_program->start();
    QVERIFY(QTest::qWaitForWindowExposed(form()));
    // Stopping the four timers once the window is up keeps startup, fetch, ping and update-check
    // ticks from firing during the test.
    if (!keepTimers) {
        for (QTimer* timer :
             {form()->timerStartup, form()->timerFetchAmazon, form()->timerPing, form()->timerCheckForUpdates})
            timer->stop();
    }
}

void AppHarness::destroy()
{
    m_program.reset();
}

quobex::TfrmMainForm* AppHarness::form() const
{
    // Null before create() and after destroy().
    return m_program ? m_program->mainForm() : nullptr;
}

} // namespace testsupport
