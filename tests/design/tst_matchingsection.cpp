// SPDX-License-Identifier: GPL-3.0-or-later
#include "Conductor.h"
#include "MatchingSection.h"
#include "RecalculatedDesign.h"
#include "SpacerLine.h"
#include "TemplateSizes.h"

#include <QtTest>

#include <cmath>

using namespace quillet;

Q_DECLARE_METATYPE(quillet::Conductor)

namespace {

Conductor Wire(double diameterMm) {
    Conductor conductor;
    conductor.diameterMm = diameterMm;
    return conductor;
}

Conductor Strip(double widthMm, double thicknessMm) {
    Conductor conductor;
    conductor.shape = ConductorShape::Strip;
    conductor.widthMm = widthMm;
    conductor.thicknessMm = thicknessMm;
    return conductor;
}

// Wheeler's microstrip formula for er = 1 (H. A. Wheeler, "Transmission-line properties of a
// strip on a dielectric sheet on a plane", IEEE Trans. Microwave Theory Tech., vol. MTT-25,
// 1977, pp. 631-647, eq. 10), zero thickness: an independent published model to hold
// Hammerstad and Jensen's against.
double WheelerAirStripOhm(double widthMm, double gapMm) {
    const double a = 4 * gapMm / widthMm;
    return 30 * std::log(1 + a * (2 * a + std::sqrt(4 * a * a + kPi * kPi)));
}

} // namespace

class MatchingSectionTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundWireImpedance_data();
    void roundWireImpedance();
    void stripAgreesWithWheeler_data();
    void stripAgreesWithWheeler();
    void thickStripIsWider();
    void heightForImpedanceInverts_data();
    void heightForImpedanceInverts();
    void conductorOnThePlaneHasNoImpedance();
    void formulaSection_data();
    void formulaSection();
    void pathJoinsTheRegularHelix_data();
    void pathJoinsTheRegularHelix();
    void tunedLowSectionShapesThePath();
    void feedPointAndWindingSense_data();
    void feedPointAndWindingSense();
    void oversizedConductorIsNotBuildable();
    void spacerPermittivity_data();
    void spacerPermittivity();
    void spacerLowersTheLine();
    void defaultWire_data();
    void defaultWire();
};

void MatchingSectionTest::roundWireImpedance_data() {
    QTest::addColumn<double>("diameterMm");
    QTest::addColumn<double>("centreHeightMm");
    QTest::addColumn<double>("expectedOhm");
    // 2h / d = cosh(x) gives 60 x ohm exactly.
    QTest::newRow("1.3 mm wire, 60 ohm") << 1.3 << 0.65 * std::cosh(1.0) << 60.0;
    QTest::newRow("1.3 mm wire, 84 ohm") << 1.3 << 0.65 * std::cosh(1.4) << 84.0;
    QTest::newRow("3 mm wire, 120 ohm") << 3.0 << 1.5 * std::cosh(2.0) << 120.0;
    // Far from the plane the exact formula meets the usual 138 log10(4h / d).
    QTest::newRow("far up, log form") << 1.0 << 5000.0 << 138.155 * std::log10(20000.0);
}

void MatchingSectionTest::roundWireImpedance() {
    QFETCH(double, diameterMm);
    QFETCH(double, centreHeightMm);
    QFETCH(double, expectedOhm);
    QVERIFY(std::abs(LineImpedanceOhm(Wire(diameterMm), centreHeightMm) - expectedOhm) < 1e-3);
}

void MatchingSectionTest::stripAgreesWithWheeler_data() {
    QTest::addColumn<double>("widthOverGap");
    for (double u : {0.2, 0.5, 1.0, 2.0, 5.0, 10.0}) {
        QTest::newRow(qPrintable(QStringLiteral("w/h %1").arg(u))) << u;
    }
}

void MatchingSectionTest::stripAgreesWithWheeler() {
    QFETCH(double, widthOverGap);
    const double width = 6;
    const double gap = width / widthOverGap;
    const double hj = LineImpedanceOhm(Strip(width, 0), gap);
    const double wheeler = WheelerAirStripOhm(width, gap);
    // Wheeler gives his formula as within about 1 % of the exact impedance, and Hammerstad and
    // Jensen theirs within 0.03 %, so the two must agree within a little more than 1 %.
    QVERIFY2(std::abs(hj - wheeler) / wheeler < 0.015,
             qPrintable(QStringLiteral("Hammerstad-Jensen %1, Wheeler %2").arg(hj).arg(wheeler)));
}

void MatchingSectionTest::thickStripIsWider() {
    // A thick strip has more edge capacitance than a thin one over the same gap (the centre
    // lies half the thickness higher), so its impedance is lower.
    const double gap = 1.5;
    const double thin = LineImpedanceOhm(Strip(5, 0), gap);
    const double thick = LineImpedanceOhm(Strip(5, 0.5), gap + 0.25);
    QVERIFY2(thick < thin && thick > 0.9 * thin,
             qPrintable(QStringLiteral("thin %1, thick %2").arg(thin).arg(thick)));
}

void MatchingSectionTest::heightForImpedanceInverts_data() {
    QTest::addColumn<bool>("strip");
    QTest::addColumn<double>("impedanceOhm");
    for (double z : {40.0, 70.7, 83.7, 90.0, 150.0}) {
        QTest::newRow(qPrintable(QStringLiteral("wire %1 ohm").arg(z))) << false << z;
        QTest::newRow(qPrintable(QStringLiteral("strip %1 ohm").arg(z))) << true << z;
    }
}

void MatchingSectionTest::heightForImpedanceInverts() {
    QFETCH(bool, strip);
    QFETCH(double, impedanceOhm);
    const Conductor conductor = strip ? Strip(4, 0.3) : Wire(1.3);
    const double h = CentreHeightForImpedanceMm(conductor, impedanceOhm);
    QVERIFY(h > ConductorThicknessMm(conductor) / 2);
    QVERIFY(std::abs(LineImpedanceOhm(conductor, h) - impedanceOhm) < 1e-9 * impedanceOhm);
}

void MatchingSectionTest::conductorOnThePlaneHasNoImpedance() {
    QVERIFY(std::isnan(LineImpedanceOhm(Wire(2), 1)));
    QVERIFY(std::isnan(LineImpedanceOhm(Strip(4, 0.4), 0.2)));
    QVERIFY(std::isnan(LineImpedanceOhm(Wire(0), 1)));
    QVERIFY(std::isnan(CentreHeightForImpedanceMm(Wire(1), -50)));
    QVERIFY(std::isnan(CentreHeightForImpedanceMm(Strip(0, 0.1), 50)));
}

void MatchingSectionTest::formulaSection_data() {
    QTest::addColumn<double>("frequencyMHz");
    QTest::addColumn<double>("diameterCm");
    QTest::addColumn<bool>("strip");
    // The 10-turn 2.4 GHz helix of Clambda 1 with a 1.3 mm wire, and a 435 MHz one of Clambda
    // 1.1 with a strip.
    QTest::newRow("2400 MHz wire") << 2400.0 << 12.5 / kPi << false;
    QTest::newRow("435 MHz strip") << 435.0 << 1.1 * 30000 / 435 / kPi / 1 << true;
}

void MatchingSectionTest::formulaSection() {
    QFETCH(double, frequencyMHz);
    QFETCH(double, diameterCm);
    QFETCH(bool, strip);
    const DesignRecord record =
        test::RecalculatedDesign(frequencyMHz, diameterCm, 10, kRightHanded);
    const Conductor conductor = strip ? Strip(10, 0.5) : Wire(1.3);
    const MatchingSection section = MatchingSectionOf(record, conductor);
    const double z = 140 * record.ClambdaValue;
    QCOMPARE(section.terminalImpedanceOhm, z);
    QVERIFY(std::abs(section.transformerImpedanceOhm - std::sqrt(50 * z)) < 1e-9);
    QVERIFY(std::abs(LineImpedanceOhm(conductor, section.low.heightMm) -
                     section.transformerImpedanceOhm) < 1e-6);
    QVERIFY(std::abs(section.low.turns * record.ClambdaValue - 0.25) < 1e-12);
    QCOMPARE(section.turnSpacingMm, TurnHeightMm(record));
    QCOMPARE(section.helixRadiusMm, WindingWidthMm(record) / (2 * kPi));
    QVERIFY(IsBuildable(section));
}

void MatchingSectionTest::pathJoinsTheRegularHelix_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("expectedMm");
    // S = 30, n = 5, h = 2, L = 0.25: the rise climbs 28 mm over 0.75 turn.
    QTest::newRow("feed point") << 0.0 << 2.0;
    QTest::newRow("before the feed point") << -0.5 << 2.0;
    QTest::newRow("inside the low section") << 0.1 << 2.0;
    QTest::newRow("end of the low section") << 0.25 << 2.0;
    QTest::newRow("middle of the rise") << 0.625 << 16.0;
    QTest::newRow("end of turn 1") << 1.0 << 30.0;
    QTest::newRow("regular helix") << 2.5 << 75.0;
    QTest::newRow("top end") << 5.0 << 150.0;
    QTest::newRow("past the top end") << 7.0 << 150.0;
}

void MatchingSectionTest::pathJoinsTheRegularHelix() {
    QFETCH(double, t);
    QFETCH(double, expectedMm);
    MatchingSection section;
    section.turnSpacingMm = 30;
    section.turns = 5;
    section.low = {2, 0.25};
    QVERIFY(std::abs(CentreHeightMm(section, t) - expectedMm) < 1e-12);
}

void MatchingSectionTest::tunedLowSectionShapesThePath() {
    const DesignRecord record = test::RecalculatedDesign(2400, 12.5 / kPi, 10, kRightHanded);
    MatchingSection section = MatchingSectionOf(record, Wire(1.3));
    section.low = {1.3, 0.2};
    QCOMPARE(CentreHeightMm(section, 0.2), 1.3);
    QCOMPARE(FeedPostHeightMm(section), 1.3);
    QVERIFY(std::abs(LowSectionGapMm(section) - 0.65) < 1e-12);
    QVERIFY(CentreHeightMm(section, 0.21) > 1.3);
    // The path never falls: a builder bends it up once and only once.
    double previous = 0;
    for (int i = 0; i <= 1000; ++i) {
        const double z = CentreHeightMm(section, section.turns * i / 1000);
        QVERIFY(z >= previous);
        previous = z;
    }
}

void MatchingSectionTest::feedPointAndWindingSense_data() {
    QTest::addColumn<int>("chirality");
    QTest::addColumn<double>("feedX");
    QTest::addColumn<double>("feedY");
    QTest::addColumn<double>("quarterX");
    QTest::addColumn<double>("quarterY");
    // Where nec2c's GH starts each hand, and where a quarter turn takes it (seen from the front).
    QTest::newRow("right-handed") << int(kRightHanded) << 1.0 << 0.0 << 0.0 << 1.0;
    QTest::newRow("left-handed") << int(kLeftHanded) << 0.0 << 1.0 << 1.0 << 0.0;
}

void MatchingSectionTest::feedPointAndWindingSense() {
    QFETCH(int, chirality);
    QFETCH(double, feedX);
    QFETCH(double, feedY);
    QFETCH(double, quarterX);
    QFETCH(double, quarterY);
    const DesignRecord record = test::RecalculatedDesign(2400, 12.5 / kPi, 10, chirality);
    const MatchingSection section = MatchingSectionOf(record, Wire(1.3));
    const double a = section.helixRadiusMm;
    const PathPoint feed = PathPointMm(section, 0);
    QVERIFY(std::abs(feed.x - feedX * a) < 1e-9 && std::abs(feed.y - feedY * a) < 1e-9);
    QCOMPARE(feed.z, section.low.heightMm);
    const PathPoint quarter = PathPointMm(section, 0.25);
    QVERIFY(std::abs(quarter.x - quarterX * a) < 1e-9 && std::abs(quarter.y - quarterY * a) < 1e-9);
    const PathPoint top = PathPointMm(section, section.turns);
    QVERIFY(std::abs(top.x - feed.x) < 1e-9 && std::abs(top.y - feed.y) < 1e-9);
    QCOMPARE(top.z, section.turns * section.turnSpacingMm);
}

void MatchingSectionTest::oversizedConductorIsNotBuildable() {
    // A 60 mm rod on a 5.8 GHz helix: the low section would stand above the end of turn 1.
    const DesignRecord record = test::RecalculatedDesign(5800, 30000.0 / 5800 / kPi, 5, 1);
    QVERIFY(IsBuildable(MatchingSectionOf(record, Wire(1))));
    QVERIFY(!IsBuildable(MatchingSectionOf(record, Wire(60))));
    QVERIFY(!IsBuildable(MatchingSectionOf(record, Wire(0))));
}

void MatchingSectionTest::defaultWire_data() {
    QTest::addColumn<double>("frequencyMHz");
    QTest::addColumn<double>("expectedMm");
    // A hundredth of the wavelength to 0.1 mm.
    QTest::newRow("435 MHz") << 435.0 << 6.9;
    QTest::newRow("2400 MHz") << 2400.0 << 1.3;
    QTest::newRow("5800 MHz") << 5800.0 << 0.5;
}

void MatchingSectionTest::defaultWire() {
    QFETCH(double, frequencyMHz);
    QFETCH(double, expectedMm);
    const DesignRecord record =
        test::RecalculatedDesign(frequencyMHz, 30000 / frequencyMHz / kPi, 10, kRightHanded);
    QCOMPARE(DefaultWireDiameterMm(record), expectedMm);
    const Conductor conductor = DefaultConductor(record);
    QVERIFY(conductor.shape == ConductorShape::Round);
    QCOMPARE(conductor.diameterMm, expectedMm);
}

void MatchingSectionTest::spacerPermittivity_data() {
    QTest::addColumn<Conductor>("conductor");
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("permittivity");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("within");
    // D. M. Pozar, Microwave Engineering, 4th ed., example 3.7: a 50-ohm line on er = 2.20,
    // W/d = 3.081, has e_eff = 1.87 (Hammerstad's simpler formula; this one gives 1.88).
    QTest::newRow("Pozar's example, er 2.2, W/d 3.081")
        << Strip(3.081, 0) << 1.0 << 2.2 << 1.87 << 0.015;
    QTest::newRow("air fills nothing") << Wire(1.2) << 0.74 << 1.0 << 1.0 << 1e-12;
    // A line far wider than its gap runs wholly in the spacer; one far narrower, half in it.
    QTest::newRow("wide strip, all in the spacer") << Strip(1000, 0) << 1.0 << 2.7 << 2.7 << 0.01;
    QTest::newRow("thin wire, about half in the spacer") << Wire(0.01) << 1.0 << 3.1 << 2.05 << 0.1;
}

void MatchingSectionTest::spacerPermittivity() {
    QFETCH(Conductor, conductor);
    QFETCH(double, gap);
    QFETCH(double, permittivity);
    QFETCH(double, expected);
    QFETCH(double, within);
    const double h = gap + ConductorThicknessMm(conductor) / 2;
    const double found = SpacerEffectivePermittivity(conductor, h, permittivity);
    QVERIFY2(std::abs(found - expected) <= within, qPrintable(QString::number(found)));
}

void MatchingSectionTest::spacerLowersTheLine() {
    // The start design's formula section with its 1.2 mm wire: the line of about 86 ohm over the
    // plate falls by a quarter with PTFE and by a third with PLA left in the gap.
    const MatchingSection section =
        MatchingSectionOf(test::RecalculatedDesign(2425, 4.2, 2, kRightHanded), Wire(1.2));
    const double h = section.low.heightMm;
    const double air = LineImpedanceOhm(section.conductor, h);
    const double ptfe = SpacerLineImpedanceOhm(section.conductor, h, kPtfePermittivity);
    const double plaLow = SpacerLineImpedanceOhm(section.conductor, h, kPlaPermittivityLow);
    const double plaHigh = SpacerLineImpedanceOhm(section.conductor, h, kPlaPermittivityHigh);
    QVERIFY(air > ptfe && ptfe > plaLow && plaLow > plaHigh);
    QVERIFY(ptfe / air > 0.72 && ptfe / air < 0.8);
    QVERIFY(plaHigh / air > 0.6 && plaLow / air < 0.72);
    // Never below the line wholly in the spacer, Z / sqrt(er).
    QVERIFY(plaHigh > air / std::sqrt(kPlaPermittivityHigh));
    // No gap, no line.
    QVERIFY(std::isnan(SpacerLineImpedanceOhm(Wire(1.2), 0.6, kPtfePermittivity)));
}

QTEST_GUILESS_MAIN(MatchingSectionTest)
#include "tst_matchingsection.moc"
