// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillet {

namespace {

// Every number text starts from the value taken to this many significant
// digits; the shown digits are then cut from that string, not from the binary
// value, so a double just below a tie (2.675) and an exact tie (0.125) both
// round as their 18-digit strings say.
constexpr int kWorkingDigits = 18;
constexpr int kEditDigits = 15;

// d0.d1d2... x 10^exponent. No digits means zero; trailing zeros are kept
// only until Trim.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// glibc prints a long double exactly and rounds it correctly. The output is
// scanned for digits only, because the process locale may have replaced the
// point with another (possibly multi-byte) separator.
Decimal WorkingDigits(long double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kWorkingDigits - 1, value);
    Decimal d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.digits.push_back(*p);
        }
    }
    if (*p == 'e') {
        d.exponent = std::atoi(p + 1);
    }
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
    }
    return d;
}

void Trim(Decimal& d) {
    const auto last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
    } else {
        d.digits.resize(last + 1);
    }
}

// Keeps the first `count` digits, rounding up in magnitude when the first
// dropped digit is 5 or more. A count of zero or less keeps nothing, so only
// a first dropped digit that is a real digit of the string can round up.
void Cut(Decimal& d, int count) {
    if (d.digits.empty() || count >= static_cast<int>(d.digits.size())) {
        Trim(d);
        return;
    }
    if (count < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    Trim(d);
}

char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

QString NonFinite(long double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Fixed notation of an already rounded value: at least one integer digit,
// exactly `decimals` fraction digits (none and no separator for zero).
QString Fixed(const Decimal& d, int decimals, QChar separator) {
    QString text;
    if (d.negative && !d.digits.empty()) {
        text += u'-';
    }
    if (d.exponent < 0 || d.digits.empty()) {
        text += u'0';
    } else {
        for (int i = 0; i <= d.exponent; ++i) {
            text += QLatin1Char(DigitAt(d, i));
        }
    }
    if (decimals > 0) {
        text += separator;
        const int first = d.digits.empty() ? 0 : d.exponent + 1;
        for (int k = 0; k < decimals; ++k) {
            text += QLatin1Char(d.digits.empty() ? '0' : DigitAt(d, first + k));
        }
    }
    return text;
}

// The general form of a value already cut to at most `precision` digits:
// fixed from 1E-4 up to below 10^precision, scientific otherwise.
QString General(const Decimal& d, int precision, QChar separator) {
    if (d.digits.empty()) {
        return QStringLiteral("0");
    }
    const int size = static_cast<int>(d.digits.size());
    if (d.exponent >= -4 && d.exponent < precision) {
        return Fixed(d, std::max(0, size - 1 - d.exponent), separator);
    }
    QString text;
    if (d.negative) {
        text += u'-';
    }
    text += QLatin1Char(d.digits[0]);
    if (size > 1) {
        text += separator;
        text += QLatin1String(d.digits.data() + 1, size - 1);
    }
    text += u'E';
    if (d.exponent < 0) {
        text += u'-';
    }
    text += QString::number(std::abs(d.exponent));
    return text;
}

} // namespace

QString FloatToStr(double value, QChar separator) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    Decimal d = WorkingDigits(value);
    Cut(d, kEditDigits);
    return General(d, kEditDigits, separator);
}

QString FormatFixed(long double value, int decimals, QChar separator) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    decimals = std::max(0, decimals);
    Decimal d = WorkingDigits(value);
    // The fallback is decided on the 18-digit value, so a value that rounds
    // up to 1E18 is written as the general form shows it.
    if (!d.digits.empty() && d.exponent >= kWorkingDigits) {
        Trim(d);
        return General(d, kWorkingDigits, separator);
    }
    Cut(d, d.exponent + 1 + decimals);
    return Fixed(d, decimals, separator);
}

} // namespace quillet
