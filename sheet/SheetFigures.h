// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Conductor.h"
#include "DesignChoices.h"

#include <QString>

namespace quillet {

// How the build sheet prints its figures: every length in one unit, millimetres or (with the
// design in inches) inches, and every figure rounded to what a builder can cut, set or measure.
// Texts use "." whatever the locale, as every file the program writes does.
class SheetLengths final {
public:
    explicit SheetLengths(Units units) noexcept : units_(units) {}

    // A length cut, marked or checked with a rule: "689.7 mm", to 0.1 mm, or "27.152 in".
    QString Length(double mm) const;
    // A thickness or gap set with a feeler gauge or read with a micrometer, where a tenth of a
    // millimetre is more than the match allows: "0.74 mm", "1.2 mm" (to 0.01 mm, one trailing
    // zero dropped), or "0.029 in".
    QString Fine(double mm) const;
    // A length rounded as Length prints it, in millimetres: parts rounded so add up to the sum
    // printed.
    double Rounded(double mm) const noexcept;
    // The bare number of Length, for sentences that name the unit once.
    QString LengthNumber(double mm) const;
    // "mm" or "in".
    QString Unit() const;
    // The conductor as the sheet names it: "wire 1.2 mm", "strip 6.0 × 0.5 mm" (width ×
    // thickness).
    QString ConductorText(const Conductor& conductor) const;

private:
    Units units_;
};

// "2425 MHz" to 1 MHz from 1 GHz up, "435 MHz" or "325.5 MHz" to 0.1 MHz below; "n/a" for a
// frequency that is not finite.
QString FrequencyText(double mhz);
// "84 Ω", to 1 ohm.
QString ImpedanceText(double ohm);
// "12.3 dB" (or the unit given, "dBi"), to 0.1 dB.
QString DecibelText(double db, const QString& unit = QStringLiteral("dB"));
// An axial ratio (major over minor axis) in decibels, 20 log10(ratio): "0.3 dB".
QString AxialRatioText(double ratio);
// "90.0°", to 0.1 degree.
QString DegreesText(double degrees);
// "1.08", two decimals: an SWR near 1 needs them.
QString SwrText(double swr);

} // namespace quillet
