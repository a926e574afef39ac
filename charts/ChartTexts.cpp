// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartTexts.h"

#include <cmath>

namespace quillet::charts {

namespace {

const QChar kMinus(0x2212);

QString Unsigned(double magnitude, int decimals) {
    if (decimals >= 0) {
        return QString::number(magnitude, 'f', decimals);
    }
    QString text = QString::number(magnitude, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

} // namespace

QString PlainNumber(double value, int decimals) {
    if (!std::isfinite(value)) {
        return QStringLiteral("n/a");
    }
    const QString magnitude = Unsigned(std::abs(value), decimals);
    // A value that rounds to zero is written without a sign.
    const bool zero = magnitude.toDouble() == 0;
    return (value < 0 && !zero ? QString(kMinus) : QString()) + magnitude;
}

QString SignedNumber(double value, int decimals) {
    const QString text = PlainNumber(value, decimals);
    const bool positive = value > 0 && Unsigned(value, decimals).toDouble() != 0;
    return positive ? QLatin1Char('+') + text : text;
}

QString ImpedanceText(std::complex<double> impedanceOhm) {
    // Rounded first, so that a reactance under half an ohm reads "+ j0".
    const double reactance = std::round(impedanceOhm.imag());
    const QString sign = reactance < 0 ? QString(kMinus) : QStringLiteral("+");
    return QStringLiteral("%1 %2 j%3 \u03a9")
        .arg(PlainNumber(impedanceOhm.real(), 0), sign, Unsigned(std::abs(reactance), 0));
}

} // namespace quillet::charts
