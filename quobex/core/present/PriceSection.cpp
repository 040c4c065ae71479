/*
 * Builds the HTML of the price-history part of the details page from a PriceChart: a heading, the
 * chart picture when a source is given, then the lowest, highest and current price, each on its
 * own line. Each translated text is passed through HtmlInCodePage, so characters the single-byte
 * page cannot hold become character references. The labels are looked up by their untranslated
 * text at run time; QT_TRANSLATE_NOOP only marks them for the translation tools.
 */
#include "quobex/core/present/PriceSection.h"

#include "platform/Language.h"
#include "quobex/core/present/DetailsPage.h"

#include <QCoreApplication>

namespace quobex {

namespace {

// A price and the day it began.
const char* const kOn = QT_TRANSLATE_NOOP("PriceSection", "%1 on %2");
// kOn is used for the lowest and highest price, dated when that price was reached; kSince is for
// the current price, which still holds.
const char* const kSince = QT_TRANSLATE_NOOP("PriceSection", "%1 since %2");

QString dateOf(const QDateTime& at)
{
    // Marks are kept in UTC; the date shown is the local one, so a change near midnight can show
    // on the neighbouring day.
    return platform::Language::showDate(at.toLocalTime().date());
}

// `since` is a pattern whose %1 takes the amount (such as "12.99 USD") and %2 the date.
QString mark(const char* label, const PriceChart::Mark& mark, const QString& currency, const char* since)
{
    // A price and its day are translated as one: "on" and "since" have no
    // one place in every language.
    return QStringLiteral("<strong>%1:</strong> %2")
        .arg(HtmlInCodePage(QCoreApplication::translate("PriceSection", label)),
             HtmlInCodePage(QCoreApplication::translate("PriceSection", since))
                 .arg(ShowAmount(mark.amount, currency), dateOf(mark.since)));
}

} // namespace

QString PriceHistorySection(const PriceChart& chart, const QString& chartSource)
{
    QString html = QStringLiteral("<p><strong><font color=\"#006699\" size=\"2\" face=\"Arial, Helvetica, "
                                  "sans-serif\">") +
                   HtmlInCodePage(QCoreApplication::translate("PriceSection", "Price History")) +
                   QStringLiteral("</font></strong><br>");
    // An empty source leaves out only the img element; the heading and the three price lines are
    // written either way.
    if (!chartSource.isEmpty())
        html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"><br>")
                    .arg(chartSource.toHtmlEscaped())
                    .arg(kPriceChartWidth)
                    .arg(kPriceChartHeight)
                    .arg(HtmlInCodePage(QCoreApplication::translate("PriceSection", "Price history").toHtmlEscaped()));
    // The three marks come in a fixed order, lowest, highest, current, with a line break after
    // each except the last.
    html += QStringLiteral("<font size=\"1\" face=\"Verdana\">") +
            mark(QT_TRANSLATE_NOOP("PriceSection", "Lowest"), chart.lowest, chart.currency, kOn) +
            QStringLiteral("<br>") +
            mark(QT_TRANSLATE_NOOP("PriceSection", "Highest"), chart.highest, chart.currency, kOn) +
            QStringLiteral("<br>") +
            mark(QT_TRANSLATE_NOOP("PriceSection", "Current"), chart.current, chart.currency, kSince) +
            QStringLiteral("</font></p>");
    return html;
}

} // namespace quobex
