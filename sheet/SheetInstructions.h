// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "SheetPage.h"
#include "SheetPaper.h"
#include "TileGrid.h"
#include "WindingLayers.h"

#include <vector>

namespace quillet {

// The build sheet's opening pages: the scale check, the design values as the window shows them,
// the construction data with their formulas, the former and the conductor, the printed sizes,
// the winding direction in words, how to cut, join and wrap the tiles and, with `stripTiles` (the
// tiles of a strip conductor's flat low section), how to cut and lay that. On a paper of the usual
// sizes it is one page; a small one continues on the next. Throws what DisplayText and Construction
// throw.
std::vector<SheetPage> InstructionPages(const DesignRecord& record, const SheetPaper& paper,
                                        const WindingLayers& layers, const TileGrid& winding,
                                        const TileGrid& backplane,
                                        const TileGrid* stripTiles = nullptr);

} // namespace quillet
