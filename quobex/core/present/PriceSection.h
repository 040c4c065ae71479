#pragma once

#include "quobex/core/prices/PriceChart.h"

#include <QString>

namespace quobex {

// The chart's size on the page, in pixels.
constexpr int kPriceChartWidth = 300; // fits the details pane of a window at its first size
constexpr int kPriceChartHeight = 90;

// The price-history part of a details page: the chart, whose picture is at
// `chartSource` (an inline "data:" address; none: no picture), then the
// lowest, highest and current price, each with the date it began.
QString PriceHistorySection(const PriceChart& chart, const QString& chartSource);

} // namespace quobex
