/*
 * Turns an average-rating text into the file part of a star image and its full address, doing
 * decimal arithmetic on digit characters. RatingStars splits the text into whole and fraction
 * digits and rounds to tenths, half to even, with increment carrying. It then sets the tenth to 0
 * or 5 and writes the units with "-" in place of ".".
 */
#include "quobex/core/connect/RatingImage.h"

#include <algorithm>

namespace quobex {

namespace {

// Adds one to a string of decimal digits.
void increment(QString& digits)
{
    // Carries from the right: "129" becomes "130"; "99" becomes "00", then "100" by the prepend
    // below.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = QLatin1Char('0');
    }
    digits.prepend(QLatin1Char('1'));
}

} // namespace

QString RatingStars(const QString& averageRating)
{
    // Decimal arithmetic on the digits themselves: exact for every rating,
    // however long, with no locale and no overflow.
    QString whole;
    QString fraction;
    bool pointSeen = false;
    bool secondPoint = false;
    for (const QChar c : averageRating) {
        if (c == QLatin1Char('.')) {
            // Digits after a second point are dropped: "4.5.9" reads as whole "4", fraction "5".
            if (pointSeen)
                secondPoint = true;
            pointSeen = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && !secondPoint) {
            (pointSeen ? fraction : whole) += c;
        }
    }

    // Tenths, rounded half to even.
    QString tenths = whole + (fraction.isEmpty() ? QStringLiteral("0") : fraction.left(1));
    const QString rest = fraction.mid(1);
    if (!rest.isEmpty()) {
        const bool beyondFive =
            std::any_of(rest.begin() + 1, rest.end(), [](QChar c) { return c != QLatin1Char('0'); });
        // Example "4.25": tenths "42", rest "5" with nothing beyond, so half; 2 is even and stays.
        // "4.75": tenths "47", odd, becomes "48", then "45" below, giving "4-5".
        const bool aboveHalf = rest[0] > QLatin1Char('5') || (rest[0] == QLatin1Char('5') && beyondFive);
        const bool half = rest[0] == QLatin1Char('5') && !aboveHalf;
        const bool odd = (tenths.back().unicode() - '0') % 2 == 1;
        if (aboveHalf || (half && odd))
            increment(tenths);
    }
    // Down to a multiple of five tenths.
    const QChar last = tenths.back();
    // Truncates rather than rounds: "44" becomes "40", "48" becomes "45".
    tenths.back() = last >= QLatin1Char('5') ? QLatin1Char('5') : QLatin1Char('0');

    QString units = tenths.left(tenths.size() - 1);
    while (units.size() > 1 && units.front() == QLatin1Char('0'))
        units.remove(0, 1);
    if (units.isEmpty())
        units = QStringLiteral("0");
    QString shortest = tenths.back() == QLatin1Char('5') ? units + QLatin1String(".5") : units;
    // A lone whole digit gets ".0": "4" gives "4-0", and an empty rating gives "0-0"; "10" and
    // "4.5" keep their form.
    if (shortest.size() == 1)
        shortest += QLatin1String(".0");
    shortest.replace(QLatin1Char('.'), QLatin1Char('-'));
    return shortest;
}

QString RatingImageURL(const QString& averageRating, const QByteArray& imageHost)
{
    return QLatin1String("http://") + QString::fromLatin1(imageHost) +
           QLatin1String("/images/G/01/x-locale/common/customer-reviews/stars-") + RatingStars(averageRating) +
           QLatin1String(".gif");
}

} // namespace quobex
