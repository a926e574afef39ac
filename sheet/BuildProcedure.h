// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "Plate.h"
#include "SheetBuild.h"

#include <QStringList>

namespace quillet {

// The numbered steps of building the antenna from the sheet, in the order the work is done:
// cut and drill the backplane (the feed hole on the helix circle, the socket's holes as the
// plate has them), mount the socket, cut the conductor, form the feed post and the low section,
// stand the former, wrap, tape, wind, set the gap, solder, measure, and what to change when the
// SWR is high. Each step is one paragraph with its figures, in the design's unit of length. For
// a section that cannot be built, the steps that need it say so.
QStringList BuildSteps(const DesignRecord& record, const SheetBuild& build,
                       const parts::PlatePlan& plate);

// Which section the sheet draws, what nec2c gave for it and how far it may be off: one paragraph
// for the first page.
QString SectionText(const DesignRecord& record, const BuiltSection& built);

// How the gap is held: the spacer's thickness, ways to make it, and what it does to the line
// left in place.
QString SpacerText(const DesignRecord& record, const SheetBuild& build);

// How many layers of paper make the spacer: of the template's paper, or office paper when the
// conductor is wound without one.
struct PaperStack {
    int layers = 0;
    double paperMm = 0;
};
PaperStack PaperStackFor(double gapMm, double paperMm) noexcept;

} // namespace quillet
