/*
 * Runs one update check at a time. check refuses while busy or ending, then defers
 * askServerAndUser through whenNoFetch; that step asks the server and, for a later version, the
 * user, and tests ending after every hook that may block.
 */
#include "quobex/core/update/UpdateOffer.h"

#include "quobex/core/update/UpdateCheck.h"

#include <utility>

namespace quobex {

void UpdateOffer::check(const QByteArray& currentVersion, Done done)
{
    if (m_checking || m_hooks.ending()) {
        done(Result::NotNow);
        return;
    }
    m_checking = true;
    m_hooks.whenNoFetch([this, currentVersion, done = std::move(done)] {
        const Result result = askServerAndUser(currentVersion);
        // Cleared before done runs, so done may start the next check.
        m_checking = false;
        done(result);
    });
}

UpdateOffer::Result UpdateOffer::askServerAndUser(const QByteArray& currentVersion)
{
    if (m_hooks.ending())
        return Result::NotNow;
    const std::optional<QByteArray> server = m_hooks.serverVersion();
    if (m_hooks.ending())
        return Result::NotNow;
    // A body that does not parse as a dotted version counts as NoAnswer, not as NoNewer.
    if (!server || !UpdateCheck::ParseDottedVersion(*server))
        return Result::NoAnswer;
    if (!UpdateCheck::IsNewerVersion(currentVersion, *server))
        return Result::NoNewer;
    if (m_hooks.beforeAsking)
        m_hooks.beforeAsking();
    if (m_hooks.ending())
        return Result::NotNow;
    if (!m_hooks.ask())
        return Result::Declined;
    return m_hooks.ending() ? Result::NotNow : Result::Accepted;
}

} // namespace quobex
