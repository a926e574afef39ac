// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

namespace quillet {

// The general form of the edits: at most 15 significant digits, fixed notation
// from 0.0001 up to below 1E15, otherwise "1.5E-5" style.
QString FloatToStr(double value, QChar separator);

// Fixed notation with `decimals` digits after the separator (2 or 4 in the
// window), as the labels show it; 1E18 and more fall back to the general form
// with 18 significant digits. Never writes "-0.00".
QString FormatFixed(long double value, int decimals, QChar separator);

} // namespace quillet
