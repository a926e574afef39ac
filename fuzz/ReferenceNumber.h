// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QStringView>

#include <optional>
#include <string>

namespace quillet::fuzz {

// A second, slow reading of the number syntax, written from the syntax's
// description and sharing no code with the reader, so that the two can be
// held against each other.

// The number a text spells: value = digits x 10^power, with the sign.
struct ScannedNumber {
    bool negative = false;
    std::string digits; // the mantissa digits as one whole number, no leading zeros
    long long power = 0;
};

// The syntax alone: nothing when the text is not a number by its characters.
std::optional<ScannedNumber> ScanNumber(QStringView text, QChar separator);

enum class ReadKind { NotANumber, Value, Overflow };

struct ReferenceRead {
    ReadKind kind = ReadKind::NotANumber;
    double value = 0;     // Value: the double, signed (a negative zero too)
    long double wide = 0; // Value and Overflow: the extended rounding, signed
};

// What reading `text` must give: not a number (by syntax, or beyond the
// extended range), a double, or the overflow that narrowing to a double
// raises. The extended value is proved to be the nearest one (ties to even)
// by exact integer comparison with the two midpoints around it.
ReferenceRead ReadReference(QStringView text, QChar separator);

// Whether `candidate` (not negative, possibly infinite) is digits x 10^power
// rounded to the nearest extended value, ties to even; infinite when the value
// lies at or beyond the midpoint above the largest extended value.
bool IsNearestExtended(const std::string& digits, long long power, long double candidate);

// Decimal exponent of the leading digit of a scanned, non-zero number.
long long LeadingExponent(const ScannedNumber& number) noexcept;

} // namespace quillet::fuzz
