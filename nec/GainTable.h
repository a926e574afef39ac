// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"

#include <optional>

namespace quillet::nec {

// The gain that nec2c gives a design, read from a table swept once over the whole entry range
// (Clambda 0.75 to 1.33, Slambda 0.2126 to 0.2867, 1 to 40 turns; finely, at every turn, for
// long helices high in Clambda, where the beam splits) and interpolated, so that no nec2c is
// needed to show it. The model is the one "quillet nec" writes by default: a disc
// backplane of one wavelength (G ratio 1), a wire of a hundredth of the wavelength, 16 segments
// a turn. GainTableData.cpp says how the table was made.
struct GainEstimate {
    double axialGainDbi = 0; // total power gain along the axis: the figure to aim with
    double peakGainDbi = 0;  // the pattern's largest total gain
    double peakThetaDeg = 0; // its angle from the axis, at the nearest swept design
    // nec2c's average power gain over the pattern at the nearest swept design: how far the model
    // is from radiating exactly the power it is fed (1 for a perfect model).
    double averagePowerGain = 0;
    bool beamSplits = false; // BeamSplits() of the figures above
    // Whether the table is trusted here: false where the swept designs around bend more than
    // interpolating between them carries to half a dB (GainGrid::largestBendDb). It then only
    // says between which gains the swept designs around it lie, and a simulation has to tell.
    // With the fine grid where the beam splits, no design of whole turns was found so.
    bool holds = true;
    double lowestNearbyDbi = 0;  // the least axial gain of the eight swept designs around
    double highestNearbyDbi = 0; // and the largest
};

// Turns beyond this were not swept: the estimate is not offered there.
inline constexpr double kGainTableMaxTurns = 40;

// The estimate for a design's Clambda, Slambda and number of turns; nothing outside the swept
// range. Interpolated in Clambda, Slambda and turns between the swept designs of the first grid
// that covers the design (GainGrid.h).
std::optional<GainEstimate> NecGainEstimate(double clambda, double slambda, double turns) noexcept;
// The same for a recalculated design. The table holds the G ratio at 1; the disc's size matters
// little (nec2c, Clambda 1.07 with 10 and 30 turns: G ratio 0.8 and 1.1 move the axial gain by
// 0.16 dB at most).
std::optional<GainEstimate> NecGainEstimate(const DesignRecord& record) noexcept;

} // namespace quillet::nec
