// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PatternCsv.h"

#include <vector>

namespace quillet::nec {

// One direction of a plane through the helix's axis, by its signed angle from the axis: positive
// towards the plane's phi, negative towards phi + 180 degrees, so that the plane runs from -180
// (straight behind, seen from the phi + 180 side) through 0 (along the axis) to 180.
struct PlanePoint {
    double angleDeg = 0;
    double totalGainDbi = 0;
    double rhcpDbi = 0;
    double lhcpDbi = 0;
};

// The plane through the axis at `phiDeg` (0 to 180): the half-cut at phi and the one at
// phi + 180 of the pattern, in rising angle. The axis is taken once, from the phi side. Empty
// when the pattern holds no samples at phi.
std::vector<PlanePoint> PatternPlaneAt(const std::vector<PatternSample>& pattern, double phiDeg);

// Where the total gain in a plane has first fallen 3 dB below its gain along the axis, on each
// side of the axis, interpolated linearly in dB between the samples (the beamwidth's edges, as
// the simulated beamwidth takes them): `lowDeg` on the negative side, `highDeg` on the positive
// one. NaN on a side where it never falls that far.
struct HalfPowerEdges {
    double lowDeg = 0;
    double highDeg = 0;
    double WidthDeg() const noexcept { return highDeg - lowDeg; }
};
inline constexpr double kHalfPowerDropDb = 3;
HalfPowerEdges HalfPowerEdgesOf(const std::vector<PlanePoint>& plane);

// The front-to-back ratio in dB: the total gain along the axis against the total gain straight
// behind it (theta 180 degrees). NaN when the pattern has no direction straight behind (a model
// over an infinite plane radiates nothing there).
double FrontToBackDb(const std::vector<PatternSample>& pattern);

} // namespace quillet::nec
