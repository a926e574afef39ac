// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MatchingSection.h"
#include "SheetFigures.h"
#include "SheetPage.h"

#include <vector>

namespace quillet {

// Where the feed's detail lies on its page, for whoever measures it.
struct FeedDetailPlacement {
    double scale = 0; // paper millimetres per antenna millimetre: 20, 10, 5, 2 or 1
    QPointF feed;     // the feed point on the backplane's face (u = 0, z = 0), on the page
    // The part of the low section left out by a break, in millimetres along the helix circle
    // from the feed point; both 0 without a break.
    double breakFromMm = 0;
    double breakToMm = 0;
    // The spacer under the low section, page millimetres from the feed point's x.
    double spacerLeftMm = 0;
    double spacerRightMm = 0;
    double heightMm = 0; // how much of the page the detail takes, from its top
};

// The detail of the feed: the conductor unrolled along the helix circle (u along the circle from
// the feed point, z up from the backplane's face), enlarged to the first of 20:1, 10:1, 5:1, 2:1
// and 1:1 at which it fits a band about 60 mm high: the backplane, the feed post, the low
// section at h with its spacer, and the start of the rise, each drawn as wide as the conductor
// is thick, with dimensions for h (to the conductor's centre), the clear gap under it and the
// low section's length along the circle. A low section too long for the page is drawn with a
// break. Every text stands clear of every line. Drawn from `area`'s top-left corner, within its
// width.
FeedDetailPlacement AddFeedDetail(const MatchingSection& section, const SheetLengths& lengths,
                                  const QRectF& area, std::vector<SheetItem>& items);

// How wide the break in a long low section stands on the page.
inline constexpr double kFeedDetailBreakGapMm = 8;

// The scale of the detail for a section: paper millimetres per antenna millimetre.
double FeedDetailScale(const MatchingSection& section) noexcept;

} // namespace quillet
