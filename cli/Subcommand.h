// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <span>

namespace quillet::cli {

// What a subcommand gets once its options have parsed and the design has been built from the
// design options: the parser to read its own options, the design, and standard output.
struct CommandInput {
    const QCommandLineParser& parser;
    const DesignRecord& design;
    QTextStream& out;
};

// One row of the subcommand table: the dispatcher parses the options that `addOptions` declares
// (plus the design options when `takesDesign`), builds the design, then calls `run`, which gives
// the exit status or throws CommandLineError.
struct Subcommand {
    const char* name;
    const char* synopsis; // after "quillet NAME", for the usage line
    const char* summary;  // one line, for "quillet --help"
    bool takesDesign;
    // Whether the subcommand paints (text on a PDF page needs Qt's font machinery): it then gets
    // a QGuiApplication on the offscreen platform instead of a QCoreApplication, so it still
    // runs without a display.
    bool paints;
    void (*addOptions)(QCommandLineParser& parser);
    int (*run)(const CommandInput& input);
};

std::span<const Subcommand> Subcommands() noexcept;
const Subcommand* FindSubcommand(QStringView name) noexcept;

} // namespace quillet::cli
