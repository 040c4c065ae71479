#pragma once

// A fetch's operations run on the calling thread, each result applied to the
// test's data at once as the workspace applies it on the main thread; and
// the main thread's side of a whole fetch as the workspace wires it. Header
// only: it needs quobex_core, which the support library does not link.

#include "quobex/core/config/DataFiles.h"
#include "quobex/core/connect/creators/CreatorsConnection.h"
#include "quobex/core/engine/FetchMerge.h"
#include "quobex/core/engine/FetchSession.h"
#include "quobex/core/engine/UpdaterThread.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <memory>

namespace testsupport {

class InlineFetch {
public:
    InlineFetch(const quobex::Endpoints& endpoints, quobex::AlertTree& tree, QList<QByteArray>& newTitles)
        : m_session(endpoints)
    {
        m_data.tree = &tree;
        m_data.newTitles = &newTitles;
    }

    const quobex::Endpoints& endpoints() const { return m_session.endpoints(); }
    void setFetcher(quobex::FetchSession::Fetcher fetcher) { m_session.setFetcher(std::move(fetcher)); }
    void setRecords(quobex::SeenItems* seen, quobex::AlertChecks* checks)
    {
        m_data.seen = seen;
        m_data.checks = checks;
    }
    void setFilters(const quobex::AlertFilters* filters) { m_data.filters = filters; }
    void setWatches(QList<quobex::PriceWatch>* watches) { m_data.watches = watches; }
    void setDefinitions(const quobex::AlertDefinitions* definitions) { m_data.definitions = definitions; }
    void setCreators(std::shared_ptr<quobex::connect::CreatorsConnection> creators)
    {
        m_session.setCreators(std::move(creators));
    }

    // The worker's operation from a snapshot of the data as they stand, then
    // its result applied. Returns the check's failure.
    quobex::CheckFailure SearchKeywordAlert(const QByteArray& itemType, const QByteArray& keyword,
                                            const QByteArray& localization)
    {
        const quobex::FetchResult result =
            run([&] { return m_session.SearchKeywordAlert(itemType, keyword, localization); });
        return result.replies.value(0).failure;
    }
    // The six lists; how many failed.
    int FetchCategories()
    {
        int failed = 0;
        QString group;
        for (const quobex::FetchSession::ListRow& row : quobex::FetchSession::builtInLists()) {
            const bool first = row.group != group;
            group = row.group;
            if (run([&] { return m_session.FetchList(row, first); }).replies.value(0).failure.failed())
                ++failed;
        }
        return failed;
    }
    // Every store's watches; how many stores' checks failed.
    int CheckWatches()
    {
        // The watches as they stand now, for every store.
        m_session.setSnapshot(quobex::FetchMerge(m_data).snapshot());
        int failed = 0;
        for (const QString& store : m_session.watchedStores()) {
            quobex::FetchMerge merge(m_data);
            apply(merge, m_session.CheckWatches(store));
            failed += merge.failedChecks();
        }
        return failed;
    }

    QList<QByteArray>& latestAlertIndex() { return m_index; }
    QList<quobex::SeenPrice> takeSeenPrices() { return std::exchange(m_prices, {}); }
    quobex::AlertNode* findAlertNode(const quobex::AlertKey& key) const
    {
        return quobex::FetchMerge(m_data).findAlertNode(key);
    }

private:
    template <typename Operation> quobex::FetchResult run(Operation operation)
    {
        quobex::FetchMerge merge(m_data);
        m_session.setSnapshot(merge.snapshot());
        const quobex::FetchResult result = operation();
        apply(merge, result);
        return result;
    }
    void apply(quobex::FetchMerge& merge, const quobex::FetchResult& result)
    {
        merge.latestAlertIndex() = m_index;
        merge.apply(result);
        m_index = merge.latestAlertIndex();
        m_prices += merge.takeSeenPrices();
    }

    quobex::FetchSession m_session;
    quobex::FetchData m_data;
    QList<QByteArray> m_index;
    QList<quobex::SeenPrice> m_prices;
};

// The main thread's side of a whole fetch, as the workspace wires it: a
// worker made from a snapshot of the data, its status texts and results
// applied here as they come (queued, in order), and at its end the index
// written and the prices taken.
struct FetchHarness {
    quobex::AlertTree* tree = nullptr;
    quobex::AlertDefinitions* definitions = nullptr;
    QList<QByteArray>* newTitles = nullptr;
    quobex::SeenItems* seen = nullptr;
    quobex::AlertChecks* checks = nullptr;
    const quobex::AlertFilters* filters = nullptr;
    QList<quobex::PriceWatch>* watches = nullptr;
    const int* keep = nullptr;
    QStringList* statuses = nullptr;
    QList<quobex::SeenPrice>* prices = nullptr;

    // A worker for a fetch of the data folder `dataFolder` (with its
    // trailing separator); not started.
    quobex::TUpdaterThread* make(const quobex::Endpoints& endpoints, const QString& dataFolder,
                                 std::shared_ptr<quobex::connect::CreatorsConnection> creators = nullptr)
    {
        m_context = std::make_unique<QObject>();
        m_merge = std::make_shared<quobex::FetchMerge>(
            quobex::FetchData{tree, newTitles, definitions, seen, checks, filters, watches});
        m_merge->loadIndex(dataFolder + quobex::DataFiles::kLatestAlertIndex);
        auto* thread = new quobex::TUpdaterThread(endpoints, m_merge->begin());
        thread->session().setCreators(std::move(creators));
        QObject* context = m_context.get();
        std::shared_ptr<quobex::FetchMerge> merge = m_merge;
        QObject::connect(
            thread, &quobex::TUpdaterThread::handedOver, context,
            [this, merge, worker = QPointer<quobex::TUpdaterThread>(thread)] {
                if (worker)
                    apply(*merge, *worker);
            },
            Qt::QueuedConnection);
        return thread;
    }
    // Runs the worker's cycle on this thread, then applies what it handed over.
    void runInline(quobex::TUpdaterThread& thread)
    {
        thread.Execute();
        QCoreApplication::sendPostedEvents(m_context.get(), QEvent::MetaCall);
    }

private:
    // As the workspace applies what the worker handed over.
    void apply(quobex::FetchMerge& merge, quobex::TUpdaterThread& worker)
    {
        using Kind = quobex::TUpdaterThread::Handover::Kind;
        for (const quobex::TUpdaterThread::Handover& handover : worker.takeHandovers()) {
            switch (handover.kind) {
            case Kind::Status:
                if (statuses)
                    *statuses << handover.status;
                break;
            case Kind::Result:
                merge.apply(handover.result);
                break;
            case Kind::CycleEnded:
                merge.finish(keep ? *keep : 20);
                if (prices)
                    *prices += merge.takeSeenPrices();
                break;
            }
        }
    }

    std::unique_ptr<QObject> m_context;
    std::shared_ptr<quobex::FetchMerge> m_merge;
};

} // namespace testsupport
