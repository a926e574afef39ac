// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaintedChart.h"

#include <QChart>

#include <memory>

namespace quillet::charts {

// A Qt Charts chart as a ChartDrawing, with its key painted by our own code under it: Qt's
// legend keeps to one row and cuts long names short, while this key runs over as many rows as
// its entries need. The key holds every series by its name, once for the pieces of one curve
// that share it: a line series with its pen, a point series with its marker's shape. The chart
// stays reachable for a view or a test; the key is made when the drawing is.
class QtChartDrawing final : public ChartDrawing {
public:
    explicit QtChartDrawing(std::unique_ptr<QChart> chart);

    QString Title() const override { return chart_->title(); }
    void Paint(QPainter& painter, const QRectF& target) const override;
    // The chart's own texts (title, axis labels and titles) and the key's.
    std::vector<QRectF> TextBoxes(const QRectF& target) const override;

    QChart& Chart() const noexcept { return *chart_; }
    // The key as it is painted, made from the series when the drawing was.
    const std::vector<ChartKey>& Keys() const noexcept { return keys_; }

private:
    // Where the chart itself goes in the layout, above its key, in millimetres.
    QRectF ChartAreaMm() const;
    static std::vector<ChartKey> KeysOf(QChart& chart);
    std::unique_ptr<QChart> chart_;
    std::vector<ChartKey> keys_;
};

} // namespace quillet::charts
