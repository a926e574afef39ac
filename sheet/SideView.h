// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "FeedDetail.h"
#include "SheetBuild.h"
#include "SheetPage.h"
#include "SheetPaper.h"

#include <vector>

namespace quillet {

// How the side view is placed on its page, for the page and for whoever measures it.
struct SideViewPlacement {
    double scale = 1; // paper millimetres per antenna millimetre: 1, 1/2, 1/5, ...
    double axisX = 0; // the helix axis, page millimetres from the left
    double baseY = 0; // the backplane's front face, page millimetres from the top
    // The feed's detail and the spacer's words: on the side view's page, or on the page after it
    // when the paper is too small for both (detailPage 1).
    FeedDetailPlacement detail;
    int detailPage = 0;
};

// The side view of the matched helix, seen along -y (x to the right, the backplane at the
// bottom): the backplane edge-on, the connector under the feed point, the feed post, the low
// section, the rise and the turns, with dimension lines for S and the overall height. Full
// scale when it fits the printable area above the detail, else reduced by the first of 1:2,
// 1:5, 1:10, ... that fits. Below it the enlarged detail of the feed (FeedDetail.h) and how to
// hold the gap: the spacer's thickness, ways to make it, and what it does to the line when left
// in place. Every figure follows the build's section, in the design's unit of length. No text is
// crossed by a line. One page, or two on a paper too small for the view above the detail.
std::vector<SheetPage> SideViewPages(const DesignRecord& record, const SheetBuild& build,
                                     double backplaneMm, const SheetPaper& paper,
                                     double bottomReserveMm, SideViewPlacement* placement);

} // namespace quillet
