#include "quobex/core/prices/PriceRecorder.h"

#include <utility>

namespace quobex {

// Lives on the recorder's thread, and so does its history: Qt SQL's
// connections belong to the thread that made them. Its slot is invoked by
// name, so no closure made on one thread is read on the other.
class PriceRecorderWorker : public QObject {
    Q_OBJECT
public:
    PriceRecorderWorker(PriceRecorder& recorder, PriceHistory::Clock clock)
        : m_recorder(recorder), m_clock(std::move(clock))
    {
    }

public Q_SLOTS:
    // Records every job waiting; at the end, closes the history.
    void run()
    {
        for (;;) {
            PriceRecorder::Job job;
            {
                const std::lock_guard lock(m_recorder.m_mutex);
                if (m_recorder.m_jobs.empty()) {
                    if (m_recorder.m_closing)
                        m_history.reset();
                    return;
                }
                job = std::move(m_recorder.m_jobs.front());
                m_recorder.m_jobs.pop_front();
            }
            PriceRecorder::Outcome outcome = record(job);
            {
                const std::lock_guard lock(m_recorder.m_mutex);
                m_recorder.m_outcomes.push_back(std::move(outcome));
            }
            QMetaObject::invokeMethod(&m_recorder, "deliver", Qt::QueuedConnection);
        }
    }

private:
    PriceRecorder::Outcome record(const PriceRecorder::Job& job)
    {
        if (!m_history || m_history->path() != job.path)
            m_history = std::make_unique<PriceHistory>(job.path, m_clock);
        PriceHistory::OpenOutcome opened;
        PriceHistoryFailure failure;
        if (job.recordSamples)
            failure = m_history->record(job.samples, &opened);
        for (const PriceWatch& watch : job.saveWatches) {
            if (failure.failed())
                break;
            if (!m_history->isOpen())
                opened = m_history->open();
            failure = m_history->saveWatch(watch);
        }
        for (const auto& [store, asin] : job.removeWatches) {
            if (failure.failed())
                break;
            if (!m_history->isOpen())
                opened = m_history->open();
            failure = m_history->removeWatch(store, asin);
        }
        PriceRecorder::Outcome outcome;
        if (opened.result == PriceHistory::OpenOutcome::Result::Replaced)
            outcome.replaced = opened.message;
        outcome.failure = failure.message;
        outcome.failureKind = int(failure.kind);
        return outcome;
    }

    PriceRecorder& m_recorder;
    PriceHistory::Clock m_clock;
    std::unique_ptr<PriceHistory> m_history;
};

PriceRecorder::PriceRecorder(PriceHistory::Clock clock, QObject* parent)
    : QObject(parent), m_worker(new PriceRecorderWorker(*this, std::move(clock)))
{
    m_thread.setObjectName(QStringLiteral("PriceRecorder"));
    m_worker->moveToThread(&m_thread);
    m_thread.start(QThread::LowPriority);
}

PriceRecorder::~PriceRecorder()
{
    // The recordings still queued run, then the database is closed on the
    // thread that opened it.
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    if (m_thread.isRunning())
        QMetaObject::invokeMethod(m_worker, "run", Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // What the worker did last (under the mutex) is seen here before its
    // memory goes; ThreadSanitizer cannot see that order through QThread.
    {
        const std::lock_guard lock(m_mutex);
    }
    delete m_worker;
}

void PriceRecorder::record(const QString& path, const QList<PriceSample>& samples, const QList<PriceWatch>& watches)
{
    Job job;
    job.path = path;
    job.samples = samples;
    job.saveWatches = watches;
    enqueue(std::move(job));
}

void PriceRecorder::saveWatches(const QString& path, const QList<PriceWatch>& watches)
{
    Job job;
    job.path = path;
    job.recordSamples = false;
    job.saveWatches = watches;
    enqueue(std::move(job));
}

void PriceRecorder::removeWatch(const QString& path, const QString& store, const QString& asin)
{
    Job job;
    job.path = path;
    job.recordSamples = false;
    job.removeWatches.append({store, asin});
    enqueue(std::move(job));
}

void PriceRecorder::enqueue(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    QMetaObject::invokeMethod(m_worker, "run", Qt::QueuedConnection);
}

void PriceRecorder::deliver()
{
    for (;;) {
        Outcome outcome;
        {
            const std::lock_guard lock(m_mutex);
            if (m_outcomes.empty())
                return;
            outcome = std::move(m_outcomes.front());
            m_outcomes.pop_front();
        }
        Q_EMIT recorded(outcome.replaced, outcome.failure, outcome.failureKind);
    }
}

} // namespace quobex

#include "PriceRecorder.moc"
