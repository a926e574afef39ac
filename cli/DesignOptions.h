// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"

#include <QCommandLineParser>

namespace quillet::cli {

// --units, --frequency, --diameter, --length, --turns, --slambda, --g-ratio, --left-handed and
// --right-handed.
void AddDesignOptions(QCommandLineParser& parser);

// The start design with the given options applied through the window's own entry rules, in the
// fixed order units, frequency, diameter, length, turns, slambda, g-ratio, chirality, whatever
// their order on the command line, and the display rule run after each. Numbers read with ".".
// A rejected value, a reader or recalculation error, an option given twice or both chiralities
// throw CommandLineError(kUsageError), e.g. "--turns 0: Invalid number of turns.".
DesignRecord DesignFromOptions(const QCommandLineParser& parser);

} // namespace quillet::cli
