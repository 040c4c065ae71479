#pragma once

#include <QList>
#include <QPointer>
#include <QThread>

#include <functional>

namespace testsupport {

// Starts the program's workers only when let go: a fetch the test holds
// running for as long as it likes.
class HeldWorkers {
public:
    HeldWorkers() = default;
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;
    ~HeldWorkers()
    {
        // A worker never started never ends, so nothing else deletes it.
        for (const QPointer<QThread>& thread : m_held)
            delete thread.data();
    }

    std::function<bool(QThread&)> starter()
    {
        return [this](QThread& thread) {
            m_held.append(&thread);
            return true;
        };
    }
    int held() const { return int(m_held.size()); }
    void letGo()
    {
        for (const QPointer<QThread>& thread : std::exchange(m_held, {})) {
            if (thread)
                thread->start();
        }
    }

private:
    QList<QPointer<QThread>> m_held;
};

} // namespace testsupport
