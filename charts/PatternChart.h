// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaintedChart.h"
#include "PatternCsv.h"
#include "PatternPlane.h"

#include <limits>
#include <vector>

namespace quillet::charts {

// The radiation pattern in the two planes through the axis at phi 0 and 90 degrees, each a polar
// plot of its own as hams read them: 0 degrees up along the axis, the angle from the axis from
// -180 to 180 degrees (positive towards the plane's phi), the gain in dBi from 40 dB below the
// peak at the centre to the peak (rounded up to 5 dB) at the rim. In each plot the total gain,
// its right- and left-hand circular parts, and the directions where the total gain has fallen
// 3 dB below the axis, with the beamwidth between them. Every label lies outside the plots: the
// angles round the rim, the dB scale as a ruler beside each plot.
class PatternChart final : public PaintedChart {
public:
    // `frequencyMHz`, when given, goes into the title.
    explicit PatternChart(const std::vector<nec::PatternSample>& pattern,
                          double frequencyMHz = std::numeric_limits<double>::quiet_NaN());

    struct Plane {
        double phiDeg = 0;
        std::vector<nec::PlanePoint> points;
        nec::HalfPowerEdges edges;
    };
    const std::vector<Plane>& Planes() const noexcept { return planes_; }
    // The gain at the rim and at the centre.
    double TopDbi() const noexcept { return top_; }
    double FloorDbi() const noexcept { return top_ - kRangeDb; }

    QString Title() const override;

    static constexpr double kRangeDb = 40;
    static constexpr double kRingStepDb = 10;

protected:
    void Draw(ChartCanvas& canvas) const override;

private:
    std::vector<Plane> planes_;
    double top_ = 0;
    double frequencyMHz_;
};

} // namespace quillet::charts
