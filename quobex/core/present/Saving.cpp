/*
 * Turns the store's price texts into the "You Save" figures. ComputeSaving strips currency marks,
 * reads each price with ParsePlainNumber, and hands the difference and the percentage to the two
 * formatters. Both formatters turn the double into a Decimal of significant digits and an
 * exponent, round on those digits, then lay the digits out as text with the caller's separator.
 * The rounding therefore never goes through the double's binary value.
 */
#include "quobex/core/present/Saving.h"

#include "platform/CodePage.h"

#include <charconv>
#include <cmath>

namespace quobex {

namespace {

// A finite number as its decimal digits: value = 0.d1d2d3... x 10^exponent.
// Rounding works on these digits, half away from zero, so a figure that
// reads as an exact tie in decimal (0.125) rounds up as a user expects.
struct Decimal {
    bool negative = false;
    QByteArray digits; // no leading zeros; empty for zero
    int exponent = 0;

    bool isZero() const { return digits.isEmpty(); }
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    // 17 significant digits hold every double exactly enough for rounding
    // to 15 or fewer.
    char buf[64];
    // Scientific form with 16 digits after the point gives 17 significant digits: 8.48 prints as
    // "8.4800000000000004e+00", so digits are 84800000000000004 and exponent 1.
    const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 16);
    const QByteArray text(buf, result.ptr - buf);
    const qsizetype e = text.indexOf('e');
    d.digits = text.left(e);
    d.digits.remove(1, 1); // the point after the first digit
    // The printed exponent is for d.ddd; adding one fits the 0.ddd form, so e+00 gives exponent 1.
    d.exponent = text.mid(e + 1).toInt() + 1;
    // With trailing zeros gone, digits.size() counts only significant digits; rounded() relies on
    // this to return short numbers untouched.
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

// Keeps `count` significant digits (none or fewer: only a carry can remain).
Decimal rounded(Decimal d, int count)
{
    if (d.isZero() || d.digits.size() <= count)
        return d;
    // A negative count puts the rounding place left of every digit, so the value becomes zero:
    // 0.0004 to two decimals has exponent -3 and count -1.
    if (count < 0) {
        d.digits.clear();
        return d;
    }
    // Only the first dropped digit decides. Because the sign is kept apart, this rounds half away
    // from zero in decimal.
    const bool up = d.digits.at(count) >= '5';
    d.digits.truncate(count);
    if (up) {
        int i = count - 1;
        // A run of nines carries over. For 0.995 kept to two digits, "99" turns to "00", a new
        // leading 1 is added and the exponent rises to 1, which gives 1.
        while (i >= 0 && d.digits.at(i) == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            d.digits[i] = char(d.digits.at(i) + 1);
        } else {
            d.digits.prepend('1');
            ++d.exponent;
        }
    }
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

QString sign(const Decimal& d)
{
    // A value that rounded to zero gets no minus, so -0.001 as a percent shows "0.00", not
    // "-0.00".
    return d.negative && !d.isZero() ? QStringLiteral("-") : QString();
}

QString digitsFrom(const Decimal& d, int first, int count)
{
    QString out;
    // Positions outside the stored digits read as zero. Negative positions give the zeros right
    // after the point; positions past the end pad the integer part.
    for (int i = first; i < first + count; ++i)
        out += i >= 0 && i < d.digits.size() ? QChar::fromLatin1(d.digits.at(i)) : QLatin1Char('0');
    return out;
}

QString generalText(const Decimal& d, int precision, const QString& separator)
{
    if (d.isZero())
        return QStringLiteral("0");
    const int count = int(d.digits.size());
    QString out = sign(d);
    // Exponent form is used when the integer part would need more than `precision` digits, or when
    // the exponent is below -4, that is, the value is below 0.00001.
    if (d.exponent > precision || d.exponent < -4) {
        out += QChar::fromLatin1(d.digits.at(0));
        if (count > 1)
            out += separator + digitsFrom(d, 1, count - 1);
        // The shown exponent is one less than the stored one: 0.0000015 is digits 15 with exponent
        // -5 and shows as "1.5E-6".
        const int exponent = d.exponent - 1;
        out += QLatin1Char('E');
        if (exponent < 0)
            out += QLatin1Char('-');
        out += QString::number(std::abs(exponent));
    } else if (d.exponent > 0) {
        // Digits past the end become zeros: digits 5 with exponent 3 give "500".
        out += digitsFrom(d, 0, d.exponent);
        if (count > d.exponent)
            out += separator + digitsFrom(d, d.exponent, count - d.exponent);
    } else {
        // Starting at the negative exponent yields the zeros after the point: digits 25 with
        // exponent -1 give "0.025".
        out += QLatin1Char('0') + separator + digitsFrom(d, d.exponent, count - d.exponent);
    }
    return out;
}

// Works on code-page bytes, so the pound sign is one byte. Spaces, the dollar and pound signs and
// the listed letters are dropped, and each comma becomes a point: "EUR 12,99" reads "12.99". A
// grouped "1,234.56" turns into "1.234.56" and then fails to parse.
QByteArray stripCurrency(const QString& price)
{
    QByteArray text = platform::CodePage::fromUnicode(price);
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (static_cast<unsigned char>(c)) {
        case ' ':
        case '$':
        case 'C':
        case 'D':
        case 'E':
        case 'N':
        case 'R':
        case 'U':
        case 0xA3: // the pound sign
            break;
        case ',':
            out.append('.');
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

} // namespace

bool ParsePlainNumber(const QByteArray& text, double* value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digitsAt = [&](qsizetype from) {
        qsizetype j = from;
        while (j < n && text.at(j) >= '0' && text.at(j) <= '9')
            ++j;
        return j - from;
    };
    qsizetype start = 0;
    // The grammar is checked by hand first. Only a sign, digits, an optional fraction and an
    // exponent with digits pass, so "inf", "1e" or "12.99.00" are refused before from_chars sees
    // them.
    if (i < n && (text.at(i) == '+' || text.at(i) == '-')) {
        if (text.at(i) == '+')
            start = 1; // from_chars takes no plus sign
        ++i;
    }
    qsizetype whole = digitsAt(i);
    i += whole;
    qsizetype fraction = 0;
    if (i < n && text.at(i) == '.') {
        ++i;
        fraction = digitsAt(i);
        i += fraction;
    }
    // At least one digit is needed on either side of the point: "." and "-" fail, while ".5" and
    // "5." pass.
    if (whole + fraction == 0)
        return false;
    if (i < n && (text.at(i) == 'e' || text.at(i) == 'E')) {
        ++i;
        if (i < n && (text.at(i) == '+' || text.at(i) == '-'))
            ++i;
        const qsizetype exponent = digitsAt(i);
        if (exponent == 0)
            return false;
        i += exponent;
    }
    if (i != n)
        return false;
    double parsed = 0;
    const char* first = text.constData() + start;
    const char* last = text.constData() + n;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    // A value beyond the double's range comes back from from_chars as an error and is refused
    // here.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

QString FormatGeneral(double value, int precision, const QString& decimalSeparator)
{
    return generalText(rounded(toDecimal(value), precision), precision, decimalSeparator);
}

QString FormatPercent(double value, const QString& decimalSeparator)
{
    constexpr int kPrecision = 7;
    constexpr int kDecimals = 2;
    const Decimal exact = toDecimal(value);
    // Two decimals need exponent+2 significant digits, capped at seven. 25.006 has exponent 2, so
    // four digits are kept: 2501, shown as "25.01". 0.0061 keeps none, and its carry gives 0.01.
    const Decimal d = rounded(exact, std::min(kPrecision, exact.exponent + kDecimals));
    // Rounding can carry past seven integer digits: 9999999.996 becomes 1 with exponent 8, and the
    // general form then shows "1E7".
    if (d.exponent > kPrecision)
        return FormatGeneral(value, kPrecision, decimalSeparator);
    const QString whole = d.exponent > 0 ? digitsFrom(d, 0, d.exponent) : QStringLiteral("0");
    // The two decimals are padded with zeros, so 5 shows as "5.00".
    return sign(d) + whole + decimalSeparator + digitsFrom(d, d.exponent, kDecimals);
}

Saving ComputeSaving(const QString& listPrice, const QString& price, const QLocale& locale)
{
    double list = 0;
    double sale = 0;
    const bool listOk = ParsePlainNumber(stripCurrency(listPrice), &list);
    const bool saleOk = ParsePlainNumber(stripCurrency(price), &sale);

    // If either price cannot be read, the saving is 0.
    double saving = listOk && saleOk ? list - sale : 0;
    // A difference too large for a double shows as 0.
    if (!std::isfinite(saving))
        saving = 0;
    // The saving as a share of the list price: list 20 and sale 15 give 5 * 100 / 20 = 25, shown
    // as "25.00".
    double percent = listOk && list != 0 ? saving * 100 / list : 0;
    if (!std::isfinite(percent))
        percent = 0;

    // Only the decimal separator comes from the locale; no digit grouping is added.
    const QString separator = locale.decimalPoint();
    return {FormatGeneral(saving, 15, separator), FormatPercent(percent, separator)};
}

} // namespace quobex
