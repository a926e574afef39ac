// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "SheetBuild.h"
#include "SheetPage.h"
#include "SheetPaper.h"
#include "SheetTemplates.h"
#include "TileGrid.h"

#include <vector>

namespace quillet {

// A strip conductor's flat low section as the sheet lays it out.
struct StripPages {
    const StripTemplate& strip;
    const TileGrid& tiles;
};

// The build sheet's opening pages: the scale check, the design's values, the construction data
// with their formulas, which matching section the sheet builds and what nec2c gave for it, the
// former and the conductor, the printed sizes, the winding direction in words, how to cut, join
// and wrap the tiles, with `stripPages` (a strip conductor's flat low section and its tiles) how
// to cut and lay that, and the numbered build procedure (BuildProcedure.h). Every length in the
// design's unit, every figure once and rounded to what a builder can use (SheetFigures.h). On
// A4 or Letter the first page holds all but the procedure. Throws what DisplayText and
// Construction throw.
std::vector<SheetPage> InstructionPages(const DesignRecord& record, const SheetPaper& paper,
                                        const SheetBuild& build, const parts::PlatePlan& plate,
                                        const TileGrid& winding, const TileGrid& backplane,
                                        const StripPages* stripPages = nullptr);

} // namespace quillet
