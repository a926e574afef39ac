// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a locale whose decimal separator is the comma. Qt takes the separator from
// its own locale data for the name in LC_ALL, so no generated system locale is needed.

#include "LocaleTest.h"

QUILLET_LOCALE_TEST_MAIN("de_DE.UTF-8", u',')
// Qt's moc output for the test class in the shared header.
#include "moc_LocaleTest.cpp" // NOLINT(bugprone-suspicious-include)
