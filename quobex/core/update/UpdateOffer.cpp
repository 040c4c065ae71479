#include "quobex/core/update/UpdateOffer.h"

#include "platform/Wait.h"
#include "quobex/core/update/UpdateCheck.h"

#include <utility>

namespace quobex {

UpdateOffer::Result UpdateOffer::check(const QByteArray& currentVersion)
{
    if (m_checking || m_hooks.ending())
        return Result::NotNow;
    if (m_hooks.heldByFrame()) {
        m_deferred = true;
        return Result::Deferred;
    }
    m_checking = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_checking};

    if (!platform::WaitWhile(m_hooks.busy, 1000) || m_hooks.ending())
        return Result::NotNow;
    const std::optional<QByteArray> server = m_hooks.serverVersion();
    if (m_hooks.ending())
        return Result::NotNow;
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

bool UpdateOffer::takeDeferred()
{
    return std::exchange(m_deferred, false);
}

} // namespace quobex
