// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChartDrawing.h"
#include "DesignRecord.h"
#include "Simulation.h"
#include "SmithChart.h"

#include <QString>

#include <memory>
#include <optional>

namespace quillet::charts {

// The charts the program draws of a design, by kind, as "quillet chart --kind" names them and
// the build sheet's performance pages show them.
enum class ChartKind { Pattern, Sweep, Impedance, Smith, Turns };

// The kind of that name ("pattern", "sweep", "impedance", "smith" or "turns"); none for any
// other text.
std::optional<ChartKind> ChartKindNamed(const QString& name);
// "pattern|sweep|impedance|smith|turns"
QString ChartKindNames();
// Every kind but the turns chart draws a simulation; the sweep and impedance charts draw its
// band sweep (the Smith chart draws it when there is one, else the design frequency's point).
bool ChartNeedsSimulation(ChartKind kind) noexcept;
bool ChartNeedsSweep(ChartKind kind) noexcept;

// The chart of that kind for the design and its simulation (null when there is none). Throws
// std::invalid_argument when the kind needs a simulation or a sweep that is not there.
std::unique_ptr<ChartDrawing> DesignChart(ChartKind kind, const DesignRecord& design,
                                          const nec::Simulation* simulation);

// The Smith chart of a simulated design, normalised to 50 ohms: the sweep's impedances as one
// curve (when there is a sweep), the design frequency's simulated impedance marked with a disc,
// the sweep's lowest and highest frequencies with a square and a triangle, and the SWR 2 circle.
std::unique_ptr<SmithChart> DesignSmithChart(const DesignRecord& design,
                                             const nec::Simulation& simulation);

// One line on why the simulated point of the turns chart lies off the NEC-derived curve: the
// curve is nec2c's gain table of the plain feed over a disc of G ratio 1, the point the model
// that was run. Empty when the table gives nothing at the design's turns.
QString TurnsChartNote(const DesignRecord& design, const nec::Simulation& simulation);

} // namespace quillet::charts
