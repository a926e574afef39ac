// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Simulation.h"
#include "Sweep.h"

#include <QString>

#include <optional>
#include <vector>

namespace quillet::nec {

// The figures of a simulated design as the build sheet's performance page leads with them, each
// rounded to what a builder can use: gains and ratios in dB to 0.1 dB, the beamwidth to 1
// degree, the impedance to 1 ohm, the SWR to 0.01.
struct PerformanceLine {
    QString caption;
    QString value;
};

struct PerformanceTable {
    // At the design frequency: the gain along the axis and its two circular parts, the axial
    // ratio, the beamwidth, the front-to-back ratio, the input impedance and the SWR on 50 ohms.
    std::vector<PerformanceLine> atDesign;
    // From the sweep, when there is one: the SWR 2, axial ratio 3 dB and gain 3 dB bands.
    std::vector<PerformanceLine> bands;
};

PerformanceTable PerformanceTableOf(const Simulation& simulation);

// The axial ratio in dB along the axis at the design frequency, from its two circular parts.
double AxialRatioAtDesignDb(const NecFigures& figures) noexcept;

// A frequency as a builder tunes to it: to 1 MHz, and to 0.1 MHz below 1 GHz ("2400 MHz",
// "437.5 MHz").
QString FrequencyText(double mhz);

// A band of the sweep from edge to edge: "2031 to 2810 MHz"; an edge where the sweep ends, so
// that the band may go on beyond it, as "below 1920" or "above 2880"; "nowhere in the sweep"
// when there is none.
QString BandText(const std::optional<Bandwidth>& band);

} // namespace quillet::nec
