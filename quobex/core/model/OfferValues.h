#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace quobex {

// What a product offers, as far as a reply tells: the lowest price of a new
// copy and the list price, each in its currency's smallest unit (cents,
// pence, yen) with the currency's code, and the customer rating. Whatever
// the reply leaves out or gives in an unreadable form is empty.
struct OfferValues {
    std::optional<qint64> price;
    QString currency;
    std::optional<qint64> listPrice;
    QString listCurrency;
    std::optional<int> ratingTenths; // 4.5 stars: 45
    // False when the store lists the product as unavailable or out of stock.
    bool available = true;

    bool operator==(const OfferValues&) const = default;
};

} // namespace quobex
