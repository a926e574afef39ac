// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace quillet {

// The arithmetic faults that abandon an operation. Underflow, denormal operands
// and inexact results are not faults: they pass silently.
enum class FloatFault { DivisionByZero, Overflow, InvalidOperation };

// Raised where a checked step fails; its message is the text the user sees in
// the application's error report.
class FloatError final : public std::runtime_error {
public:
    explicit FloatError(FloatFault fault);
    FloatFault fault() const noexcept { return fault_; }

private:
    FloatFault fault_;
};

const char* FloatFaultText(FloatFault fault) noexcept;

} // namespace quillet
