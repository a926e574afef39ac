// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BuiltSection.h"
#include "Plate.h"
#include "WindingLayers.h"

namespace quillet {

// What a build sheet is made for beyond the design: the layers between the former and the
// conductor, the matching section that every drawing and figure of the sheet follows (turn 1
// of the winding, the side view and its detail, the spacer, the length to cut, the procedure),
// as its caller chose it once for the whole run, and the feed socket whose holes the backplane
// template carries, from the plate's table of sockets.
struct SheetBuild {
    WindingLayers layers;
    BuiltSection built;
    parts::Connector connector = parts::DefaultConnector();
};

} // namespace quillet
