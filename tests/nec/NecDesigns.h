// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"

namespace quillet::test {

// A design from its inputs, recalculated as the window does; the diameter in centimetres.
inline DesignRecord Design(double frequencyMHz, double diameterCm, double turns, int chirality) {
    DesignRecord record;
    SetDefaults(record);
    record.FrequencyMHz = frequencyMHz;
    record.Diameter[0] = diameterCm;
    record.Turns = turns;
    record.Chirality = chirality;
    Recalculate(record);
    return record;
}

// The start design: 2425 MHz, 4.2 cm, 2 turns (Clambda 1.0666).
inline DesignRecord StartHelix(int chirality = kRightHanded) {
    return Design(2425, 4.2, 2, chirality);
}
// 10 turns at 2400 MHz with a circumference of one wavelength (12.5 cm / pi), Slambda 0.2126:
// a pitch of 12.0 degrees.
inline DesignRecord TenTurnHelix(int chirality = kRightHanded) {
    return Design(2400, 12.5 / kPi, 10, chirality);
}
// 6 turns at 1270 MHz with a circumference of one wavelength.
inline DesignRecord SixTurnHelix(int chirality = kRightHanded) {
    return Design(1270, 30000.0 / 1270 / kPi, 6, chirality);
}

} // namespace quillet::test
