#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/engine/FetchOwner.h"
#include "quobex/core/engine/FetchSession.h"
#include "quobex/core/files/AlertDefinitions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

namespace quobex {

class AlertTree;

// One fetch: every keyword alert in list order, then the built-in
// categories, then the latest-alert index trimmed and stored. It runs on a
// worker of its own and frees itself when it has ended; its owner's end
// handler runs first. What belongs to the owner (the tree, the alert lists,
// the new-titles list, the records, the status) is only touched in
// hand-overs to the main thread.
class TUpdaterThread : public QThread {
    Q_OBJECT
public:
    // Runs on the main thread. Loads the latest-alert index of `dataFolder`
    // (with its trailing separator) if the file exists; one that exists but
    // cannot be read is left as it is by this fetch.
    // `owner` must outlive the worker.
    TUpdaterThread(const Endpoints& endpoints, FetchOwner& owner, const QString& dataFolder,
                   QObject* parent = nullptr);
    ~TUpdaterThread() override;

    // The cycle. A failed request or an unusable reply fails only its own
    // alert, list or product, and the cycle goes on; a cycle that reaches
    // its end records how many alerts and lists failed, then trims and
    // writes the latest-alert index. A worker asked to stop, or an index
    // that cannot be written, ends it where it stands, silently. Tests may
    // run it inline on the main thread.
    void Execute();

    // The session, for tests that send requests their own way.
    FetchSession& session() { return m_session; }
    // Hands StatusText to the owner's status.
    void UpdateStatus();

    QByteArray StatusText;

protected:
    void run() override;

private:
    // Only inside a hand-over.
    bool isStillDefined(const QByteArray& keyword, const QByteArray& itemType, const QByteArray& localization);

    FetchOwner& m_owner;
    QString m_indexFile;
    bool m_indexUnreadable = false;
    std::atomic<bool> m_ended{false};
    FetchSession m_session;
};

} // namespace quobex
