#pragma once

#include "quobex/core/model/AlertNodeData.h"
#include "quobex/core/model/OfferValues.h"

#include <QString>
#include <QtGlobal>

namespace quobex {

// A product a store's reply held, as a value the fetch hands from its worker
// to the main thread. The record has the product's slots and where it came
// from (Keyword,
// Localization, ItemType and the flags are the tree's business); `read` says
// whether they were read at all: a product the alert knew already, or one
// its filter would not take, is passed over with its ASIN only, so that
// nothing of its reply is read for it.
struct FoundProduct {
    TAlertNodeData record;
    OfferValues offer;
    bool read = false;
};

// A price a fetch saw: a product of the store of `localization`, in the
// currency's smallest unit.
struct SeenPrice {
    QString asin;
    QString localization;
    qint64 amount = 0;
    QString currency;

    bool operator==(const SeenPrice&) const = default;
};

} // namespace quobex
