// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageFit.h"

#include "ExtendedMath.h"

namespace quillet {

double WindingWidthMm(const DesignRecord& record) noexcept {
    Extended c = Extended(record.ClambdaValue) * record.Wavelength[0];
    c = c * 10;
    return static_cast<double>(c);
}

double TurnHeightMm(const DesignRecord& record) noexcept {
    Extended s = Extended(record.ClambdaValue) * record.SlambdaValue;
    s = s * record.Wavelength[0];
    s = s * 10;
    return static_cast<double>(s);
}

double BackplaneDiameterMm(const DesignRecord& record) noexcept {
    Extended g = Extended(record.Wavelength[0]) * record.GRatio;
    g = g * 10;
    return static_cast<double>(g);
}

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
