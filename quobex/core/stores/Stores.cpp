/*
 * Keeps the per-store facts in one table ordered like the Store enumeration and answers lookups
 * over it: by enum value, by localization name and by history code. The search indexes each store
 * accepts are built once into lists with All first. SearchIndexIn walks an item-type table and
 * picks the first index a store lists, falling back to a nearest index and then to All, while
 * reporting the index the store lacks. Host and tag lookups read Endpoints fields through member
 * pointers held in the table. Two name lists give the item types and store names that alert
 * definitions keep.
 */
#include "quobex/core/stores/Stores.h"

#include <QCoreApplication>
#include <initializer_list>

namespace quobex {

namespace {

// The Japanese store has no associate tag of its own: it credits the
// default one, as the U.S. store does.
const std::array<StoreInfo, kStoreCount> kStores = {{
    {Store::US, "US", "us", "U.S.A", QT_TRANSLATE_NOOP("Country", "United States"), Region::NA, "www.amazon.com", "USD",
     2, &Endpoints::serviceHostUS, &Endpoints::associateTagDefault},
    {Store::CA, "CA", "ca", QT_TRANSLATE_NOOP("Country", "Canada"), "Canada", Region::NA, "www.amazon.ca", "CAD", 2,
     &Endpoints::serviceHostCA, &Endpoints::associateTagCA},
    {Store::UK, "UK", "uk", QT_TRANSLATE_NOOP("Country", "U.K."), QT_TRANSLATE_NOOP("Country", "United Kingdom"),
     Region::EU, "www.amazon.co.uk", "GBP", 2, &Endpoints::serviceHostUK, &Endpoints::associateTagUK},
    {Store::DE, "DE", "de", QT_TRANSLATE_NOOP("Country", "Germany"), "Germany", Region::EU, "www.amazon.de", "EUR", 2,
     &Endpoints::serviceHostDE, &Endpoints::associateTagDE},
    {Store::FR, "FR", "fr", QT_TRANSLATE_NOOP("Country", "France"), "France", Region::EU, "www.amazon.fr", "EUR", 2,
     &Endpoints::serviceHostFR, &Endpoints::associateTagFR},
    {Store::JP, "JP", "jp", QT_TRANSLATE_NOOP("Country", "Japan"), "Japan", Region::FE, "www.amazon.co.jp", "JPY", 0,
     &Endpoints::serviceHostJP, &Endpoints::associateTagDefault},
}};

// The search indexes each store's current API accepts, as the store's
// locale reference pages list them (webservices.amazon.<tld>/paapi5/
// documentation/locale-reference/<country>, which the current API's
// searchItems page refers to for "values per locale"), read from the copy in
// the public repository Jakiboy/apaapi, src/includes/bin/categories.json at
// commit c7491c0. A store answers an index it does not list with a 400.
// "All" is accepted everywhere and is not repeated here.
// clang-format off
const char* const kIndexesUS[] = {
    "AmazonVideo", "Apparel", "Appliances", "ArtsAndCrafts", "Automotive", "Baby", "Beauty", "Books", "Classical",
    "Collectibles", "Computers", "DigitalEducationalResources", "DigitalMusic", "Electronics", "EverythingElse",
    "Fashion", "FashionBaby", "FashionBoys", "FashionGirls", "FashionMen", "FashionWomen", "GardenAndOutdoor",
    "GiftCards", "GroceryAndGourmetFood", "Handmade", "HealthPersonalCare", "HomeAndKitchen", "Industrial", "Jewelry",
    "KindleStore", "LocalServices", "Luggage", "LuxuryBeauty", "Magazines", "MobileAndAccessories", "MobileApps",
    "MoviesAndTV", "Music", "MusicalInstruments", "OfficeProducts", "PetSupplies", "Photo", "Shoes", "Software",
    "SportsAndOutdoors", "ToolsAndHomeImprovement", "ToysAndGames", "VHS", "VideoGames", "Watches"};
// Canada lists no Computers, DigitalMusic, Magazines, MobileAndAccessories or Photo. So PCHardware
// searches Electronics here with Computers reported lacking, and DigitalMusic falls to Music.
const char* const kIndexesCA[] = {
    "Apparel", "Automotive", "Baby", "Beauty", "Books", "Classical", "Electronics", "EverythingElse", "ForeignBooks",
    "GardenAndOutdoor", "GiftCards", "GroceryAndGourmetFood", "Handmade", "HealthPersonalCare", "HomeAndKitchen",
    "Industrial", "Jewelry", "KindleStore", "Luggage", "LuxuryBeauty", "MobileApps", "MoviesAndTV", "Music",
    "MusicalInstruments", "OfficeProducts", "PetSupplies", "Shoes", "Software", "SportsAndOutdoors",
    "ToolsAndHomeImprovement", "ToysAndGames", "VHS", "VideoGames", "Watches"};
// The U.K. lists neither Magazines nor Photo, so Magazines falls to Books and Photo to
// Electronics.
const char* const kIndexesUK[] = {
    "AmazonVideo", "Apparel", "Appliances", "Automotive", "Baby", "Beauty", "Books", "Classical", "Computers",
    "DigitalMusic", "Electronics", "EverythingElse", "Fashion", "GardenAndOutdoor", "GiftCards",
    "GroceryAndGourmetFood", "Handmade", "HealthPersonalCare", "HomeAndKitchen", "Industrial", "Jewelry",
    "KindleStore", "Lighting", "Luggage", "LuxuryBeauty", "MobileApps", "MoviesAndTV", "Music", "MusicalInstruments",
    "OfficeProducts", "PetSupplies", "Shoes", "Software", "SportsAndOutdoors", "ToolsAndHomeImprovement",
    "ToysAndGames", "VHS", "VideoGames", "Watches"};
// Germany lists both Magazines and Photo, so those item types search their own index here, while
// Wireless still falls to Electronics.
const char* const kIndexesDE[] = {
    "AmazonVideo", "Apparel", "Appliances", "Automotive", "Baby", "Beauty", "Books", "Classical", "Computers",
    "DigitalMusic", "Electronics", "EverythingElse", "Fashion", "ForeignBooks", "GardenAndOutdoor", "GiftCards",
    "GroceryAndGourmetFood", "Handmade", "HealthPersonalCare", "HomeAndKitchen", "Industrial", "Jewelry",
    "KindleStore", "Lighting", "Luggage", "LuxuryBeauty", "Magazines", "MobileApps", "MoviesAndTV", "Music",
    "MusicalInstruments", "OfficeProducts", "PetSupplies", "Photo", "Shoes", "Software", "SportsAndOutdoors",
    "ToolsAndHomeImprovement", "ToysAndGames", "VHS", "VideoGames", "Watches"};
// France lists no Classical, so a Classical alert searches Music with Classical reported lacking.
const char* const kIndexesFR[] = {
    "Apparel", "Appliances", "Automotive", "Baby", "Beauty", "Books", "Computers", "DigitalMusic", "Electronics",
    "EverythingElse", "Fashion", "ForeignBooks", "GardenAndOutdoor", "GiftCards", "GroceryAndGourmetFood",
    "Handmade", "HealthPersonalCare", "HomeAndKitchen", "Industrial", "Jewelry", "KindleStore", "Lighting", "Luggage",
    "LuxuryBeauty", "MobileApps", "MoviesAndTV", "Music", "MusicalInstruments", "OfficeProducts", "PetSupplies",
    "Shoes", "Software", "SportsAndOutdoors", "ToolsAndHomeImprovement", "ToysAndGames", "VHS", "VideoGames",
    "Watches"};
// Japan names its index Toys rather than ToysAndGames, which is why the Toys row tries both. It
// also lacks GardenAndOutdoor and VHS, so OutdoorLiving and VHS take their nearest index.
const char* const kIndexesJP[] = {
    "AmazonVideo", "Apparel", "Appliances", "Automotive", "Baby", "Beauty", "Books", "Classical", "Computers",
    "CreditCards", "DigitalMusic", "Electronics", "EverythingElse", "Fashion", "FashionBaby", "FashionMen",
    "FashionWomen", "ForeignBooks", "GiftCards", "GroceryAndGourmetFood", "HealthPersonalCare", "Hobbies",
    "HomeAndKitchen", "Industrial", "Jewelry", "KindleStore", "MobileApps", "MoviesAndTV", "Music",
    "MusicalInstruments", "OfficeProducts", "PetSupplies", "Shoes", "Software", "SportsAndOutdoors",
    "ToolsAndHomeImprovement", "Toys", "VideoGames", "Watches"};
// clang-format on

template <size_t N> QList<QByteArray> listOf(const char* const (&names)[N])
{
    // All leads every list. This is what IndexesOf promises, and it is why StoreHasIndex accepts
    // All in every store without the arrays repeating it.
    QList<QByteArray> list{QByteArrayLiteral("All")};
    for (const char* name : names)
        list.append(QByteArray(name));
    return list;
}

// Built once, on first call, as a function-local static. Its slots must follow the enumeration,
// because IndexesOf and StoreHasIndex both index it by size_t(store).
const std::array<QList<QByteArray>, kStoreCount>& storeIndexes()
{
    // In the order of the enumeration.
    static const std::array<QList<QByteArray>, kStoreCount> indexes = {
        listOf(kIndexesUS), listOf(kIndexesCA), listOf(kIndexesUK),
        listOf(kIndexesDE), listOf(kIndexesFR), listOf(kIndexesJP),
    };
    return indexes;
}

// The item types an alert can have: the index of the same products, under
// each name a store may give it, and then the nearest indexes for a store
// that has none of those (Canada has no Computers, so PC hardware searches
// Electronics there). A store searches the first it lists; an item type
// without a counterpart, or whose indexes a store lacks, searches All.
struct ItemTypeIndexes {
    // The item type as an alert keeps it, compared byte for byte.
    const char* itemType;
    // Names of the same products' index, tried in order. The first name is also what is reported
    // as lacking when the store lists none of them.
    std::initializer_list<const char*> same;
    // Tried only after every same name failed. It may be empty, which leaves All.
    std::initializer_list<const char*> nearest;
};
// Blended and Restaurants name All as their same index, so they always resolve to All with nothing
// lacking, since every store lists All.
const ItemTypeIndexes kItemTypeIndexes[] = {
    {"Apparel", {"Apparel", "Fashion"}, {}},
    {"Baby", {"Baby"}, {}},
    {"Blended", {"All"}, {}},
    {"Books", {"Books"}, {}},
    {"Classical", {"Classical"}, {"Music"}},
    {"DVD", {"MoviesAndTV"}, {}},
    {"DigitalMusic", {"DigitalMusic"}, {"Music"}},
    {"Electronics", {"Electronics"}, {}},
    {"GourmetFood", {"GroceryAndGourmetFood"}, {}},
    {"HealthPersonalCare", {"HealthPersonalCare"}, {}},
    {"Jewelry", {"Jewelry"}, {}},
    {"Kitchen", {"HomeAndKitchen"}, {}},
    // Printed magazines are sold among the books where a store has no index of their own.
    {"Magazines", {"Magazines"}, {"Books"}},
    {"Miscellaneous", {"EverythingElse"}, {}},
    {"Music", {"Music"}, {}},
    {"MusicTracks", {"DigitalMusic"}, {"Music"}},
    {"MusicalInstruments", {"MusicalInstruments"}, {}},
    {"OfficeProducts", {"OfficeProducts"}, {}},
    // The Japanese store keeps garden goods with its tools ("DIY, tools and garden").
    {"OutdoorLiving", {"GardenAndOutdoor"}, {"ToolsAndHomeImprovement"}},
    {"PCHardware", {"Computers"}, {"Electronics"}},
    {"PetSupplies", {"PetSupplies"}, {}},
    {"Photo", {"Photo"}, {"Electronics"}},
    {"Restaurants", {"All"}, {}},
    {"Software", {"Software"}, {}},
    {"SportingGoods", {"SportsAndOutdoors"}, {}},
    {"Tools", {"ToolsAndHomeImprovement"}, {}},
    {"Toys", {"Toys", "ToysAndGames"}, {}},
    {"VHS", {"VHS"}, {"MoviesAndTV"}},
    {"Video", {"MoviesAndTV"}, {}},
    {"VideoGames", {"VideoGames"}, {}},
    {"Wireless", {"MobileAndAccessories"}, {"Electronics"}},
    {"WirelessAccessories", {"MobileAndAccessories"}, {"Electronics"}},
};

} // namespace

const std::array<StoreInfo, kStoreCount>& AllStores()
{
    return kStores;
}

const StoreInfo& InfoOf(Store store)
{
    // Indexes the table directly, so kStores must stay in enumeration order, and the value must be
    // one of its six stores.
    return kStores[size_t(store)];
}

Store StoreOfLocalization(QByteArrayView localization)
{
    // The U.S. store is what every unknown name reaches; its own name is
    // not looked at.
    for (const StoreInfo& info : kStores) {
        // The comparison is exact, so case and punctuation must match the table. The U.S. row is
        // skipped, so its own name reaches the U.S. store through the fallback below, like every
        // unknown name.
        if (info.store != Store::US && localization == QByteArrayView(info.localization))
            return info.store;
    }
    return Store::US;
}

Store StoreOfLocalization(QStringView localization)
{
    for (const StoreInfo& info : kStores) {
        // Same search as the byte version, comparing a UTF-16 view against the Latin-1 table
        // entry; both overloads must give the same store for the same name.
        if (info.store != Store::US && localization == QLatin1String(info.localization))
            return info.store;
    }
    return Store::US;
}

std::optional<Store> StoreOfHistoryCode(QStringView code)
{
    for (const StoreInfo& info : kStores) {
        // Unlike the localization lookups, the U.S. row counts here, and an unknown code yields
        // nothing rather than a default store.
        if (code == QLatin1String(info.historyCode))
            return info.store;
    }
    return std::nullopt;
}

QList<QByteArray> IndexesOf(Store store)
{
    return storeIndexes()[size_t(store)];
}

bool StoreHasIndex(Store store, QByteArrayView index)
{
    // A linear scan over a few dozen names, All included.
    for (const QByteArray& listed : storeIndexes()[size_t(store)]) {
        if (index == listed)
            return true;
    }
    return false;
}

SearchIndexChoice SearchIndexIn(Store store, QByteArrayView itemType)
{
    for (const ItemTypeIndexes& row : kItemTypeIndexes) {
        if (itemType != QByteArrayView(row.itemType))
            continue;
        // Example: Toys in Japan matches Toys at once. In the U.S. store Toys is absent, so
        // ToysAndGames is returned, still with nothing lacking, since both name the same products.
        for (const char* index : row.same) {
            if (StoreHasIndex(store, index))
                return {QByteArray(index), {}};
        }
        // From here the store has none of the same names, so the first one is reported. PCHardware
        // in Canada gives Electronics with Computers lacking, and Magazines in France gives Books
        // with Magazines lacking.
        const QByteArray own(*row.same.begin());
        for (const char* index : row.nearest) {
            if (StoreHasIndex(store, index))
                return {QByteArray(index), own};
        }
        // Even with no nearest index listed, the alert still searches All and can still name the
        // index it lacks.
        return {QByteArrayLiteral("All"), own};
    }
    // An item type not in the table searches All with nothing reported lacking.
    return {QByteArrayLiteral("All"), {}};
}

QByteArray ServiceHostOf(const Endpoints& endpoints, Store store)
{
    // serviceHost points to a member of Endpoints, so this reads whichever field the store's row
    // names from the given configuration. AssociateTagOf works the same way.
    return endpoints.*(InfoOf(store).serviceHost);
}

QByteArray AssociateTagOf(const Endpoints& endpoints, Store store)
{
    return endpoints.*(InfoOf(store).associateTag);
}

QByteArray RegionCode(Region region)
{
    static const char* const codes[] = {"NA", "EU", "FE"};
    // Indexed by the enum value, so the array must keep the order NA, EU, FE.
    return codes[int(region)];
}

const QStringList& AlertItemTypes()
{
    // Marked for translation: the add-alert dialog shows each in the user's
    // language (context "ItemType"), but what an alert keeps is this name.
    static const QStringList types = {
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Apparel")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Baby")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Blended")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Books")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Classical")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "DVD")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "DigitalMusic")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Electronics")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "GourmetFood")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "HealthPersonalCare")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Jewelry")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Kitchen")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Magazines")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Miscellaneous")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Music")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "MusicTracks")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "MusicalInstruments")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "OfficeProducts")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "OutdoorLiving")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "PCHardware")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "PetSupplies")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Photo")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Restaurants")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Software")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "SportingGoods")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Tools")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Toys")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "VHS")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Video")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "VideoGames")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "Wireless")),
        QStringLiteral(QT_TRANSLATE_NOOP("ItemType", "WirelessAccessories")),
    };
    return types;
}

const QStringList& AlertStoreNames()
{
    // Built once from the table in enumeration order. The U.S. entry is written "U.S.A." while its
    // table localization has no final period; both still reach the U.S. store, because
    // StoreOfLocalization falls back to it.
    static const QStringList names = [] {
        QStringList list;
        for (const StoreInfo& info : AllStores())
            list.append(info.store == Store::US ? QStringLiteral(QT_TRANSLATE_NOOP("Country", "U.S.A."))
                                                : QString::fromLatin1(info.localization));
        return list;
    }();
    return names;
}

} // namespace quobex
