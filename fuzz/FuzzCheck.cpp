// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace quillet::fuzz {

void Fail(const char* file, int line, const char* condition, const std::string& detail) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string Quoted(QStringView text) {
    std::string quoted = "\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f && u != u'\\' && u != u'"') {
            quoted.push_back(static_cast<char>(u));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(u));
            quoted += escape;
        }
    }
    return quoted + "\"";
}

} // namespace quillet::fuzz
