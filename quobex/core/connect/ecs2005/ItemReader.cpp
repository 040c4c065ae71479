/*
 * Fills a product record from one Item element. path walks down one child at a time through
 * child(), which adds any element it misses. textAt reads the text where the walk ends.
 * ReadItemElement writes the slots in a fixed sequence: plain texts, fragments rendered by the
 * ItemFragments functions, the byline, tracks, and finally the rating image URL.
 */
#include "quobex/core/connect/ecs2005/ItemReader.h"

#include "quobex/core/connect/RatingImage.h"
#include "quobex/core/connect/ecs2005/ItemFragments.h"

#include "platform/XmlDocument.h"

#include <algorithm>

namespace quobex {

namespace {

using platform::Xml::child;
using platform::Xml::text;

// Every step adds a missing element, so the walk ends at an element even when the reply lacked the
// whole path. That element reads as empty.
QDomElement path(QDomElement element, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        element = child(element, QString::fromLatin1(name));
    return element;
}

QString textAt(const QDomElement& item, std::initializer_list<const char*> names)
{
    return text(path(item, names));
}

} // namespace

void ReadItemElement(QDomElement item, TAlertNodeData& record, const Endpoints& endpoints, ItemReadMode mode)
{
    // The order matters: lookups add the elements they miss, and later rows
    // render what earlier ones added.
    const bool newItem = mode == ItemReadMode::NewItem;
    if (newItem)
        record.ASIN = textAt(item, {"ASIN"});
    record.DetailPageURL = textAt(item, {"DetailPageURL"});
    if (newItem)
        record.Title = textAt(item, {"ItemAttributes", "Title"});
    record.EditorialReview = textAt(item, {"EditorialReviews", "EditorialReview", "Content"});
    record.ImageURL = textAt(item, {"MediumImage", "URL"});
    record.ProductDetails = RenderAttributeList(child(item, QStringLiteral("ItemAttributes")));
    record.Offers = RenderOfferSummary(child(item, QStringLiteral("OfferSummary")));
    record.ReviewOffers = RenderOfferSummary(child(item, QStringLiteral("EditorialReviews")));
    record.ListPrice = textAt(item, {"ItemAttributes", "ListPrice", "FormattedPrice"});
    record.Price = textAt(item, {"OfferSummary", "LowestNewPrice", "FormattedPrice"});

    // The last non-empty name wins; only the first element of each counts.
    const QDomElement attributes = child(item, QStringLiteral("ItemAttributes"));
    // Author is last, so Artist "X" and Author "Y" give "Y". When every name is empty, ByLine
    // keeps its earlier value.
    for (const char* name : {"Studio", "Actor", "Creator", "Artist", "Director", "Author"}) {
        const QString byLine = textAt(attributes, {name});
        if (!byLine.isEmpty())
            record.ByLine = byLine;
    }

    const QDomElement tracks = child(item, QStringLiteral("Tracks"));
    // child() adds an empty Tracks when it is missing. That has no children, so the Tracks slot
    // stays as it was.
    if (tracks.hasChildNodes())
        record.Tracks = RenderTrackList(tracks, QLatin1String("http://") + QString::fromLatin1(endpoints.storeSite));

    // The average rating text goes in as read, which is empty when the reply has no rating.
    record.RatingImageURL = RatingImageURL(textAt(item, {"CustomerReviews", "AverageRating"}), endpoints.imageHost);
}

} // namespace quobex
