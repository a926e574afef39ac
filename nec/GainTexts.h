// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BeamSplit.h"
#include "DesignRecord.h"

#include <QString>

#include <vector>

namespace quillet::nec {

// One statement about the gain as every output words it, the report's table and the build
// sheet alike: a caption, its value and a note that may be empty.
struct GainStatement {
    QString caption;
    QString value;
    QString note;
    bool warning = false; // the beam splits: the figure along the axis is not the peak
};

// Every text below gives decibels with `decimals` digits after "." (the report two, the build
// sheet one, which is what a builder can use).

// "12.67 dBi"; "n/a dBi" for a gain that is not finite.
QString DbiText(double gainDbi, int decimals = 2);

// "10.20 dBi at 16° off the axis".
QString PeakText(double gainDbi, double thetaDeg, int decimals = 2);

// "Beam splits": the peak, and how much less the axis gets, whatever found the split (the
// gain table or a run).
GainStatement SplitStatement(const BeamPeak& beam, int decimals = 2);

// The gain table's estimate for the design (GainTable.h): the axial gain, or "n/a" and why
// (beyond the table's turns, or where it does not hold), then SplitStatement when the table's
// peak splits the beam.
std::vector<GainStatement> NecGainEstimateStatements(const DesignRecord& record, int decimals = 2);

} // namespace quillet::nec
