// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpacerLine.h"

#include <cmath>
#include <limits>

namespace quillet {

double SpacerEffectivePermittivity(const Conductor& conductor, double centreHeightMm,
                                   double permittivity) noexcept {
    const double gap = centreHeightMm - ConductorThicknessMm(conductor) / 2;
    const double width =
        conductor.shape == ConductorShape::Round ? conductor.diameterMm : conductor.widthMm;
    if (!(gap > 0) || !(width > 0) || !(permittivity >= 1)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Hammerstad and Jensen 1980, eqs. (3) to (5): the zero-thickness effective permittivity.
    const double u = width / gap;
    const double u4 = u * u * u * u;
    const double a = 1 + std::log((u4 + (u / 52) * (u / 52)) / (u4 + 0.432)) / 49 +
                     std::log(1 + std::pow(u / 18.1, 3)) / 18.7;
    const double b = 0.564 * std::pow((permittivity - 0.9) / (permittivity + 3), 0.053);
    return (permittivity + 1) / 2 + (permittivity - 1) / 2 * std::pow(1 + 10 / u, -a * b);
}

double SpacerLineImpedanceOhm(const Conductor& conductor, double centreHeightMm,
                              double permittivity) noexcept {
    return LineImpedanceOhm(conductor, centreHeightMm) /
           std::sqrt(SpacerEffectivePermittivity(conductor, centreHeightMm, permittivity));
}

} // namespace quillet
