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
// back one result per alert, list or store of watches (resultReady), and
// its progress texts (statusChanged), in the order they happen; whoever
// applies them connects with Qt::QueuedConnection, so both arrive on its
// thread in that order. It never touches the main thread's data.
class TUpdaterThread : public QThread {
    Q_OBJECT
public:
    TUpdaterThread(const Endpoints& endpoints, FetchSnapshot snapshot, QObject* parent = nullptr);
    ~TUpdaterThread() override;

    // The cycle. A failed request or an unusable reply fails only its own
    // alert, list or product, and the cycle goes on; a cycle that reaches
    // its end says so (cycleEnded) before its last progress text. A worker
    // asked to stop ends where it stands, silently. Tests may run it inline.
    void Execute();

    // The session, for tests that send requests their own way, and for the
    // store connection the fetch uses; only before the worker starts.
    FetchSession& session() { return m_session; }

    // The main thread's word that the user deleted a keyword alert: if its
    // turn has not come, it is not searched. Safe from any thread.
    void withdrawAlert(const AlertKey& key);

Q_SIGNALS:
    void statusChanged(const QString& text);
    void resultReady(const quobex::FetchResult& result);
    // The cycle reached its end: the latest-alert index may be written.
    void cycleEnded();

protected:
    void run() override;

private:
    bool isWithdrawn(const AlertKey& key);
    void status(const QString& text);
    // Throws platform::Interrupted when the worker is asked to stop.
    static void stopWhenAsked();

    QMutex m_withdrawnLock;
    QSet<AlertKey> m_withdrawn;
    std::atomic<bool> m_ended{false};
    FetchSession m_session;
};

} // namespace quobex
