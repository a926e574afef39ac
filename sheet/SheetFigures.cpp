// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetFigures.h"

#include "NumberText.h"

#include <cmath>

namespace quillet {

namespace {

constexpr double kMmPerInch = 25.4;
const QChar kPoint = QLatin1Char('.');

QString Fixed(double value, int decimals) {
    return std::isfinite(value) ? FormatFixed(value, decimals, kPoint) : QStringLiteral("n/a");
}

} // namespace

double SheetLengths::Rounded(double mm) const noexcept {
    return units_ == Units::Metric ? std::round(mm * 10) / 10
                                   : std::round(mm / kMmPerInch * 1000) / 1000 * kMmPerInch;
}

QString SheetLengths::LengthNumber(double mm) const {
    return units_ == Units::Metric ? Fixed(mm, 1) : Fixed(mm / kMmPerInch, 3);
}

QString SheetLengths::Length(double mm) const {
    return LengthNumber(mm) + QLatin1Char(' ') + Unit();
}

QString SheetLengths::Fine(double mm) const {
    if (units_ == Units::Imperial) {
        return Length(mm);
    }
    QString text = Fixed(mm, 2);
    if (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    return text + QStringLiteral(" mm");
}

QString SheetLengths::Unit() const {
    return units_ == Units::Metric ? QStringLiteral("mm") : QStringLiteral("in");
}

QString SheetLengths::ConductorText(const Conductor& conductor) const {
    if (conductor.shape == ConductorShape::Strip) {
        // One unit after both figures: "6.0 × 0.5 mm".
        const QString thickness = Fine(conductor.thicknessMm);
        return QStringLiteral("strip %1 \u00d7 %2")
            .arg(Fine(conductor.widthMm).chopped(Unit().size() + 1), thickness);
    }
    return QStringLiteral("wire ") + Fine(conductor.diameterMm);
}

QString FrequencyText(double mhz) {
    if (!std::isfinite(mhz)) {
        return QStringLiteral("n/a");
    }
    // Rounded first, so that 999.96 MHz reads "1000 MHz" and not "1000.0 MHz".
    const double tenths = std::round(mhz * 10) / 10;
    QString text = std::abs(tenths) >= 1000 ? Fixed(std::round(mhz), 0) : Fixed(tenths, 1);
    if (text.endsWith(QStringLiteral(".0"))) {
        text.chop(2);
    }
    return text + QStringLiteral(" MHz");
}

QString ImpedanceText(double ohm) {
    return Fixed(ohm, 0) + QStringLiteral(" \u03a9");
}

QString DecibelText(double db, const QString& unit) {
    return Fixed(db, 1) + QLatin1Char(' ') + unit;
}

QString AxialRatioText(double ratio) {
    return DecibelText(20 * std::log10(ratio));
}

QString DegreesText(double degrees) {
    return Fixed(degrees, 1) + QStringLiteral("\u00b0");
}

QString SwrText(double swr) {
    return Fixed(swr, 2);
}

} // namespace quillet
