// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "PageMetrics.h"

namespace quillet {

// The template sizes in millimetres (10 mm per cm of the centimetre wavelength).
// Each product is formed in extended precision in the order written and then
// held as a double, so the fit tests compare exactly the value the window shows
// as C, S and G. Only the centimetre member of the wavelength is read, so the
// unit system never changes what is printed.
double WindingWidthMm(const DesignRecord& record) noexcept;
double TurnHeightMm(const DesignRecord& record) noexcept;
double BackplaneDiameterMm(const DesignRecord& record) noexcept;

// True when one turn of the winding template fits the page; a taller column is
// cut by the drawing. Comparisons are strict: a template exactly as large as the
// page fits.
bool HelixTemplateFits(const DesignRecord& record, const PageMetrics& metrics) noexcept;
bool BackplaneTemplateFits(const DesignRecord& record, const PageMetrics& metrics) noexcept;

} // namespace quillet
