/*
 * Runs posted jobs one at a time from the event loop. post() runs a job at once only when nothing
 * runs, waits or is scheduled; otherwise it queues one deferred runNext().
 */
#include "quobex/core/workspace/WorkQueue.h"

#include <QMetaObject>

#include <utility>

namespace quobex {

void WorkQueue::post(Job job)
{
    m_jobs.push_back(std::move(job));
    if (m_running || m_scheduled || m_jobs.size() > 1)
        scheduleNext();
    else
        runNext();
}

void WorkQueue::scheduleNext()
{
    if (m_scheduled || m_running)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_scheduled = false;
            runNext();
        },
        Qt::QueuedConnection);
}

void WorkQueue::runNext()
{
    if (m_running || m_jobs.empty())
        return;
    // The job is moved out and popped before it runs, so a post() made from inside it sees
    // m_running and is only scheduled.
    const Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_running = true;
    struct Done {
        WorkQueue* queue;
        ~Done()
        {
            queue->m_running = false;
            if (!queue->m_jobs.empty())
                queue->scheduleNext();
        }
    } done{this};
    // Done's destructor clears m_running and schedules the next job even when job() throws.
    job();
}

} // namespace quobex
