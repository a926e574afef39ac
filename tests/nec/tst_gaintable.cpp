// SPDX-License-Identifier: GPL-3.0-or-later
// The gain table on its own: where it offers an estimate, that it returns its swept designs
// unchanged, and the rule that says a beam splits. The comparison with fresh nec2c runs is in
// tst_gainagreement.
#include "BeamSplit.h"
#include "GainGrid.h"
#include "GainTable.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace quillet::nec;

class GainTableTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void coversTheEntryRangeOnly_data();
    void coversTheEntryRangeOnly();
    void sweptDesignsComeBackUnchanged();
    void beamSplitRule_data();
    void beamSplitRule();
};

void GainTableTest::coversTheEntryRangeOnly_data() {
    QTest::addColumn<double>("clambda");
    QTest::addColumn<double>("slambda");
    QTest::addColumn<double>("turns");
    QTest::addColumn<bool>("covered");
    QTest::newRow("lowest corner") << 0.75 << 0.2126 << 1.0 << true;
    QTest::newRow("highest corner") << 1.33 << 0.2867 << 40.0 << true;
    // 1.33 as the entry rule stores it after dividing by the wavelength.
    QTest::newRow("top Clambda a rounding above") << 1.33 * (1 + 1e-15) << 0.25 << 10.0 << true;
    QTest::newRow("middle") << 1.0 << 0.25 << 10.0 << true;
    QTest::newRow("Clambda below the range") << 0.7499 << 0.25 << 10.0 << false;
    QTest::newRow("Clambda above the range") << 1.3301 << 0.25 << 10.0 << false;
    QTest::newRow("Slambda below the range") << 1.0 << 0.2125 << 10.0 << false;
    QTest::newRow("Slambda above the range") << 1.0 << 0.2868 << 10.0 << false;
    QTest::newRow("41 turns, beyond the sweep") << 1.0 << 0.25 << 41.0 << false;
    QTest::newRow("no turns") << 1.0 << 0.25 << 0.0 << false;
    QTest::newRow("NaN Clambda") << std::nan("") << 0.25 << 10.0 << false;
}

void GainTableTest::coversTheEntryRangeOnly() {
    QFETCH(double, clambda);
    QFETCH(double, slambda);
    QFETCH(double, turns);
    QFETCH(bool, covered);
    QCOMPARE(NecGainEstimate(clambda, slambda, turns).has_value(), covered);
}

// Every swept design, asked for exactly, gives its own run: the indexing of each table matches
// the order the sweep wrote it in. A design of a later grid that an earlier one also covers is
// read from the earlier one.
void GainTableTest::sweptDesignsComeBackUnchanged() {
    const auto covers = [](const GainGrid& grid, double c, double s, double n) {
        return c >= grid.clambda.front() && c <= grid.clambda.back() && s >= grid.slambda.front() &&
               s <= grid.slambda.back() && n >= grid.turns.front() && n <= grid.turns.back();
    };
    const std::span<const GainGrid> grids = SweptGainGrids();
    QVERIFY(!grids.empty());
    for (std::size_t g = 0; g < grids.size(); ++g) {
        const GainGrid& grid = grids[g];
        QVERIFY(grid.clambda.size() >= 2 && grid.slambda.size() >= 2 && grid.turns.size() >= 2);
        QCOMPARE(grid.samples.size(),
                 grid.clambda.size() * grid.slambda.size() * grid.turns.size());
        std::size_t index = 0;
        int compared = 0;
        for (double c : grid.clambda) {
            for (double s : grid.slambda) {
                for (double n : grid.turns) {
                    const GainSample& sample = grid.samples[index++];
                    if (std::any_of(
                            grids.begin(), grids.begin() + std::ptrdiff_t(g),
                            [&](const GainGrid& earlier) { return covers(earlier, c, s, n); })) {
                        continue;
                    }
                    const auto estimate = NecGainEstimate(c, s, n);
                    QVERIFY(estimate);
                    QVERIFY2(std::abs(estimate->axialGainDbi - sample.axialGainDbi) < 1e-6,
                             qPrintable(QStringLiteral("grid %1: Clambda %2, Slambda %3, %4 turns")
                                            .arg(g)
                                            .arg(c)
                                            .arg(s)
                                            .arg(n)));
                    QCOMPARE(estimate->peakThetaDeg, double(sample.peakThetaDeg));
                    ++compared;
                }
            }
        }
        QVERIFY(compared > 0);
    }
}

void GainTableTest::beamSplitRule_data() {
    QTest::addColumn<double>("axial");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("theta");
    QTest::addColumn<bool>("splits");
    QTest::newRow("peak on the axis") << 12.0 << 12.0 << 0.0 << false;
    QTest::newRow("peak one sample off, 0.1 dB up") << 12.0 << 12.1 << 2.0 << false;
    QTest::newRow("peak 4 degrees off, 1 dB up") << 12.0 << 13.0 << 4.0 << false;
    QTest::newRow("peak 6 degrees off, barely up") << 12.0 << 12.05 << 6.0 << true;
    QTest::newRow("axis 1.01 dB below a peak near it") << 12.0 << 13.01 << 4.0 << true;
    QTest::newRow("split cone: 8.4 on the axis, 10.2 at 16 degrees") << 8.4 << 10.2 << 16.0 << true;
    QTest::newRow("backward peak of a one-turn helix") << 3.0 << 5.0 << 180.0 << true;
}

void GainTableTest::beamSplitRule() {
    QFETCH(double, axial);
    QFETCH(double, peak);
    QFETCH(double, theta);
    QFETCH(bool, splits);
    QCOMPARE(BeamSplits({axial, peak, theta}), splits);
}

QTEST_GUILESS_MAIN(GainTableTest)
#include "tst_gaintable.moc"
