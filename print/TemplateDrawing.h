// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Canvas.h"
#include "DesignRecord.h"
#include "PageMetrics.h"

namespace quillet {

// The winding template: a column of one rectangle per turn, C wide and S high,
// each crossed by the diagonal that becomes the conductor, centred across the
// printable area and starting at its top. A column taller than the page is cut
// to the whole turns that fit. The caller has tested that one turn fits.
void DrawHelixTemplate(const DesignRecord& record, Canvas& canvas, const PageMetrics& metrics);

// The backplane template: a circle of diameter G in the middle of the printable
// area, with an 8-pixel centre mark. The caller has tested that it fits.
void DrawBackplaneTemplate(const DesignRecord& record, Canvas& canvas, const PageMetrics& metrics);

} // namespace quillet
