// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloatError.h"

namespace quillet {

const char* FloatFaultText(FloatFault fault) noexcept {
    switch (fault) {
    case FloatFault::DivisionByZero:
        return "Floating point division by zero";
    case FloatFault::Overflow:
        return "Floating point overflow";
    case FloatFault::InvalidOperation:
        break;
    }
    return "Invalid floating point operation";
}

FloatError::FloatError(FloatFault fault)
    : std::runtime_error(FloatFaultText(fault)), fault_(fault) {}

} // namespace quillet
