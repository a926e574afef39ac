// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Canvas.h"

#include <QPoint>

class QPainter;

namespace quillet {

// The canvas over a QPainter in device pixels. Pixel (x, y) is the square from
// (x, y) to (x + 1, y + 1), as on a raster printer, so every stroke runs through
// pixel centres with a solid black pen exactly one device pixel wide and covers
// the same pixels as the drawing's own coordinates say: an ellipse's bounding box
// excludes its right and bottom, a line's end is where the next one begins. The
// inside of an ellipse is painted white.
class PainterCanvas final : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter);
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int left, int top, int right, int bottom) override;

private:
    QPainter& painter_;
    QPoint position_;
};

} // namespace quillet
