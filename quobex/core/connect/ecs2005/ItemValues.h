#pragma once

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

// A price a fetch saw: a product of the store of `localization`, in the
// currency's smallest unit.
struct SeenPrice {
    QString asin;
    QString localization;
    qint64 amount = 0;
    QString currency;

    bool operator==(const SeenPrice&) const = default;
};

} // namespace quobex
