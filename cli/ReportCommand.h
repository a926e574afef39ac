// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Subcommand.h"

namespace quillet::cli {

// "quillet report": the design as the window shows it and the construction data, as aligned
// text or, with --json, as one JSON object.
void AddReportOptions(QCommandLineParser& parser);
int RunReport(const CommandInput& input);

} // namespace quillet::cli
