#pragma once

#include <QList>
#include <QString>

namespace quobex {

// One product a check found new, as it is told: in the balloon, and in the
// message to each notification channel.
struct NewsItem {
    QString title;
    QString store; // the store's name for people: "United States"
    QString link;  // the product's page
    // What a price watch saw, when one fired: "lowest in 90 days: $23.10,
    // was $26.37"; empty for a product an alert or list found.
    QString mark;

    bool operator==(const NewsItem&) const = default;
};

// What one check (or, after quiet hours, every check meanwhile) found new,
// in the order found.
struct News {
    QList<NewsItem> items;

    bool isEmpty() const { return items.isEmpty(); }
    bool operator==(const News&) const = default;
};

} // namespace quobex
