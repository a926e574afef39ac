// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"

namespace quillet {

// The full-scale sizes of the templates in millimetres (10 mm per cm of the centimetre
// wavelength). Each product is formed in extended precision in the order the window's C, S and G
// results form it and then held as a double, so what is printed, tested for fit and estimated
// is exactly the value the window shows. Only the centimetre member of the wavelength is read,
// so the unit system never changes them.
double WindingWidthMm(const DesignRecord& record) noexcept;      // C
double TurnHeightMm(const DesignRecord& record) noexcept;        // S
double BackplaneDiameterMm(const DesignRecord& record) noexcept; // G

} // namespace quillet
