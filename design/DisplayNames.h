// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DisplayTexts.h"

#include <array>

namespace quillet {

// What a row's text is measured in, for outputs that show an edit's bare number away from the
// window's captions.
enum class RowUnit { None, MHz, Length };

// How the outputs outside the window name each display row: a stable key for machine-readable
// output and a caption for people.
struct DisplayRowName {
    DisplayRow row;
    const char* key;
    const char* caption;
    RowUnit editUnit; // unit to add after an edit's text; result texts carry their own suffix
};

inline constexpr std::array<DisplayRowName, 14> kDisplayRowNames{{
    {DisplayRow::Frequency, "frequency", "Frequency", RowUnit::MHz},
    {DisplayRow::Diameter, "diameter", "Diameter", RowUnit::Length},
    {DisplayRow::Length, "length", "Length", RowUnit::Length},
    {DisplayRow::Turns, "turns", "Turns", RowUnit::None},
    {DisplayRow::Slambda, "slambda", "Slambda", RowUnit::None},
    {DisplayRow::GRatio, "g_ratio", "G ratio", RowUnit::None},
    {DisplayRow::Wavelength, "wavelength", "Wavelength", RowUnit::None},
    {DisplayRow::Gain, "gain", "Gain (estimate)", RowUnit::None},
    {DisplayRow::Clambda, "clambda", "Clambda", RowUnit::None},
    {DisplayRow::TurnSpacing, "s", "S, one turn", RowUnit::None},
    {DisplayRow::Circumference, "c", "C, circumference", RowUnit::None},
    {DisplayRow::Backplane, "g", "G, backplane", RowUnit::None},
    {DisplayRow::Pitch, "pitch", "Pitch angle", RowUnit::None},
    {DisplayRow::Beamwidth, "beamwidth", "Beamwidth (estimate)", RowUnit::None},
}};

// The unit words of the unit system and chirality, as the outputs write them.
inline const char* UnitSystemKey(const DesignRecord& record) noexcept {
    return record.UnitSystem == kMetric ? "cm" : "in";
}
inline const char* ChiralityKey(const DesignRecord& record) noexcept {
    // Only 1 is right-handed; the drawing treats every other value as left-handed too.
    return record.Chirality == kRightHanded ? "right" : "left";
}

} // namespace quillet
