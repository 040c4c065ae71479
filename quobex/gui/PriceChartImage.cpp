/*
 * Draws a price chart into a white RGB32 image and can encode that image as an inline PNG data
 * address. The chart's points are fractions from 0 to 1 on both axes, and `at` maps them into the
 * area inside a 6-pixel margin, with y growing upward.
 */
#include "quobex/gui/PriceChartImage.h"

#include "quobex/core/config/Colours.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

namespace quobex {

QImage DrawPriceChart(const PriceChart& chart, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue = QColor::fromRgb(Colours::kBlueRgb);
    const QColor amber = QColor::fromRgb(Colours::kAmberRgb);
    // A margin for the pen and the marks; the highest price at the top.
    const double margin = 6;
    const QRectF area(margin, margin, width - 2 * margin, height - 2 * margin);
    // With a 200 by 100 image the area is (6, 6, 188, 88), so the point (0.5, 1) lands at (100, 6)
    // and (0, 0) lands at (6, 94).
    const auto at = [&](const QPointF& p) {
        return QPointF(area.left() + p.x() * area.width(), area.bottom() - p.y() * area.height());
    };
    painter.setPen(QPen(amber, 1));
    // The half-pixel offset puts the 1-pixel pen on whole pixels, so the antialiased border stays
    // sharp.
    painter.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    // Lines at fraction 0 and fraction 1 mark the lowest and the highest price.
    painter.drawLine(at({0, 0}), at({1, 0}));
    painter.drawLine(at({0, 1}), at({1, 1}));

    QPainterPath path;
    // The first point starts the path and each later one extends it; an empty line leaves an empty
    // path that draws nothing.
    for (qsizetype i = 0; i < chart.line.size(); ++i) {
        if (i == 0)
            path.moveTo(at(chart.line.at(i)));
        else
            path.lineTo(at(chart.line.at(i)));
    }
    painter.setPen(QPen(blue, 2));
    painter.drawPath(path);
    // The current price's end.
    if (!chart.line.isEmpty()) {
        painter.setBrush(blue);
        painter.drawEllipse(at(chart.line.back()), 3, 3);
    }
    return image;
}

QString PriceChartAddress(const PriceChart& chart, int width, int height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // If PNG encoding fails, the address is an empty string.
    if (!DrawPriceChart(chart, width, height).save(&buffer, "PNG"))
        return {};
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace quobex
