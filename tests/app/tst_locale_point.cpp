// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a locale whose decimal separator is the point.

#include "LocaleTest.h"

QUILLET_LOCALE_TEST_MAIN("en_US.UTF-8", u'.')
// Qt's moc output for the test class in the shared header.
#include "moc_LocaleTest.cpp" // NOLINT(bugprone-suspicious-include)
