// SPDX-License-Identifier: GPL-3.0-or-later
#include "PatternPlane.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillet::nec {

namespace {

// Angles in nec2c's output carry two decimals; this tells equal ones apart from neighbours.
constexpr double kSameAngle = 1e-3;
constexpr double kHalfTurnDeg = 180;

bool SameAngle(double a, double b) noexcept {
    return std::abs(a - b) < kSameAngle;
}

PlanePoint PointOf(const PatternSample& s, double angleDeg) noexcept {
    return {angleDeg, s.totalGainDbi, s.rhcpDbi, s.lhcpDbi};
}

// Walking out from the axis through `side` (the axis first), where the total gain first falls
// below `level`; NaN when it never does.
template <typename Iterator> double EdgeAlong(Iterator begin, Iterator end, double level) {
    for (Iterator inside = begin, outside = std::next(begin); inside != end && outside != end;
         ++inside, ++outside) {
        if (outside->totalGainDbi < level) {
            const double fraction =
                (inside->totalGainDbi - level) / (inside->totalGainDbi - outside->totalGainDbi);
            return inside->angleDeg + fraction * (outside->angleDeg - inside->angleDeg);
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::vector<PlanePoint> PatternPlaneAt(const std::vector<PatternSample>& pattern, double phiDeg) {
    std::vector<PlanePoint> plane;
    for (const PatternSample& s : pattern) {
        if (SameAngle(s.phiDeg, phiDeg)) {
            plane.push_back(PointOf(s, s.thetaDeg));
        } else if (SameAngle(s.phiDeg, phiDeg + kHalfTurnDeg) && !SameAngle(s.thetaDeg, 0)) {
            plane.push_back(PointOf(s, -s.thetaDeg));
        }
    }
    if (std::none_of(plane.begin(), plane.end(),
                     [](const PlanePoint& p) { return p.angleDeg >= 0; })) {
        return {};
    }
    std::stable_sort(plane.begin(), plane.end(), [](const PlanePoint& a, const PlanePoint& b) {
        return a.angleDeg < b.angleDeg;
    });
    return plane;
}

HalfPowerEdges HalfPowerEdgesOf(const std::vector<PlanePoint>& plane) {
    const auto axis = std::find_if(plane.begin(), plane.end(),
                                   [](const PlanePoint& p) { return SameAngle(p.angleDeg, 0); });
    if (axis == plane.end()) {
        const double none = std::numeric_limits<double>::quiet_NaN();
        return {none, none};
    }
    const double level = axis->totalGainDbi - kHalfPowerDropDb;
    const auto reverseAxis = std::make_reverse_iterator(std::next(axis));
    return {EdgeAlong(reverseAxis, plane.rend(), level), EdgeAlong(axis, plane.end(), level)};
}

double FrontToBackDb(const std::vector<PatternSample>& pattern) {
    const auto at = [&pattern](double theta) {
        return std::find_if(pattern.begin(), pattern.end(), [theta](const PatternSample& s) {
            return SameAngle(s.thetaDeg, theta);
        });
    };
    const auto front = at(0);
    const auto back = at(kHalfTurnDeg);
    if (front == pattern.end() || back == pattern.end()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return front->totalGainDbi - back->totalGainDbi;
}

} // namespace quillet::nec
