#include "quobex/core/present/DetailsPage.h"

#include <QCoreApplication>

#include "platform/CodePage.h"
#include "quobex/core/present/Saving.h"

namespace quobex {

namespace {

// The fixed head of the page: document type, character set and the style
// sheet (its indents as they have always been).
constexpr const char* kHead[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"",
    "\"http://www.w3.org/TR/html4/loose.dtd\">",
    "<html>",
    "<head>",
    "<title>Quobex</title>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
    "<style type=\"text/css\">",
    "<!--",
    ".style1 {",
    "  font-family: Verdana, Arial, Helvetica, sans-serif;",
    "\tfont-size: small;",
    "\tbackground-color: #FAB205;",
    "\tpadding: 1px;",
    "\tborder: 1px solid #006699;",
    "\tcolor: #006699;",
    "\tfont-weight: bold;",
    "}",
    ".style2 {",
    "  font-family: Verdana, Arial, Helvetica, sans-serif;",
    "\tfont-size: x-small;",
    "\ttext-align: justify;",
    "}",
    ".style3 {",
    "\tfont-family: Verdana, Arial, Helvetica, sans-serif;",
    "\tfont-size: x-small;",
    "\tbackground-color: #FAB205;",
    "\tpadding: 1px;",
    "\tborder: 1px solid #006699;",
    "\tcolor: #006699;",
    "\tfont-weight: bold;",
    "\twidth: 150px;",
    "}",
    "img {",
    "\tpadding: 2px;",
    "\tmargin: 2px;",
    "\tborder: 0px solid #006699;",
    "}",
    "-->",
    "</style>",
    "</head>",
    "<body>",
    "<table width=\"100%\"  border=\"0\" cellspacing=\"1\" cellpadding=\"1\">",
    "  <tr>",
};

constexpr const char* kFont2 = "<font color=\"#006699\" size=\"2\" face=\"Arial, Helvetica, sans-serif\">";

// A heading in the user's language. The page goes out in the single-byte
// code page: a character it cannot hold is written as a character reference.
QString pageText(const char* text)
{
    return HtmlInCodePage(QCoreApplication::translate("DetailsPage", text));
}

} // namespace

QString HtmlInCodePage(const QString& text)
{
    const QString missing = platform::CodePage::unrepresentable(text);
    if (missing.isEmpty())
        return text;
    QString out;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        out += missing.contains(one) ? QStringLiteral("&#%1;").arg(quint32(c)) : one;
    }
    return out;
}

QByteArray BuildDetailsPage(const TAlertNodeData& item, const QByteArray& pictureLink, const QLocale& locale,
                            const QString& priceHistory)
{
    QByteArray page;
    // Record texts are wide; each line goes to the code page as a whole.
    auto line = [&page](const QString& text) {
        page += platform::CodePage::fromUnicode(text);
        page += "\r\n";
    };
    const QString indent4 = QStringLiteral("    ");
    const QString font2 = QLatin1String(kFont2);

    for (const char* text : kHead)
        line(QLatin1String(text));
    // A product of the store's current API has no editorial review, review
    // texts or tracks, and may lack any other part: a part it does not have
    // gets no heading. A product of the 2005 service keeps every line.
    const bool current = fromCurrentApi(item);
    const auto shows = [current](const QString& part) { return !current || !part.isEmpty(); };

    line(indent4 +
         QStringLiteral("<td width=\"100%\"><strong><font color=\"#006699\" size=\"3\" face=\"Arial, Helvetica, "
                        "sans-serif\">") +
         item.Title + QStringLiteral("</font></strong><br>"));
    if (shows(item.ByLine))
        line(indent4 + QStringLiteral("<strong>") + font2 + pageText(QT_TRANSLATE_NOOP("DetailsPage", "by ")) +
             item.ByLine + QStringLiteral("</font></strong><br>"));
    if (shows(item.ListPrice))
        line(indent4 + QStringLiteral("<br><strong>") + font2 +
             pageText(QT_TRANSLATE_NOOP("DetailsPage", "List Price: ")) + item.ListPrice +
             QStringLiteral("</font></strong><br>"));
    if (shows(item.Price))
        line(indent4 + QStringLiteral("<strong>") + font2 + pageText(QT_TRANSLATE_NOOP("DetailsPage", "Price: ")) +
             item.Price + QStringLiteral("</font></strong><br>"));
    const Saving saving = ComputeSaving(item.ListPrice, item.Price, locale);
    // The current API names its own saving in the offer; a figure of ours
    // that does not read as a saving (a price in a form we cannot read, no
    // list price) would only contradict it.
    const bool saves =
        !saving.amount.isEmpty() && saving.amount != QLatin1String("0") && !saving.amount.startsWith(QLatin1Char('-'));
    if (!current || saves) {
        line(indent4 +
             QStringLiteral("<strong><font color=\"#DD0000\" size=\"2\" face=\"Arial, Helvetica, sans-serif\">") +
             pageText(QT_TRANSLATE_NOOP("DetailsPage", "You Save: ")) + saving.amount + QStringLiteral(" (") +
             saving.percent + QStringLiteral("%)</font></strong><br>"));
    }
    if (!item.RatingImageURL.isEmpty())
        line(QStringLiteral("<font size=\"1\" face=\"Verdana\"><strong>") +
             pageText(QT_TRANSLATE_NOOP("DetailsPage", "Average Customers Review:")) +
             QStringLiteral("<font color=\"#006699\"></font></strong> <img src=\"") + item.RatingImageURL +
             QStringLiteral("\" width=\"64\" height=\"12\"><br>"));
    if (shows(item.Offers))
        line(indent4 + item.Offers);
    if (!priceHistory.isEmpty())
        line(indent4 + priceHistory);
    line(indent4 + QStringLiteral("<hr></td>"));
    line(QStringLiteral("  </tr>"));
    line(QStringLiteral("  <tr>"));
    line(indent4 + QStringLiteral("<td width=\"100%\">"));
    if (!item.ImageURL.isEmpty())
        line(indent4 + QStringLiteral("<a target=\"_blank\" href=\"") + QString::fromLatin1(pictureLink) +
             QStringLiteral("\"><img align=\"right\" src=\"") + item.ImageURL + QStringLiteral("\"></a>"));
    line(indent4 + QStringLiteral("<div class=\"style2\">"));
    if (!current)
        line(indent4 + QStringLiteral("<p>") + item.EditorialReview + QStringLiteral("</p>"));
    if (shows(item.ProductDetails))
        line(indent4 + QStringLiteral("<p><strong>") + pageText(QT_TRANSLATE_NOOP("DetailsPage", "Product Detais: ")) +
             QStringLiteral("</strong>") + item.ProductDetails + QStringLiteral("</p>"));
    if (!current && !item.Tracks.isEmpty())
        line(indent4 + QStringLiteral("<p>") + item.Tracks + QStringLiteral("</p>"));
    line(indent4 + QStringLiteral("</div></td>"));
    line(QStringLiteral("  </tr>"));
    line(QStringLiteral("</table>"));
    line(QStringLiteral("</body>"));
    line(QStringLiteral("</html>"));
    return page;
}

} // namespace quobex
