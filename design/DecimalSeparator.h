// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>

namespace quillet {

// The user's regional decimal separator, as the system locale gives it
// (LC_ALL, LC_NUMERIC, LANG); "." when it gives none. Read once at start and
// passed to every number text and to the reader.
QChar RegionalDecimalSeparator();

} // namespace quillet
