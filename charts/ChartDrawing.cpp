// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartDrawing.h"

#include <QGraphicsScene>

namespace quillet::charts {

QSizeF ChartLayoutSize() noexcept {
    constexpr double kMmPerInch = 25.4;
    return {kChartWidthMm / kMmPerInch * kChartLayoutDpi,
            kChartHeightMm / kMmPerInch * kChartLayoutDpi};
}

void PaintChart(QChart& chart, QPainter& painter, const QRectF& target, QSizeF layoutMm) {
    // A chart draws through a graphics scene; it is put into one for the drawing and taken out
    // again, so that the caller keeps it.
    QGraphicsScene scene;
    const QSizeF size = layoutMm * (kChartLayoutDpi / 25.4);
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    scene.addItem(&chart);
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, target, scene.sceneRect(), Qt::KeepAspectRatio);
    painter.restore();
    scene.removeItem(&chart);
}

} // namespace quillet::charts
