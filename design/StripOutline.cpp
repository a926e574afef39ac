// SPDX-License-Identifier: GPL-3.0-or-later
#include "StripOutline.h"

namespace quillet {

std::optional<StripOutline> StripOutlineOf(const MatchingSection& section) noexcept {
    const Conductor& conductor = section.conductor;
    if (conductor.shape != ConductorShape::Strip) {
        return std::nullopt;
    }
    StripOutline strip;
    strip.innerRadiusMm = section.helixRadiusMm - conductor.widthMm / 2;
    strip.outerRadiusMm = section.helixRadiusMm + conductor.widthMm / 2;
    strip.sweepDeg = 360 * section.low.turns;
    if (!(strip.innerRadiusMm > 0) || !(strip.sweepDeg > 0) || !(strip.sweepDeg < 360)) {
        return std::nullopt;
    }
    return strip;
}

} // namespace quillet
