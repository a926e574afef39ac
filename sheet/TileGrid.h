// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace quillet {

// How a full-scale drawing is split into tiles of one size, in the drawing's own millimetres.
// Neighbouring tiles share a strip `overlap` wide; a later tile (one to the right or below) is
// cut through the middle of that strip and laid over the earlier one, so the cut line and the
// registration crosses lie on the strip's centre line.
struct TileGrid {
    int rows = 1;
    int columns = 1;
    QSizeF tile; // the part of a page that shows the drawing
    double overlap = 0;
    QPointF origin; // the drawing point at the top-left corner of the first tile

    int Count() const noexcept { return rows * columns; }
    // The part of the drawing that tile (row, column) shows, counted from 0.
    QRectF Window(int row, int column) const noexcept;
    // Every tile together.
    QRectF Extent() const noexcept;
    // Where the cut line of a seam lies: seam s (1 to columns - 1) is between columns s - 1 and
    // s; seam r between rows r - 1 and r.
    double SeamX(int seam) const noexcept;
    double SeamY(int seam) const noexcept;
    // The registration crosses that tile (row, column) shows: every cross on its seams and its
    // neighbours' seams whose centre lies inside its window.
    std::vector<QPointF> Crosses(int row, int column) const;
};

// How many tiles of length `tile`, `overlap` apart, hold `length` one way. Counted in doubles,
// so that a drawing far too large for any sheet is measured before it could overflow an int.
double TileCount(double length, double tile, double overlap) noexcept;

// The fewest tiles of `tile` size, `overlap` apart, that hold `bounds`, with the drawing
// centred on them. A drawing that fits one tile gets one. `overlap` must be less than the tile
// each way.
//
// No cut line should run through a mark or a caption: `keepClear` lists their boxes, the most
// important first. Where a cut line would cross one, the drawing moves on its tiles, as little as
// it can within their spare room, to where the most important boxes are clear (kSeamClearanceMm
// round each); where no move clears the first box, a row or column of tiles is added for it.
TileGrid PlanTiles(const QRectF& bounds, const QSizeF& tile, double overlap,
                   const std::vector<QRectF>& keepClear = {});

// How far a cut line stays from a mark or caption that PlanTiles keeps clear.
inline constexpr double kSeamClearanceMm = 2;

} // namespace quillet
