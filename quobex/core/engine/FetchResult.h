#pragma once

#include "quobex/core/connect/StoreConnection.h"
#include "quobex/core/files/AlertDefinitions.h"
#include "quobex/core/files/AlertFilters.h"
#include "quobex/core/files/SeenItems.h"
#include "quobex/core/model/AlertKey.h"
#include "quobex/core/prices/PriceWatch.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

namespace quobex {

// What a fetch's worker starts from, copied on the main thread as the fetch
// begins: it never looks at the main thread's data again.
struct FetchSnapshot {
    // An alert node of the tree: the ASINs it holds, and its records, which
    // name a built-in list's request.
    struct Node {
        QSet<QString> asins;
        QString itemType;
        QString localization;
    };

    // The keyword alerts in list order (empty when the lists are not of one length).
    AlertDefinitions alerts;
    // Every alert node by its key (the first of equal keys, as the tree finds them).
    QHash<AlertKey, Node> nodes;
    SeenItems seen;
    AlertFilters filters;
    QList<PriceWatch> watches;

    // Whether the alert of `key` brought the product before: its node holds
    // it, or its seen list has it.
    bool isKnown(const AlertKey& key, const QString& asin) const
    {
        const auto node = nodes.constFind(key);
        return (node != nodes.cend() && node->asins.contains(asin)) || seen.contains(key, asin);
    }
};

// What one keyword alert, built-in list or store of price watches brought:
// the worker hands one to the main thread as each is done.
struct FetchResult {
    enum class Kind { KeywordAlert, List, Watches };
    Kind kind = Kind::KeywordAlert;
    // A keyword alert: {item type, keyword, localization}; a list: {group
    // name, item type, localization}; watches: {kWatchGroup,
    // kWatchAlertKeyword, the store's localization}.
    AlertKey key;
    // The alert node existed when the fetch began: gone now, the user
    // deleted it meanwhile.
    bool hadNode = false;
    // A list: the first of its group in this fetch (the group's new count
    // starts again), and the Keyword its products are stored with.
    bool firstOfGroup = false;
    QString productKeyword;
    // Watches: the store's code.
    QString store;
    // One reply for an alert or a list, one per lookup of up to ten for watches.
    QList<connect::StoreReply> replies;
};

} // namespace quobex

Q_DECLARE_METATYPE(quobex::FetchResult)
