#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/connect/creators/CreatorsFailure.h"
#include "quobex/core/model/AlertNodeData.h"
#include "quobex/core/model/OfferValues.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>

namespace quobex::connect {

// The products of a searchItems or getItems reply ("searchResult" or
// "itemsResult"), each as the record a product node keeps: ASIN, title,
// by-line, price and list price (the saving follows from both), picture,
// star rating where the store gives one, the detail page with the partner
// tag, and two fragments: the product details (contributors, binding,
// dates ...) and the offer (availability, saving, seller). What the API no
// longer has (editorial review, review texts, tracks, lowest new and used
// prices) stays empty, and a slot whose source is missing stays empty too,
// so no empty heading is made for it. Keyword, Localization, ItemType and
// the flags are the caller's.
//
// Any field may be missing, null or of another type than expected: it then
// counts as missing. An item without a plain ASIN is passed over. Texts are
// cut to kMaxTextChars, lists to their limits, and at most kMaxItems items
// are read.
struct ItemsReading {
    CreatorsFailure failure; // Unparseable: the body is not a JSON object
    QList<TAlertNodeData> items;
    // Each item's offer as numbers: the buy-box price, the list price where
    // the saving is measured against it, and the star rating, for the price
    // history and the alerts' filters.
    QList<OfferValues> offers;
    // Each item's sales rank in the whole store (browseNodeInfo.websiteSalesRank),
    // -1 where the reply has none.
    QList<qint64> salesRanks;
    // The reply's partial errors ("ItemNotAccessible: ..."), for people.
    QStringList errors;
};

// An amount of money as the API writes it (59.49) in the smallest unit of
// its currency (5949; yen have none: 1280 is 1280); empty when it is not a
// plain, sensible amount.
std::optional<qint64> SmallestUnits(const QJsonValue& amount, const QString& currency);

ItemsReading ReadItemsReply(const QByteArray& body, const QByteArray& partnerTag, const Endpoints& endpoints);

inline constexpr int kMaxItems = 100;
inline constexpr int kMaxTextChars = 4096;
inline constexpr int kMaxListEntries = 25;
inline constexpr qsizetype kMaxReplyBytes = 4 * 1024 * 1024;

} // namespace quobex::connect
