// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "NecDeck.h"
#include "RecalculatedDesign.h"

#include <QMetaType>

namespace quillet::test {

// The start design: 2425 MHz, 4.2 cm, 2 turns (Clambda 1.0666).
inline DesignRecord StartHelix(int chirality = kRightHanded) {
    return RecalculatedDesign(2425, 4.2, 2, chirality);
}
// 10 turns at 2400 MHz with a circumference of one wavelength (12.5 cm / pi), Slambda 0.2126:
// a pitch of 12.0 degrees.
inline DesignRecord TenTurnHelix(int chirality = kRightHanded) {
    return RecalculatedDesign(2400, 12.5 / kPi, 10, chirality);
}
// 6 turns at 1270 MHz with a circumference of one wavelength.
inline DesignRecord SixTurnHelix(int chirality = kRightHanded) {
    return RecalculatedDesign(1270, 30000.0 / 1270 / kPi, 6, chirality);
}

} // namespace quillet::test

// Both travel in the tests' data tables.
Q_DECLARE_METATYPE(quillet::DesignRecord)
Q_DECLARE_METATYPE(quillet::nec::Backplane)
