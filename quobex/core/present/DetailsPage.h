#pragma once

#include "quobex/core/model/AlertNodeData.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace quobex {

// The details page of one product, as single-byte text with CR LF after
// every line. The record's texts go in as they are: they come from the
// store's reply already as HTML fragments. `pictureLink` is the address the
// product picture leads to; `locale` gives the decimal separator of the
// "You Save" figures. `priceHistory`, when given, is a part shown below the
// offers (see PriceHistorySection); without it the page is as it always was.
// `text` for a page in the single-byte code page: each character the code
// page cannot hold as an HTML character reference (&#26085;).
QString HtmlInCodePage(const QString& text);

QByteArray BuildDetailsPage(const TAlertNodeData& item, const QByteArray& pictureLink, const QLocale& locale,
                            const QString& priceHistory = {});

} // namespace quobex
