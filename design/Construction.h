// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"

#include <QString>

#include <array>

namespace quillet {

// The figures a builder needs beyond the window's results. They are rule-of-thumb estimates for
// an axial-mode helix, always in millimetres, ohms and megahertz whatever the unit system. C and
// S are formed exactly as the window's C and S results (and the printed template) form them.
struct ConstructionData {
    double ColumnHeightMm = 0;       // n * S: the printed winding template's column
    double WireLengthMm = 0;         // n * sqrt(C^2 + S^2): the conductor along the helix
    double HelixRadiusMm = 0;        // C / (2 pi)
    double InputImpedanceOhm = 0;    // about 140 * Clambda
    double MatchingImpedanceOhm = 0; // sqrt(50 * Zin): a quarter-wave transformer to 50 ohms
    double AxialRatio = 0;           // (2n + 1) / (2n)
    double BandLowMHz = 0;           // where Clambda falls to 0.75 for this diameter
    double BandHighMHz = 0;          // where Clambda rises to 1.33 for this diameter
};

// Computes the figures from a recalculated record. A figure without meaning for the design (a
// negative frequency has no real matching impedance) is NaN; nothing throws.
ConstructionData Construction(const DesignRecord& record);

// One figure as the outputs name and explain it.
struct ConstructionItem {
    const char* key;     // stable JSON key, e.g. "column_height_mm"
    const char* label;   // "Column height"
    const char* unit;    // "mm", "ohm", "MHz" or "" (no unit)
    const char* formula; // "n * S"
    double ConstructionData::*value;
};

// A figure as the outputs show it: two decimals with "." and the item's unit ("56.10 mm"), or
// "n/a" for a figure without meaning for the design.
QString ConstructionText(const ConstructionData& data, const ConstructionItem& item);

// The figures in the order every output lists them.
extern const std::array<ConstructionItem, 8> kConstructionItems;

} // namespace quillet
