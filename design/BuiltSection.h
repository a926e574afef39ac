// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Conductor.h"
#include "DesignRecord.h"
#include "MatchingSection.h"

#include <QString>

#include <optional>

namespace quillet {

// Which low section the outputs build: the one the tuning search found for designs like this
// one (the default), or the line formula's (MatchingSectionOf), kept as an explicit choice.
enum class SectionChoice { Tuned, Formula };

// Where the low section of a BuiltSection came from.
enum class SectionOrigin {
    Formula, // the line formula's, because it was chosen
    Table,   // interpolated in the table of tuned sections
    Outside, // the formula's, because the design or conductor lies outside the table
    Refined, // searched with nec2c for this very design (--tune)
};

// How far the built section may be off and still match, from nec2c runs around it.
struct SectionTolerance {
    // The clear gap and the low section's length (in turns) between which SWR stays <= 1.5.
    double gapLowMm = 0;
    double gapHighMm = 0;
    double lengthLowTurns = 0;
    double lengthHighTurns = 0;
    // The band over which SWR stays <= 2, in MHz.
    double swr2LowMHz = 0;
    double swr2HighMHz = 0;
};

// The matching section that every output builds (the sheet's drawings, the deck, the parts,
// the report), with where its low section came from and what nec2c made of it.
struct BuiltSection {
    MatchingSection section;
    SectionOrigin origin = SectionOrigin::Formula;
    // nec2c's SWR on 50 ohm at the design frequency, over the disc backplane, for this section
    // (as tabulated or as the refining run gave it); empty where none is known.
    std::optional<double> swr50;
    std::optional<SectionTolerance> tolerance;
    // With SectionOrigin::Outside: one line that says why the table does not apply.
    QString outsideReason;
};

// The section to build for the design wound with the conductor.
BuiltSection BuiltSectionOf(const DesignRecord& record, const Conductor& conductor,
                            SectionChoice choice = SectionChoice::Tuned);

} // namespace quillet
