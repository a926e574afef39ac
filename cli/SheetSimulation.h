// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BuildSheet.h"
#include "BuiltSection.h"
#include "DesignRecord.h"
#include "Simulation.h"

#include <QCommandLineParser>

#include <optional>

namespace quillet::cli {

// "quillet sheet --simulate": the simulation options of report and nec (the sheet declares the
// conductor and former options itself, for the templates).
void AddSheetSimulationOptions(QCommandLineParser& parser);

// With --simulate, simulates the design as "report --simulate" does, always with a band sweep
// (--sweep, by default its auto band); nothing without it. Throws what SimulationIfAsked throws.
std::optional<nec::Simulation> SheetSimulationIfAsked(const QCommandLineParser& parser,
                                                      const DesignRecord& design);

// The section the sheet builds after the simulation: with --tune, the one nec2c refined for
// this design, with the SWR the run gave it, so that every drawing follows what was simulated;
// otherwise `built` as it is.
BuiltSection SectionAfter(const BuiltSection& built, const nec::Simulation& simulation);

// Appends the performance page of the simulation to the sheet.
void AppendSimulation(BuildSheet& sheet, const nec::Simulation& simulation,
                      const DesignRecord& design);

} // namespace quillet::cli
