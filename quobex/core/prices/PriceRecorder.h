#pragma once

#include "quobex/core/prices/PriceHistory.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <deque>
#include <memory>
#include <mutex>

namespace quobex {

class PriceRecorderWorker;

// Records fetches' prices into the price history on a thread of its own, so
// that opening and checking a large file or a slow disk never holds up the
// window. Recordings run one after the other, in the order handed over; what
// each came to is told back on the owner's thread.
class PriceRecorder : public QObject {
    Q_OBJECT
public:
    explicit PriceRecorder(PriceHistory::Clock clock = {}, QObject* parent = nullptr);
    // Records what was handed over before, then ends its thread.
    ~PriceRecorder() override;

    // Records one fetch's prices into the history file at `path` (one
    // transaction), then stores the watches the fetch changed. Returns at once.
    void record(const QString& path, const QList<PriceSample>& samples, const QList<PriceWatch>& watches = {});
    // Stores watches in the history file at `path` (each added or replaced),
    // after what was handed over before. Returns at once.
    void saveWatches(const QString& path, const QList<PriceWatch>& watches);
    // Ends the watch of a product, after what was handed over before.
    void removeWatch(const QString& path, const QString& store, const QString& asin);

Q_SIGNALS:
    // One recording has ended. `replaced`: opening kept an unreadable file
    // aside (the text names both paths); `failure`: the prices could not be
    // recorded (its kind, and a text for people). Either may be empty.
    void recorded(const QString& replaced, const QString& failure, int failureKind);

private Q_SLOTS:
    void deliver();

private:
    friend class PriceRecorderWorker;
    struct Job {
        QString path;
        QList<PriceSample> samples;
        bool recordSamples = true; // false: a job of watches only
        QList<PriceWatch> saveWatches;
        QList<QPair<QString, QString>> removeWatches; // store, ASIN
    };
    void enqueue(Job job);
    struct Outcome {
        QString replaced;
        QString failure;
        int failureKind = 0;
    };

    // The jobs and their outcomes travel through these queues, under our
    // own mutex, not in the events Qt carries between the threads: the order
    // is then stated in our own code, where ThreadSanitizer sees it (Qt is
    // not built with it). The events only say that there is something.
    std::mutex m_mutex;
    std::deque<Job> m_jobs;
    std::deque<Outcome> m_outcomes;
    bool m_closing = false;

    QThread m_thread;
    PriceRecorderWorker* m_worker;
};

} // namespace quobex
