// SPDX-License-Identifier: GPL-3.0-or-later
#include "PerformanceTable.h"

#include "NumberText.h"
#include "PatternPlane.h"

#include <cmath>

namespace quillet::nec {

namespace {

const QChar kPoint = QLatin1Char('.');
constexpr double kGigahertz = 1000;

QString Fixed(double value, int decimals) {
    return std::isfinite(value) ? FormatFixed(value, decimals, kPoint) : QStringLiteral("n/a");
}

QString Db(double value, const char* unit = "dB") {
    return std::isfinite(value) ? Fixed(value, 1) + QLatin1Char(' ') + QLatin1String(unit)
                                : QStringLiteral("n/a");
}

QString Impedance(std::complex<double> z) {
    // Rounded first, so that a reactance under half an ohm reads "+ j0".
    const double x = std::round(z.imag());
    return QStringLiteral("%1 %2 j%3 \u03a9")
        .arg(Fixed(z.real(), 0), x < 0 ? QStringLiteral("-") : QStringLiteral("+"),
             Fixed(std::abs(x), 0));
}

} // namespace

double AxialRatioAtDesignDb(const NecFigures& figures) noexcept {
    return AxialRatioDb(figures.axialRhcpDbi, figures.axialLhcpDbi);
}

QString FrequencyText(double mhz) {
    return Fixed(mhz, mhz < kGigahertz ? 1 : 0) + QStringLiteral(" MHz");
}

QString BandText(const std::optional<Bandwidth>& band) {
    if (!band) {
        return QStringLiteral("nowhere in the sweep");
    }
    const int lowDecimals = band->lowMHz < kGigahertz ? 1 : 0;
    const int highDecimals = band->highMHz < kGigahertz ? 1 : 0;
    return QStringLiteral("%1%2 to %3%4 MHz")
        .arg(band->lowOpen ? QStringLiteral("below ") : QString(), Fixed(band->lowMHz, lowDecimals),
             band->highOpen ? QStringLiteral("above ") : QString(),
             Fixed(band->highMHz, highDecimals));
}

PerformanceTable PerformanceTableOf(const Simulation& simulation) {
    const NecFigures& f = simulation.figures;
    const double frontToBack = FrontToBackDb(simulation.performance.pattern);
    PerformanceTable table;
    table.atDesign = {
        {QStringLiteral("Gain along the axis"), Db(f.axialGainDbi, "dBi")},
        {QStringLiteral("Right-hand circular"), Db(f.axialRhcpDbi, "dBi")},
        {QStringLiteral("Left-hand circular"), Db(f.axialLhcpDbi, "dBi")},
        {QStringLiteral("Axial ratio"), Db(AxialRatioAtDesignDb(f))},
        {QStringLiteral("Beamwidth (3 dB)"),
         std::isfinite(f.beamwidthDeg) ? Fixed(f.beamwidthDeg, 0) + QStringLiteral("\u00b0")
                                       : QStringLiteral("n/a")},
        {QStringLiteral("Front-to-back"),
         std::isfinite(frontToBack) ? Db(frontToBack)
                                    : QStringLiteral("n/a (nothing behind an infinite plane)")},
        {QStringLiteral("Input impedance"), Impedance(f.inputImpedanceOhm)},
        {QStringLiteral("SWR on 50 \u03a9"), Fixed(f.swr50, 2)},
    };
    if (const std::optional<SweepResult>& sweep = simulation.performance.sweep) {
        table.bands = {
            {QStringLiteral("SWR at most 2"), BandText(sweep->swrBand)},
            {QStringLiteral("Axial ratio at most 3 dB"), BandText(sweep->axialRatioBand)},
            {QStringLiteral("Gain within 3 dB of its peak"), BandText(sweep->gainBand)},
        };
    }
    return table;
}

} // namespace quillet::nec
