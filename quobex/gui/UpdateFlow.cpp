/*
 * Runs an update check through an UpdateOffer whose hooks reach back into this flow's workspace,
 * services and window. check() answers at once when the build offers no updates, or when a check
 * or the program's end is already under way. Otherwise it keeps the caller's beforeQuestion for
 * the hooks to run once, and gives the offer a completion that starts Updater on Accepted before
 * passing the result on. checkAsked() is check() with a message for each result the user would
 * otherwise not hear of. m_beforeQuestion is shared by check() and the hooks, and is empty
 * whenever no check runs.
 */
#include "quobex/gui/UpdateFlow.h"

#include "platform/Shell.h"
#include "platform/SpecialFolders.h"
#include "platform/ui/MessageBoxes.h"
#include "quobex/core/workspace/AlertWorkspace.h"

#include <QCoreApplication>

#include <utility>

namespace quobex {

namespace {

// The update check's texts in the user's language.
QString told(const QString& text)
{
    // The text is looked up under the "UpdateCheck" translation context, not under UpdateFlow's
    // context, which tr() would use.
    return QCoreApplication::translate("UpdateCheck", text.toUtf8().constData());
}

} // namespace

// m_offer is declared after every member its hooks read, so hooks() can run in its initializer.
// The lambdas capture this and read m_timeouts and the other members only when called, so
// setTimeouts or setVersion made later still apply.
UpdateFlow::UpdateFlow(const Services& services, AlertWorkspace& workspace, Window window, QObject* parent)
    : QObject(parent), m_services(services), m_workspace(workspace), m_window(std::move(window)), m_offer(hooks())
{
}

UpdateOffer::Hooks UpdateFlow::hooks()
{
    UpdateOffer::Hooks hooks;
    hooks.whenNoFetch = [this](std::function<void()> then) { m_workspace.whenNoFetch(this, std::move(then)); };
    hooks.ending = [this] { return m_workspace.isEnding(); };
    hooks.serverVersion = [this] {
        return UpdateCheck::FetchServerVersion(m_services.endpoints.makerServer, m_window.agent(), m_timeouts);
    };
    hooks.beforeAsking = [this] {
        // The callback is emptied before it is called, so it runs at most once per check.
        if (m_beforeQuestion)
            std::exchange(m_beforeQuestion, nullptr)();
    };
    hooks.ask = [this] {
        return m_services.messages->confirm(m_window.widget, told(UpdateCheck::kConfirmTitle),
                                            told(UpdateCheck::kConfirmText));
    };
    return hooks;
}

void UpdateFlow::check(std::function<void()> beforeQuestion, Done done)
{
    // Without the update key, done hears nothing, which checkAsked turns into its "cannot update
    // itself" message.
    if (!m_services.endpoints.offersUpdates) {
        done(std::nullopt);
        return;
    }
    // A second check while one runs, or while the program ends, is NotNow; the running check's
    // m_beforeQuestion stays as it was.
    if (m_offer.isChecking() || m_workspace.isEnding()) {
        done(UpdateOffer::Result::NotNow);
        return;
    }
    m_beforeQuestion = std::move(beforeQuestion);
    // Clearing m_beforeQuestion here stops a check that ended before the question from running it
    // later. On Accepted, the ending is tried before done hears the result.
    m_offer.check(m_version, [this, done = std::move(done)](UpdateOffer::Result result) {
        m_beforeQuestion = nullptr;
        if (result == UpdateOffer::Result::Accepted)
            startUpdaterAndEnd();
        done(result);
    });
}

void UpdateFlow::checkAsked(const QByteArray& version)
{
    check({}, [this, version](std::optional<UpdateOffer::Result> result) {
        platform::ui::MessageBoxes* messages = m_services.messages;
        // NotNow and Accepted show nothing here; only the three results below are told.
        if (!result) {
            messages->inform(m_window.widget, tr("This copy of Quobex cannot update itself: it was built "
                                                 "without the key that checks an update."));
        } else if (*result == UpdateOffer::Result::NoNewer) {
            messages->inform(m_window.widget,
                             tr("You have the latest version of Quobex (%1).").arg(QString::fromLatin1(version)));
        } else if (*result == UpdateOffer::Result::NoAnswer) {
            messages->inform(m_window.widget, tr("Quobex could not find out whether a new version is "
                                                 "available. Please try again later."));
        }
    });
}

void UpdateFlow::startUpdaterAndEnd()
{
    const QString executable = m_executablePath.isEmpty() ? QCoreApplication::applicationFilePath() : m_executablePath;
    const QString updater = UpdateCheck::UpdaterPath(executable);
    auto cannotStart = [this, &updater] {
        m_services.messages->inform(m_window.widget,
                                    told(UpdateCheck::kCannotStartUpdater) + platform::NativePath(updater));
    };
    // A missing or unusable Updater only gets a message with its native path; the program keeps
    // running.
    if (!UpdateCheck::IsUsableUpdater(updater, executable)) {
        cannotStart();
        return;
    }
    // Ending as Exit does, Updater's start its last step: the items file is
    // saved before Updater starts.
    using Result = AlertWorkspace::EndOutcome::Result;
    const AlertWorkspace::EndOutcome outcome = m_workspace.end(AlertWorkspace::EndReason::Update, [&] {
#ifdef Q_OS_WIN
        return m_services.shell->openDocument(updater);
#else
        return m_services.shell->startProgram(updater, {});
#endif
    });
    // Ended: the window keeps its place, then requestEnd(0) if it is set. NotSaved shows the save
    // error. StepFailed gives the same message as an unusable Updater. Any other result is not
    // told.
    if (outcome.result == Result::Ended) {
        m_window.keepPlace();
        if (m_services.requestEnd)
            m_services.requestEnd(0);
    } else if (outcome.result == Result::NotSaved) {
        m_window.showError(outcome.error);
    } else if (outcome.result == Result::StepFailed) {
        cannotStart();
    }
}

} // namespace quobex
