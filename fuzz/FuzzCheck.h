// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <string>

namespace quillet::fuzz {

// A broken guarantee: prints what was expected and of what, then aborts, so
// that libFuzzer keeps the input as a finding and a replay fails loudly.
[[noreturn]] void Fail(const char* file, int line, const char* condition,
                       const std::string& detail);

// A text as the report shows it: printable ASCII as is, everything else as
// \uXXXX, so that blanks, separators and junk are all visible.
std::string Quoted(QStringView text);

} // namespace quillet::fuzz

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::quillet::fuzz::Fail(__FILE__, __LINE__, #condition, (detail));                       \
    } while (false)
