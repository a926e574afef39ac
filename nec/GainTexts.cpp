// SPDX-License-Identifier: GPL-3.0-or-later
#include "GainTexts.h"

#include "GainGrid.h"
#include "GainTable.h"
#include "NumberText.h"

#include <cmath>

namespace quillet::nec {

namespace {

QString Fixed(double value, int decimals) {
    return std::isfinite(value) ? FormatFixed(value, decimals, QLatin1Char('.'))
                                : QStringLiteral("n/a");
}

} // namespace

QString DbiText(double gainDbi, int decimals) {
    return Fixed(gainDbi, decimals) + QStringLiteral(" dBi");
}

QString PeakText(double gainDbi, double thetaDeg, int decimals) {
    return QStringLiteral("%1 at %2\u00b0 off the axis")
        .arg(DbiText(gainDbi, decimals), QString::number(std::lround(thetaDeg)));
}

GainStatement SplitStatement(const BeamPeak& beam, int decimals) {
    return {QStringLiteral("Beam splits"), PeakText(beam.peakGainDbi, beam.peakThetaDeg, decimals),
            QStringLiteral("the axis gets %1 less than the peak")
                .arg(Fixed(beam.peakGainDbi - beam.axialGainDbi, decimals) + QStringLiteral(" dB")),
            true};
}

std::vector<GainStatement> NecGainEstimateStatements(const DesignRecord& record, int decimals) {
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
                     .arg(Fixed(estimate->lowestNearbyDbi, decimals),
                          DbiText(estimate->highestNearbyDbi, decimals))}};
    }
    std::vector<GainStatement> statements{
        {caption, DbiText(estimate->axialGainDbi, decimals),
         QStringLiteral("along the axis, from %1 runs, disc backplane G ratio 1")
             .arg(QString::fromLatin1(SweptGainGrids().front().madeWith))}};
    if (estimate->beamSplits) {
        statements.push_back(SplitStatement(
            {estimate->axialGainDbi, estimate->peakGainDbi, estimate->peakThetaDeg}, decimals));
    }
    return statements;
}

} // namespace quillet::nec
