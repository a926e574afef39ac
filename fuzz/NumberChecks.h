// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ReferenceNumber.h"

#include <QChar>
#include <QStringView>

#include <string>

namespace quillet::fuzz {

// The separator as the regional settings could give it: any one character
// but a digit, a sign, a blank or an exponent letter, which the window
// replaces by a full stop.
QChar UsableSeparator(QChar candidate) noexcept;

// ReadNumber against the reference: the same verdict, the same double to the
// bit (a negative zero included), the value untouched when nothing reads.
ReferenceRead CheckRead(QStringView text, QChar separator);

// The edits' general form of `value`: its shape, at most 15 significant
// digits, fixed from 1E-4 up to below 1E15, within half a unit of its last
// digit, and read back through ReadNumber to a double that shows the same
// text. Above the double range the 15-digit text overflows on reading: the
// one expected exception.
void CheckGeneralText(double value, QChar separator);

// The labels' fixed form with `decimals` digits after the separator, or the
// 18-digit general form from 1E18 on; never a negative zero; within half a
// unit of its last digit; and read back through ReadNumber.
void CheckFixedText(long double value, int decimals, QChar separator);

// A double spelled in full, for reports.
std::string Spell(long double value);

} // namespace quillet::fuzz
