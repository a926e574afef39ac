// SPDX-License-Identifier: GPL-3.0-or-later
#include "GainTable.h"

#include "BeamSplit.h"
#include "GainGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillet::nec {

namespace {

// The range's ends come from the entry rules as typed decimals; a design at an end may lie a
// rounding away from the swept value.
constexpr double kEndSlack = 1e-9;

// Where `value` falls on one axis: the lower neighbour's index and the fraction of the way to
// the next. Nothing when it lies outside the axis.
struct AxisPosition {
    std::size_t index = 0;
    double fraction = 0;
};

std::optional<AxisPosition> PositionOn(std::span<const double> axis, double value) noexcept {
    if (axis.size() < 2 || !(value >= axis.front() - kEndSlack) ||
        !(value <= axis.back() + kEndSlack)) {
        return std::nullopt;
    }
    const double clamped = std::clamp(value, axis.front(), axis.back());
    const auto upper = std::upper_bound(axis.begin() + 1, axis.end() - 1, clamped);
    const auto index = static_cast<std::size_t>(upper - axis.begin()) - 1;
    return AxisPosition{index, (clamped - axis[index]) / (axis[index + 1] - axis[index])};
}

double AxialAt(const GainGrid& grid, std::size_t i, std::size_t j, std::size_t k) noexcept {
    return grid.samples[(i * grid.slambda.size() + j) * grid.turns.size() + k].axialGainDbi;
}

// How far the middle of three swept designs along one axis lies from the straight line through
// the outer two: the bend that linear interpolation misses. With even steps a bend of d leaves
// an error of about d / 4 halfway between neighbours (a parabola through the three).
double Bend(std::span<const double> axis, std::size_t at, double before, double here,
            double after) noexcept {
    const double t = (axis[at] - axis[at - 1]) / (axis[at + 1] - axis[at - 1]);
    return std::abs(here - (before + t * (after - before)));
}

// A bend inside a cell shows at both of its ends; one at a single end belongs to the cell beyond
// (the gain collapsing past Clambda 1.14 bends the design at 1.05, not the cell below it). An end
// of the axis has no bend of its own.
double LesserBend(std::optional<double> a, std::optional<double> b) noexcept {
    if (a && b) {
        return std::min(*a, *b);
    }
    return a ? *a : b.value_or(0);
}

// One axis's part in an estimate: the swept values it reads and their weights.
struct AxisWeights {
    std::array<std::size_t, 4> index{};
    std::array<double, 4> weight{};
    std::size_t count = 0;
};

// On a swept value, that value alone; between two, linear weights, or with `cubic` and a swept
// value beyond each of them, the Catmull-Rom cubic through the four (a cubic Hermite curve whose
// slope at each swept value is that of the chord across its neighbours), which follows a
// bending gain closer than a straight line between its ends; with `cubic` at an end of the axis,
// a parabola through three.
AxisWeights WeightsOn(std::span<const double> axis, const AxisPosition& at, bool cubic) noexcept {
    const double t = at.fraction;
    const std::size_t i = at.index;
    if (t == 0) {
        return {{i}, {1.0}, 1};
    }
    if (cubic && i >= 1 && i + 2 < axis.size()) {
        const double t2 = t * t;
        const double t3 = t2 * t;
        return {{i - 1, i, i + 1, i + 2},
                {(-t3 + 2 * t2 - t) / 2, (3 * t3 - 5 * t2 + 2) / 2, (-3 * t3 + 4 * t2 + t) / 2,
                 (t3 - t2) / 2},
                4};
    }
    // In an end cell, the parabola through it and the one swept value beside it.
    if (cubic && axis.size() >= 3) {
        if (i == 0) {
            return {{0, 1, 2}, {(t - 1) * (t - 2) / 2, t * (2 - t), t * (t - 1) / 2}, 3};
        }
        return {{i - 1, i, i + 1}, {t * (t - 1) / 2, 1 - t * t, t * (t + 1) / 2}, 3};
    }
    return {{i, i + 1}, {1 - t, t}, 2};
}

// The largest bend of the cell around a design, along each axis on which the design lies
// between swept values (on a swept value, as whole turns are in a grid of every turn, nothing is
// interpolated and a bend there costs nothing). Only the rows the design is weighted from count.
double CellBend(const GainGrid& grid, const std::array<AxisPosition, 3>& at) noexcept {
    const std::array<std::span<const double>, 3> axes{grid.clambda, grid.slambda, grid.turns};
    const auto axialAt = [&grid](const std::array<std::size_t, 3>& index) {
        return AxialAt(grid, index[0], index[1], index[2]);
    };
    // The bend at `index` along `axis`; none at an end of the axis.
    const auto bendAt = [&](std::size_t axis,
                            std::array<std::size_t, 3> index) -> std::optional<double> {
        const std::size_t middle = index[axis];
        if (middle == 0 || middle + 1 >= axes[axis].size()) {
            return std::nullopt;
        }
        std::array<std::size_t, 3> before = index;
        std::array<std::size_t, 3> after = index;
        --before[axis];
        ++after[axis];
        return Bend(axes[axis], middle, axialAt(before), axialAt(index), axialAt(after));
    };
    double largest = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (at[axis].fraction == 0) {
            continue;
        }
        // Every weighted row along this axis: the corners of the cell across the other two.
        for (int corner = 0; corner < 4; ++corner) {
            std::array<std::size_t, 3> index{at[0].index, at[1].index, at[2].index};
            bool weighted = true;
            int bit = 0;
            for (std::size_t other = 0; other < 3; ++other) {
                if (other == axis) {
                    continue;
                }
                if ((corner >> bit++ & 1) != 0) {
                    weighted = weighted && at[other].fraction > 0;
                    ++index[other];
                }
            }
            if (!weighted) {
                continue;
            }
            std::array<std::size_t, 3> far = index;
            ++far[axis];
            largest = std::max(largest, LesserBend(bendAt(axis, index), bendAt(axis, far)));
        }
    }
    return largest;
}

// The estimate from one grid; nothing when the design lies outside it.
std::optional<GainEstimate> EstimateOn(const GainGrid& grid, double clambda, double slambda,
                                       double turns) noexcept {
    const auto c = PositionOn(grid.clambda, clambda);
    const auto s = PositionOn(grid.slambda, slambda);
    const auto n = PositionOn(grid.turns, turns);
    if (!c || !s || !n) {
        return std::nullopt;
    }
    const auto sampleAt = [&grid](std::size_t i, std::size_t j,
                                  std::size_t k) -> const GainSample& {
        return grid.samples[(i * grid.slambda.size() + j) * grid.turns.size() + k];
    };
    GainEstimate estimate;
    const AxisWeights cw = WeightsOn(grid.clambda, *c, grid.cubic);
    const AxisWeights sw = WeightsOn(grid.slambda, *s, grid.cubic);
    const AxisWeights nw = WeightsOn(grid.turns, *n, grid.cubic);
    for (std::size_t a = 0; a < cw.count; ++a) {
        for (std::size_t b = 0; b < sw.count; ++b) {
            for (std::size_t k = 0; k < nw.count; ++k) {
                const double weight = cw.weight[a] * sw.weight[b] * nw.weight[k];
                const GainSample& sample = sampleAt(cw.index[a], sw.index[b], nw.index[k]);
                estimate.axialGainDbi += weight * sample.axialGainDbi;
                estimate.peakGainDbi += weight * sample.peakGainDbi;
            }
        }
    }
    // The range of the eight swept designs around, for a design where the table does not hold.
    for (int corner = 0; corner < 8; ++corner) {
        const double axial = sampleAt(c->index + (corner & 1), s->index + (corner >> 1 & 1),
                                      n->index + (corner >> 2 & 1))
                                 .axialGainDbi;
        estimate.lowestNearbyDbi = corner == 0 ? axial : std::min(estimate.lowestNearbyDbi, axial);
        estimate.highestNearbyDbi =
            corner == 0 ? axial : std::max(estimate.highestNearbyDbi, axial);
    }
    estimate.holds = CellBend(grid, {*c, *s, *n}) <= grid.largestBendDb;
    // An angle between a lobe on the axis and one split off it means nothing: take the nearest.
    const GainSample& nearest =
        sampleAt(c->index + (c->fraction > 0.5 ? 1 : 0), s->index + (s->fraction > 0.5 ? 1 : 0),
                 n->index + (n->fraction > 0.5 ? 1 : 0));
    estimate.peakThetaDeg = nearest.peakThetaDeg;
    estimate.averagePowerGain = nearest.averagePowerGain;
    estimate.beamSplits =
        BeamSplits({estimate.axialGainDbi, estimate.peakGainDbi, estimate.peakThetaDeg});
    return estimate;
}

} // namespace

std::optional<GainEstimate> NecGainEstimate(double clambda, double slambda, double turns) noexcept {
    for (const GainGrid& grid : SweptGainGrids()) {
        if (std::optional<GainEstimate> estimate = EstimateOn(grid, clambda, slambda, turns)) {
            return estimate;
        }
    }
    return std::nullopt;
}

std::optional<GainEstimate> NecGainEstimate(const DesignRecord& record) noexcept {
    return NecGainEstimate(record.ClambdaValue, record.SlambdaValue, record.Turns);
}

} // namespace quillet::nec
