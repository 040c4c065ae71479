#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace quobex {

// When an update check runs, and whether it ends in the user's Yes.
// One check runs at a time: one that comes while another waits, asks the
// server or asks the user does nothing. A check waits while a fetch runs,
// then asks the server and, when the server names a later version, the user.
class UpdateOffer {
public:
    struct Hooks {
        // Runs its argument once no fetch runs: at once when none does.
        std::function<void(std::function<void()>)> whenNoFetch;
        std::function<bool()> ending; // the program is ending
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
        NoAnswer, // the server could not be asked, or said no version
        NoNewer,  // the server names no later version
        Declined, // the user said No
        Accepted, // the user said Yes: Updater is to start
    };
    // Hears how a check went: at once when it cannot run now, else once it has.
    using Done = std::function<void(Result)>;

    explicit UpdateOffer(Hooks hooks) : m_hooks(std::move(hooks)) {}

    void check(const QByteArray& currentVersion, Done done);
    bool isChecking() const { return m_checking; }

private:
    Result askServerAndUser(const QByteArray& currentVersion);

    Hooks m_hooks;
    bool m_checking = false;
};

} // namespace quobex
