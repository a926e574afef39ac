// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartCommand.h"

#include "ChartFile.h"
#include "CommandLineError.h"
#include "DesignCharts.h"
#include "NecCommand.h"
#include "OptionValues.h"
#include "OutputTarget.h"

#include <QBuffer>
#include <QStringList>

namespace quillet::cli {

namespace {

const QString kKind = QStringLiteral("kind");
const QString kOutput = QStringLiteral("output");

charts::ChartKind KindOf(const QString& text) {
    if (const std::optional<charts::ChartKind> kind = charts::ChartKindNamed(text)) {
        return *kind;
    }
    // "pattern, sweep, impedance, smith or turns"
    QStringList names = charts::ChartKindNames().split(QLatin1Char('|'));
    const QString last = names.takeLast();
    ThrowUsageError(QStringLiteral("--kind %1: must be %2 or %3")
                        .arg(QuotedValue(text), names.join(QStringLiteral(", ")), last));
}

charts::ChartFormat FormatOf(const QString& path) {
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        return charts::ChartFormat::Svg;
    }
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        return charts::ChartFormat::Png;
    }
    ThrowUsageError(QStringLiteral("--output %1: must end in .svg or .png").arg(QuotedValue(path)));
}

} // namespace

void AddChartOptions(QCommandLineParser& parser) {
    parser.addOption({kKind,
                      QStringLiteral("The chart: pattern (the two planes through the axis: the "
                                     "total gain and both hands, the -3 dB points; needs "
                                     "--simulate), sweep (gain, axial ratio and SWR against "
                                     "frequency; needs --simulate and --sweep), impedance (R and "
                                     "X against frequency; needs --simulate and --sweep), smith "
                                     "(the impedance on a Smith chart of 50 ohms, the design "
                                     "frequency marked; needs --simulate, draws the sweep when "
                                     "given) or turns (gain against the number of turns)."),
                      charts::ChartKindNames()});
    parser.addOption({kOutput,
                      QStringLiteral("Write the chart to FILE, as SVG or PNG by its name."),
                      QStringLiteral("FILE")});
    AddSimulateOptions(parser);
}

int RunChart(const CommandInput& input) {
    const std::optional<QString> kindText = SingleValue(input.parser, kKind);
    const std::optional<QString> output = SingleValue(input.parser, kOutput);
    if (!kindText || !output) {
        ThrowUsageError(QStringLiteral("chart needs --kind and --output. Try 'quillet chart "
                                       "--help'."));
    }
    const charts::ChartKind kind = KindOf(*kindText);
    const charts::ChartFormat format = FormatOf(*output);
    const bool simulate = input.parser.isSet(QStringLiteral("simulate"));
    if (charts::ChartNeedsSimulation(kind) && !simulate) {
        ThrowUsageError(QStringLiteral("--kind %1 needs --simulate").arg(*kindText));
    }
    if (charts::ChartNeedsSweep(kind) && !input.parser.isSet(QStringLiteral("sweep"))) {
        ThrowUsageError(QStringLiteral("--kind %1 needs --sweep").arg(*kindText));
    }
    const std::optional<nec::Simulation> simulation = SimulationIfAsked(input.parser, input.design);
    const std::unique_ptr<charts::ChartDrawing> chart =
        charts::DesignChart(kind, input.design, simulation ? &*simulation : nullptr);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    charts::WriteChart(*chart, format, buffer);
    // A PNG is binary: like a PDF, never written to a terminal.
    WriteOutputTarget(*output, buffer.data(),
                      format == charts::ChartFormat::Png ? OutputContent::Pdf
                                                         : OutputContent::Text);
    return kSuccess;
}

} // namespace quillet::cli
