#include "quobex/core/stores/Stores.h"

namespace quobex {

namespace {

// The Japanese store has no associate tag of its own: it credits the
// default one, as the U.S. store does.
const std::array<StoreInfo, kStoreCount> kStores = {{
    {Store::US, "US", "us", "U.S.A", "United States", Region::NA, "www.amazon.com", "USD", 2, &Endpoints::serviceHostUS,
     &Endpoints::associateTagDefault},
    {Store::CA, "CA", "ca", "Canada", "Canada", Region::NA, "www.amazon.ca", "CAD", 2, &Endpoints::serviceHostCA,
     &Endpoints::associateTagCA},
    {Store::UK, "UK", "uk", "U.K.", "United Kingdom", Region::EU, "www.amazon.co.uk", "GBP", 2,
     &Endpoints::serviceHostUK, &Endpoints::associateTagUK},
    {Store::DE, "DE", "de", "Germany", "Germany", Region::EU, "www.amazon.de", "EUR", 2, &Endpoints::serviceHostDE,
     &Endpoints::associateTagDE},
    {Store::FR, "FR", "fr", "France", "France", Region::EU, "www.amazon.fr", "EUR", 2, &Endpoints::serviceHostFR,
     &Endpoints::associateTagFR},
    {Store::JP, "JP", "jp", "Japan", "Japan", Region::FE, "www.amazon.co.jp", "JPY", 0, &Endpoints::serviceHostJP,
     &Endpoints::associateTagDefault},
}};

} // namespace

const std::array<StoreInfo, kStoreCount>& AllStores()
{
    return kStores;
}

const StoreInfo& InfoOf(Store store)
{
    return kStores[size_t(store)];
}

Store StoreOfLocalization(QByteArrayView localization)
{
    // The U.S. store is what every unknown name reaches; its own name is
    // not looked at.
    for (const StoreInfo& info : kStores) {
        if (info.store != Store::US && localization == QByteArrayView(info.localization))
            return info.store;
    }
    return Store::US;
}

Store StoreOfLocalization(QStringView localization)
{
    for (const StoreInfo& info : kStores) {
        if (info.store != Store::US && localization == QLatin1String(info.localization))
            return info.store;
    }
    return Store::US;
}

std::optional<Store> StoreOfHistoryCode(QStringView code)
{
    for (const StoreInfo& info : kStores) {
        if (code == QLatin1String(info.historyCode))
            return info.store;
    }
    return std::nullopt;
}

QByteArray ServiceHostOf(const Endpoints& endpoints, Store store)
{
    return endpoints.*(InfoOf(store).serviceHost);
}

QByteArray AssociateTagOf(const Endpoints& endpoints, Store store)
{
    return endpoints.*(InfoOf(store).associateTag);
}

QByteArray RegionCode(Region region)
{
    static const char* const codes[] = {"NA", "EU", "FE"};
    return codes[int(region)];
}

} // namespace quobex
