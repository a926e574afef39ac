// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "SheetPage.h"
#include "SheetPaper.h"
#include "StripOutline.h"
#include "TileGrid.h"
#include "WindingLayers.h"

#include <vector>

namespace quillet {

// A strip conductor's flat low section as the sheet lays it out.
struct StripPages {
    const StripOutline& outline;
    const TileGrid& tiles;
};

// The build sheet's opening pages: the scale check, the design values as the window shows them,
// the construction data with their formulas, the former and the conductor, the printed sizes,
// the winding direction in words, how to cut, join and wrap the tiles and, with `stripPages` (a
// strip conductor's flat low section and its tiles), how to cut and lay that. On a paper of the
// usual sizes it is one page; a small one continues on the next. Throws what DisplayText and
// Construction throw.
std::vector<SheetPage> InstructionPages(const DesignRecord& record, const SheetPaper& paper,
                                        const WindingLayers& layers, const TileGrid& winding,
                                        const TileGrid& backplane,
                                        const StripPages* stripPages = nullptr);

} // namespace quillet
