#include "quobex/prices/PriceRecorder.h"

#include <utility>

namespace quobex {

// Lives on the recorder's thread, and so does its history: Qt SQL's
// connections belong to the thread that made them.
class PriceRecorder::Worker : public QObject {
public:
    explicit Worker(PriceHistory::Clock clock) : m_clock(std::move(clock)) {}

    PriceHistoryFailure record(const QString& path, const QList<PriceSample>& samples, QString& replaced)
    {
        if (!m_history || m_history->path() != path)
            m_history = std::make_unique<PriceHistory>(path, m_clock);
        PriceHistory::OpenOutcome opened;
        const PriceHistoryFailure failure = m_history->record(samples, &opened);
        if (opened.result == PriceHistory::OpenOutcome::Result::Replaced)
            replaced = opened.message;
        return failure;
    }

    void close() { m_history.reset(); }

private:
    PriceHistory::Clock m_clock;
    std::unique_ptr<PriceHistory> m_history;
};

PriceRecorder::PriceRecorder(PriceHistory::Clock clock, QObject* parent)
    : QObject(parent), m_worker(new Worker(std::move(clock)))
{
    m_thread.setObjectName(QStringLiteral("PriceRecorder"));
    m_worker->moveToThread(&m_thread);
    m_thread.start(QThread::LowPriority);
}

PriceRecorder::~PriceRecorder()
{
    // The database is closed on the thread that opened it, after the
    // recordings still queued.
    if (m_thread.isRunning()) {
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { worker->close(); }, Qt::BlockingQueuedConnection);
    }
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

void PriceRecorder::record(const QString& path, const QList<PriceSample>& samples)
{
    // The recorder outlives every job handed over (its end waits for them),
    // and what is told back to it is dropped with it.
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, recorder = this, path, samples] {
            QString replaced;
            const PriceHistoryFailure failure = worker->record(path, samples, replaced);
            QMetaObject::invokeMethod(
                recorder,
                [recorder, replaced, message = failure.message, kind = int(failure.kind)] {
                    Q_EMIT recorder->recorded(replaced, message, kind);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void PriceRecorder::flush()
{
    if (m_thread.isRunning())
        QMetaObject::invokeMethod(
            m_worker, [] {}, Qt::BlockingQueuedConnection);
}

} // namespace quobex
