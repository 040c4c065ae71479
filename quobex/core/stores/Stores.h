#pragma once

#include "quobex/core/config/Endpoints.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The stores Quobex watches, in one table: everything that differs from one
// store to the next is read here, by the 2005 protocol, the current API, the
// price history and the windows alike.
namespace quobex {

enum class Region { NA, EU, FE };
inline constexpr int kRegionCount = 3;

// The six stores an alert can name.
enum class Store { US, CA, UK, DE, FR, JP };
inline constexpr int kStoreCount = 6;

struct StoreInfo {
    Store store;
    // "US", "DE" ...: the suffix of the store's settings and variables.
    const char* code;
    // "us", "de" ...: how the price history names the store.
    const char* historyCode;
    // The localization alerts of this store keep in their definition
    // files, and the one a node made for the store (a price watch) is given.
    const char* localization;
    // The store's name for people: "United States".
    const char* displayName;
    Region region;
    // "www.amazon.de": what the current API's marketplace field carries.
    const char* marketplace;
    // ISO 4217 code of the store's prices, and how many decimals its
    // smallest unit has.
    const char* currency;
    int currencyDecimals;
    // The store's host and associate tag of the 2005 protocol, in the
    // build's addresses.
    QByteArray Endpoints::*serviceHost;
    QByteArray Endpoints::*associateTag;
};

// In the order of the enumeration.
const std::array<StoreInfo, kStoreCount>& AllStores();
const StoreInfo& InfoOf(Store store);

// The store of a localization as alerts keep it, by an exact comparison of
// the names. Every name the table does not hold, "U.S.A." and "U.S.A"
// included (and "China", which has no store of its own), is the U.S. store.
Store StoreOfLocalization(QByteArrayView localization);
Store StoreOfLocalization(QStringView localization);
// The store of a price-history code ("de"); none for a code it does not know.
std::optional<Store> StoreOfHistoryCode(QStringView code);

// The search index a keyword alert of `itemType` (an item type as alerts
// keep it: "Books", "PCHardware" ...) searches in `store` through the
// store's current API: the index of the same products where the store has
// it, else the store's nearest index, else `All`. Only indexes the store
// lists are ever named; `lacking` names the item type's own index when the
// store does not have it, so the alert can say what it searches instead.
struct SearchIndexChoice {
    QByteArray index;
    // The index the item type would search in a store that has it; empty
    // when `index` is that one.
    QByteArray lacking;
};
SearchIndexChoice SearchIndexIn(Store store, QByteArrayView itemType);
// Whether `store` lists `index` ("All" is in every store).
bool StoreHasIndex(Store store, QByteArrayView index);
// The indexes a store lists, "All" first.
QList<QByteArray> IndexesOf(Store store);

QByteArray ServiceHostOf(const Endpoints& endpoints, Store store);
QByteArray AssociateTagOf(const Endpoints& endpoints, Store store);

// "NA", "EU", "FE".
QByteArray RegionCode(Region region);

// The item types an alert can have, as its definition files keep them.
const QStringList& AlertItemTypes();
// The stores' names as the alerts' definition files keep them, in the
// order of the enumeration ("U.S.A." with its last period).
const QStringList& AlertStoreNames();

} // namespace quobex
