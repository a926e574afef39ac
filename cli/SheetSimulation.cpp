// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetSimulation.h"

#include "NecCommand.h"
#include "PerformancePage.h"
#include "SimulationOutput.h"

namespace quillet::cli {

void AddSheetSimulationOptions(QCommandLineParser& parser) {
    AddSimulateOptionsBesideBuild(parser);
}

std::optional<nec::Simulation> SheetSimulationIfAsked(const QCommandLineParser& parser,
                                                      const DesignRecord& design) {
    // The wire also sizes the wrap template, so the sheet takes it without --simulate; the page
    // draws the band, so every simulation sweeps one.
    return SimulationIfAsked(parser, design, {.conductorBuilds = true, .alwaysSweep = true});
}

BuiltSection SectionAfter(const BuiltSection& built, const nec::Simulation& simulation) {
    if (!simulation.tuning) {
        return built;
    }
    BuiltSection refined = built;
    refined.section.low = simulation.model.match.low;
    refined.origin = SectionOrigin::Refined;
    refined.swr50 = simulation.figures.swr50;
    refined.tolerance.reset();
    refined.outsideReason.clear();
    return refined;
}

void AppendSimulation(BuildSheet& sheet, const nec::Simulation& simulation,
                      const DesignRecord& design) {
    // The model's line of the simulation's text, as "report --simulate" prints it.
    const TableLine model = SimulationSection(simulation, design).lines.front();
    SheetPerformance performance;
    performance.model = QStringLiteral("%1: %2 (%3)").arg(model.caption, model.value, model.note);
    performance.simulation = simulation;
    AppendPerformancePage(sheet, design, std::move(performance));
}

} // namespace quillet::cli
