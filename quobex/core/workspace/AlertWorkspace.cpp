#include "quobex/core/workspace/AlertWorkspace.h"

#include <QCoreApplication>

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/SpecialFolders.h"
#include "quobex/core/config/DataFiles.h"
#include "quobex/core/connect/creators/CreatorsConnection.h"
#include "quobex/core/engine/UpdaterThread.h"
#include "quobex/core/files/ItemsFile.h"
#include "quobex/core/files/LatestAlerts.h"
#include "quobex/core/model/AlertKey.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace quobex {

namespace {

QString textOf(const std::exception& e)
{
    return QString::fromLocal8Bit(e.what());
}

} // namespace

AlertWorkspace::AlertWorkspace(Options options, QObject* parent) : QObject(parent), m_options(std::move(options))
{
    if (!m_options.creators) {
        auto creators = std::make_shared<connect::CreatorsConnection>(connect::ReadCreatorsAccountFromProcess(),
                                                                      m_options.endpoints);
        if (creators->routesAny())
            m_options.creators = std::move(creators);
    }
}

void AlertWorkspace::setCreatorsAccount(const connect::CreatorsAccount& account)
{
    auto creators = std::make_shared<connect::CreatorsConnection>(account, m_options.endpoints);
    m_options.creators = creators->routesAny() ? std::move(creators) : nullptr;
    for (const connect::AccountProblem& p : account.problems) {
        if (m_told.tell(ToldProblems::Kind::AccountValue, p.subject))
            Q_EMIT problem(
                QCoreApplication::translate("AlertWorkspace", "The store account cannot be used as it is: ") + p.text);
    }
}

AlertWorkspace::~AlertWorkspace()
{
    stop();
}

void AlertWorkspace::stop()
{
    m_ending = true;
    m_queue.clear();
    m_afterFetch.clear();
    abandonFetch();
}

int AlertWorkspace::keepArticles() const
{
    return m_options.keepArticles ? m_options.keepArticles() : 20;
}

void AlertWorkspace::setStatus(const QString& text)
{
    Q_EMIT statusChanged(text);
}

// ---------------------------------------------------------------------------
// Start-up, loading and saving

void AlertWorkspace::open()
{
    const QString folder = dataFolder();
    LoadAlertDefinitions();

    m_newTitles.clear();
    m_news = {};
    m_latestAlerts.clear();
    try {
        LatestAlerts::load(folder + DataFiles::kLatestAlertIndex, m_latestAlerts);
    } catch (const platform::IoError& e) {
        reportIndexError(textOf(e));
    }
    m_tree.Clear();
    m_seen = SeenItems::load(folder + DataFiles::kSeenItems);
    m_checks = AlertChecks::load(folder + DataFiles::kAlertChecks);
    m_filters = AlertFilters::load(folder + DataFiles::kAlertFilters);
    m_watches = PriceHistory::readWatches(folder + DataFiles::kPrices);
}

void AlertWorkspace::loadItems()
{
    LoadCurrentAlerts();
    reloadLatestAlerts();
    // What the tree holds has been brought already, also in a data folder
    // from before the seen lists were kept.
    if (m_seen.absorb(m_tree)) {
        try {
            m_seen.save(dataFolder() + DataFiles::kSeenItems);
        } catch (const platform::IoError&) {
            // Kept in memory; the next fetch's completion writes it again.
        }
    }
}

void AlertWorkspace::LoadAlertDefinitions()
{
    setStatus(QCoreApplication::translate("AlertWorkspace", "Loading keyword list"));
    m_definitions.KeywordList.clear();
    try {
        m_definitions = AlertDefinitions::load(dataFolder());
    } catch (const platform::IoError& e) {
        // A file that cannot be read must not count as missing: that would
        // make the lists unequal and throw the items file away.
        m_definitions.clear();
        Q_EMIT problem(textOf(e));
    }
}

void AlertWorkspace::SaveAlertDefinitions()
{
    setStatus(QCoreApplication::translate("AlertWorkspace", "Saving results"));
    m_definitions.save(dataFolder());
    setStatus(QCoreApplication::translate("AlertWorkspace", "Ready"));
}

void AlertWorkspace::SaveCurrentAlerts()
{
    // Whatever happens, the status comes back; errors go to the caller.
    struct Restore {
        AlertWorkspace* workspace;
        ~Restore() { workspace->setStatus(QCoreApplication::translate("AlertWorkspace", "Ready")); }
    } restore{this};
    setStatus(QCoreApplication::translate("AlertWorkspace", "Saving current alerts"));
    ItemsFile::save(m_tree, dataFolder() + DataFiles::kItems);
}

void AlertWorkspace::LoadCurrentAlerts(bool keepTreeOnFailure)
{
    // A fetch keeps keys, not nodes, between its hand-overs, so a reload
    // while one runs takes nothing from under it.
    setStatus(QCoreApplication::translate("AlertWorkspace", "Loading current alerts"));
    const QString path = dataFolder() + DataFiles::kItems;
    if (!keepTreeOnFailure) {
        if (ItemsFile::load(path, m_tree) == ItemsFile::LoadResult::Malformed)
            setAsideUnreadableItems(path);
    } else {
        // Right after a save the tree in memory is what the file should
        // hold: a read that fails must not empty it, or the next save would
        // write the empty tree over the good file.
        AlertTree loaded;
        if (ItemsFile::load(path, loaded) == ItemsFile::LoadResult::Loaded) {
            Q_EMIT treeAboutToReload();
            m_tree.TakeContentOf(loaded);
            Q_EMIT treeReloaded();
        }
    }
    setStatus(QCoreApplication::translate("AlertWorkspace", "Ready"));
}

void AlertWorkspace::setAsideUnreadableItems(const QString& path)
{
    // The tree starts empty, and its next save would silently replace the
    // products the user had: the file is kept under another name first.
    try {
        const QString aside = ItemsFile::moveAside(path, QDateTime::currentDateTime());
        Q_EMIT problem(
            QCoreApplication::translate("AlertWorkspace",
                                        "The found products in \"%1\" could not be read. The file has been kept as "
                                        "\"%2\"; Quobex starts with no found products.")
                .arg(platform::NativePath(path), platform::NativePath(aside)));
    } catch (const platform::IoError& e) {
        Q_EMIT problem(textOf(e));
    }
}

void AlertWorkspace::reportIndexError(const QString& text)
{
    // The index is read at start-up and after every fetch: its failure is
    // told once, until the file reads again.
    if (m_told.tell(ToldProblems::Kind::IndexUnreadable, dataFolder() + DataFiles::kLatestAlertIndex))
        Q_EMIT problem(text);
}

void AlertWorkspace::reloadLatestAlerts()
{
    try {
        LatestAlerts::load(dataFolder() + DataFiles::kLatestAlertIndex, m_latestAlerts);
        m_told.clear(ToldProblems::Kind::IndexUnreadable);
    } catch (const platform::IoError& e) {
        reportIndexError(textOf(e));
    }
}

QStringList AlertWorkspace::latestAlertRows() const
{
    QStringList rows;
    for (const QByteArray& asin : m_latestAlerts)
        rows.append(platform::CodePage::toUnicode(LatestAlerts::rowText(m_tree, asin)));
    return rows;
}

AlertNode* AlertWorkspace::latestAlertNode(int row) const
{
    if (row < 0 || row >= m_latestAlerts.size())
        return nullptr;
    return FindNodeByASIN(m_latestAlerts.at(row));
}

AlertNode* AlertWorkspace::FindNodeByASIN(const QByteArray& asin) const
{
    return LatestAlerts::FindNodeByASIN(m_tree, asin);
}

void AlertWorkspace::saveFetchRecords(bool tell)
{
    try {
        m_seen.save(dataFolder() + DataFiles::kSeenItems);
        m_checks.save(dataFolder() + DataFiles::kAlertChecks);
    } catch (const platform::IoError& e) {
        if (tell)
            Q_EMIT problem(textOf(e));
    }
}

void AlertWorkspace::setAlertFilter(const AlertKey& alert, const ValueFilter& filter)
{
    m_filters.set(alert, filter);
    m_filters.save(dataFolder() + DataFiles::kAlertFilters);
}

QList<PriceSpan> AlertWorkspace::priceHistoryOf(const TAlertNodeData& item) const
{
    return PriceHistory::read(dataFolder() + DataFiles::kPrices, storeOfLocalization(item.Localization), item.ASIN);
}

AlertWorkspace::WatchResult AlertWorkspace::watch(const TAlertNodeData& product, const WatchRequest& request)
{
    if (product.ASIN.isEmpty())
        return WatchResult::NotAProduct;
    if (!request.targetPrice && !request.dropPercent && !request.backInStock && request.lowest == LowestSpan::None &&
        !request.belowAveragePercent)
        return WatchResult::NothingAsked;
    const auto percent = [](const std::optional<int>& p) { return p && (*p < 1 || *p > 99); };
    if ((request.targetPrice && *request.targetPrice < 0) || percent(request.dropPercent) ||
        percent(request.belowAveragePercent))
        return WatchResult::OutOfRange;
    PriceWatch watch;
    watch.store = storeOfLocalization(product.Localization);
    watch.asin = product.ASIN;
    // In whole seconds, as the history keeps it.
    watch.started = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    const QList<PriceSpan> history = priceHistoryOf(product);
    if (!history.isEmpty()) {
        watch.startPrice = history.last().amount;
        watch.currency = history.last().currency;
    }
    watch.targetPrice = request.targetPrice;
    watch.dropPercent = request.dropPercent;
    watch.backInStock = request.backInStock;
    watch.lowest = request.lowest;
    watch.belowAveragePercent = request.belowAveragePercent;
    bool replaced = false;
    for (PriceWatch& w : m_watches) {
        if (w.store == watch.store && w.asin == watch.asin) {
            // Changed, it starts afresh, but keeps its place.
            watch.started = w.started;
            w = watch;
            replaced = true;
        }
    }
    if (!replaced)
        m_watches.append(watch);
    recorder().saveWatches(dataFolder() + DataFiles::kPrices, {watch});
    return WatchResult::Watching;
}

void AlertWorkspace::stopWatching(const TAlertNodeData& product)
{
    const QString store = storeOfLocalization(product.Localization);
    const qsizetype removed =
        m_watches.removeIf([&](const PriceWatch& w) { return w.store == store && w.asin == product.ASIN; });
    if (removed)
        recorder().removeWatch(dataFolder() + DataFiles::kPrices, store, product.ASIN);
}

bool AlertWorkspace::adoptWatch(const PriceWatch& watch)
{
    for (const PriceWatch& w : m_watches) {
        if (w.store == watch.store && w.asin == watch.asin)
            return false;
    }
    PriceWatch adopted = watch;
    // Where it stood belongs to the history it came from.
    adopted.announced = false;
    adopted.unavailable = false;
    if (!adopted.started.isValid())
        adopted.started = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    m_watches.append(adopted);
    recorder().saveWatches(dataFolder() + DataFiles::kPrices, {adopted});
    return true;
}

std::optional<PriceWatch> AlertWorkspace::watchOf(const TAlertNodeData& product) const
{
    const QString store = storeOfLocalization(product.Localization);
    for (const PriceWatch& w : m_watches) {
        if (w.store == store && w.asin == product.ASIN)
            return w;
    }
    return std::nullopt;
}

WatchChoice AlertWorkspace::proposedWatch(const TAlertNodeData& product) const
{
    if (const std::optional<PriceWatch> watch = watchOf(product))
        return {watch->targetPrice, watch->dropPercent, watch->backInStock, watch->lowest, watch->belowAveragePercent};
    const QList<PriceSpan> history = priceHistoryOf(product);
    if (!history.isEmpty())
        return {history.last().amount, {}, false, LowestSpan::None, {}};
    return {
        amountInPriceText(product.Price, currencyDecimalsOf(product.Localization)), {}, false, LowestSpan::None, {}};
}

std::optional<AlertKey> AlertWorkspace::keywordAlertOf(const AlertNode* selected) const
{
    if (!selected || !selected->parent() || selected->parent() == m_tree.root())
        return std::nullopt;
    const AlertNode* alert = selected;
    while (alert->parent()->parent() != m_tree.root())
        alert = alert->parent();
    const AlertKey key = AlertKey::of(*alert);
    for (qsizetype i = 0; i < m_definitions.count(); ++i) {
        if (platform::CodePage::toUnicode(m_definitions.ItemTypeList.at(i)) == key.group &&
            platform::CodePage::toUnicode(m_definitions.KeywordList.at(i)) == key.keyword &&
            platform::CodePage::toUnicode(m_definitions.LocalizationList.at(i)) == key.localization)
            return key;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Deleting

AlertWorkspace::DeleteOutcome AlertWorkspace::deleteAlert(AlertNode* selected)
{
    using Result = DeleteOutcome::Result;
    if (!selected)
        return {Result::NothingSelected, {}};
    if (selected->parent() == m_tree.root())
        return {Result::NotAnAlert, {}};
    AlertNode* alert = selected;
    while (alert->parent()->parent() != m_tree.root())
        alert = alert->parent();
    return deleteAlertOf(AlertKey::of(*alert), alert);
}

AlertWorkspace::DeleteOutcome AlertWorkspace::deleteAlert(const AlertKey& key)
{
    AlertNode* group = m_tree.FindGroup(key.group);
    AlertNode* alert = group ? m_tree.FindAlert(group, key.keyword, key.localization) : nullptr;
    if (!alert && !hasAlert(key))
        return {DeleteOutcome::Result::NothingSelected, {}};
    return deleteAlertOf(key, alert);
}

bool AlertWorkspace::hasAlert(const AlertKey& key) const
{
    namespace CodePage = platform::CodePage;
    for (qsizetype i = 0; i < m_definitions.count(); ++i) {
        if (CodePage::toUnicode(m_definitions.ItemTypeList.at(i)) == key.group &&
            CodePage::toUnicode(m_definitions.KeywordList.at(i)) == key.keyword &&
            CodePage::toUnicode(m_definitions.LocalizationList.at(i)) == key.localization)
            return true;
    }
    return false;
}

AlertWorkspace::DeleteOutcome AlertWorkspace::deleteAlertOf(const AlertKey& key, AlertNode* alert)
{
    using Result = DeleteOutcome::Result;
    const QString keyword = key.keyword;
    const QString localization = key.localization;
    // A deleted alert forgets what it brought and how its checks went: added
    // again, it starts afresh.
    QList<AlertKey> forgotten{key};
    if (m_fetchThread)
        m_fetchThread->withdrawAlert(forgotten.first());
    for (qsizetype i = m_definitions.count() - 1; i >= 0; --i) {
        if (platform::CodePage::toUnicode(m_definitions.KeywordList.at(i)) == keyword &&
            platform::CodePage::toUnicode(m_definitions.LocalizationList.at(i)) == localization) {
            forgotten.append({platform::CodePage::toUnicode(m_definitions.ItemTypeList.at(i)), keyword, localization});
            // A running fetch does not search it if its turn has not come,
            // and drops its result if it has.
            if (m_fetchThread)
                m_fetchThread->withdrawAlert(forgotten.last());
            m_definitions.removeAt(i);
            try {
                SaveAlertDefinitions();
            } catch (const platform::IoError& e) {
                // The command ends here; the lists in memory stay as they
                // are and the next add or delete writes them.
                return {Result::NotSaved, textOf(e)};
            }
        }
    }

    if (alert)
        m_tree.DeleteAlert(alert);
    bool forgot = false;
    bool filtersForgot = false;
    for (const AlertKey& key : forgotten) {
        forgot = m_seen.forget(key) || forgot;
        forgot = m_checks.forget(key) || forgot;
        filtersForgot = m_filters.forget(key) || filtersForgot;
    }
    if (forgot)
        saveFetchRecords();
    if (filtersForgot) {
        try {
            m_filters.save(dataFolder() + DataFiles::kAlertFilters);
        } catch (const platform::IoError& e) {
            Q_EMIT problem(textOf(e));
        }
    }
    return {Result::Deleted, {}};
}

AlertAdding AlertWorkspace::addAlert(const QString& keyword, const QString& itemType, const QString& localization,
                                     const ValueFilter& filter)
{
    namespace CodePage = platform::CodePage;
    m_definitions.KeywordList.append(CodePage::fromUnicode(keyword));
    m_definitions.ItemTypeList.append(CodePage::fromUnicode(itemType));
    m_definitions.LocalizationList.append(CodePage::fromUnicode(localization));
    try {
        SaveAlertDefinitions();
    } catch (const std::exception& e) {
        // The new alert stays in the lists; the next add or delete writes it.
        return {AlertAdding::Result::NotSaved, textOf(e)};
    }
    if (!filter.isEmpty()) {
        const AlertKey key{CodePage::toUnicode(m_definitions.ItemTypeList.back()),
                           CodePage::toUnicode(m_definitions.KeywordList.back()),
                           CodePage::toUnicode(m_definitions.LocalizationList.back())};
        try {
            setAlertFilter(key, filter);
        } catch (const std::exception& e) {
            return {AlertAdding::Result::FilterNotSaved, textOf(e)};
        }
    }
    return {};
}

void AlertWorkspace::deleteEntry(AlertNode* item)
{
    m_tree.DeleteEntry(item);
}

void AlertWorkspace::markRead(AlertNode* node)
{
    m_tree.MarkRead(node);
}

// ---------------------------------------------------------------------------
// The fetch

void AlertWorkspace::requestFetch()
{
    if (m_ending)
        return;
    // One asked for during a fetch starts anew once its completion has
    // ended, once however many were asked for.
    if (m_fetching) {
        m_fetchAgain = true;
        return;
    }
    m_fetching = true;
    m_queue.post([this] { startFetch(); });
}

void AlertWorkspace::whenNoFetch(QObject* context, std::function<void()> then)
{
    if (!m_fetching) {
        then();
        return;
    }
    m_afterFetch.append({context, std::move(then)});
}

void AlertWorkspace::startFetch()
{
    if (m_ending) {
        m_fetching = false;
        return;
    }
    m_newTitles.clear();
    m_news = {};
    m_fetchErrors.clear();
    m_fetchPrices.clear();
    m_handovers.clear();
    m_watchesAtStart = m_watches;
    // The worker starts from a copy of what it needs; its results come back
    // to this thread one at a time, each applied whole by the merge.
    m_merge = std::make_unique<FetchMerge>(
        FetchData{&m_tree, &m_newTitles, &m_definitions, &m_seen, &m_checks, &m_filters, &m_watches, &m_news,
                  [path = dataFolder() + DataFiles::kPrices](const QString& store, const QString& asin) {
                      return PriceHistory::read(path, store, asin);
                  }});
    m_merge->loadIndex(dataFolder() + DataFiles::kLatestAlertIndex);
    // Only a worker that runs ever reaches the completion; one that cannot
    // be made or started must not leave the fetch running, or every later
    // request would wait for it for ever.
    TUpdaterThread* thread = nullptr;
    bool started = false;
    try {
        thread = new TUpdaterThread(m_options.endpoints, m_merge->begin());
        m_fetchCreators = m_options.creators;
        if (m_fetchCreators)
            m_fetchCreators->beginFetch();
        thread->session().setCreators(m_fetchCreators);
        // What the worker hands over is taken at once, so nothing is lost
        // with the worker; it is applied in turn.
        const QPointer<TUpdaterThread> worker(thread);
        connect(
            thread, &TUpdaterThread::handedOver, this,
            [this, worker] {
                if (worker && worker == m_fetchThread)
                    collectHandovers(*worker, false);
            },
            Qt::QueuedConnection);
        // The worker is freed here, once what it handed over is taken, not
        // by itself: its own deferred delete may come before this.
        QObject::disconnect(thread, &QThread::finished, thread, &QObject::deleteLater);
        connect(thread, &QThread::finished, this, [this, worker] {
            if (!worker)
                return;
            if (worker == m_fetchThread)
                collectHandovers(*worker, true);
            worker->deleteLater();
        });
        m_fetchThread = thread;
        started = startThread(*thread);
    } catch (const std::exception&) {
        started = false;
    }
    if (!started) {
        delete thread;
        m_fetchThread = nullptr;
        m_merge.reset();
        fetchEnded();
        setStatus(QCoreApplication::translate("AlertWorkspace", "Ready"));
        Q_EMIT problem(QCoreApplication::translate(
            "AlertWorkspace", "Cannot start checking the alerts: the system did not start another thread. "
                              "The next check tries again."));
    }
}

void AlertWorkspace::collectHandovers(TUpdaterThread& worker, bool finished)
{
    m_handovers.append(worker.takeHandovers());
    m_queue.post([this] { applyHandovers(); });
    if (finished) {
        m_fetchThread = nullptr;
        m_queue.post([this] { FetchCompleted(); });
    }
}

void AlertWorkspace::applyHandovers()
{
    using Kind = TUpdaterThread::Handover::Kind;
    for (const TUpdaterThread::Handover& handover : std::exchange(m_handovers, {})) {
        switch (handover.kind) {
        case Kind::Status:
            setStatus(handover.status);
            break;
        case Kind::Result:
            if (m_merge)
                m_merge->apply(handover.result);
            break;
        case Kind::CycleEnded:
            fetchCycleEnded();
            break;
        }
    }
}

void AlertWorkspace::fetchCycleEnded()
{
    if (!m_merge)
        return;
    const QString error = m_merge->finish(keepArticles());
    if (!error.isEmpty())
        m_fetchErrors.append(error);
    m_fetchPrices = m_merge->takeSeenPrices();
}

bool AlertWorkspace::startThread(QThread& thread)
{
    if (m_options.startThread)
        return m_options.startThread(thread);
    thread.start();
    // A thread the system would not create is neither running nor finished.
    return thread.isRunning() || thread.isFinished();
}

void AlertWorkspace::abandonFetch()
{
    if (TUpdaterThread* worker = m_fetchThread.data()) {
        m_fetchThread = nullptr;
        worker->requestInterruption();
        // The worker never waits for this thread: its request gives up at once.
        worker->wait(30000);
        // What it finished before it stopped is kept; nothing comes after its end.
        m_handovers.append(worker->takeHandovers());
        if (worker->isFinished())
            delete worker;
        else if (worker->isRunning())
            connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    }
    // Applied here, not in turn: this also runs after the message loop has ended.
    applyHandovers();
    m_merge.reset();
    m_fetchAgain = false;
    m_fetching = false;
}

void AlertWorkspace::fetchEnded()
{
    m_fetching = false;
    // Those who waited for the fetch run after this job, from the event loop.
    for (auto& waiting : std::exchange(m_afterFetch, {})) {
        QObject* context = waiting.first.data();
        if (context)
            QTimer::singleShot(0, context,
                               [this, context, then = std::move(waiting.second)] { whenNoFetch(context, then); });
    }
    if (std::exchange(m_fetchAgain, false))
        requestFetch();
}

void AlertWorkspace::FetchCompleted()
{
    // A fetch given up by the end has no completion.
    if (!m_fetching)
        return;
    m_merge.reset();
    if (m_ending) {
        // The work is ending: the end saves the tree itself.
        m_fetching = false;
        return;
    }
    m_tree.TrimAndRecount(keepArticles());
    setStatus(QCoreApplication::translate("AlertWorkspace", "Saving Results..."));
    bool saved = true;
    try {
        SaveCurrentAlerts();
    } catch (const std::exception& e) {
        // Reloading the old file would throw away what this fetch found;
        // the tree stays as it is and the next save tries again.
        saved = false;
        Q_EMIT problem(textOf(e));
    }
    if (saved)
        LoadCurrentAlerts(true);
    saveFetchRecords();
    recordPrices();
    Q_EMIT fetchFinished(m_newTitles, m_checks.lastFetchFailures());
    // What is new leaves through the notifier: the desktop and the channels,
    // now or after the quiet hours.
    if (m_options.notifier)
        m_options.notifier->announce(m_news);
    const std::shared_ptr<connect::CreatorsConnection> creators = std::exchange(m_fetchCreators, nullptr);
    if (creators && creators->takeNotEligible() && !m_toldNotEligible) {
        m_toldNotEligible = true;
        Q_EMIT creatorsNote(connect::NotEligibleNote());
    }
    // What the fetch could not store, told once it has ended.
    const QStringList errors = std::exchange(m_fetchErrors, {});
    for (const QString& text : errors)
        Q_EMIT problem(text);
    setStatus(QCoreApplication::translate("AlertWorkspace", "Ready"));
    fetchEnded();
}

PriceRecorder& AlertWorkspace::recorder()
{
    if (!m_recorder) {
        m_recorder = std::make_unique<PriceRecorder>(m_options.priceClock);
        connect(m_recorder.get(), &PriceRecorder::recorded, this,
                [this](const QString& replaced, const QString& failure, int failureKind) {
                    pricesDone(replaced, failure, failureKind);
                });
    }
    return *m_recorder;
}

void AlertWorkspace::recordPrices()
{
    // The watches the fetch stepped (or that began meanwhile) are stored
    // after its prices.
    QList<PriceWatch> changed;
    for (const PriceWatch& watch : m_watches) {
        if (!m_watchesAtStart.contains(watch))
            changed.append(watch);
    }
    const QList<SeenPrice> seen = std::exchange(m_fetchPrices, {});
    QList<PriceSample> samples;
    samples.reserve(seen.size());
    for (const SeenPrice& price : seen)
        samples.append({storeOfLocalization(price.localization), price.asin, price.amount, price.currency});
    recorder().record(dataFolder() + DataFiles::kPrices, samples, changed);
}

void AlertWorkspace::pricesDone(const QString& replaced, const QString& failure, int failureKind)
{
    if (!replaced.isEmpty())
        Q_EMIT problem(replaced);
    // A folder that cannot be written stays so for a while: a failure is
    // told once, not after every fetch, until a recording succeeds; another
    // kind of failure of the file is told as it comes.
    using Kind = ToldProblems::Kind;
    const QString file = dataFolder() + DataFiles::kPrices;
    if (failure.isEmpty()) {
        m_told.clear(Kind::PriceFile);
    } else if (m_told.tell(Kind::PriceFile, file, failureKind)) {
        // Only the newest failure counts as told: one that comes back after
        // another is told again.
        m_told.clear(Kind::PriceFile);
        m_told.tell(Kind::PriceFile, file, failureKind);
        Q_EMIT problem(failure);
    }
    Q_EMIT pricesRecorded();
}

// ---------------------------------------------------------------------------
// The end

AlertWorkspace::EndOutcome AlertWorkspace::end(EndReason reason, const std::function<bool()>& lastStep)
{
    using Result = EndOutcome::Result;
    if (m_ending)
        return {Result::AlreadyEnding, 0, {}};
    const bool mayRunOn = reason == EndReason::Exit || reason == EndReason::Update;
    // From here on no fetch starts, and a completion leaves the tree to us.
    m_ending = true;
    // A running fetch is given up; what it merged so far is kept and saved,
    // cut to the newest items per alert as its completion would have.
    if (m_fetching) {
        abandonFetch();
        m_tree.TrimAndRecount(keepArticles());
    }
    EndOutcome outcome;
    try {
        SaveCurrentAlerts();
    } catch (const std::exception& e) {
        if (mayRunOn) {
            m_ending = false;
            return {Result::NotSaved, 0, textOf(e)};
        }
        // The previous items file stays whole; there is nobody left to tell.
        outcome.exitCode = 1;
    }
    // What a given-up fetch brought stays seen, also what it cut away.
    saveFetchRecords(false);
    if (lastStep && !lastStep()) {
        m_ending = false;
        return {Result::StepFailed, 0, {}};
    }
    return outcome;
}

} // namespace quobex
