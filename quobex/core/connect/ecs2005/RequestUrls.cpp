/*
 * Builds the three request URLs. Each resolves the localization to a host and associate tag, then
 * starts from the shared service and version prefix. It then adds the operation, a subscription
 * id, the tag and the operation's own parameters. ItemSearch uses the search subscription id, and
 * both lookups use the lookup id.
 */
#include "quobex/core/connect/ecs2005/RequestUrls.h"

#include "quobex/core/connect/ecs2005/Locale.h"
#include "quobex/core/connect/ecs2005/QueryEncoding.h"

#include "platform/CodePage.h"

namespace quobex {

namespace {

QByteArray commonStart(const Locale& locale)
{
    // The host comes from the endpoints unencoded, port included, and the version is fixed.
    return "http://" + locale.host + "/onca/xml?Service=AWSECommerceService&Version=2005-07-26";
}

} // namespace

QByteArray ItemSearchUrl(const Endpoints& endpoints, const QByteArray& itemType, const QByteArray& keyword,
                         const QByteArray& localization)
{
    const Locale locale = ResolveLocale(endpoints, localization);
    return commonStart(locale) +
           "&Operation=ItemSearch&ContentType=text%2Fxml&SubscriptionId=" + endpoints.searchSubscriptionId +
           "&AssociateTag=" + locale.associateTag +
           "&Validate=False&XMLEscaping=Single&SearchIndex=" + EncodeQueryValue(itemType) +
           "&Keywords=" + EncodeQueryValue(keyword) + "&ResponseGroup=" + kItemResponseGroups;
}

QByteArray BrowseNodeLookupUrl(const Endpoints& endpoints, const QByteArray& localization, const QString& itemType,
                               const QString& groupName)
{
    const Locale locale = ResolveLocale(endpoints, localization);
    return commonStart(locale) +
           "&Operation=BrowseNodeLookup&ContentType=text%2Fxml&SubscriptionId=" + endpoints.lookupSubscriptionId +
           "&AssociateTag=" + locale.associateTag + "&BrowseNodeId=" + BrowseNodeIdOf(itemType) +
           "&ResponseGroup=" + ResponseGroupOf(groupName);
}

QByteArray ItemLookupUrl(const Endpoints& endpoints, const QByteArray& localization, const QString& asin)
{
    const Locale locale = ResolveLocale(endpoints, localization);
    // The ASIN comes from a reply: encoded like every other value, so an "&"
    // or "#" in it cannot add or override a parameter (the associate tag
    // among them). A real ASIN, letters and digits, goes out as it is.
    return commonStart(locale) +
           "&Operation=ItemLookup&ContentType=text%2Fxml&SubscriptionId=" + endpoints.lookupSubscriptionId +
           "&AssociateTag=" + locale.associateTag +
           "&ItemId=" + EncodeQueryValue(platform::CodePage::fromUnicode(asin)) +
           "&IdType=ASIN&ResponseGroup=" + kItemResponseGroups;
}

QByteArray ItemLookupUrl(const Endpoints& endpoints, const QByteArray& localization, const QStringList& asins)
{
    QByteArray ids;
    // Only the first kMaxLookupIds ASINs are sent; the rest are left out of the request.
    for (const QString& asin : asins.mid(0, kMaxLookupIds))
        ids += (ids.isEmpty() ? "" : ",") + EncodeQueryValue(platform::CodePage::fromUnicode(asin));
    const Locale locale = ResolveLocale(endpoints, localization);
    return commonStart(locale) +
           "&Operation=ItemLookup&ContentType=text%2Fxml&SubscriptionId=" + endpoints.lookupSubscriptionId +
           "&AssociateTag=" + locale.associateTag + "&ItemId=" + ids +
           "&IdType=ASIN&ResponseGroup=" + kItemResponseGroups;
}

} // namespace quobex
