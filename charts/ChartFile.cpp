// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartFile.h"

#include <QImage>
#include <QSvgGenerator>

#include <cmath>

namespace quillet::charts {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPngDpi = 300;

} // namespace

void WriteChart(const ChartDrawing& chart, ChartFormat format, QIODevice& device) {
    const QSizeF size = ChartLayoutSize();
    if (format == ChartFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setResolution(static_cast<int>(kChartLayoutDpi));
        svg.setSize(size.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), size));
        svg.setTitle(chart.Title());
        QPainter painter(&svg);
        chart.Paint(painter, QRectF(QPointF(0, 0), size));
        return;
    }
    const double scale = kPngDpi / kChartLayoutDpi;
    QImage image(QSize(static_cast<int>(std::lround(size.width() * scale)),
                       static_cast<int>(std::lround(size.height() * scale))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(static_cast<int>(std::lround(kPngDpi / kMmPerInch * 1000)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(kPngDpi / kMmPerInch * 1000)));
    {
        QPainter painter(&image);
        chart.Paint(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    image.save(&device, "PNG");
}

} // namespace quillet::charts
