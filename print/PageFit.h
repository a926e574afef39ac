// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "PageMetrics.h"
#include "TemplateSizes.h"

namespace quillet {

// True when one turn of the winding template fits the page; a taller column is
// cut by the drawing. Comparisons are strict: a template exactly as large as the
// page fits.
bool HelixTemplateFits(const DesignRecord& record, const PageMetrics& metrics) noexcept;
bool BackplaneTemplateFits(const DesignRecord& record, const PageMetrics& metrics) noexcept;

} // namespace quillet
