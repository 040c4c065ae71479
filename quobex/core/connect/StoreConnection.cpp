/*
 * Helpers shared by the ways of reaching a store: the check failure for products a lookup's reply
 * lacked, and the fixed codes of built-in lists' item types and groups.
 */
#include "quobex/core/connect/StoreConnection.h"

namespace quobex::connect {

CheckFailure missingProducts(const QStringList& missing, const QString& words)
{
    CheckFailure failure;
    // No missing products: the failure is returned as default-built.
    if (missing.isEmpty())
        return failure;
    failure.kind = CheckFailure::Kind::ServiceError;
    failure.subject = (missing.size() == 1 ? QStringLiteral("product ") : QStringLiteral("products ")) +
                      missing.join(QStringLiteral(", "));
    // Without the store's own words, a fixed sentence stands in.
    failure.message = words.isEmpty() ? QStringLiteral("the store did not return it") : words;
    return failure;
}

QByteArray BrowseNodeIdOf(const QString& itemType)
{
    if (itemType == QLatin1String("Books"))
        return "283155";
    if (itemType == QLatin1String("DVD"))
        return "130";
    if (itemType == QLatin1String("Music"))
        return "5174";
    // The comparisons are case-sensitive, so "books" also gets an empty id.
    return {};
}

QByteArray ResponseGroupOf(const QString& groupName)
{
    if (groupName == QLatin1String("Top Sellers"))
        return "TopSellers";
    if (groupName == QLatin1String("New Releases"))
        return "NewReleases";
    return {};
}

} // namespace quobex::connect
