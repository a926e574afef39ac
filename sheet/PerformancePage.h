// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BuildSheet.h"
#include "DesignRecord.h"
#include "Simulation.h"

#include <QString>

namespace quillet {

// What the performance pages show of a design simulated with nec2c.
struct SheetPerformance {
    QString model; // one line saying how the design was modelled
    nec::Simulation simulation;
};

// Appends the performance pages to the sheet. The first leads with the figures at the design
// frequency (the gain along the axis and its circular parts, the axial ratio, the beamwidth,
// the front-to-back ratio, the input impedance and the SWR on 50 ohms) and the bands of the
// sweep, with one line on the turns chart's estimate; then come the charts: the pattern in the
// two planes through the axis, the band sweep, the Smith chart, the impedance against frequency
// and the gain against the number of turns, each painted as vectors in line styles that read in
// black and white. As many charts go on a page as keep them at least kMinChartWidthMm wide, in
// the columns that draw them largest; the rest follow on further pages. Laying the pages out
// measures text and painting them draws charts: both need a QApplication.
inline constexpr double kMinChartWidthMm = 100;
void AppendPerformancePage(BuildSheet& sheet, const DesignRecord& design,
                           SheetPerformance performance);

} // namespace quillet
