// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MatchingSection.h"

#include <optional>

namespace quillet {

// The low matching section of a flat strip conductor, as it is cut from sheet metal. Laid flat
// over the backplane (its width parallel to the plane) it follows the helix circle, so it is a
// ring sector: a straight strip cannot be bent on edge into that arc without buckling. The
// sector covers the low section from the feed point to where the rise begins; the wound strip
// is joined to its far end.
struct StripOutline {
    double innerRadiusMm = 0; // the helix radius less half the strip's width
    double outerRadiusMm = 0; // the helix radius plus half the strip's width
    double sweepDeg = 0;      // the low section's length: L turns of 360 degrees
};

// The flat outline of the section's low run; none for a round wire, or for a strip too wide for
// the helix circle.
std::optional<StripOutline> StripOutlineOf(const MatchingSection& section) noexcept;

} // namespace quillet
