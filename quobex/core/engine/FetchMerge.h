#pragma once

#include "quobex/core/engine/FetchResult.h"
#include "quobex/core/files/AlertChecks.h"
#include "quobex/core/model/AlertTree.h"
#include "quobex/core/model/News.h"
#include "quobex/core/prices/PriceHistory.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace quobex {

// The main thread's data a fetch's results go into. Tree and new titles are
// needed; every other may be none: then it is neither read nor kept.
struct FetchData {
    AlertTree* tree = nullptr;
    QList<QByteArray>* newTitles = nullptr;
    // The keyword alerts as they stand: a result of one deleted meanwhile is
    // dropped. None: every alert counts as defined.
    const AlertDefinitions* definitions = nullptr;
    SeenItems* seen = nullptr;
    AlertChecks* checks = nullptr;
    const AlertFilters* filters = nullptr;
    QList<PriceWatch>* watches = nullptr;
    // What the fetch found new, as it is told; none: not gathered.
    News* news = nullptr;
    // A watched product's price history before this fetch, oldest first,
    // for the watches that measure against it; empty: none is known.
    std::function<QList<PriceSpan>(const QString& store, const QString& asin)> history = {};
};

// Applies a fetch's results on the main thread, one at a time and whole:
// it finds or makes the group and alert nodes, resets the alert's new count,
// adds each new product through addFoundProduct, marks the known ones, and
// records the check. A result whose alert was deleted meanwhile (its
// definition is gone, or the node it had when the fetch began) is dropped,
// and its nodes are not made again. Built-in lists and watches always have
// their nodes: every fetch brings them.
class FetchMerge {
public:
    explicit FetchMerge(FetchData data);

    // Where the fetch begins: every group's new count starts again, and the
    // worker's snapshot is taken.
    FetchSnapshot begin();
    // What a worker starts from, as the data stand now.
    FetchSnapshot snapshot() const;

    // Loads the latest-alert index of the fetch; one that exists but cannot
    // be read is left as it is by this fetch (finish() does not write it).
    void loadIndex(const QString& path);
    // Applies one result. False when it was dropped.
    bool apply(const FetchResult& result);
    // The cycle reached its end: records how many checks failed, trims the
    // latest-alert index to `keep` and writes it. Returns the error to tell
    // when it could not be written (the previous file stays whole).
    QString finish(int keep);

    // The latest-alert index: ASINs of the products added, newest first, in
    // front of what was loaded.
    QList<QByteArray>& latestAlertIndex() { return m_index; }
    // Every price the results held, in the order seen, known products too.
    QList<SeenPrice> takeSeenPrices() { return std::exchange(m_prices, {}); }
    // How many applied or dropped results failed.
    int failedChecks() const { return m_failed; }
    // The time a check is recorded with; the current time unless replaced.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // The alert node of `key`, or none.
    AlertNode* findAlertNode(const AlertKey& key) const;

    // The one way a found product enters the tree: at the top of `alert`,
    // new and unread, with the alert's Keyword, Localization and ItemType as
    // given; counted on the alert and its group, its title appended to the
    // new titles, its ASIN put in front of the latest-alert index, and
    // (`seen`) noted in the alert's seen list; told in the news with `mark`
    // (what a watch saw), if any.
    AlertNode* addFoundProduct(AlertNode* alert, const AlertKey& key, const TAlertNodeData& record,
                               const AlertKey& stamp, bool seen = true, const QString& mark = {});

private:
    bool applyKeywordAlert(const FetchResult& result);
    void applyList(const FetchResult& result);
    void applyWatches(const FetchResult& result);
    // A product the alert brought before: not new again. Marks a node it
    // still holds as not new; true when the product is known either way.
    bool knownProduct(AlertNode* alert, const AlertKey& key, const QString& asin);
    bool stillDefined(const AlertKey& key) const;
    void recordCheck(AlertNode* alert, const AlertKey& key, const CheckFailure& failure,
                     const QString& note = QString());

    FetchData m_data;
    QString m_indexPath;
    bool m_indexUnreadable = false;
    QList<QByteArray> m_index;
    QList<SeenPrice> m_prices;
    int m_failed = 0;
    std::function<QDateTime()> m_clock;
};

} // namespace quobex
