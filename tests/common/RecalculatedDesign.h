// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"

namespace quillet::test {

// A design from the start design's values with these inputs, recalculated as the window does;
// the diameter in centimetres.
inline DesignRecord RecalculatedDesign(double frequencyMHz, double diameterCm, double turns,
                                       int chirality) {
    DesignRecord record;
    SetDefaults(record);
    record.FrequencyMHz = frequencyMHz;
    record.Diameter[0] = diameterCm;
    record.Turns = turns;
    record.Chirality = chirality;
    Recalculate(record);
    return record;
}

} // namespace quillet::test
