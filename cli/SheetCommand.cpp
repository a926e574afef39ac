// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetCommand.h"

#include "BuildSheet.h"
#include "BuiltSection.h"
#include "CommandLineError.h"
#include "ConductorOptions.h"
#include "DesignChecks.h"
#include "FloatError.h"
#include "FormerOptions.h"
#include "OptionValues.h"
#include "OutputTarget.h"
#include "SheetPaper.h"
#include "SheetPdf.h"
#include "SheetSimulation.h"

#include <QBuffer>

#include <memory>

namespace quillet::cli {

namespace {

struct SheetOption {
    const char* name;
    const char* valueName; // nullptr for a flag
    const char* description;
};

constexpr SheetOption kSheetOptions[] = {
    {"output", "FILE.pdf",
     "Write the build sheet to FILE.pdf (required); - is standard output, "
     "which must not be a terminal."},
    {"paper", "SIZE",
     "A4, A3, A5, Letter, Legal or WIDTHxHEIGHT in millimetres, e.g. 200x250.5 (default: Letter "
     "where the system measures in US units, otherwise A4)."},
    {"landscape", nullptr, "Turn the paper: swap its width and height."},
    {"margin", "MM", "Unprinted margin on every side, in millimetres (default 10)."},
    {"overlap", "MM", "Overlap of neighbouring tiles, in millimetres (default 10)."},
};

SheetPaper PaperFromOptions(const QCommandLineParser& parser) {
    const QString name = SingleValue(parser, QStringLiteral("paper")).value_or(DefaultPaperName());
    const std::optional<QSizeF> size = PaperSizeFromText(name);
    if (!size) {
        ThrowUsageError(QStringLiteral("--paper %1: not a paper size (A4, A3, A5, Letter, Legal "
                                       "or WIDTHxHEIGHT in millimetres, e.g. 200x250.5)")
                            .arg(QuotedValue(name)));
    }
    SheetPaper paper;
    paper.size = SingleFlag(parser, QStringLiteral("landscape")) ? size->transposed() : *size;
    paper.marginMm = NumberOption(parser, QStringLiteral("margin"), paper.marginMm);
    paper.overlapMm = NumberOption(parser, QStringLiteral("overlap"), paper.overlapMm);
    if (const std::optional<QString> problem = SheetPaperProblem(paper)) {
        ThrowUsageError(*problem);
    }
    return paper;
}

} // namespace

void AddSheetOptions(QCommandLineParser& parser) {
    for (const SheetOption& option : kSheetOptions) {
        parser.addOption(option.valueName == nullptr
                             ? QCommandLineOption(QString::fromLatin1(option.name),
                                                  QString::fromLatin1(option.description))
                             : QCommandLineOption(QString::fromLatin1(option.name),
                                                  QString::fromLatin1(option.description),
                                                  QString::fromLatin1(option.valueName)));
    }
    AddConductorOptions(parser);
    AddFormerOptions(parser);
    AddSheetSimulationOptions(parser);
}

int RunSheet(const CommandInput& input) {
    const std::optional<QString> output = SingleValue(input.parser, QStringLiteral("output"));
    if (!output) {
        ThrowUsageError(QStringLiteral("sheet needs --output FILE.pdf"));
    }
    CheckOutputTarget(*output, OutputContent::Pdf);
    RefuseUnbuildable(input.parser, input.design, QStringLiteral("the build sheet"));
    const SheetPaper paper = PaperFromOptions(input.parser);
    // Counted without the layers, which only narrow the wrap template: a design far beyond any
    // helix is refused for its size before its default wire can fill it.
    if (const std::optional<QString> problem = SheetSizeProblem(input.design, paper)) {
        ThrowUsageError(*problem);
    }
    SheetBuild build;
    build.layers = LayersFromOptions(input.parser, input.design);
    // The layers have refused a conductor that fills the helix; this refuses one thicker than
    // the turn spacing, as report and nec do.
    const Conductor conductor = ConductorFromOptions(input.parser, input.design);
    // The one section that every drawing and figure of the sheet follows.
    build.built = BuiltSectionOf(input.design, conductor);
    // Every page but the instructions is laid out while it is written, so the design's texts
    // are the last thing that can refuse the input: before any simulation runs.
    const auto made = [&] {
        try {
            return std::make_unique<BuildSheet>(input.design, paper, build);
        } catch (const FloatError& error) {
            ThrowUsageError(QStringLiteral("the design cannot be printed: %1")
                                .arg(QString::fromUtf8(error.what())));
        }
    };
    std::unique_ptr<BuildSheet> sheet = made();
    if (const std::optional<nec::Simulation> simulation =
            SheetSimulationIfAsked(input.parser, input.design)) {
        // With --tune the sheet draws the section that nec2c refined.
        if (simulation->tuning) {
            build.built = SectionAfter(build.built, *simulation);
            sheet = made();
        }
        AppendSimulation(*sheet, *simulation, input.design);
    }
    // The whole PDF is made in memory first, so that no write to the target goes unchecked and
    // a device or FIFO never receives half a sheet.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    try {
        WriteSheetPdf(*sheet, buffer);
    } catch (const std::runtime_error& error) {
        ThrowRuntimeFailure(
            QStringLiteral("cannot write '%1': %2").arg(*output, QString::fromUtf8(error.what())));
    }
    buffer.close();
    WriteOutputTarget(*output, pdf, OutputContent::Pdf);
    return kSuccess;
}

} // namespace quillet::cli
