// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageFit.h"

namespace quillet {

bool HelixTemplateFits(const DesignRecord& record, const PageMetrics& metrics) noexcept {
    const double turnHeight = TurnHeightMm(record);
    const double windingWidth = WindingWidthMm(record);
    if (turnHeight > metrics.VertSizeMm) {
        return false;
    }
    if (windingWidth > metrics.HorzSizeMm) {
        return false;
    }
    return true;
}

bool BackplaneTemplateFits(const DesignRecord& record, const PageMetrics& metrics) noexcept {
    const double diameter = BackplaneDiameterMm(record);
    return !(diameter > metrics.HorzSizeMm || diameter > metrics.VertSizeMm);
}

} // namespace quillet
