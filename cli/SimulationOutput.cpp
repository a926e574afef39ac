// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimulationOutput.h"

#include "DisplayTexts.h"
#include "GainOutput.h"
#include "ModelNames.h"
#include "NumberText.h"
#include "PatternPlane.h"
#include "PerformanceTable.h"
#include "SweepOutput.h"

#include <cmath>

namespace quillet::cli {

namespace {

const QChar kPoint = QLatin1Char('.');

QString LowSectionText(const LowSection& low) {
    return QStringLiteral("h %1 mm, %2 turn")
        .arg(FixedOrUnavailable(low.heightMm), FormatFixed(low.turns, 3, kPoint));
}

QJsonObject MatchRunJson(const nec::MatchRun& run) {
    return {{QStringLiteral("height_mm"), run.low.heightMm},
            {QStringLiteral("turns"), run.low.turns},
            {QStringLiteral("swr_50_ohm"), JsonNumber(run.swr50)}};
}

QString ImpedanceText(std::complex<double> z) {
    const QString sign = z.imag() < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return QStringLiteral("%1 %2 j%3 \u03a9")
        .arg(FixedOrUnavailable(z.real()), sign, FixedOrUnavailable(std::abs(z.imag())));
}

} // namespace

TableSection SimulationSection(const nec::Simulation& simulation, const DesignRecord& design) {
    const nec::HelixModel& model = simulation.model;
    const nec::NecFigures& f = simulation.figures;
    const QString estimate = QStringLiteral("estimate ");
    const bool right = HandOf(design) == Hand::Right;
    const double frontToBack = nec::FrontToBackDb(simulation.performance.pattern);
    const double reflected = std::norm((f.inputImpedanceOhm - 50.0) / (f.inputImpedanceOhm + 50.0));
    TableSection section{
        QStringLiteral("Simulation (nec2c)"),
        {
            {QStringLiteral("Model"),
             QStringLiteral("%1 backplane, %2, %3 feed")
                 .arg(nec::BackplaneName(model.backplane), ConductorText(model.conductor),
                      nec::FeedName(model.feed)),
             QStringLiteral("%1 segments, %2 per turn")
                 .arg(simulation.segments)
                 .arg(model.segmentsPerTurn)},
            {QStringLiteral("Gain along the axis"),
             FixedOrUnavailable(f.axialGainDbi) + QStringLiteral(" dBi"),
             QStringLiteral("total power gain away from the backplane; design-rule ") + estimate +
                 DisplayText(design, DisplayRow::Gain, kPoint)},
            {QStringLiteral("Right-hand circular"),
             FixedOrUnavailable(f.axialRhcpDbi) + QStringLiteral(" dBi"),
             right ? QStringLiteral("the winding's own hand (IEEE sense)")
                   : QStringLiteral("the other hand (IEEE sense)")},
            {QStringLiteral("Left-hand circular"),
             FixedOrUnavailable(f.axialLhcpDbi) + QStringLiteral(" dBi"),
             right ? QStringLiteral("the other hand") : QStringLiteral("the winding's own hand")},
            {QStringLiteral("Axial ratio"),
             FixedOrUnavailable(nec::AxialRatioAtDesignDb(f)) + QStringLiteral(" dB"),
             QStringLiteral("along the axis; 0 dB is a perfect circle")},
            {QStringLiteral("Beamwidth (3 dB)"),
             std::isfinite(f.beamwidthDeg)
                 ? FixedOrUnavailable(f.beamwidthDeg) + QStringLiteral("\u00b0")
                 : QStringLiteral("n/a"),
             QStringLiteral("full width 3 dB below the axis, mean of the planes; ") + estimate +
                 DisplayText(design, DisplayRow::Beamwidth, kPoint)},
            {QStringLiteral("Front-to-back"),
             std::isfinite(frontToBack) ? FixedOrUnavailable(frontToBack) + QStringLiteral(" dB")
                                        : QStringLiteral("n/a"),
             std::isfinite(frontToBack)
                 ? QStringLiteral("total gain along the axis against straight behind")
                 : QStringLiteral("nothing radiates behind an infinite plane")},
            {QStringLiteral("Input impedance"), ImpedanceText(f.inputImpedanceOhm),
             model.feed == nec::Feed::Matched
                 ? QStringLiteral("at the connector, through the matching section; the helix "
                                  "alone is about %1 \u03a9 (estimate)")
                       .arg(std::lround(f.estimatedImpedanceOhm))
                 : QStringLiteral("at the feed wire; ") + estimate +
                       FixedOrUnavailable(f.estimatedImpedanceOhm) + QStringLiteral(" \u03a9")},
            {QStringLiteral("SWR on 50 \u03a9"), FixedOrUnavailable(f.swr50),
             std::isfinite(reflected)
                 ? QStringLiteral("on a 50 \u03a9 cable; %1 % of the power comes back")
                       .arg(QString::number(100 * reflected, 'f', 1))
                 : QString()},
        }};
    // After the gain, its circular parts and their axial ratio.
    section.lines = section.lines.mid(0, 5) + SimulatedBeamLines(f) + section.lines.mid(5);
    if (model.feed == nec::Feed::Plain) {
        section.lines.push_back({QStringLiteral("SWR behind transformer"),
                                 FixedOrUnavailable(f.swrMatched),
                                 QStringLiteral("through a quarter-wave line of %1 \u03a9")
                                     .arg(FixedOrUnavailable(f.transformerImpedanceOhm))});
        return section;
    }
    section.lines.push_back({QStringLiteral("Matching section"), LowSectionText(model.match.low),
                             QStringLiteral("line of %1 \u03a9 over the backplane")
                                 .arg(FixedOrUnavailable(f.transformerImpedanceOhm))});
    if (simulation.tuning) {
        const nec::MatchTuning& tuning = *simulation.tuning;
        const QString perfect = QStringLiteral("SWR %1 over a perfect plane");
        section.lines.push_back({QStringLiteral("Formula's section"),
                                 LowSectionText(tuning.formula.low),
                                 perfect.arg(FixedOrUnavailable(tuning.formula.swr50))});
        section.lines.push_back({QStringLiteral("Tuned section"), LowSectionText(tuning.tuned.low),
                                 perfect.arg(FixedOrUnavailable(tuning.tuned.swr50)) +
                                     QStringLiteral(", %1 nec2c runs").arg(tuning.runs)});
    }
    return section;
}

QJsonObject SimulationJson(const nec::Simulation& simulation) {
    const nec::NecFigures& f = simulation.figures;
    const nec::HelixModel& model = simulation.model;
    QJsonObject json{
        {QStringLiteral("backplane"), nec::BackplaneName(simulation.model.backplane)},
        {QStringLiteral("wire_diameter_mm"), simulation.model.wireDiameterM * 1000},
        {QStringLiteral("segments_per_turn"), simulation.model.segmentsPerTurn},
        {QStringLiteral("segments"), simulation.segments},
        {QStringLiteral("axial_gain_dbi"), f.axialGainDbi},
        {QStringLiteral("axial_rhcp_dbi"), f.axialRhcpDbi},
        {QStringLiteral("axial_lhcp_dbi"), f.axialLhcpDbi},
        {QStringLiteral("axial_ratio_db"), JsonNumber(nec::AxialRatioAtDesignDb(f))},
        {QStringLiteral("front_to_back_db"),
         JsonNumber(nec::FrontToBackDb(simulation.performance.pattern))},
        {QStringLiteral("beamwidth_deg"), JsonNumber(f.beamwidthDeg)},
        {QStringLiteral("peak_gain_dbi"), f.peakGainDbi},
        {QStringLiteral("peak_theta_deg"), f.peakThetaDeg},
        {QStringLiteral("input_resistance_ohm"), f.inputImpedanceOhm.real()},
        {QStringLiteral("input_reactance_ohm"), f.inputImpedanceOhm.imag()},
        {QStringLiteral("swr_50_ohm"), JsonNumber(f.swr50)},
        {QStringLiteral("transformer_impedance_ohm"), f.transformerImpedanceOhm},
        {QStringLiteral("swr_matched"), JsonNumber(f.swrMatched)},
        {QStringLiteral("feed"), nec::FeedName(model.feed)},
    };
    if (model.conductor.shape == ConductorShape::Strip) {
        json.insert(QStringLiteral("conductor"), QStringLiteral("strip"));
        json.insert(QStringLiteral("strip_width_mm"), model.conductor.widthMm);
        json.insert(QStringLiteral("strip_thickness_mm"), model.conductor.thicknessMm);
    } else {
        json.insert(QStringLiteral("conductor"), QStringLiteral("round"));
    }
    if (model.feed == nec::Feed::Matched) {
        const LowSection formula =
            simulation.tuning ? simulation.tuning->formula.low : model.match.low;
        json.insert(QStringLiteral("match_height_mm"), model.match.low.heightMm);
        json.insert(QStringLiteral("match_turns"), model.match.low.turns);
        json.insert(QStringLiteral("formula_height_mm"), formula.heightMm);
        json.insert(QStringLiteral("formula_turns"), formula.turns);
    }
    if (simulation.tuning) {
        json.insert(
            QStringLiteral("tuning"),
            QJsonObject{{QStringLiteral("runs"), simulation.tuning->runs},
                        {QStringLiteral("formula"), MatchRunJson(simulation.tuning->formula)},
                        {QStringLiteral("tuned"), MatchRunJson(simulation.tuning->tuned)}});
    }
    InsertSimulatedBeam(json, f);
    if (simulation.performance.sweep) {
        json.insert(QStringLiteral("sweep"), SweepJson(*simulation.performance.sweep));
    }
    if (simulation.performance.dish) {
        json.insert(QStringLiteral("dish_feed"), DishFeedJson(*simulation.performance.dish));
    }
    return json;
}

} // namespace quillet::cli
