#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/engine/FetchMerge.h"
#include "quobex/core/engine/UpdaterThread.h"
#include "quobex/core/files/AlertChecks.h"
#include "quobex/core/files/AlertDefinitions.h"
#include "quobex/core/files/AlertFilters.h"
#include "quobex/core/files/SeenItems.h"
#include "quobex/core/model/AlertTree.h"
#include "quobex/core/notify/Notifier.h"
#include "quobex/core/prices/PriceRecorder.h"
#include "quobex/core/workspace/ToldProblems.h"
#include "quobex/core/workspace/WorkQueue.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace quobex {

namespace connect {
class CreatorsConnection;
struct CreatorsAccount;
} // namespace connect

// What adding an alert came to.
struct AlertAdding {
    enum class Result {
        Added,
        NotSaved,       // the definitions could not be written; the alert is kept for this run
        FilterNotSaved, // the alert is stored, its value filter holds for this run only
    };
    Result result = Result::Added;
    QString error; // the failure's words, for people
};

// The alerts' data and the rules that keep them: the tree of found products,
// the alert definitions, what each alert has brought and how its checks went,
// the latest-alert list and the titles the last fetch found new. It loads and
// saves them, deletes alerts and entries, runs the fetch from its start to its
// completion, and ends the program's work. It lives on the main thread and
// knows no window: what happened goes out through its signals and return
// values, and a window shows it.
//
// Its work on the data never lets events through. A fetch's start, each
// result its worker hands over and its completion run one after another
// from one queue (WorkQueue), so a message box opened by one of them never
// lets another begin beneath it.
class AlertWorkspace : public QObject {
    Q_OBJECT
public:
    struct Options {
        Endpoints endpoints;
        // The data folder with its trailing separator, asked anew each time.
        std::function<QString()> dataFolder;
        // How many items to keep per alert and in the latest alerts; empty: 20.
        std::function<int()> keepArticles;
        // Starts a worker thread; false when the system would not start it.
        // Empty: QThread::start.
        std::function<bool(QThread&)> startThread;
        // The stores reached through the store's current API, kept across
        // fetches (tokens and pace with them). Empty: from the process's
        // QUOBEX_CREATORS_* variables.
        std::shared_ptr<connect::CreatorsConnection> creators;
        // The time prices are recorded with, asked on the recorder's thread;
        // empty: the current time.
        PriceHistory::Clock priceClock;
        // Tells what each fetch found new (desktop and channels); none: nobody is told.
        Notifier* notifier = nullptr;
    };

    // Why the program's work ends. Exit and an accepted update may fail to
    // save and then run on; the system's signal and the session's end go
    // whatever happens, since nobody is left to tell.
    enum class EndReason { Exit, Signal, SessionEnd, Update };

    struct EndOutcome {
        enum class Result {
            Ended,         // saved (or given up on, for a signal) and ending
            AlreadyEnding, // an earlier end is under way
            NotSaved,      // the items file could not be saved; the work runs on
            StepFailed,    // the last step said no; the work runs on
        };
        Result result = Result::Ended;
        int exitCode = 0;
        QString error; // NotSaved: the save's words
        bool ended() const { return result == Result::Ended; }
    };

    struct DeleteOutcome {
        enum class Result { Deleted, NothingSelected, NotAnAlert, NotSaved };
        Result result = Result::Deleted;
        QString error; // NotSaved: why the definitions could not be written
    };

    explicit AlertWorkspace(Options options, QObject* parent = nullptr);
    ~AlertWorkspace() override;

    // The data, to be read. They change through the commands below and
    // through a fetch's results, applied on this thread one at a time.
    const AlertTree& tree() const { return m_tree; }
    // The tree for the views, which observe it and keep their own state in
    // its nodes (expanded, selected); its data change only as said above.
    AlertTree& viewedTree() { return m_tree; }
    const AlertDefinitions& definitions() const { return m_definitions; }
    // The titles the last fetch found new.
    const QList<QByteArray>& newTitles() const { return m_newTitles; }
    // The same, as it is told: each product with its store, its link and
    // what a watch saw.
    const News& news() const { return m_news; }
    // The latest alerts' ASINs, newest first, as the index file holds them.
    const QList<QByteArray>& latestAlerts() const { return m_latestAlerts; }
    // What each alert brought, so nothing is new twice.
    const SeenItems& seenProducts() const { return m_seen; }
    // How each alert's checks and the last fetch went.
    const AlertChecks& checks() const { return m_checks; }
    // What each keyword alert asks of a product's offer.
    const AlertFilters& filters() const { return m_filters; }

    QString dataFolder() const { return m_options.dataFolder(); }
    int keepArticles() const;

    // The start: the definitions, the latest-alert index, an empty tree, the
    // records. What cannot be read is told as a problem.
    void open();
    // Then the items file and the latest alerts; what the tree holds counts
    // as seen.
    void loadItems();

    void LoadAlertDefinitions();
    // Throws platform::IoError when a file cannot be written.
    void SaveAlertDefinitions();
    // Throws platform::IoError when it cannot.
    void SaveCurrentAlerts();
    // Replaces the tree by the items file. With `keepTreeOnFailure` a file
    // that cannot be read back leaves the tree as it is instead of empty;
    // otherwise an unreadable file is kept aside and told as a problem.
    void LoadCurrentAlerts(bool keepTreeOnFailure = false);
    // Reads the latest-alert index again; one that cannot be read leaves the
    // list as it was and is told once, until it reads again.
    void reloadLatestAlerts();
    // The first node in pre-order whose ASIN is `asin`, or none.
    AlertNode* FindNodeByASIN(const QByteArray& asin) const;

    // Deletes the alert `selected` is or lies in, with its definitions, what
    // it brought and its check records.
    DeleteOutcome deleteAlert(AlertNode* selected);
    // Deletes the alert `key` names as deleteAlert(AlertNode*) does, also one
    // no fetch has made a node for yet. NothingSelected: there is none.
    DeleteOutcome deleteAlert(const AlertKey& key);
    // Whether the definitions hold exactly this alert.
    bool hasAlert(const AlertKey& key) const;
    // Adds a keyword alert at the end of the definitions and stores them;
    // a value filter that is not empty is set for it and stored too. The
    // alert is kept as the definition files hold it (single-byte text), and
    // its filter under that same key, so the fetch finds it.
    AlertAdding addAlert(const QString& keyword, const QString& itemType, const QString& localization,
                         const ValueFilter& filter);
    // Deletes one found product.
    void deleteEntry(AlertNode* item);
    // The user has read `node`: it and the counts above it say so.
    void markRead(AlertNode* node);
    // Stores the seen lists and the check records; a failure is told as a
    // problem when `tell`.
    void saveFetchRecords(bool tell = true);
    // Sets the value filter of a keyword alert (an empty one removes it) and
    // stores the filters; the next fetch applies it. Throws
    // platform::IoError when the file cannot be written: the filter is then
    // set for this run only.
    void setAlertFilter(const AlertKey& alert, const ValueFilter& filter);
    // The price history of a product as the fetches saw it, oldest row
    // first; read from the file on the calling thread (an indexed look-up).
    QList<PriceSpan> priceHistoryOf(const TAlertNodeData& item) const;
    // What a price watch waits for; any may be unset, not all.
    struct WatchRequest {
        std::optional<qint64> targetPrice; // in the smallest unit of the product's currency
        std::optional<int> dropPercent;    // 1 to 99
        bool backInStock = false;
        LowestSpan lowest = LowestSpan::None;
        std::optional<int> belowAveragePercent = {}; // 1 to 99
    };
    enum class WatchResult {
        Watching,     // begun, or changed; stored by the recorder (a failure is told as a problem)
        NothingAsked, // no target, no percent, no back in stock
        OutOfRange,   // a percent outside 1 to 99, or a negative target
        NotAProduct,  // the record has no ASIN
    };
    // Begins the watch of `product` in its store, or replaces the one it has.
    // The drop is measured from the last price the history holds of it, or
    // else from the first price the next fetch sees.
    WatchResult watch(const TAlertNodeData& product, const WatchRequest& request);
    // Takes `watch` as it stands (an imported one), unless its product is
    // watched already: false then, and the watch there stays.
    bool adoptWatch(const PriceWatch& watch);
    // Ends the watch of `product`; none is nothing.
    void stopWatching(const TAlertNodeData& product);
    // The watches, in the order they began, as the last fetch left them.
    const QList<PriceWatch>& watches() const { return m_watches; }
    // The watch of `product`, or none.
    std::optional<PriceWatch> watchOf(const TAlertNodeData& product) const;
    // What a watch of `product` starts from in the Watch Price dialog: the
    // watch it has, or else its current price as the target (the last price
    // the history holds, else the record's own), or nothing.
    WatchChoice proposedWatch(const TAlertNodeData& product) const;

    // The keyword alert `selected` is or lies in, as its definition names
    // it; none for nothing, a group or a built-in list.
    std::optional<AlertKey> keywordAlertOf(const AlertNode* selected) const;

    // A fetch of every alert and list, now or as soon as it can: one asked
    // for during a fetch starts anew once its completion has ended, once
    // however many were asked for.
    void requestFetch();
    // From a fetch's request until its completion has ended.
    bool isFetching() const { return m_fetching; }
    // Runs `then` now when no fetch runs; else from the event loop once
    // the running fetch (and any asked for during it) has ended, unless
    // `context` has gone by then.
    void whenNoFetch(QObject* context, std::function<void()> then);

    // Ends the work, once, the same way for every reason: a running fetch is
    // given up (what it merged is kept, trimmed as its completion would),
    // the items file and the records are saved, then `lastStep` (if any)
    // runs. See EndReason for what a failure does.
    EndOutcome end(EndReason reason, const std::function<bool()>& lastStep = {});
    bool isEnding() const { return m_ending; }
    // Gives up a running fetch for good and saves nothing: for the owner
    // that is going away.
    void stop();

    // The account the store's current API is reached with from the next
    // fetch on; a running fetch finishes with the connection it began with.
    // Each of the account's problems is told once (problem()).
    void setCreatorsAccount(const connect::CreatorsAccount& account);
    // Whether any store is reached through the current API.
    bool reachesCreators() const { return m_options.creators != nullptr; }

Q_SIGNALS:
    void statusChanged(const QString& text);
    // Something the user must hear of, at once (a file that cannot be read
    // or written, a fetch that cannot start).
    void problem(const QString& text);
    // Around a reload of the tree from the items file after a save.
    void treeAboutToReload();
    void treeReloaded();
    // A fetch's completion has saved and reloaded: the titles it found new
    // (newTitles()) and how many of its alerts and lists failed (checks() holds
    // which, and why). The completion's errors and the fetch's end follow.
    void fetchFinished(const QList<QByteArray>& newTitles, int failedChecks);
    // A fetch's prices have been recorded in the price history, or could not
    // be (told as a problem before). Comes some time after fetchFinished.
    void pricesRecorded();
    // Something about the store's current API the user should read once in
    // a run, at length (the account is not yet eligible ...).
    void creatorsNote(const QString& text);

private:
    void setStatus(const QString& text);
    // Deletes the definitions of the alert's keyword and store (all item
    // types), its node if it has one, and what it brought.
    DeleteOutcome deleteAlertOf(const AlertKey& key, AlertNode* alert);
    void startFetch();
    // Takes what the worker has handed over, to be applied in turn; its
    // completion follows once it has `finished`.
    void collectHandovers(TUpdaterThread& worker, bool finished);
    // Applies, in order, what has been taken from the worker.
    void applyHandovers();
    // The running fetch reached its end: the index, the fetch's record and its prices.
    void fetchCycleEnded();
    // The end handler of every fetch: trims and recounts the tree, stores and
    // reloads it, tells fetchFinished, then the errors the fetch handed over.
    void FetchCompleted();
    // No fetch runs any more: those who waited run, and one asked for meanwhile starts.
    void fetchEnded();
    bool startThread(QThread& thread);
    // Stops a running fetch and waits until its worker has ended.
    void abandonFetch();
    void reportIndexError(const QString& text);
    void setAsideUnreadableItems(const QString& path);
    // Hands the prices the fetch saw to the recorder.
    void recordPrices();
    PriceRecorder& recorder();
    // What a recording came to: a file kept aside is told, a failure that
    // was told before only once, until a recording succeeds again.
    void pricesDone(const QString& replaced, const QString& failure, int failureKind);

    Options m_options;
    AlertTree m_tree;
    AlertDefinitions m_definitions; // KeywordList, ItemTypeList, LocalizationList
    QList<QByteArray> m_newTitles;
    News m_news;
    QList<QByteArray> m_latestAlerts;
    SeenItems m_seen;
    AlertChecks m_checks;
    AlertFilters m_filters;
    bool m_ending = false;
    WorkQueue m_queue;
    bool m_fetching = false;
    bool m_fetchAgain = false; // asked for during the running fetch
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_afterFetch;
    QPointer<TUpdaterThread> m_fetchThread; // the running fetch's worker, until it has finished
    // Taken from the worker, not yet applied.
    QList<TUpdaterThread::Handover> m_handovers;
    // Applies the running fetch's results to the data above.
    std::unique_ptr<FetchMerge> m_merge;
    // Errors of the running fetch (the index could not be written), told by its completion.
    QStringList m_fetchErrors;
    // The problems told so far that are not told again: the account's, the
    // index's, the price history's.
    ToldProblems m_told;
    // Records the prices into the data folder of each fetch's end, made at
    // the first; the prices of the running fetch.
    std::unique_ptr<PriceRecorder> m_recorder;
    QList<SeenPrice> m_fetchPrices;
    // The watches, and as they stood when the running fetch began: what the
    // fetch changed is stored with its prices.
    QList<PriceWatch> m_watches;
    QList<PriceWatch> m_watchesAtStart;
    // Whether the store's refusal of an account not yet eligible has been
    // explained in this run.
    // The connection the running fetch uses.
    std::shared_ptr<connect::CreatorsConnection> m_fetchCreators;
    bool m_toldNotEligible = false;
};

} // namespace quobex
