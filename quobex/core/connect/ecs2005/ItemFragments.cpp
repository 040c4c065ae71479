/*
 * Builds the HTML fragments shown for a product from parts of its Item element: a nested attribute
 * list, an offer summary and sample links for tracks. RenderOfferSummary hands any child holding
 * elements to RenderAttributeList. RenderTrackList hands each disc to RenderDiscTracks, which
 * climbs back to the Item for the ASIN. Small helpers pick a node's text, its FormattedPrice or
 * its Number attribute. A disc or track without a number throws, and that ends the whole track
 * list.
 */
#include "quobex/core/connect/ecs2005/ItemFragments.h"

#include "platform/Errors.h"
#include "platform/XmlDocument.h"

#include <vector>

namespace quobex {

namespace {

using platform::Xml::child;
using platform::Xml::isTextOnly;

// The text of any child node: an element's own text, the value of a text
// node (or of a comment or CDATA section) otherwise.
QString nodeText(const QDomNode& node)
{
    // A text, comment or CDATA node has no element text, so its raw value is used. An element's
    // text goes through the platform reader, which throws when the element holds elements.
    return node.isElement() ? platform::Xml::text(node.toElement()) : node.nodeValue();
}

bool holdsMore(const QDomNode& node)
{
    // An empty element, or one with only text, is shown by its text, which may be empty. Only a
    // node with element children opens a nested list.
    return node.hasChildNodes() && !isTextOnly(node);
}

QString priceOf(const QDomNode& node)
{
    // A missing FormattedPrice is added to the reply by child() and shows as an empty price.
    return platform::Xml::text(child(node.toElement(), QStringLiteral("FormattedPrice")));
}

bool isLowestPrice(const QString& name)
{
    // The comparison is exact and case-sensitive: "lowestNewPrice" renders as plain red text, not
    // as a price.
    return name == QLatin1String("LowestNewPrice") || name == QLatin1String("LowestUsedPrice") ||
           name == QLatin1String("LowestCollectiblePrice") || name == QLatin1String("LowestRefurbishedPrice");
}

QString numberOf(const QDomNode& node)
{
    // A text node between discs or tracks is no element, so it also counts as having no Number and
    // throws.
    const QString number =
        node.isElement() ? platform::Xml::attribute(node.toElement(), QStringLiteral("Number")) : QString();
    if (number.isNull())
        throw platform::XmlError(
            QStringLiteral("\"%1\" has no attribute \"Number\"").arg(node.nodeName()).toStdString());
    return number;
}

} // namespace

QString RenderAttributeList(const QDomElement& element)
{
    // Without recursion: the reply decides how deep the lists go. The stack
    // holds, for each list still open, the next child it shows.
    QString out = QStringLiteral("<ul>");
    // The stack starts with the element's first child. An element with no children yields
    // "<ul></ul>".
    std::vector<QDomNode> open{element.firstChild()};
    while (!open.empty()) {
        const QDomNode c = open.back();
        // A null entry means this list has no more children: close it, and close the item that
        // opened it unless this was the outermost list.
        if (c.isNull()) {
            open.pop_back();
            out += QLatin1String("</ul>");
            if (!open.empty())
                out += QLatin1String("</li>"); // the item that held this list
            continue;
        }
        // Advance before any push, so that closing a nested list resumes at the sibling after its
        // parent. For example, A holding B with text x gives
        // <ul><li><strong>A</strong><ul><li><strong>B</strong>: x</li></ul></li></ul>.
        open.back() = c.nextSibling();
        const QString name = c.nodeName();
        out += QLatin1String("<li><strong>") + name + QLatin1String("</strong>");
        // ListPrice is tested before holdsMore, so its Amount and CurrencyCode children never
        // become a nested list.
        if (name == QLatin1String("ListPrice")) {
            out += QLatin1String(": ") + priceOf(c) + QLatin1String("</li>");
        } else if (holdsMore(c)) {
            out += QLatin1String("<ul>");
            open.push_back(c.firstChild());
        } else {
            out += QLatin1String(": ") + nodeText(c) + QLatin1String("</li>");
        }
    }
    return out;
}

QString RenderOfferSummary(const QDomElement& element)
{
    QString out;
    for (QDomNode c = element.firstChild(); !c.isNull(); c = c.nextSibling()) {
        const QString name = c.nodeName();
        out += QLatin1String("<strong>") + name + QLatin1String("</strong>");
        // The four price names are tested before holdsMore, so their children are not listed.
        if (isLowestPrice(name))
            out += QLatin1String(": <font color=\"cc0000\"><strong>") + priceOf(c) + QLatin1String("</strong></font>");
        else if (holdsMore(c))
            out += RenderAttributeList(c.toElement());
        else
            out += QLatin1String(": <font color=\"cc0000\">") + nodeText(c) + QLatin1String("</font>");
        // Every child ends with a break, text nodes between elements included.
        out += QLatin1String("<br>");
    }
    return out;
}

QString RenderTrackList(const QDomElement& tracks, const QString& storeSite)
{
    QString out = QStringLiteral("<p><strong>Listen to Samples</strong><br>");
    for (QDomNode disc = tracks.firstChild(); !disc.isNull(); disc = disc.nextSibling()) {
        // The number is read before anything is written for this disc. It is also the disc part of
        // each clip path.
        const QString number = numberOf(disc);
        out += QLatin1String("<br>Disk ") + number + QLatin1String("<br>");
        // A disc without tracks writes only its heading.
        if (holdsMore(disc))
            out += RenderDiscTracks(disc.toElement(), number, storeSite);
    }
    out += QLatin1String("</p>");
    return out;
}

QString RenderDiscTracks(const QDomElement& disc, const QString& discNumber, const QString& storeSite)
{
    // disc → Tracks → Item: the ASIN comes from the Item. When that node is no element, the ASIN
    // is empty.
    const QDomNode item = disc.parentNode().parentNode();
    const QString asin =
        item.isElement() ? platform::Xml::text(child(item.toElement(), QStringLiteral("ASIN"))) : QString();
    QString out;
    for (QDomNode track = disc.firstChild(); !track.isNull(); track = track.nextSibling()) {
        // The disc and track numbers go in unpadded, each after "00": ASIN "A1", disc "1", track
        // "3" give "/clipserve/A1001003/0/" followed by the session id.
        out += QLatin1String("<a href=\"") + storeSite + QLatin1String("/exec/obidos/clipserve/") + asin +
               QLatin1String("00") + discNumber + QLatin1String("00") + numberOf(track) + QLatin1String("/0/") +
               QLatin1String(kClipSessionId) + QLatin1String("\">Listen ") + nodeText(track) +
               QLatin1String("</a><br>");
    }
    return out;
}

} // namespace quobex
