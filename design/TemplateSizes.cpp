// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateSizes.h"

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

} // namespace quillet
