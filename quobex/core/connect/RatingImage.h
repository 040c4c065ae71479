#pragma once

#include <QByteArray>
#include <QString>

// The star picture of a product's average rating, the same for every way a
// store is reached: records keep its address.
namespace quobex {

// The file part of the star image of an average rating ("4-5" for "4.5"):
// rounded to tenths, half to even, then down to a half star. Only digits and
// the first "." count; a rating without digits is 0.
QString RatingStars(const QString& averageRating);
// The star image's address on `imageHost` (host[:port]).
QString RatingImageURL(const QString& averageRating, const QByteArray& imageHost);

} // namespace quobex
