// SPDX-License-Identifier: GPL-3.0-or-later
// The gain table against fresh nec2c runs at designs between its rows, against Emerson's fit,
// and a design whose beam splits. Each run takes a second or two; the test skips when nec2c is
// not installed.
#include "GainTable.h"
#include "NecDeck.h"
#include "NecFigures.h"
#include "NecOutput.h"
#include "NecRun.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace quillet;
using namespace quillet::nec;

namespace {

void SkipWithoutNec2c() {
    if (FindNec2c().isEmpty()) {
        QSKIP("nec2c is not installed (Debian package nec2c)");
    }
}

// 1296 MHz, not the sweep's 3000 MHz: gains in dBi hold at any frequency when the model scales
// with the wavelength (the default wire, 2.3 mm here, is a hundredth of it to 0.1 mm).
constexpr double kFrequencyMHz = 1296;

DesignRecord DesignAt(double clambda, double slambda, double turns) {
    DesignRecord record;
    SetDefaults(record);
    record.FrequencyMHz = kFrequencyMHz;
    record.Diameter[0] = clambda * (30000 / kFrequencyMHz) / kPi;
    record.SlambdaValue = slambda;
    record.Turns = turns;
    Recalculate(record);
    return record;
}

NecFigures Simulated(const DesignRecord& record) {
    return FiguresOf(ParseNecOutput(RunNec2c(NecDeck(record, {}))), 0);
}

// Emerson's fit to NEC models of axial-mode helices, the peak gain against the axial length L
// in wavelengths: G = 10.25 + 1.22 L - 0.0726 L^2 dBi (D. T. Emerson, "The gain of the axial-
// mode helix antenna", ARRL Antenna Compendium vol. 4, 1995).
double EmersonGainDbi(double lengthWavelengths) {
    return 10.25 + 1.22 * lengthWavelengths - 0.0726 * lengthWavelengths * lengthWavelengths;
}

// The table must hold within this of a fresh run anywhere in the range.
constexpr double kAgreementDb = 0.5;

} // namespace

class GainAgreementTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableAgreesWithFreshRunsAndBeatsEmerson();
    void splitBeamIsFoundInTheRunAndInTheTable();
};

// Designs off every swept Clambda and Slambda (and off the swept turns where those are not
// every turn), spread over the range: low and high Clambda, few and many turns, both ends of
// Slambda, the bend above Clambda 1.2 where the axis begins to lose the beam, and long helices
// whose beam has split, where the gain swings fastest.
void GainAgreementTest::tableAgreesWithFreshRunsAndBeatsEmerson() {
    SkipWithoutNec2c();
    const struct {
        double clambda, slambda, turns;
    } designs[] = {
        {0.78, 0.2200, 7},   {0.96, 0.2700, 11},  {1.03, 0.2400, 23},  {1.12, 0.2300, 18},
        {1.20, 0.2800, 9},   {1.27, 0.2150, 3},   {1.31, 0.2550, 14},  {1.08, 0.2150, 30},
        {1.213, 0.2170, 25}, {1.281, 0.2450, 37}, {1.327, 0.2840, 40}, {0.87, 0.2600, 27},
        {1.15, 0.2500, 4},
    };
    double tableError = 0;
    double emersonError = 0;
    int inEmersonRange = 0;
    for (const auto& d : designs) {
        const DesignRecord record = DesignAt(d.clambda, d.slambda, d.turns);
        const auto estimate = NecGainEstimate(record);
        QVERIFY(estimate);
        const double simulated = Simulated(record).axialGainDbi;
        const QString where = QStringLiteral("Clambda %1, Slambda %2, %3 turns: table %4 dBi, "
                                             "nec2c %5 dBi")
                                  .arg(d.clambda)
                                  .arg(d.slambda)
                                  .arg(d.turns)
                                  .arg(estimate->axialGainDbi, 0, 'f', 2)
                                  .arg(simulated, 0, 'f', 2);
        QVERIFY2(estimate->holds, qPrintable(where));
        QVERIFY2(std::abs(estimate->axialGainDbi - simulated) <= kAgreementDb, qPrintable(where));
        const double length = d.turns * d.slambda;
        if (length >= 2 && length <= 7) {
            tableError += std::abs(estimate->axialGainDbi - simulated);
            emersonError += std::abs(EmersonGainDbi(length) - simulated);
            ++inEmersonRange;
        }
    }
    QVERIFY(inEmersonRange >= 3);
    QVERIFY2(tableError < emersonError,
             qPrintable(QStringLiteral("mean difference from nec2c over 2 to 7 wavelengths: "
                                       "table %1 dB, Emerson %2 dB")
                            .arg(tableError / inEmersonRange, 0, 'f', 2)
                            .arg(emersonError / inEmersonRange, 0, 'f', 2)));
}

// 20 turns at Clambda 1.25: the axis sees about 8.4 dBi while the pattern peaks near 16 degrees
// off it. A 10-turn helix at Clambda 1 keeps its beam on the axis.
void GainAgreementTest::splitBeamIsFoundInTheRunAndInTheTable() {
    SkipWithoutNec2c();
    const DesignRecord split = DesignAt(1.25, 0.2126, 20);
    const NecFigures figures = Simulated(split);
    QVERIFY2(BeamSplits(BeamOf(figures)),
             qPrintable(QStringLiteral("axis %1 dBi, peak %2 dBi at %3 degrees")
                            .arg(figures.axialGainDbi)
                            .arg(figures.peakGainDbi)
                            .arg(figures.peakThetaDeg)));
    QVERIFY(figures.peakThetaDeg > 10 && figures.peakThetaDeg < 25);
    QVERIFY(figures.peakGainDbi > figures.axialGainDbi + 1);
    const auto estimate = NecGainEstimate(split);
    // The table follows the split: it says so, and its axial gain is the run's.
    QVERIFY(estimate && estimate->holds && estimate->beamSplits);
    QVERIFY(std::abs(estimate->axialGainDbi - figures.axialGainDbi) <= kAgreementDb);
    // nec2c's average gain check, read beside the gain: the model radiates about what it is fed.
    QVERIFY(figures.averagePowerGain > 0.8 && figures.averagePowerGain < 1.2);
    QVERIFY(std::abs(figures.averagingSolidAngleSr / (4 * kPi) - 1) < 0.05);

    const DesignRecord whole = DesignAt(1.0, 0.2126, 10);
    QVERIFY(!BeamSplits(BeamOf(Simulated(whole))));
    const auto wholeEstimate = NecGainEstimate(whole);
    QVERIFY(wholeEstimate && !wholeEstimate->beamSplits);
}

QTEST_GUILESS_MAIN(GainAgreementTest)
#include "tst_gainagreement.moc"
