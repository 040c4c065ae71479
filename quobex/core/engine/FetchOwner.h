#pragma once

#include "quobex/core/connect/ecs2005/ItemValues.h"
#include "quobex/core/prices/PriceWatch.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quobex {

class AlertChecks;
class AlertFilters;
class AlertTree;
class SeenItems;
struct AlertDefinitions;

// What a fetch reads and changes of the data it works for, and how it
// reaches back to whoever owns them. Everything here belongs to the main
// thread: the fetch calls it only inside its hand-overs.
class FetchOwner {
public:
    virtual AlertTree& fetchTree() = 0;
    virtual AlertDefinitions& fetchDefinitions() = 0;
    // The titles of the products the fetch finds new, in the order found.
    virtual QList<QByteArray>& fetchNewTitles() = 0;
    // What each alert has brought and how its checks went; none: not kept.
    virtual SeenItems* fetchSeen() = 0;
    virtual AlertChecks* fetchChecks() = 0;
    // What the keyword alerts ask of a new product's offer; none: nothing.
    virtual const AlertFilters* fetchFilters() { return nullptr; }
    // How many items to keep per alert and in the latest-alert index.
    virtual int fetchKeepArticles() = 0;
    virtual void fetchStatus(const QString& text) = 0;
    // An error the user must hear of (the index could not be written).
    virtual void fetchError(const QString& text) = 0;
    // The price watches the fetch looks up and steps; none: no watches.
    virtual QList<PriceWatch>* fetchWatches() { return nullptr; }
    // Every price the fetch saw, handed over once at its end (not when it
    // is given up); none kept by default.
    virtual void fetchPrices(const QList<SeenPrice>& prices) { Q_UNUSED(prices); }

protected:
    ~FetchOwner() = default;
};

} // namespace quobex
