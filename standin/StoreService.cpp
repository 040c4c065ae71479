#include "standin/StoreService.h"

#include "platform/CodePage.h"
#include "standin/replies/ServiceReplies.h"

#include <QStringDecoder>

namespace standin {

namespace sr = servicereplies;

namespace {

// Errors and results alike go out with status 200; an error lives only in the XML body, so only
// the path check in answerServiceRequest gives another status.
HttpReply xml(const QByteArray& body)
{
    return {200, "text/xml; charset=UTF-8", body};
}

// Appends rather than replaces, so pairs already in the list stay; toLatin1 takes each ASIN
// character as a single byte, while the title is escaped for XML.
void entriesOf(const QList<const CatalogueEntry*>& list, QList<QPair<QByteArray, QByteArray>>* entries)
{
    for (const CatalogueEntry* entry : list)
        entries->append({entry->asin.toLatin1(), sr::escaped(entry->title)});
}

HttpReply itemSearch(const Catalogue& catalogue, Store store, const QMap<QByteArray, QByteArray>& query,
                     int elapsedMinutes)
{
    const QString index = queryText(query.value("SearchIndex"));
    // A SearchIndex given with no value decodes to an empty string and gets the same
    // missing-parameter error as no SearchIndex at all.
    if (!query.contains("SearchIndex") || index.isEmpty()) {
        return xml(sr::errorResponse("ItemSearch", "AWS.MissingParameters",
                                     QStringLiteral("Your request is missing required parameters. Required "
                                                    "parameters include SearchIndex.")));
    }
    // The match is exact, case included, and the error lists every valid index joined by ", ".
    if (!searchIndexes().contains(index)) {
        return xml(sr::errorResponse(
            "ItemSearch", "AWS.InvalidEnumeratedParameter",
            QStringLiteral("The value you specified for SearchIndex is invalid. Valid values include [%1].")
                .arg(searchIndexes().join(QStringLiteral(", ")))));
    }
    // simplified() trims and collapses inner whitespace, so "  a   b " searches as "a b" and a
    // value of spaces alone counts as no keywords.
    const QString keywords = queryText(query.value("Keywords")).simplified();
    if (keywords.isEmpty()) {
        return xml(sr::errorResponse("ItemSearch", "AWS.MinimumParameterRequirement",
                                     QStringLiteral("Your request should have atleast 1 of the following "
                                                    "parameters: Keywords, Title, Power, BrowseNode, Artist.")));
    }
    const QList<const CatalogueEntry*> found = catalogue.search(store, index, keywords, elapsedMinutes);
    // No match is a request error, a different reply shape from the errorResponse used for bad
    // parameters.
    if (found.isEmpty()) {
        return xml(sr::requestError("ItemSearch", "AWS.ECommerceService.NoExactMatches",
                                    QStringLiteral("We did not find any matches for your request.")));
    }
    // Only the first kSearchPageSize matches become items, but the total passed to items() counts
    // every match: 25 matches with a page size of 10 give 10 items and a total of 25.
    QByteArray itemElements;
    for (const CatalogueEntry* entry : found.mid(0, Catalogue::kSearchPageSize))
        itemElements += sr::productItem(catalogue.product(catalogue.at(*entry, elapsedMinutes)));
    return xml(sr::items("ItemSearch", itemElements, int(found.size())));
}

HttpReply browseNodeLookup(const Catalogue& catalogue, Store store, const QMap<QByteArray, QByteArray>& query,
                           int elapsedMinutes)
{
    const QByteArray nodeId = query.value("BrowseNodeId");
    const QString index = browseNodeIndex(nodeId);
    // An absent or unknown BrowseNodeId maps to an empty index; the error quotes the id exactly as
    // sent.
    if (index.isEmpty()) {
        return xml(sr::requestError("BrowseNodeLookup", "AWS.InvalidParameterValue",
                                    QStringLiteral("%1 is not a valid value for BrowseNodeId. Please change this "
                                                   "value and retry your request.")
                                        .arg(QString::fromLatin1(nodeId))));
    }
    const QByteArray group = query.value("ResponseGroup");
    QList<QPair<QByteArray, QByteArray>> entries;
    // A ResponseGroup other than TopSellers or NewReleases is not refused: the reply names that
    // group and carries an empty entry list.
    if (group == "TopSellers")
        entriesOf(catalogue.topSellers(store, index, elapsedMinutes), &entries);
    else if (group == "NewReleases")
        entriesOf(catalogue.newReleases(store, index, elapsedMinutes), &entries);
    return xml(sr::browseNode(group, entries, nodeId, index.toUtf8()));
}

HttpReply itemLookup(const Catalogue& catalogue, Store store, const QMap<QByteArray, QByteArray>& query,
                     int elapsedMinutes)
{
    const QByteArray ids = query.value("ItemId");
    if (ids.isEmpty()) {
        return xml(sr::errorResponse("ItemLookup", "AWS.MissingParameters",
                                     QStringLiteral("Your request is missing required parameters. Required "
                                                    "parameters include ItemId.")));
    }
    QByteArray itemElements;
    // ItemId is split on commas without trimming, and items come out in request order.
    for (const QByteArray& id : ids.split(',')) {
        const CatalogueEntry* entry = catalogue.find(store, QString::fromLatin1(id), elapsedMinutes);
        // The first unknown id ends the lookup, so one bad id fails the whole request and none of
        // the items already found are returned.
        if (!entry) {
            return xml(sr::requestError("ItemLookup", "AWS.InvalidParameterValue",
                                        QStringLiteral("%1 is not a valid value for ItemId. Please change this "
                                                       "value and retry your request.")
                                            .arg(QString::fromLatin1(id))));
        }
        itemElements += sr::productItem(catalogue.product(catalogue.at(*entry, elapsedMinutes)));
    }
    return xml(sr::items("ItemLookup", itemElements));
}

} // namespace

QString queryText(const QByteArray& bytes)
{
    // Stateless, so hasError reflects only this call's bytes; any invalid UTF-8 sequence sends the
    // whole value through the code page instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return platform::CodePage::toUnicode(bytes);
}

// Three known node ids map to their search index; any other id, empty included, gives an empty
// string, which callers treat as unknown.
QString browseNodeIndex(const QByteArray& browseNodeId)
{
    if (browseNodeId == "283155")
        return QStringLiteral("Books");
    if (browseNodeId == "130")
        return QStringLiteral("DVD");
    if (browseNodeId == "5174")
        return QStringLiteral("Music");
    return {};
}

HttpReply answerServiceRequest(const Catalogue& catalogue, Store store, const QByteArray& target, int elapsedMinutes)
{
    // Without '?', indexOf gives -1 and left(-1) returns the whole target, so a bare "/onca/xml"
    // still matches.
    const QByteArray path = target.left(target.indexOf('?'));
    if (path != "/onca/xml")
        return {404, "text/plain", "Not Found"};
    const QMap<QByteArray, QByteArray> query = sr::parseQuery(target);
    const QByteArray operation = query.value("Operation");
    // Service is checked before credentials and operation; the error names the operation, or
    // "Unknown" when it is absent.
    if (query.value("Service") != "AWSECommerceService") {
        return xml(sr::errorResponse(operation.isEmpty() ? QByteArray("Unknown") : operation, "AWS.InvalidService",
                                     QStringLiteral("The Service you specified is not valid.")));
    }
    // Either parameter being non-empty is enough; neither value is checked further.
    if (query.value("SubscriptionId").isEmpty() && query.value("AWSAccessKeyId").isEmpty()) {
        return xml(sr::errorResponse(operation.isEmpty() ? QByteArray("Unknown") : operation, "AWS.MissingParameters",
                                     QStringLiteral("Your request is missing required parameters. Required "
                                                    "parameters include SubscriptionId.")));
    }
    if (operation == "ItemSearch")
        return itemSearch(catalogue, store, query, elapsedMinutes);
    if (operation == "BrowseNodeLookup")
        return browseNodeLookup(catalogue, store, query, elapsedMinutes);
    if (operation == "ItemLookup")
        return itemLookup(catalogue, store, query, elapsedMinutes);
    // An unrecognised operation is reported under "Unknown", not under the name that was sent.
    return xml(sr::errorResponse("Unknown", "AWS.InvalidOperationParameter",
                                 QStringLiteral("The Operation parameter is invalid. Please modify the Operation "
                                                "parameter and retry.")));
}

} // namespace standin
