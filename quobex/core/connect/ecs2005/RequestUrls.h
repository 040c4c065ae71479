#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/connect/StoreConnection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The three web-service requests. Every URL is single-byte text that goes on
// the wire exactly as built here.
namespace quobex {

// What ItemSearch and ItemLookup ask each Item to carry: everything that
// reading an Item relies on.
inline constexpr char kItemResponseGroups[] =
    "Accessories,EditorialReview,Images,ItemAttributes,ItemIds,Reviews,Medium,Tracks";

// The keyword search of an alert. Item type and keyword are encoded; the
// request names no result page, so the service answers with its first.
QByteArray ItemSearchUrl(const Endpoints& endpoints, const QByteArray& itemType, const QByteArray& keyword,
                         const QByteArray& localization);

// The list of a built-in category: `itemType` is the category's alert node
// item type ("Books", "DVD", "Music"), `groupName` its group node's ("Top
// Sellers", "New Releases"). Other names send an empty value.
QByteArray BrowseNodeLookupUrl(const Endpoints& endpoints, const QByteArray& localization, const QString& itemType,
                               const QString& groupName);

// The full details of one product, by its ASIN as the record stores it.
QByteArray ItemLookupUrl(const Endpoints& endpoints, const QByteArray& localization, const QString& asin);
// The same for up to kMaxLookupIds products at once: their ASINs, each
// encoded, joined by commas.
QByteArray ItemLookupUrl(const Endpoints& endpoints, const QByteArray& localization, const QStringList& asins);

// Shared with the current API.
using connect::BrowseNodeIdOf;
using connect::kMaxLookupIds;
using connect::ResponseGroupOf;

} // namespace quobex
