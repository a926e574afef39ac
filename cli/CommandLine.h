// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillet::cli {

// True when the arguments ask for the command line rather than the window: anything but Qt's
// own options (-platform, -style, ...) and their values. "quillet" alone opens the window.
bool WantsCommandLine(int argc, char** argv);

// Runs the command line without a window or display and gives the exit status: --help and
// --version, or a subcommand. Errors go to standard error as one line "quillet: ...".
int RunCommandLine(int argc, char** argv);

} // namespace quillet::cli
