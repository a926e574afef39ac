// SPDX-License-Identifier: GPL-3.0-or-later
#include "NecFigures.h"
#include "NecOutput.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <complex>

using namespace quillet::nec;

Q_DECLARE_METATYPE(std::complex<double>)

namespace {

// nec2c 1.3's output for the start design (2 turns, 8 segments per turn) over a perfect
// ground, with a coarse pattern (theta 0 to 90 in 10-degree steps, phi 0 to 270 in 90-degree
// steps); start-perfect.nec is its input. The banner over nec2c's echo of the geometry cards is
// left out: the reader never looks at it.
QString Fixture() {
    QFile file(QStringLiteral(QUILLET_NEC_FIXTURES "/start-perfect.out"));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(file.fileName()));
    }
    return QString::fromLatin1(file.readAll());
}

// A pattern around the axis with a total gain falling 0.1 dB per degree from `axial` in every
// plane, and the given fields everywhere.
NecOutput ConePattern(double axial, std::complex<double> eTheta, std::complex<double> ePhi) {
    NecOutput output;
    output.inputImpedanceOhm = {50, 0};
    for (int phi = 0; phi < 360; phi += 45) {
        for (int theta = 0; theta <= 90; theta += 5) {
            output.pattern.push_back(
                {double(theta), double(phi), axial - 0.1 * theta, QString(), eTheta, ePhi});
        }
    }
    return output;
}

class NecOutputTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEverySectionOfARealRun();
    void figuresOfARealRun();
    void incompleteOutputIsAnError_data();
    void incompleteOutputIsAnError();
    void circularPartsSplitTheTotalGain_data();
    void circularPartsSplitTheTotalGain();
    void beamwidthIsInterpolatedBetweenSamples();
    void beamwidthIsNaNWhenThePatternNeverFalls3dB();
    void swrAgainstARealLine_data();
    void swrAgainstARealLine();
};

void NecOutputTest::readsEverySectionOfARealRun() {
    const NecOutput output = ParseNecOutput(Fixture());
    // 16 helix segments, then the feed wire.
    QCOMPARE(output.segments.size(), std::size_t(17));
    const Segment& first = output.segments.front();
    QCOMPARE(first.number, 1);
    QCOMPARE(first.tag, 1);
    QCOMPARE(first.previous, 17);
    QCOMPARE(first.next, 2);
    const Segment& feed = output.segments.back();
    QCOMPARE(feed.tag, 2);
    QCOMPARE(feed.next, 1);
    QCOMPARE(output.segments.at(15).next, 0); // the free end of the helix
    QCOMPARE(output.inputImpedanceOhm, std::complex<double>(194.37, -19.267));
    QCOMPARE(output.pattern.size(), std::size_t(40));
    const PatternPoint& axis = output.pattern.front();
    QCOMPARE(axis.thetaDeg, 0.0);
    QCOMPARE(axis.phiDeg, 0.0);
    QCOMPARE(axis.totalGainDbi, 7.94);
    QCOMPARE(axis.sense, QStringLiteral("RIGHT"));
    QVERIFY(std::abs(std::abs(axis.eTheta) - 0.70114) < 1e-12);
    QVERIFY(std::abs(std::arg(axis.eTheta) * 180 / 3.141592653589793 - 77.60) < 1e-9);
    const PatternPoint& last = output.pattern.back();
    QCOMPARE(last.thetaDeg, 90.0);
    QCOMPARE(last.phiDeg, 270.0);
}

void NecOutputTest::figuresOfARealRun() {
    const NecFigures figures = FiguresOf(ParseNecOutput(Fixture()), 140);
    QCOMPARE(figures.axialGainDbi, 7.94);
    // A right-handed helix: nearly all of the axial gain is right-hand circular.
    QVERIFY(figures.axialRhcpDbi > figures.axialGainDbi - 0.5);
    QVERIFY(figures.axialRhcpDbi <= figures.axialGainDbi);
    QVERIFY(figures.axialLhcpDbi < figures.axialRhcpDbi - 10);
    const double sum =
        std::pow(10, figures.axialRhcpDbi / 10) + std::pow(10, figures.axialLhcpDbi / 10);
    QVERIFY(std::abs(10 * std::log10(sum) - figures.axialGainDbi) < 1e-9);
    QVERIFY(figures.beamwidthDeg > 60 && figures.beamwidthDeg < 120);
    QCOMPARE(figures.peakThetaDeg, 0.0);
    QCOMPARE(figures.transformerImpedanceOhm, std::sqrt(50.0 * 140));
}

void NecOutputTest::incompleteOutputIsAnError_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    const QString full = Fixture();
    QTest::newRow("empty") << QString() << "no SEGMENTATION DATA";
    QTest::newRow("cut before the pattern")
        << full.left(full.indexOf(QLatin1String("RADIATION PATTERNS"))) << "no RADIATION PATTERNS";
    QTest::newRow("cut in the input parameters' headings")
        << full.left(full.indexOf(QLatin1String("ANTENNA INPUT PARAMETERS")) + 200)
        << "no antenna input parameters";
    QString garbled = full;
    garbled.replace(QLatin1String("7.0114E-01"), QLatin1String("7.0114E-0x"));
    QTest::newRow("a garbled pattern number") << garbled << "unreadable pattern row";
}

void NecOutputTest::incompleteOutputIsAnError() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    try {
        ParseNecOutput(text);
        QFAIL("no error");
    } catch (const NecOutputError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(reason), error.what());
    }
}

void NecOutputTest::circularPartsSplitTheTotalGain_data() {
    QTest::addColumn<std::complex<double>>("eTheta");
    QTest::addColumn<std::complex<double>>("ePhi");
    QTest::addColumn<double>("rhcpShare");
    const std::complex<double> j(0, 1);
    // E turning from theta-hat to phi-hat: E(phi) = -j E(theta).
    QTest::newRow("pure right-hand") << std::complex<double>(1) << -j << 1.0;
    QTest::newRow("pure left-hand") << std::complex<double>(1) << j << 0.0;
    QTest::newRow("linear, theta only")
        << std::complex<double>(2) << std::complex<double>(0) << 0.5;
    // |1 + 0.5|^2 : |1 - 0.5|^2 = 9 : 1
    QTest::newRow("elliptical, right-hand") << std::complex<double>(1) << -0.5 * j << 0.9;
    QTest::newRow("right-hand at another phase")
        << std::polar(1.0, 1.0) << -j * std::polar(1.0, 1.0) << 1.0;
}

void NecOutputTest::circularPartsSplitTheTotalGain() {
    QFETCH(std::complex<double>, eTheta);
    QFETCH(std::complex<double>, ePhi);
    QFETCH(double, rhcpShare);
    const NecFigures figures = FiguresOf(ConePattern(12, eTheta, ePhi), 140);
    QCOMPARE(figures.axialGainDbi, 12.0);
    const auto share = [](double partDbi) { return std::pow(10, (partDbi - 12) / 10); };
    QVERIFY(std::abs(share(figures.axialRhcpDbi) - rhcpShare) < 1e-12);
    QVERIFY(std::abs(share(figures.axialLhcpDbi) - (1 - rhcpShare)) < 1e-12);
}

void NecOutputTest::beamwidthIsInterpolatedBetweenSamples() {
    // 0.1 dB per degree: 3 dB down at 30 degrees, between the samples at 25 and 35 only by
    // interpolation, on both sides of the axis.
    NecOutput output = ConePattern(10, 1, std::complex<double>(0, -1));
    std::erase_if(output.pattern, [](const PatternPoint& p) {
        return std::lround(p.thetaDeg) % 10 == 0 && p.thetaDeg > 0;
    });
    const NecFigures figures = FiguresOf(output, 140);
    QVERIFY(std::abs(figures.beamwidthDeg - 60) < 1e-9);
}

void NecOutputTest::beamwidthIsNaNWhenThePatternNeverFalls3dB() {
    NecOutput output = ConePattern(10, 1, 0);
    for (PatternPoint& p : output.pattern) {
        p.totalGainDbi = 10 - 0.01 * p.thetaDeg;
    }
    QVERIFY(std::isnan(FiguresOf(output, 140).beamwidthDeg));
}

void NecOutputTest::swrAgainstARealLine_data() {
    QTest::addColumn<std::complex<double>>("load");
    QTest::addColumn<double>("z0");
    QTest::addColumn<double>("swr");
    QTest::newRow("matched") << std::complex<double>(50, 0) << 50.0 << 1.0;
    QTest::newRow("twice the line") << std::complex<double>(100, 0) << 50.0 << 2.0;
    QTest::newRow("half the line") << std::complex<double>(25, 0) << 50.0 << 2.0;
    // |j50 / (100 + j50)| = 1 / sqrt 5
    QTest::newRow("50 + j50 on 50") << std::complex<double>(50, 50) << 50.0
                                    << (1 + 1 / std::sqrt(5.0)) / (1 - 1 / std::sqrt(5.0));
    QTest::newRow("140 on the estimate 140") << std::complex<double>(140, 0) << 140.0 << 1.0;
    QTest::newRow("short circuit")
        << std::complex<double>(0, 0) << 50.0 << std::numeric_limits<double>::infinity();
}

void NecOutputTest::swrAgainstARealLine() {
    QFETCH(std::complex<double>, load);
    QFETCH(double, z0);
    QFETCH(double, swr);
    const double actual = Swr(load, z0);
    if (std::isinf(swr)) {
        QVERIFY(std::isinf(actual));
    } else {
        QVERIFY2(std::abs(actual - swr) < 1e-12, qPrintable(QString::number(actual, 'g', 17)));
    }
}

} // namespace

QTEST_GUILESS_MAIN(NecOutputTest)
#include "tst_necoutput.moc"
