/*
 * Reads HH:MM texts into quiet hours, tells whether a time lies within them, and finds when they
 * next end.
 */
#include "quobex/core/notify/QuietHours.h"

#include <QRegularExpression>

namespace quobex {

QTime QuietHours::readTime(const QString& text)
{
    // The hour is 0–23 with one or two digits and the minutes are exactly two digits, with spaces
    // allowed around them. "7:05" reads, but "24:00" and "7:5" do not.
    static const QRegularExpression form(QStringLiteral(R"(^\s*([01]?[0-9]|2[0-3]):([0-5][0-9])\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

QuietHours QuietHours::fromTexts(const QString& from, const QString& until)
{
    return {readTime(from), readTime(until)};
}

bool QuietHours::covers(const QTime& t) const
{
    if (isNone() || !t.isValid())
        return false;
    if (from < until)
        return t >= from && t < until;
    // For example, with 22:00–06:00, 23:10 and 05:59 are covered, while 06:00 and 12:00 are not.
    return t >= from || t < until; // across midnight
}

QDateTime QuietHours::endAfter(const QDateTime& moment) const
{
    if (isNone())
        return {};
    const QDateTime local = moment.toLocalTime();
    QDateTime end(local.date(), until, Qt::LocalTime);
    // An end at or before `moment` today moves to tomorrow.
    if (end <= local)
        end = QDateTime(local.date().addDays(1), until, Qt::LocalTime);
    return end;
}

} // namespace quobex
