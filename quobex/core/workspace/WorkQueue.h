#pragma once

#include <QObject>

#include <deque>
#include <functional>

namespace quobex {

// The main thread's work on the alerts' data, one job after another: a
// fetch's start, each result it hands over, its completion. A job never
// starts inside another, even when the one running opens an event loop of
// its own (a message box, say): what is posted meanwhile waits until it
// has returned. So no job has to guard the frames beneath it.
class WorkQueue : public QObject {
    Q_OBJECT
public:
    using Job = std::function<void()>;

    explicit WorkQueue(QObject* parent = nullptr) : QObject(parent) {}

    // Runs `job` at once when nothing runs or waits, else after every job
    // posted before it, from the event loop.
    void post(Job job);
    // A job is running (perhaps beneath an event loop it opened).
    bool isRunning() const { return m_running; }
    // Drops the jobs that wait: for the owner that is going away.
    void clear() { m_jobs.clear(); }

private:
    void runNext();
    void scheduleNext();

    std::deque<Job> m_jobs;
    bool m_running = false;
    bool m_scheduled = false;
};

} // namespace quobex
