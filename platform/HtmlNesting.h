#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// False when the elements of an HTML page nest deeper than `maxDepth`.
// The rich-text reader and its layout take time that grows with the square
// of the nesting (and recurse with it), so a page a server or a reply sends
// is measured first, in one pass whose time and memory do not depend on the
// depth. Elements closed by the next of their kind (p, li, td ...) and
// elements without content (br, img ...) do not count; a closing tag closes
// the nearest open element of its name, and one that closes nothing is
// ignored, as the reader does.
bool HtmlNestedWithin(QStringView html, int maxDepth);

// The page without the internal subsets of its document type declarations
// (`<!DOCTYPE x [ ... ]>`, before the first element), which are cut out
// whole; a declaration without one (`<!DOCTYPE HTML PUBLIC ...>`) stays.
// The rich-text reader expands no entity a page declares, but it ends the
// declaration at the first ">" inside the subset and shows the rest of the
// subset as the page's text. One pass, whatever the page holds.
QString HtmlWithoutInternalSubset(const QString& html);

} // namespace platform
