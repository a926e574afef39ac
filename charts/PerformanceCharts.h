// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "Sweep.h"

#include <QChart>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quillet::charts {

// The charts drawn with Qt Charts. Every one reads in black and white: each line has a pen of
// its own, told apart by its dash and its width (curves wide, marks thin), each point series by
// its marker's shape, and the axes carry their titles with units. Nothing is written inside the
// plot: the legend names every line, mark and band edge.

// Gain, axial ratio (left axis, dB) and SWR (right axis) against frequency; the design
// frequency as a thin vertical line; the edges of the three bandwidths as marks on their curves
// (the gain within 3 dB of the peak, the axial ratio at most 3 dB, the SWR at most 2), and the
// legend gives each band from edge to edge, or says that it reaches beyond the sweep.
std::unique_ptr<QChart> SweepChart(const nec::SweepResult& sweep, double designMHz);

// The input impedance against frequency: R and X (ohms), the 50-ohm line and the design
// frequency.
std::unique_ptr<QChart> ImpedanceChart(const nec::SweepResult& sweep, double designMHz);

// One simulated point of the turns chart.
struct TurnsPoint {
    int turns = 0;
    double gainDbi = 0;
};

// Gain against the number of turns: the design rule's estimate for the design's Clambda and
// Slambda from 1 to `maxTurns` turns, an estimate derived from NEC runs when one is given
// (`necEstimate`, a function of the turns such as NecTurnsEstimate; drawn only where it gives a
// gain, and named `necName` in the legend), and simulated points (named `simulatedName`).
using TurnsEstimate = std::optional<double> (*)(const DesignRecord& design, int turns);
inline const QString kNecEstimateName = QStringLiteral("NEC-derived estimate");
inline const QString kSimulatedName = QStringLiteral("simulated (nec2c)");
std::unique_ptr<QChart> TurnsChart(const DesignRecord& design, int maxTurns,
                                   const std::vector<TurnsPoint>& simulated,
                                   TurnsEstimate necEstimate = nullptr,
                                   const QString& necName = kNecEstimateName,
                                   const QString& simulatedName = kSimulatedName);

// How far the turns chart of a design of `designTurns` turns runs: to twice its turns, and at
// least to 20, at most to 100.
int TurnsChartMaxTurns(int designTurns) noexcept;

} // namespace quillet::charts
