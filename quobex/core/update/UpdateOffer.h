#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace quobex {

// When an update check runs, and whether it ends in the user's Yes.
// One check runs at a time: one that comes while another waits, asks the
// server or asks the user does nothing. One that comes inside a frame that
// holds the data busy and lets events through (a save, a fetch's completion)
// cannot wait there, since what would clear it is beneath on the stack: it is
// kept, once however many came, and is due once that frame has ended. Any
// other check waits while a fetch runs, then asks the server and, when the
// server names a later version, the user.
class UpdateOffer {
public:
    struct Hooks {
        std::function<bool()> busy;        // a fetch or a save holds the data
        std::function<bool()> heldByFrame; // ... in a frame that lets events through
        std::function<bool()> ending;      // the program is ending
        // The server's version text; nothing when it could not be had.
        std::function<std::optional<QByteArray>()> serverVersion;
        // Runs once the server has named a later version, before the user
        // is asked (the question may wait for hours); may be empty.
        std::function<void()> beforeAsking;
        // The question to the user; true for Yes.
        std::function<bool()> ask;
    };

    enum class Result {
        NotNow,   // another check runs, or the program is ending
        Deferred, // kept until the frame that holds the data has ended
        NoAnswer, // the server could not be asked, or said no version
        NoNewer,  // the server names no later version
        Declined, // the user said No
        Accepted, // the user said Yes: Updater is to start
    };

    explicit UpdateOffer(Hooks hooks) : m_hooks(std::move(hooks)) {}

    Result check(const QByteArray& currentVersion);
    // True, once, when a check was deferred: run check() again now.
    bool takeDeferred();

private:
    Hooks m_hooks;
    bool m_checking = false;
    bool m_deferred = false;
};

} // namespace quobex
