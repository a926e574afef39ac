// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <complex>

namespace quillet::charts {

// Numbers as the charts write them: "." in every locale and a true minus sign.

// `decimals` places, or with -1 up to two without trailing zeros ("2400", "437.5").
QString PlainNumber(double value, int decimals = -1);
// The same with a leading "+" on a positive value ("+20.4", "\u221220.4", "0").
QString SignedNumber(double value, int decimals = -1);
// "53 + j4 \u03a9", to 1 ohm.
QString ImpedanceText(std::complex<double> impedanceOhm);

} // namespace quillet::charts
