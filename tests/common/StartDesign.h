// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"

namespace quillet::test {

// The start design after SetDefaults and Recalculate, every field as the design
// gives it, written out so that tests do not depend on the recalculation.
inline DesignRecord StartDesign() {
    DesignRecord record;
    record.FrequencyMHz = 2425;
    record.Diameter = {4.2, 1.6535433070866141};
    record.Length = {5.260206185567011, 2.0709473171523665};
    record.ClambdaValue = 1.0665707058937348;
    record.SlambdaValue = 0.2126;
    record.GRatio = 1;
    record.Wavelength = {12.371134020618557, 4.870525204967936};
    record.GainDB = 8.64572558472568;
    record.Turns = 2;
    record.UnitSystem = kMetric;
    record.Chirality = kRightHanded;
    return record;
}

} // namespace quillet::test
