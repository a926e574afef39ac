#include "ExtendedMath.h"

#include "FloatError.h"

#include <cmath>
#include <limits>

namespace quillet {

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the design arithmetic needs the x87 extended type");

namespace {

// The faults are read from the operands and the result instead of from the
// floating-point environment, so nothing depends on global FPU state and the
// compiler cannot move a test across the operation it guards. A quiet NaN
// operand raises nothing, as on the x87.
Extended Checked(Extended result, Extended a, Extended b) {
    const bool operandsFinite = std::isfinite(a) && std::isfinite(b);
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b))
        throw FloatError(FloatFault::InvalidOperation);
    if (std::isinf(result) && operandsFinite)
        throw FloatError(FloatFault::Overflow);
    return result;
}

} // namespace

Extended Multiply(Extended a, Extended b) {
    return Checked(a * b, a, b);
}

Extended Divide(Extended a, Extended b) {
    // Only a finite non-zero dividend divides by zero; 0/0 is invalid and is
    // caught on the result.
    if (b == 0 && a != 0 && std::isfinite(a))
        throw FloatError(FloatFault::DivisionByZero);
    return Checked(a / b, a, b);
}

Extended Add(Extended a, Extended b) {
    return Checked(a + b, a, b);
}

Extended SquareRoot(Extended x) {
    if (x < 0)
        throw FloatError(FloatFault::InvalidOperation);
    return std::sqrt(x);
}

Extended Log10(Extended x) {
    if (x == 0)
        throw FloatError(FloatFault::DivisionByZero);
    if (x < 0)
        throw FloatError(FloatFault::InvalidOperation);
    return std::log10(x);
}

double StoreDouble(Extended x) {
    // The conversion rounds to nearest once, like the x87 store; subnormal and
    // zero results of an underflow pass silently.
    const double stored = static_cast<double>(x);
    if (std::isinf(stored) && std::isfinite(x))
        throw FloatError(FloatFault::Overflow);
    return stored;
}

} // namespace quillet
