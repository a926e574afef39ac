// SPDX-License-Identifier: GPL-3.0-or-later
#include "BuiltSection.h"

namespace quillet {

BuiltSection BuiltSectionOf(const DesignRecord& record, const Conductor& conductor,
                            SectionChoice choice) {
    BuiltSection built;
    built.section = MatchingSectionOf(record, conductor);
    // Until the table of tuned sections is in, every design falls back to the formula's.
    built.origin =
        choice == SectionChoice::Formula ? SectionOrigin::Formula : SectionOrigin::Outside;
    if (built.origin == SectionOrigin::Outside) {
        built.outsideReason = QStringLiteral("no table of tuned sections");
    }
    return built;
}

} // namespace quillet
