// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checked arithmetic in extended precision (the x87 80-bit type, 64-bit
// significand, round to nearest). Each helper is one step: it raises a
// FloatError where a trapping floating-point unit would, and passes underflow
// and inexact results silently.

namespace quillet {

using Extended = long double;

Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);
Extended Add(Extended a, Extended b);
// A negative operand is an invalid operation.
Extended SquareRoot(Extended x);
// The common logarithm. Zero is the pole (division by zero), a negative
// operand an invalid operation.
Extended Log10(Extended x);

// Rounds an extended value to the double that is stored; a finite value
// beyond the double range is an overflow.
double StoreDouble(Extended x);

} // namespace quillet
