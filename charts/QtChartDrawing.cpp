// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtChartDrawing.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QScatterSeries>
#include <QStringList>
#include <QXYSeries>

namespace quillet::charts {

namespace {

constexpr double kMarginMm = 1.5;
constexpr double kKeyGapMm = 1;
constexpr double kUnitsPerMm = kChartLayoutDpi / 25.4;

std::optional<MarkShape> ShapeOf(QScatterSeries::MarkerShape shape) {
    switch (shape) {
    case QScatterSeries::MarkerShapeRectangle:
        return MarkShape::Square;
    case QScatterSeries::MarkerShapeTriangle:
        return MarkShape::Triangle;
    case QScatterSeries::MarkerShapeRotatedRectangle:
        return MarkShape::Diamond;
    default:
        return MarkShape::Ring;
    }
}

} // namespace

QtChartDrawing::QtChartDrawing(std::unique_ptr<QChart> chart)
    : chart_(std::move(chart)), keys_(KeysOf(*chart_)) {
    chart_->legend()->setVisible(false);
}

std::vector<ChartKey> QtChartDrawing::KeysOf(QChart& chart) {
    std::vector<ChartKey> keys;
    QStringList named;
    for (QAbstractSeries* series : chart.series()) {
        // Pieces of one curve share its name and its one key.
        if (named.contains(series->name())) {
            continue;
        }
        named << series->name();
        ChartKey key{series->name(), QPen(Qt::NoPen), {}, Qt::black};
        if (auto* points = qobject_cast<QScatterSeries*>(series)) {
            key.mark = ShapeOf(points->markerShape());
            key.markColour = points->borderColor();
        } else if (auto* line = qobject_cast<QXYSeries*>(series)) {
            key.pen = line->pen();
            key.pen.setWidthF(key.pen.widthF() / kUnitsPerMm);
        }
        keys.push_back(key);
    }
    return keys;
}

QRectF QtChartDrawing::ChartAreaMm() const {
    const double keys = KeysHeight(keys_, kChartWidthMm - 2 * kMarginMm);
    return {0, 0, kChartWidthMm, kChartHeightMm - kMarginMm - keys - kKeyGapMm};
}

void QtChartDrawing::Paint(QPainter& painter, const QRectF& target) const {
    const QTransform layout = PaintedChart::LayoutToTarget(target);
    const QRectF area = ChartAreaMm();
    PaintChart(*chart_, painter, layout.mapRect(area), area.size());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(layout, true);
    ChartCanvas canvas(&painter, kAllLayers);
    PaintKeys(canvas, keys_,
              QRectF(kMarginMm, area.bottom() + kKeyGapMm, kChartWidthMm - 2 * kMarginMm,
                     kChartHeightMm - area.bottom()));
    painter.restore();
}

std::vector<QRectF> QtChartDrawing::TextBoxes(const QRectF& target) const {
    const QTransform layout = PaintedChart::LayoutToTarget(target);
    const QRectF area = ChartAreaMm();
    // The chart laid out as PaintChart lays it out, its text items read from the scene.
    QGraphicsScene scene;
    const QSizeF size = area.size() * kUnitsPerMm;
    chart_->setGeometry(QRectF(QPointF(0, 0), size));
    scene.addItem(chart_.get());
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    QTransform toTarget;
    const QRectF placed = layout.mapRect(area);
    toTarget.translate(placed.left(), placed.top());
    toTarget.scale(placed.width() / size.width(), placed.height() / size.height());
    std::vector<QRectF> boxes;
    for (QGraphicsItem* item : scene.items()) {
        const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        const auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        const bool written = (text != nullptr && !text->toPlainText().isEmpty()) ||
                             (simple != nullptr && !simple->text().isEmpty());
        if (written && item->isVisible()) {
            boxes.push_back(toTarget.mapRect(item->sceneBoundingRect()));
        }
    }
    scene.removeItem(chart_.get());
    ChartCanvas canvas(nullptr, 0);
    PaintKeys(canvas, keys_,
              QRectF(kMarginMm, area.bottom() + kKeyGapMm, kChartWidthMm - 2 * kMarginMm,
                     kChartHeightMm - area.bottom()));
    for (const QRectF& box : canvas.TextBoxes()) {
        boxes.push_back(layout.mapRect(box));
    }
    return boxes;
}

} // namespace quillet::charts
