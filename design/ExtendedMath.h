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

// Rounds an extended value to the double that is stored; a finite value
// beyond the double range is an overflow.
double StoreDouble(Extended x);

} // namespace quillet
