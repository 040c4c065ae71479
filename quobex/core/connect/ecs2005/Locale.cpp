/*
 * Maps a localization name to its store, then reads that store's service host and associate tag.
 */
#include "quobex/core/connect/ecs2005/Locale.h"

#include "quobex/core/stores/Stores.h"

namespace quobex {

Locale ResolveLocale(const Endpoints& e, const QByteArray& localization)
{
    const Store store = StoreOfLocalization(QByteArrayView(localization));
    return {ServiceHostOf(e, store), AssociateTagOf(e, store)};
}

} // namespace quobex
