// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignCharts.h"

#include "ChartTexts.h"
#include "ModelNames.h"
#include "NecTurnsEstimate.h"
#include "PatternChart.h"
#include "PerformanceCharts.h"
#include "PerformanceTable.h"
#include "QtChartDrawing.h"

#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace quillet::charts {

namespace {

struct KindName {
    const char* name;
    ChartKind kind;
};
constexpr KindName kKindNames[] = {{"pattern", ChartKind::Pattern},
                                   {"sweep", ChartKind::Sweep},
                                   {"impedance", ChartKind::Impedance},
                                   {"smith", ChartKind::Smith},
                                   {"turns", ChartKind::Turns}};

constexpr double kReferenceOhm = 50;
constexpr double kSwrCircle = 2;
std::unique_ptr<ChartDrawing> Drawn(std::unique_ptr<QChart> chart) {
    return std::make_unique<QtChartDrawing>(std::move(chart));
}

} // namespace

std::optional<ChartKind> ChartKindNamed(const QString& name) {
    for (const KindName& kind : kKindNames) {
        if (name == QLatin1String(kind.name)) {
            return kind.kind;
        }
    }
    return std::nullopt;
}

QString ChartKindNames() {
    QStringList names;
    for (const KindName& kind : kKindNames) {
        names << QString::fromLatin1(kind.name);
    }
    return names.join(QLatin1Char('|'));
}

bool ChartNeedsSimulation(ChartKind kind) noexcept {
    return kind != ChartKind::Turns;
}

bool ChartNeedsSweep(ChartKind kind) noexcept {
    return kind == ChartKind::Sweep || kind == ChartKind::Impedance;
}

std::unique_ptr<SmithChart> DesignSmithChart(const DesignRecord& design,
                                             const nec::Simulation& simulation) {
    auto chart =
        std::make_unique<SmithChart>(QStringLiteral("Input impedance, Smith chart"), kReferenceOhm);
    SmithCurve curve{QStringLiteral("simulated (nec2c)"), {}, CurvePen(0, kCurveWidthMm), {}};
    if (const std::optional<nec::SweepResult>& sweep = simulation.performance.sweep) {
        std::vector<ImpedanceSample> samples;
        for (const nec::SweepPoint& p : sweep->points) {
            samples.push_back({p.frequencyMHz, p.figures.inputImpedanceOhm});
        }
        curve = ImpedanceCurve(curve.name, samples, kReferenceOhm, curve.pen);
    }
    const nec::NecFigures& f = simulation.figures;
    curve.marks.push_back({ReflectionOf(f.inputImpedanceOhm, kReferenceOhm), MarkShape::Disc,
                           QStringLiteral("%1, design:\n%2, SWR %3")
                               .arg(nec::FrequencyText(design.FrequencyMHz),
                                    ImpedanceText(f.inputImpedanceOhm), PlainNumber(f.swr50, 2))});
    if (!curve.samples.empty()) {
        curve.marks.push_back({curve.samples.front().reflection, MarkShape::Square,
                               QStringLiteral("%1, lowest")
                                   .arg(nec::FrequencyText(curve.samples.front().frequencyMHz))});
        curve.marks.push_back({curve.samples.back().reflection, MarkShape::Triangle,
                               QStringLiteral("%1, highest")
                                   .arg(nec::FrequencyText(curve.samples.back().frequencyMHz))});
    }
    chart->AddCurve(std::move(curve));
    chart->SetSwrCircle(kSwrCircle);
    return chart;
}

QString TurnsChartNote(const DesignRecord& design, const nec::Simulation& simulation) {
    const std::optional<double> table =
        NecTurnsEstimate(design, static_cast<int>(std::lround(design.Turns)));
    if (!table) {
        return {};
    }
    const double difference = simulation.figures.axialGainDbi - *table;
    const QString where =
        std::abs(difference) < 0.05
            ? QStringLiteral("on it")
            : QStringLiteral("%1 dB %2 it")
                  .arg(PlainNumber(std::abs(difference), 1),
                       difference < 0 ? QStringLiteral("below") : QStringLiteral("above"));
    return QStringLiteral("NEC-derived estimate: nec2c's gain table of the plain feed over a disc "
                          "of G ratio 1; the simulated point, %1, is this model (%2 feed, %3 "
                          "backplane).")
        .arg(where, nec::FeedName(simulation.model.feed),
             nec::BackplaneName(simulation.model.backplane));
}

std::unique_ptr<ChartDrawing> DesignChart(ChartKind kind, const DesignRecord& design,
                                          const nec::Simulation* simulation) {
    if (ChartNeedsSimulation(kind) && simulation == nullptr) {
        throw std::invalid_argument("the chart needs a simulation");
    }
    if (ChartNeedsSweep(kind) && !simulation->performance.sweep) {
        throw std::invalid_argument("the chart needs a band sweep");
    }
    switch (kind) {
    case ChartKind::Pattern:
        return std::make_unique<PatternChart>(simulation->performance.pattern, design.FrequencyMHz);
    case ChartKind::Sweep:
        return Drawn(SweepChart(*simulation->performance.sweep, design.FrequencyMHz));
    case ChartKind::Impedance:
        return Drawn(ImpedanceChart(*simulation->performance.sweep, design.FrequencyMHz));
    case ChartKind::Smith:
        return DesignSmithChart(design, *simulation);
    case ChartKind::Turns:
        break;
    }
    const int turns = static_cast<int>(std::lround(design.Turns));
    std::vector<TurnsPoint> points;
    QString simulated = kSimulatedName;
    if (simulation != nullptr) {
        points.push_back({turns, simulation->figures.axialGainDbi});
        simulated =
            QStringLiteral("simulated (nec2c, %1 feed)").arg(nec::FeedName(simulation->model.feed));
    }
    return Drawn(TurnsChart(design, TurnsChartMaxTurns(turns), points, NecTurnsEstimate,
                            kNecEstimateName + QStringLiteral(" (plain feed, disc G ratio 1)"),
                            simulated));
}

} // namespace quillet::charts
