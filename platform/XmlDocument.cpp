/*
 * Parses XML replies into a DOM after two cheap checks that refuse risky input, and offers helpers
 * to read the tree. load first clears the document, then rejects empty input, any document type
 * declaration, and nesting deeper than kMaxDepth, and only then builds the DOM.
 * declaresDocumentType decodes UTF-16 and UTF-32 text and scans the prolog; nestedWithin counts
 * depth with a streaming reader.
 */
#include "platform/XmlDocument.h"

#include "platform/Errors.h"

#include <QStringConverter>
#include <QXmlStreamReader>

namespace platform {

void XmlDocument::load(const QByteArray& bytes)
{
    // Cleared first, so a load that throws leaves the document empty rather than holding the
    // previous content.
    m_doc = QDomDocument();
    if (bytes.isEmpty())
        throw XmlError("XML document is empty");
    // Before the nesting pass too: that pass would expand the entities.
    if (Xml::declaresDocumentType(bytes))
        throw XmlError("XML document declares a document type");
    if (!Xml::nestedWithin(bytes, kMaxDepth))
        throw XmlError(QStringLiteral("XML document is nested deeper than %1 elements").arg(kMaxDepth).toStdString());
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    // A parse that succeeds but yields no document element is refused too.
    if (!doc.setContent(bytes, false, &message, &line, &column) || doc.documentElement().isNull()) {
        throw XmlError(QStringLiteral("XML document is not well-formed: %1 (line %2, column %3)")
                           .arg(message)
                           .arg(line)
                           .arg(column)
                           .toStdString());
    }
    // Assigned only after every check has passed.
    m_doc = doc;
}

namespace Xml {

namespace {

// A char goes through uchar, so bytes above 0x7F compare as 0x80 to 0xFF instead of as negative
// values.
char32_t unit(char c)
{
    return uchar(c);
}
char32_t unit(QChar c)
{
    return c.unicode();
}

template <typename Text> bool prologDeclaresDocumentType(const Text& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Reads past the end give 0, so every lookahead below stays in range.
    auto at = [&](qsizetype k) -> char32_t { return k < n ? unit(text[k]) : 0; };
    auto startsAt = [&](qsizetype k, const char* word, bool anyCase) {
        for (qsizetype j = 0; word[j]; ++j) {
            char32_t c = at(k + j);
            // Only ASCII letters are folded to upper case, so "<!doctype" matches "<!DOCTYPE".
            if (anyCase && c >= 'a' && c <= 'z')
                c -= 'a' - 'A';
            if (c != char32_t(uchar(word[j])))
                return false;
        }
        return true;
    };
    // Returns the index just past `end`, or n when it is missing, which ends the scan with false.
    auto skipPast = [&](qsizetype from, const char* end) {
        for (qsizetype k = from; k < n; ++k) {
            if (startsAt(k, end, false))
                return k + qsizetype(qstrlen(end));
        }
        return n;
    };
    // 0xFEFF is the mark in decoded text, EF BB BF the UTF-8 mark in raw bytes.
    if (at(0) == 0xFEFF || (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF))
        i = at(0) == 0xFEFF ? 1 : 3;
    while (i < n) {
        const char32_t c = at(i);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (startsAt(i, "<?", false)) {
            i = skipPast(i + 2, "?>");
        } else if (startsAt(i, "<!--", false)) {
            i = skipPast(i + 4, "-->");
        } else {
            // The first thing that is not space, a processing instruction or a comment decides: a
            // document type declaration gives true, and an element start ends the prolog with
            // false.
            return startsAt(i, "<!DOCTYPE", true);
        }
    }
    return false;
}

} // namespace

bool declaresDocumentType(const QByteArray& bytes)
{
    // The expected first character '<' lets Qt recognise UTF-16 and UTF-32 by their byte pattern
    // even without a byte order mark.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes, u'<');
    if (encoding && *encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Latin1 &&
        *encoding != QStringConverter::System) {
        QStringDecoder decoder(*encoding);
        const QString text = decoder.decode(bytes);
        return prologDeclaresDocumentType(text);
    }
    // Every other encoding the parser takes writes markup in ASCII.
    return prologDeclaresDocumentType(bytes);
}

bool nestedWithin(const QByteArray& bytes, int maxDepth)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    // A reader error ends the loop, so malformed input returns true and is left for the DOM parse
    // to reject.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // With maxDepth 256, the 257th open element without a close returns false at once.
            if (++depth > maxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

QDomElement child(QDomElement parent, const QString& name)
{
    QDomElement found = parent.firstChildElement(name);
    if (found.isNull()) {
        // The missing element is added to the document itself, so a later lookup of the same name
        // finds it.
        found = parent.ownerDocument().createElement(name);
        parent.appendChild(found);
    }
    return found;
}

QString text(const QDomElement& element)
{
    QString result;
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isText()) // CDATA sections are text nodes too
            result += n.nodeValue();
        else if (n.isElement())
            throw XmlError(QStringLiteral("Element \"%1\" holds elements and has no text of its own")
                               .arg(element.tagName())
                               .toStdString());
    }
    return result;
}

bool isTextOnly(const QDomNode& node)
{
    if (!node.isElement())
        return false;
    const QDomNode first = node.firstChild();
    // Exactly one child, and it is text; an element with no children gives false.
    return !first.isNull() && first.isText() && first.nextSibling().isNull();
}

QString attribute(const QDomElement& element, const QString& name)
{
    if (!element.hasAttribute(name))
        return QString();
    const QString value = element.attribute(name);
    // Present but empty gives an empty non-null string, so callers can tell it from a missing
    // attribute, which gives a null one.
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace Xml
} // namespace platform
