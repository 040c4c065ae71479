#pragma once

#include "quobex/core/update/UpdateCheck.h"
#include "quobex/core/update/UpdateOffer.h"
#include "quobex/gui/Services.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quobex {

class AlertWorkspace;

// An update check from its start to its end: waits while a fetch runs, asks
// the maker's server, asks the user, and on Yes ends the program's work as
// Exit does with Updater's start as its last step. When Updater is missing or
// cannot start, it says so and the program keeps running.
class UpdateFlow : public QObject {
    Q_OBJECT
public:
    struct Window {
        QWidget* widget = nullptr;         // the parent of its message boxes
        std::function<QByteArray()> agent; // the User-Agent the server is asked with
        std::function<void()> keepPlace;   // before the program ends for Updater
        std::function<void(const QString&)> showError;
    };
    // Nothing when this build offers no updates (it lacks the maker's key).
    using Done = std::function<void(std::optional<UpdateOffer::Result>)>;

    UpdateFlow(const Services& services, AlertWorkspace& workspace, Window window, QObject* parent = nullptr);

    // A check; `beforeQuestion` runs once the server has named a later
    // version, before the user is asked. `done` hears how it went.
    void check(std::function<void()> beforeQuestion, Done done);
    // The check the user asked for from the menu: it says how it went.
    void checkAsked(const QByteArray& version);

    void setVersion(const QByteArray& version) { m_version = version; }
    // How long the check waits for the maker's server.
    void setTimeouts(const UpdateCheck::Timeouts& timeouts) { m_timeouts = timeouts; }
    // The executable beside which Updater is looked for (the running one unless set).
    void setExecutablePath(const QString& path) { m_executablePath = path; }

private:
    UpdateOffer::Hooks hooks();
    void startUpdaterAndEnd();

    Services m_services;
    AlertWorkspace& m_workspace;
    Window m_window;
    QByteArray m_version;
    UpdateCheck::Timeouts m_timeouts;
    QString m_executablePath;
    UpdateOffer m_offer;
    std::function<void()> m_beforeQuestion; // of the running check
};

} // namespace quobex
