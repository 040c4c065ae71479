#pragma once

#include "quobex/core/model/News.h"

#include <QJsonArray>
#include <QString>

namespace quobex {

// What goes to each channel about `news`: "Quobex: 3 new products" (or,
// for one product a watch fired on, what the watch saw), then every title
// with its store, what a watch saw and the link to the product's page.
struct ChannelMessage {
    QString title;
    QString body;

    bool operator==(const ChannelMessage&) const = default;
};

ChannelMessage MessageOf(const News& news, bool digest = false);

// The balloon's text: every title followed by a line break.
QString BalloonTextOf(const News& news);

// News kept in a file (the quiet hours' digest).
QJsonArray NewsToJson(const News& news);
News NewsFromJson(const QJsonArray& array);

} // namespace quobex
