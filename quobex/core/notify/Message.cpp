/*
 * Turns a check's news into what goes out: a channel message with a title and a body, the
 * balloon's text, and a JSON array that the digest file keeps and reads back.
 */
#include "quobex/core/notify/Message.h"

#include "platform/CodePage.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace quobex {

ChannelMessage MessageOf(const News& news, bool digest)
{
    ChannelMessage message;
    const qsizetype n = news.items.size();
    // The title names the mark only for a single item that has one, and only outside a digest. For
    // example, three items give "Quobex: 3 new products", and a digest appends the quiet-hours
    // words to it.
    if (n == 1 && !news.items.first().mark.isEmpty() && !digest)
        message.title = QStringLiteral("Quobex: ") + news.items.first().mark;
    else
        message.title = n == 1 ? QCoreApplication::translate("Message", "Quobex: 1 new product")
                               : QCoreApplication::translate("Message", "Quobex: %1 new products").arg(n);
    if (digest)
        message.title += QCoreApplication::translate("Message", " during the quiet hours");
    QStringList parts;
    for (const NewsItem& item : news.items) {
        QString part = item.title;
        if (!item.store.isEmpty())
            part += QStringLiteral(" (") + item.store + QLatin1Char(')');
        if (!item.mark.isEmpty())
            part += QLatin1Char('\n') + item.mark;
        if (!item.link.isEmpty())
            part += QLatin1Char('\n') + item.link;
        parts.append(part);
    }
    // Items are separated by a blank line. Within an item, the store stays on the title's line,
    // while the mark and the link each get a line of their own, and any that is empty is left out.
    message.body = parts.join(QStringLiteral("\n\n"));
    return message;
}

QString BalloonTextOf(const News& news)
{
    QString text;
    // Every title ends with CR LF, the last one included; no news gives an empty text.
    for (const NewsItem& item : news.items)
        // As the new-titles list holds it: in the single-byte code page.
        text += platform::CodePage::toUnicode(platform::CodePage::fromUnicode(item.title)) + QStringLiteral("\r\n");
    return text;
}

QJsonArray NewsToJson(const News& news)
{
    QJsonArray array;
    for (const NewsItem& item : news.items) {
        array.append(QJsonObject{{QStringLiteral("title"), item.title},
                                 {QStringLiteral("store"), item.store},
                                 {QStringLiteral("link"), item.link},
                                 {QStringLiteral("mark"), item.mark}});
    }
    return array;
}

News NewsFromJson(const QJsonArray& array)
{
    News news;
    for (const QJsonValue& value : array) {
        const QJsonObject o = value.toObject();
        // A missing or non-string field reads as an empty string, and an element that is not an
        // object gives an item whose four fields are all empty; no element is skipped.
        news.items.append({o.value(QStringLiteral("title")).toString(), o.value(QStringLiteral("store")).toString(),
                           o.value(QStringLiteral("link")).toString(), o.value(QStringLiteral("mark")).toString()});
    }
    return news;
}

} // namespace quobex
