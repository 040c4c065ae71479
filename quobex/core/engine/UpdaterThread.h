#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/engine/FetchResult.h"
#include "quobex/core/engine/FetchSession.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThread>

#include <atomic>

namespace quobex {

// One fetch: every keyword alert in list order, then the built-in lists,
// then the price watches. It runs on a worker of its own from a snapshot
// taken on the main thread, and frees itself when it has ended. It hands
// back one result per alert, list or store of watches, its progress texts
// and the end of its cycle, in the order they happen, through an outbox of
// its own: handedOver() says there is something, takeHandovers() takes it.
// The outbox's mutex, not Qt's event queue, orders the worker's writes before
// the main thread's reads, so ThreadSanitizer sees that order too. It never
// touches the main thread's data.
class TUpdaterThread : public QThread {
    Q_OBJECT
public:
    TUpdaterThread(const Endpoints& endpoints, FetchSnapshot snapshot, QObject* parent = nullptr);
    ~TUpdaterThread() override;

    // The cycle. A failed request or an unusable reply fails only its own
    // alert, list or product, and the cycle goes on; a cycle that reaches
    // its end says so (CycleEnded) before its last progress text. A worker
    // asked to stop ends where it stands, silently. Tests may run it inline.
    void Execute();

    // The session, for tests that send requests their own way, and for the
    // store connection the fetch uses; only before the worker starts.
    FetchSession& session() { return m_session; }

    // The main thread's word that the user deleted a keyword alert or a list:
    // an alert whose turn has not come is not searched; a list knows none of
    // its products any more (its seen list is forgotten). Safe from any thread.
    void withdrawAlert(const AlertKey& key);

    // One thing the worker handed over.
    struct Handover {
        enum class Kind {
            Status,     // a progress text
            Result,     // the result of an alert, a list or a store's watches
            CycleEnded, // the cycle reached its end: the latest-alert index may be written
        };
        Kind kind = Kind::Status;
        QString status;
        FetchResult result;
    };
    // What was handed over since the last call, oldest first. Any thread.
    QList<Handover> takeHandovers();

Q_SIGNALS:
    // Something was handed over. Connect queued: one emission may find
    // several hand-overs, or none when an earlier call took them.
    void handedOver();

protected:
    void run() override;

private:
    bool isWithdrawn(const AlertKey& key);
    void status(const QString& text);
    void handOver(Handover handover);
    // Throws platform::Interrupted when the worker is asked to stop.
    static void stopWhenAsked();

    QMutex m_outboxLock;
    QList<Handover> m_outbox;
    QMutex m_withdrawnLock;
    QSet<AlertKey> m_withdrawn;
    std::atomic<bool> m_ended{false};
    FetchSession m_session;
};

} // namespace quobex
