// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChart>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

namespace quillet::charts {

// The size a chart is laid out at: 160 x 110 mm, a half page. Drawn larger or smaller, it is
// scaled as a whole, so its text keeps its size against the drawing whatever the device.
inline constexpr double kChartWidthMm = 160;
inline constexpr double kChartHeightMm = 110;
// Qt Charts charts are laid out in units of 1/96 inch, Qt's logical resolution, against which
// their fonts' point sizes are set; written on their own, the charts are sized in these units.
inline constexpr double kChartLayoutDpi = 96;
QSizeF ChartLayoutSize() noexcept;

// A chart that draws itself with one QPainter on whatever device the painter is on: a PDF page,
// an SVG file, an image or a widget. The chart is laid out at kChartWidthMm x kChartHeightMm,
// scaled into `target` (in the painter's units) keeping its shape, and centred there.
class ChartDrawing {
public:
    ChartDrawing() = default;
    virtual ~ChartDrawing() = default;
    ChartDrawing(const ChartDrawing&) = delete;
    ChartDrawing& operator=(const ChartDrawing&) = delete;
    ChartDrawing(ChartDrawing&&) = delete;
    ChartDrawing& operator=(ChartDrawing&&) = delete;

    virtual QString Title() const = 0;
    virtual void Paint(QPainter& painter, const QRectF& target) const = 0;
    // The box of every text the chart writes when painted into `target`, in the target's units.
    virtual std::vector<QRectF> TextBoxes(const QRectF& target) const = 0;
};

// Draws a Qt Charts chart into `target` (in the painter's units) as vectors where the device keeps
// them (PDF, SVG), laid out at `layoutMm` and scaled into the target keeping its shape.
void PaintChart(QChart& chart, QPainter& painter, const QRectF& target,
                QSizeF layoutMm = QSizeF(kChartWidthMm, kChartHeightMm));

} // namespace quillet::charts
