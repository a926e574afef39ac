// SPDX-License-Identifier: GPL-3.0-or-later
#include "GainOutput.h"

#include "GainTable.h"
#include "GainTexts.h"

#include <cmath>
#include <numbers>

namespace quillet::cli {

namespace {

TableLine LineOf(const nec::GainStatement& statement) {
    return {statement.caption, statement.value, statement.note};
}

} // namespace

QList<TableLine> NecGainEstimateLines(const DesignRecord& record) {
    QList<TableLine> lines;
    for (const nec::GainStatement& statement : nec::NecGainEstimateStatements(record)) {
        lines.append(LineOf(statement));
    }
    return lines;
}

void InsertNecGainEstimate(QJsonObject& object, const DesignRecord& record) {
    object.insert(QLatin1String("gain_design_rule_dbi"), JsonNumber(record.GainDB));
    const std::optional<nec::GainEstimate> estimate = nec::NecGainEstimate(record);
    if (!estimate) {
        object.insert(QLatin1String("nec_gain_estimate"), QJsonValue::Null);
        return;
    }
    object.insert(QLatin1String("nec_gain_estimate"),
                  QJsonObject{
                      {QStringLiteral("axial_gain_dbi"), estimate->axialGainDbi},
                      {QStringLiteral("peak_gain_dbi"), estimate->peakGainDbi},
                      {QStringLiteral("peak_theta_deg"), estimate->peakThetaDeg},
                      {QStringLiteral("beam_splits"), estimate->beamSplits},
                      {QStringLiteral("average_power_gain"), estimate->averagePowerGain},
                      {QStringLiteral("holds"), estimate->holds},
                      {QStringLiteral("lowest_nearby_dbi"), estimate->lowestNearbyDbi},
                      {QStringLiteral("highest_nearby_dbi"), estimate->highestNearbyDbi},
                  });
}

QList<TableLine> SimulatedBeamLines(const nec::NecFigures& figures) {
    QList<TableLine> lines;
    if (nec::BeamSplits(nec::BeamOf(figures))) {
        lines.append(LineOf(nec::SplitStatement(nec::BeamOf(figures))));
    } else {
        lines.append({QStringLiteral("Peak gain"),
                      nec::PeakText(figures.peakGainDbi, figures.peakThetaDeg),
                      QStringLiteral("the strongest direction; the beam does not split")});
    }
    // All of the fed power radiated through the averaged solid angle gives an average of 4 pi
    // over that angle; what the average falls short of it is power the model loses.
    const double lossless = 4 * std::numbers::pi / figures.averagingSolidAngleSr;
    const double average = figures.averagePowerGain;
    QString note = QStringLiteral("power radiated over power fed, as nec2c averages it over "
                                  "%1\u03c0 sr: %2 if the model loses nothing")
                       .arg(FixedOrUnavailable(figures.averagingSolidAngleSr / std::numbers::pi),
                            FixedOrUnavailable(lossless));
    if (std::isfinite(average) && std::isfinite(lossless) && average < lossless) {
        note += QStringLiteral("; here %1 % of the power fed is missing")
                    .arg(QString::number(100 * (1 - average / lossless), 'f', 0));
    }
    lines.append({QStringLiteral("Average gain check"),
                  std::isfinite(average) ? QString::number(average, 'f', 3) : QStringLiteral("n/a"),
                  note});
    return lines;
}

void InsertSimulatedBeam(QJsonObject& object, const nec::NecFigures& figures) {
    object.insert(QLatin1String("beam_splits"), nec::BeamSplits(nec::BeamOf(figures)));
    object.insert(QLatin1String("average_power_gain"), JsonNumber(figures.averagePowerGain));
    object.insert(QLatin1String("averaging_solid_angle_sr"),
                  JsonNumber(figures.averagingSolidAngleSr));
}

} // namespace quillet::cli
