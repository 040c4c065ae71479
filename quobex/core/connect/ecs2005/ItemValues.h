#pragma once

#include "quobex/core/model/FoundProduct.h"
#include "quobex/core/model/OfferValues.h"

#include <QDomElement>
#include <QString>

namespace quobex {

// The values of an Item element of a reply: OfferSummary/LowestNewPrice and
// ItemAttributes/ListPrice (Amount and CurrencyCode each), and
// CustomerReviews/AverageRating. Unlike the record's reading, it never adds
// an element it misses, so reading the values leaves the reply as it was
// for the record's rows.
OfferValues ReadOfferValues(const QDomElement& item);
// The text of the Item's ASIN element; empty when it has none.
QString ReadItemASIN(const QDomElement& item);

} // namespace quobex
