// SPDX-License-Identifier: GPL-3.0-or-later
#include "TileGrid.h"

#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

// Two crosses per seam and tile, a quarter of the tile in from each end, so that a tile can be
// turned as well as moved into place.
constexpr double kCrossPlaces[] = {0.25, 0.75};
constexpr int kReach = 3;

} // namespace

QRectF TileGrid::Window(int row, int column) const noexcept {
    return {origin.x() + column * (tile.width() - overlap),
            origin.y() + row * (tile.height() - overlap), tile.width(), tile.height()};
}

QRectF TileGrid::Extent() const noexcept {
    return Window(0, 0).united(Window(rows - 1, columns - 1));
}

double TileGrid::SeamX(int seam) const noexcept {
    return Window(0, seam).left() + overlap / 2;
}

double TileGrid::SeamY(int seam) const noexcept {
    return Window(seam, 0).top() + overlap / 2;
}

std::vector<QPointF> TileGrid::Crosses(int row, int column) const {
    const QRectF window = Window(row, column);
    std::vector<QPointF> crosses;
    const auto keep = [&](QPointF p) {
        if (window.contains(p)) {
            crosses.push_back(p);
        }
    };
    // With an overlap near half the tile, a tile reaches up to three seams on into its
    // neighbours' crosses; the window decides.
    for (int r = std::max(row - kReach, 0); r <= std::min(row + kReach, rows - 1); ++r) {
        for (int seam = std::max(column - kReach, 1);
             seam <= std::min(column + kReach, columns - 1); ++seam) {
            for (double place : kCrossPlaces) {
                keep({SeamX(seam), Window(r, 0).top() + place * tile.height()});
            }
        }
    }
    for (int c = std::max(column - kReach, 0); c <= std::min(column + kReach, columns - 1); ++c) {
        for (int seam = std::max(row - kReach, 1); seam <= std::min(row + kReach, rows - 1);
             ++seam) {
            for (double place : kCrossPlaces) {
                keep({Window(0, c).left() + place * tile.width(), SeamY(seam)});
            }
        }
    }
    return crosses;
}

double TileCount(double length, double tile, double overlap) noexcept {
    return length <= tile ? 1 : std::ceil((length - overlap) / (tile - overlap));
}

namespace {

// The seams of `count` tiles of `step` (tile less overlap) whose first starts at `origin`: where
// each cut line lies along one axis.
std::vector<double> Seams(double origin, int count, double step, double overlap) {
    std::vector<double> seams;
    for (int seam = 1; seam < count; ++seam) {
        seams.push_back(origin + seam * step + overlap / 2);
    }
    return seams;
}

// How much of `keepClear` (given as spans along one axis) the seams cross: the first box
// outweighs all after it, the second all after it, and so on.
double Crossed(const std::vector<std::pair<double, double>>& spans,
               const std::vector<double>& seams) {
    double crossed = 0;
    double weight = 1;
    for (const auto& [low, high] : spans) {
        for (double seam : seams) {
            if (seam > low - kSeamClearanceMm && seam < high + kSeamClearanceMm) {
                crossed += weight;
                break;
            }
        }
        weight /= 2;
    }
    return crossed;
}

struct Axis {
    int count = 1;
    double origin = 0;
    double crossed = 0; // what the cut lines cross of the boxes, as Crossed weighs it
};

// Where `count` tiles (of `tile`, `overlap` apart) along one axis best hold a drawing from `low`
// to `high`: centred, or moved in half-millimetre steps outward from the centre, either way, as
// far as their spare room allows, to the first place that clears every span, or else the one
// that crosses the least.
Axis PlaceTiles(int count, double low, double high, double tile, double overlap,
                const std::vector<std::pair<double, double>>& spans) {
    const double step = tile - overlap;
    const double slack = count * step + overlap - (high - low);
    const double centred = low - slack / 2;
    const int moves = static_cast<int>(std::floor(slack / 2 / 0.5));
    Axis best{count, centred, Crossed(spans, Seams(centred, count, step, overlap))};
    for (int i = 1; i <= 2 * moves && best.crossed > 0; ++i) {
        // 0.5, -0.5, 1, -1, ...: the i-th move, alternating sides.
        const int steps = (i + 1) / 2;
        const double origin = centred + (i % 2 == 1 ? 0.5 : -0.5) * steps;
        const double crossed = Crossed(spans, Seams(origin, count, step, overlap));
        if (crossed < best.crossed) {
            best = {count, origin, crossed};
        }
    }
    return best;
}

Axis PlanAxis(double low, double high, double tile, double overlap,
              const std::vector<std::pair<double, double>>& spans) {
    const int fewest = static_cast<int>(TileCount(high - low, tile, overlap));
    if (fewest == 1) {
        return {1, (low + high - tile) / 2, 0};
    }
    const Axis placed = PlaceTiles(fewest, low, high, tile, overlap, spans);
    // The first span outweighs all others together: crossed at 1 or more, it is cut. One tile
    // more gives a step of spare room, which clears it unless the spans are wider than a tile.
    if (placed.crossed >= 1) {
        const Axis more = PlaceTiles(fewest + 1, low, high, tile, overlap, spans);
        if (more.crossed < 1) {
            return more;
        }
    }
    return placed;
}

} // namespace

TileGrid PlanTiles(const QRectF& bounds, const QSizeF& tile, double overlap,
                   const std::vector<QRectF>& keepClear) {
    TileGrid grid;
    grid.tile = tile;
    grid.overlap = overlap;
    std::vector<std::pair<double, double>> across;
    std::vector<std::pair<double, double>> down;
    for (const QRectF& box : keepClear) {
        across.emplace_back(box.left(), box.right());
        down.emplace_back(box.top(), box.bottom());
    }
    const Axis columns = PlanAxis(bounds.left(), bounds.right(), tile.width(), overlap, across);
    const Axis rows = PlanAxis(bounds.top(), bounds.bottom(), tile.height(), overlap, down);
    grid.columns = columns.count;
    grid.rows = rows.count;
    grid.origin = QPointF(columns.origin, rows.origin);
    return grid;
}

} // namespace quillet
