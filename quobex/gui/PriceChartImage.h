#pragma once

#include "quobex/core/prices/PriceChart.h"

#include <QImage>
#include <QString>

namespace quobex {

// The chart of a product's price drawn by Qt: the price as steps over time,
// the lowest and highest marked. No text: the page says the figures.
QImage DrawPriceChart(const PriceChart& chart, int width, int height);
// The same as an inline PNG address ("data:image/png;base64,…") for the
// details page, which runs no script and fetches nothing for it.
QString PriceChartAddress(const PriceChart& chart, int width, int height);

} // namespace quobex
