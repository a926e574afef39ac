// SPDX-License-Identifier: GPL-3.0-or-later
#include "GainTexts.h"

#include "GainGrid.h"
#include "GainTable.h"
#include "NumberText.h"

#include <cmath>

namespace quillet::nec {

namespace {

QString Fixed(double value) {
    return std::isfinite(value) ? FormatFixed(value, 2, QLatin1Char('.')) : QStringLiteral("n/a");
}

} // namespace

QString DbiText(double gainDbi) {
    return Fixed(gainDbi) + QStringLiteral(" dBi");
}

QString PeakText(double gainDbi, double thetaDeg) {
    return QStringLiteral("%1 at %2\u00b0 off the axis")
        .arg(DbiText(gainDbi), QString::number(std::lround(thetaDeg)));
}

GainStatement SplitStatement(const BeamPeak& beam) {
    return {QStringLiteral("Beam splits"), PeakText(beam.peakGainDbi, beam.peakThetaDeg),
            QStringLiteral("the axis gets %1 less than the peak")
                .arg(Fixed(beam.peakGainDbi - beam.axialGainDbi) + QStringLiteral(" dB")),
            true};
}

std::vector<GainStatement> NecGainEstimateStatements(const DesignRecord& record) {
    const std::optional<GainEstimate> estimate = NecGainEstimate(record);
    const QString caption = QStringLiteral("Gain (NEC-derived estimate)");
    if (!estimate) {
        return {{caption, QStringLiteral("n/a"),
                 QStringLiteral("the nec2c table covers 1 to %1 turns").arg(kGainTableMaxTurns)}};
    }
    if (!estimate->holds) {
        return {{caption, QStringLiteral("n/a"),
                 QStringLiteral("the beam splits near here: %1 to %2 at the swept designs "
                                "around; simulate it")
                     .arg(Fixed(estimate->lowestNearbyDbi), DbiText(estimate->highestNearbyDbi))}};
    }
    std::vector<GainStatement> statements{
        {caption, DbiText(estimate->axialGainDbi),
         QStringLiteral("along the axis, from %1 runs, disc backplane G ratio 1")
             .arg(QString::fromLatin1(SweptGainGrids().front().madeWith))}};
    if (estimate->beamSplits) {
        statements.push_back(SplitStatement(
            {estimate->axialGainDbi, estimate->peakGainDbi, estimate->peakThetaDeg}));
    }
    return statements;
}

} // namespace quillet::nec
