// SPDX-License-Identifier: GPL-3.0-or-later
// The charts as pictures: made from a known pattern, sweep and set of impedances, written as PNG
// and SVG and read back (the SVG rasterised by Qt SVG): the size, the titles with their units,
// every curve in its own colour and line; on the raster no text lies on a curve's ink, and the
// Smith chart puts an impedance where the reflection coefficient says, measured against the rim
// found on the raster; the pattern's planes and their -3 dB edges; the turns chart's NEC-derived
// curve as series.
#include "ChartFile.h"
#include "ChartRaster.h"
#include "DesignCharts.h"
#include "NecRun.h"
#include "NecTurnsEstimate.h"
#include "PatternChart.h"
#include "PatternPlane.h"
#include "PerformanceCharts.h"
#include "QtChartDrawing.h"
#include "QuilletProcess.h"
#include "RecalculatedDesign.h"
#include "SmithChart.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>

using namespace quillet;
using namespace quillet::charts;

namespace {

constexpr double kDeg = std::numbers::pi / 180;

// A cos^2-like main lobe (3 dB down at 45 degrees from the axis) with a weak opposite hand and a
// back lobe, all round.
std::vector<nec::PatternSample> Pattern() {
    std::vector<nec::PatternSample> samples;
    for (int phi = 0; phi < 360; phi += 10) {
        for (int theta = 0; theta <= 180; theta += 2) {
            const double c = std::cos(theta * kDeg);
            const double back = theta > 90 ? 0.05 * c * c : 0;
            const double gain =
                10 * std::log10(std::max(6 * c * c * (theta <= 90) + 6 * back, 1e-3));
            // The plane phi 90 with its opposite hand weaker, so that the curves lie apart.
            const double s = std::sin(theta * kDeg);
            const double across = std::abs(std::sin(phi * kDeg));
            samples.push_back({static_cast<double>(theta), static_cast<double>(phi), gain,
                               gain - 0.2 - 3 * across * s * s, gain - 15 - 8 * across, 0, 0});
        }
    }
    return samples;
}

// 2000 to 2800 MHz; SWR within 2 from 2200 to 2600 MHz, so both its edges are marked; the
// impedance turns round the centre of the Smith chart.
nec::SweepResult Sweep() {
    std::vector<nec::SweepPoint> points;
    for (int i = 0; i <= 8; ++i) {
        nec::SweepPoint p;
        p.frequencyMHz = 2000 + 100 * i;
        p.figures.axialGainDbi = 10 + i * 0.3;
        p.figures.swr50 = 1.2 + std::abs(i - 4) * 0.4;
        p.axialRatioDb = 1 + std::abs(i - 4) * 0.5;
        const double a = (i - 4) * 0.5;
        p.figures.inputImpedanceOhm = {50 + 30 * std::cos(a) - 10, 40 * std::sin(a)};
        points.push_back(p);
    }
    return nec::SweepResultOf({2000, 2800, 9}, points, 2400);
}

// A simulated 10-turn design with that pattern and sweep, 52.4 - j3.1 ohms at 2400 MHz.
nec::Simulation Simulated() {
    nec::Simulation simulation;
    simulation.performance.pattern = Pattern();
    simulation.performance.sweep = Sweep();
    simulation.figures.axialGainDbi = 12.1;
    simulation.figures.inputImpedanceOhm = {52.4, -3.1};
    simulation.figures.swr50 = nec::Swr(simulation.figures.inputImpedanceOhm, 50);
    simulation.model.feed = nec::Feed::Matched;
    return simulation;
}

DesignRecord TenTurns() {
    return test::RecalculatedDesign(2400, 12.5 / std::numbers::pi, 10, kRightHanded);
}

QByteArray Written(const ChartDrawing& chart, ChartFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteChart(chart, format, buffer);
    return bytes;
}

// The SVG's texts run together: Qt's SVG writer breaks a line where the script changes (at an
// ohm or a phi), so that one label may lie in several text elements one after the other.
QString SvgText(const QByteArray& svg) {
    QString text;
    const QRegularExpression element(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (const QRegularExpressionMatch& match : element.globalMatch(QString::fromUtf8(svg))) {
        QString piece = match.captured(1);
        piece.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        text += piece;
    }
    return text;
}

QImage Png(const ChartDrawing& chart) {
    QImage png;
    png.loadFromData(Written(chart, ChartFormat::Png), "PNG");
    return png.convertToFormat(QImage::Format_RGB32);
}

// Pixels within a small distance of `colour`.
int CountNear(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                40) {
                ++count;
            }
        }
    }
    return count;
}

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 60, 150);
const QColor kRed(160, 0, 0);

// The chart's curves alone on a white image of the PNG's size, and the boxes of its texts there.
struct CurvesAndTexts {
    QImage curves;
    std::vector<QRectF> texts;
};

const QSize kPngSize(1890, 1299);

QImage Painted(const ChartDrawing& drawing) {
    QImage image(kPngSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.Paint(painter, QRectF(QPointF(0, 0), QSizeF(kPngSize)));
    return image;
}

CurvesAndTexts Apart(const ChartDrawing& drawing) {
    const QRectF target(QPointF(0, 0), QSizeF(kPngSize));
    CurvesAndTexts apart{QImage(kPngSize, QImage::Format_RGB32), drawing.TextBoxes(target)};
    apart.curves.fill(Qt::white);
    if (const auto* painted = dynamic_cast<const PaintedChart*>(&drawing)) {
        QPainter painter(&apart.curves);
        painted->PaintLayers(painter, target, static_cast<unsigned>(ChartLayer::Curves));
        return apart;
    }
    // A Qt Charts chart: drawn whole, once as it is and once with every series in white, so that
    // what differs is the series' ink.
    const QImage whole = Painted(drawing);
    QChart& chart = dynamic_cast<const QtChartDrawing&>(drawing).Chart();
    for (QAbstractSeries* series : chart.series()) {
        auto* xy = qobject_cast<QXYSeries*>(series);
        xy->setPen(QPen(Qt::white, xy->pen().widthF()));
        xy->setColor(Qt::white);
        if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
            scatter->setBorderColor(Qt::white);
        }
    }
    const QImage without = Painted(drawing);
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (whole.pixel(x, y) != without.pixel(x, y)) {
                apart.curves.setPixel(x, y, whole.pixel(x, y));
            }
        }
    }
    return apart;
}

std::unique_ptr<ChartDrawing> Chart(ChartKind kind) {
    const nec::Simulation simulation = Simulated();
    return DesignChart(kind, TenTurns(), &simulation);
}

} // namespace

Q_DECLARE_METATYPE(quillet::charts::ChartKind)

class ChartsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chartsAsPictures_data();
    void chartsAsPictures();
    void textClearOfCurves_data();
    void textClearOfCurves();
    void smithChartPutsImpedances_data();
    void smithChartPutsImpedances();
    void smithChartOfASimulation();
    void patternPlanesAndEdges();
    void lineStylesReadInBlackAndWhite_data();
    void lineStylesReadInBlackAndWhite();
    void openBandEdgesAreNamed();
    void turnsChartDrawsTheNecEstimate_data();
    void turnsChartDrawsTheNecEstimate();
};

void ChartsTest::chartsAsPictures_data() {
    QTest::addColumn<ChartKind>("kind");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QColor>>("curves");
    QTest::newRow("pattern")
        << ChartKind::Pattern
        << QStringList{"angle from the axis (\u00b0)",
                       "gain (dBi)",
                       "total gain",
                       "right-hand circular (RHCP)",
                       "\u22123 dB points",
                       "3 dB beamwidth 89.8\u00b0 (\u221244.9\u00b0 to +44.9\u00b0)"}
        << QList<QColor>{kBlack, kBlue, kRed};
    QTest::newRow("sweep") << ChartKind::Sweep
                           << QStringList{"frequency (MHz)", "gain (dBi), axial ratio (dB)",
                                          "SWR on 50", "SWR \u2264 2: 2200 to 2600 MHz",
                                          "design frequency 2400 MHz"}
                           << QList<QColor>{kBlack, kBlue, kRed};
    QTest::newRow("impedance") << ChartKind::Impedance
                               << QStringList{"frequency (MHz)", "impedance (\u03a9)",
                                              "R, resistance (\u03a9)", "X, reactance (\u03a9)",
                                              "design frequency 2400 MHz"}
                               << QList<QColor>{kBlack, kBlue};
    QTest::newRow("smith") << ChartKind::Smith
                           << QStringList{"Smith chart",
                                          "2400 MHz, design:",
                                          "52 \u2212 j3 \u03a9, SWR 1.08",
                                          "2000 MHz, lowest",
                                          "SWR 2 circle",
                                          "normalised to 50 \u03a9",
                                          "+j0.5"}
                           << QList<QColor>{kBlack};
    QTest::newRow("turns") << ChartKind::Turns
                           << QStringList{"turns", "gain along the axis (dBi)",
                                          "design rule (estimate)",
                                          "simulated (nec2c, matched feed)"}
                           << QList<QColor>{kBlack, kBlue};
}

void ChartsTest::chartsAsPictures() {
    QFETCH(ChartKind, kind);
    QFETCH(QStringList, titles);
    QFETCH(QList<QColor>, curves);
    const std::unique_ptr<ChartDrawing> chart = Chart(kind);

    // PNG: 160 x 110 mm at 300 dpi, every curve's colour drawn over a good stretch.
    const QImage png = Png(*chart);
    QCOMPARE(png.size(), kPngSize);
    for (const QColor& colour : curves) {
        QVERIFY2(CountNear(png, colour) > 500, qPrintable(colour.name()));
    }

    // SVG: the titles and legend as text, and a picture when rasterised.
    const QByteArray svg = Written(*chart, ChartFormat::Svg);
    const QString texts = SvgText(svg);
    for (const QString& title : titles) {
        QVERIFY2(texts.contains(title), qPrintable(title + QStringLiteral(" in ") + texts));
    }
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // 160 x 110 mm at 96 per inch.
    QCOMPARE(renderer.viewBoxF().size().toSize(), QSize(605, 416));
    QImage raster(renderer.defaultSize(), QImage::Format_RGB32);
    raster.fill(Qt::white);
    {
        QPainter painter(&raster);
        renderer.render(&painter);
    }
    QVERIFY(CountNear(raster, curves.front()) > 100);
}

void ChartsTest::textClearOfCurves_data() {
    QTest::addColumn<ChartKind>("kind");
    for (const ChartKind kind : {ChartKind::Pattern, ChartKind::Sweep, ChartKind::Impedance,
                                 ChartKind::Smith, ChartKind::Turns}) {
        QTest::newRow(qPrintable(ChartKindNames().split(QLatin1Char('|'))[static_cast<int>(kind)]))
            << kind;
    }
}

// Every text's box, titles, axis labels, legend and key included, is free of the ink of the
// curves, their marks and the legend's samples of them.
void ChartsTest::textClearOfCurves() {
    QFETCH(ChartKind, kind);
    const std::unique_ptr<ChartDrawing> chart = Chart(kind);
    const CurvesAndTexts apart = Apart(*chart);
    QVERIFY(apart.texts.size() > 5);
    QVERIFY(test::InkPixelsIn(apart.curves, apart.curves.rect()) > 1000);
    for (const QRectF& box : apart.texts) {
        QVERIFY2(test::InkPixelsIn(apart.curves, box) == 0,
                 qPrintable(QStringLiteral("text at %1,%2 %3x%4 lies on a curve")
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())));
    }
}

void ChartsTest::smithChartPutsImpedances_data() {
    QTest::addColumn<double>("resistance");
    QTest::addColumn<double>("reactance");
    QTest::newRow("matched, the centre") << 50.0 << 0.0;
    QTest::newRow("inductive, 25 + j25") << 25.0 << 25.0;
    QTest::newRow("capacitive, 150 - j80") << 150.0 << -80.0;
    QTest::newRow("a plain helix, 210 - j21") << 210.0 << -21.0;
    QTest::newRow("near the rim, 5 + j10") << 5.0 << 10.0;
}

// The design's mark lies where its reflection coefficient puts it within 1 % of the rim's radius,
// both measured on the 300 dpi raster; so do the sweep's ends, by their interpolation.
void ChartsTest::smithChartPutsImpedances() {
    QFETCH(double, resistance);
    QFETCH(double, reactance);
    const std::complex<double> z(resistance, reactance);
    SmithChart chart(QStringLiteral("Smith chart"));
    SmithCurve curve = ImpedanceCurve(QStringLiteral("curve"),
                                      {{1000, {20, -40}}, {1500, {60, 30}}, {2000, {120, 0}}}, 50,
                                      CurvePen(0, kCurveWidthMm));
    // The mark in a colour of its own, so that it reads apart from the curve and the text.
    curve.pen.setColor(QColor(200, 0, 200));
    curve.marks.push_back({ReflectionOf(z, 50), MarkShape::Disc, QStringLiteral("the point")});
    chart.AddCurve(curve);
    chart.SetSwrCircle(2);
    const QImage png = Png(chart);
    const QRectF target(QPointF(0, 0), QSizeF(png.size()));
    const SmithChart::Rim claimed = chart.RimIn(target);
    const std::optional<test::MeasuredCircle> rim =
        test::DarkCircle(png, claimed.centre, claimed.radius);
    QVERIFY(rim);
    QVERIFY2(std::abs(rim->radius - claimed.radius) < 0.01 * claimed.radius,
             qPrintable(QString::number(rim->radius)));
    const std::complex<double> g = ReflectionOf(z, 50);
    const QPointF expected = rim->centre + QPointF(g.real(), -g.imag()) * rim->radius;
    // Within the rim only: the key holds a disc of the same colour.
    const QRectF inside(rim->centre - QPointF(rim->radius, rim->radius),
                        QSizeF(2 * rim->radius, 2 * rim->radius));
    const std::optional<QPointF> mark = test::DiscCentre(png, inside, curve.pen.color(), 7);
    QVERIFY(mark);
    const double off = std::hypot(mark->x() - expected.x(), mark->y() - expected.y());
    QVERIFY2(off < 0.01 * rim->radius,
             qPrintable(QStringLiteral("%1 px off, the radius %2 px").arg(off).arg(rim->radius)));
    QCOMPARE(ReflectionAt(curve, 1250).value(),
             curve.samples[0].reflection +
                 0.5 * (curve.samples[1].reflection - curve.samples[0].reflection));
    QVERIFY(!ReflectionAt(curve, 999));
    QCOMPARE(ImpedanceOf(ReflectionOf(z, 50), 50).real(), resistance);

    // A load of -50 ohms reflects without bound: the point is left out, the rest drawn.
    SmithChart broken(QStringLiteral("Smith chart"));
    broken.AddCurve(ImpedanceCurve(QStringLiteral("curve"),
                                   {{1000, {20, -40}}, {1500, {-50, 0}}, {2000, {120, 0}}}, 50,
                                   CurvePen(0, kCurveWidthMm)));
    QVERIFY(test::InkPixelsIn(Png(broken), QRectF(QPointF(0, 0), QSizeF(kPngSize))) > 1000);
}

// "quillet chart --kind smith" marks the design frequency where "report --simulate --json" puts
// its impedance, within 1 % of the rim's radius, measured on the PNG; the chart rebuilt from the
// JSON here gives only where to look.
void ChartsTest::smithChartOfASimulation() {
    if (nec::FindNec2c().isEmpty()) {
        QSKIP("nec2c is not installed (Debian package nec2c)");
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A short helix over the perfect plane and three frequencies keep nec2c's runs quick.
    const QStringList design{"--frequency", "2400",     "--diameter", "3.98",    "--turns",    "4",
                             "--simulate",  "--ground", "perfect",    "--sweep", "2200:2600:3"};
    const testing::QuilletRun chart = testing::RunQuilletProgram(
        QStringList{"chart", "--kind", "smith", "--output", "s.png"} + design, {}, dir.path());
    QVERIFY2(chart.finished && chart.status == 0, qPrintable(chart.err));
    const testing::QuilletRun report =
        testing::RunQuilletProgram(QStringList{"report", "--json"} + design, {}, dir.path());
    QVERIFY2(report.finished && report.status == 0, qPrintable(report.err));
    const QJsonObject json =
        QJsonDocument::fromJson(report.out.toUtf8()).object().value("simulation").toObject();
    nec::Simulation simulation;
    const std::complex<double> z(json.value("input_resistance_ohm").toDouble(),
                                 json.value("input_reactance_ohm").toDouble());
    simulation.figures.inputImpedanceOhm = z;
    simulation.figures.swr50 = json.value("swr_50_ohm").toDouble();
    std::vector<nec::SweepPoint> points;
    for (const QJsonValue value : json.value("sweep").toObject().value("points").toArray()) {
        nec::SweepPoint p;
        p.frequencyMHz = value.toObject().value("frequency_mhz").toDouble();
        p.figures.inputImpedanceOhm = {value.toObject().value("input_resistance_ohm").toDouble(),
                                       value.toObject().value("input_reactance_ohm").toDouble()};
        points.push_back(p);
    }
    QCOMPARE(points.size(), std::size_t(3));
    simulation.performance.sweep = nec::SweepResultOf({2200, 2600, 3}, points, 2400);
    const std::unique_ptr<SmithChart> rebuilt =
        DesignSmithChart(test::RecalculatedDesign(2400, 3.98, 4, kRightHanded), simulation);

    QImage png(dir.filePath(QStringLiteral("s.png")));
    QCOMPARE(png.size(), kPngSize);
    png = png.convertToFormat(QImage::Format_RGB32);
    const SmithChart::Rim hint = rebuilt->RimIn(QRectF(QPointF(0, 0), QSizeF(kPngSize)));
    const std::optional<test::MeasuredCircle> rim = test::DarkCircle(png, hint.centre, hint.radius);
    QVERIFY(rim);
    const std::complex<double> g = ReflectionOf(z, 50);
    const QPointF expected = rim->centre + QPointF(g.real(), -g.imag()) * rim->radius;
    const QRectF inside(rim->centre - QPointF(rim->radius, rim->radius),
                        QSizeF(2 * rim->radius, 2 * rim->radius));
    const std::optional<QPointF> mark = test::DiscCentre(png, inside, Qt::black, 7);
    QVERIFY(mark);
    const double off = std::hypot(mark->x() - expected.x(), mark->y() - expected.y());
    QVERIFY2(off < 0.01 * rim->radius,
             qPrintable(QStringLiteral("%1 px off, the radius %2 px").arg(off).arg(rim->radius)));
    // On a real simulation, too, the grid's labels keep off the curve.
    const CurvesAndTexts apart = Apart(*rebuilt);
    for (const QRectF& box : apart.texts) {
        QCOMPARE(test::InkPixelsIn(apart.curves, box), 0);
    }
}

// The planes run from -180 to 180 degrees with the axis once; the edges of the cos^2 lobe lie at
// 45 degrees each side (the gain falls 3.01 dB there); straight behind is the back lobe.
void ChartsTest::patternPlanesAndEdges() {
    const std::vector<nec::PatternSample> pattern = Pattern();
    const std::vector<nec::PlanePoint> plane = nec::PatternPlaneAt(pattern, 90);
    QCOMPARE(plane.size(), std::size_t(2 * 91 - 1));
    QCOMPARE(plane.front().angleDeg, -180.0);
    QCOMPARE(plane.back().angleDeg, 180.0);
    QCOMPARE(std::count_if(plane.begin(), plane.end(),
                           [](const nec::PlanePoint& p) { return p.angleDeg == 0; }),
             1);
    const nec::HalfPowerEdges edges = nec::HalfPowerEdgesOf(plane);
    QVERIFY2(std::abs(edges.lowDeg + 45) < 0.2 && std::abs(edges.highDeg - 45) < 0.2,
             qPrintable(QStringLiteral("%1 to %2").arg(edges.lowDeg).arg(edges.highDeg)));
    QVERIFY(std::abs(nec::FrontToBackDb(pattern) - 10 * std::log10(1 / 0.05)) < 1e-6);
    // A pattern over an infinite plane stops at the horizon: nothing behind, no edges on a lobe
    // that never falls 3 dB.
    std::vector<nec::PatternSample> upper;
    for (const nec::PatternSample& s : pattern) {
        if (s.thetaDeg <= 20) {
            upper.push_back(s);
        }
    }
    QVERIFY(std::isnan(nec::FrontToBackDb(upper)));
    QVERIFY(std::isnan(nec::HalfPowerEdgesOf(nec::PatternPlaneAt(upper, 0)).WidthDeg()));
    QVERIFY(nec::PatternPlaneAt(pattern, 45).empty());
    const PatternChart chart(pattern, 2400);
    QCOMPARE(chart.TopDbi(), 10.0);
    QVERIFY(chart.Title().contains(QStringLiteral("2400 MHz")));
}

void ChartsTest::lineStylesReadInBlackAndWhite_data() {
    QTest::addColumn<ChartKind>("kind");
    QTest::newRow("sweep") << ChartKind::Sweep;
    QTest::newRow("impedance") << ChartKind::Impedance;
    QTest::newRow("turns") << ChartKind::Turns;
}

// Within a chart no two lines share a dash and a width, no two point series a marker shape, and
// the lines that mark a place are thinner than every curve.
void ChartsTest::lineStylesReadInBlackAndWhite() {
    QFETCH(ChartKind, kind);
    const std::unique_ptr<ChartDrawing> drawing = Chart(kind);
    const QChart& chart = dynamic_cast<const QtChartDrawing&>(*drawing).Chart();
    std::set<std::pair<int, double>> lines;
    std::set<int> shapes;
    std::map<QString, std::pair<int, double>> named;
    for (QAbstractSeries* series : chart.series()) {
        if (auto* scatter = dynamic_cast<QScatterSeries*>(series)) {
            QVERIFY2(shapes.insert(scatter->markerShape()).second, qPrintable(series->name()));
            continue;
        }
        const QPen pen = static_cast<QLineSeries*>(series)->pen();
        const std::pair<int, double> style{pen.style(), pen.widthF()};
        // Pieces of one curve share a name and a style.
        if (named.emplace(series->name(), style).second) {
            QVERIFY2(lines.insert(style).second, qPrintable(series->name()));
        }
    }
    QVERIFY(lines.size() >= 2);
    // The lines that mark a place (the design frequency, the 50-ohm line) are thinner than
    // every curve.
    double thinnestCurve = std::numeric_limits<double>::infinity();
    double widestMark = 0;
    for (const auto& entry : named) {
        const bool mark = entry.first.startsWith(QLatin1String("design frequency")) ||
                          entry.first == QStringLiteral("50 \u03a9");
        const double width = entry.second.second;
        if (mark) {
            widestMark = std::max(widestMark, width);
        } else {
            thinnestCurve = std::min(thinnestCurve, width);
        }
    }
    QVERIFY(widestMark > 0 || kind == ChartKind::Turns);
    QVERIFY2(widestMark < thinnestCurve,
             qPrintable(QStringLiteral("%1 %2").arg(widestMark).arg(thinnestCurve)));
}

// An edge that lies beyond the sweep is named as such in the legend and has no mark; a band
// that is nowhere is named too.
void ChartsTest::openBandEdgesAreNamed() {
    nec::SweepResult sweep = Sweep();
    sweep.swrBand = nec::Bandwidth{2000, 2650, true, false};
    sweep.axialRatioBand.reset();
    const std::unique_ptr<QChart> chart = SweepChart(sweep, 2400);
    std::map<QString, qsizetype> marks;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* scatter = dynamic_cast<QScatterSeries*>(series)) {
            marks[scatter->name()] = scatter->count();
        }
    }
    QCOMPARE(marks.at(QStringLiteral("SWR \u2264 2: below 2000 to 2650 MHz")), 1);
    QCOMPARE(marks.at(QStringLiteral("axial ratio \u2264 3 dB: nowhere in the sweep")), 0);
    QCOMPARE(
        marks.count(QStringLiteral("gain within 3 dB of its peak: below 2000 to above 2800 MHz")),
        std::size_t(1));
}

Q_DECLARE_METATYPE(quillet::charts::TurnsEstimate)

void ChartsTest::turnsChartDrawsTheNecEstimate_data() {
    QTest::addColumn<TurnsEstimate>("estimate");
    QTest::newRow("nec2c gain table") << TurnsEstimate(NecTurnsEstimate);
    // Nothing from 6 to 9 turns: the curve stops there and starts again.
    QTest::newRow("estimate with a gap")
        << TurnsEstimate([](const DesignRecord&, int turns) -> std::optional<double> {
               if (turns > 5 && turns < 10) {
                   return std::nullopt;
               }
               return 8 + 0.5 * turns;
           });
}

// The NEC-derived curve holds the estimate at every turn count that has one and nothing else,
// one line for each run of turns without a gap, under one legend entry; the SVG names it.
void ChartsTest::turnsChartDrawsTheNecEstimate() {
    QFETCH(TurnsEstimate, estimate);
    const DesignRecord design = TenTurns();
    const bool table = estimate == TurnsEstimate(NecTurnsEstimate);
    const nec::Simulation simulation = Simulated();
    std::unique_ptr<ChartDrawing> drawing =
        table ? DesignChart(ChartKind::Turns, design, &simulation)
              : std::make_unique<QtChartDrawing>(TurnsChart(design, 20, {}, estimate));
    const QChart& chart = dynamic_cast<const QtChartDrawing&>(*drawing).Chart();

    std::map<int, double> expected;
    int runs = 0;
    for (int turns = 1; turns <= 20; ++turns) {
        if (const std::optional<double> gain = estimate(design, turns)) {
            runs += expected.count(turns - 1) == 0 ? 1 : 0;
            expected[turns] = *gain;
        }
    }
    QVERIFY(expected.size() >= 10);
    std::map<int, double> drawn;
    int lines = 0;
    for (QAbstractSeries* series : chart.series()) {
        if (!series->name().startsWith(kNecEstimateName)) {
            continue;
        }
        ++lines;
        for (const QPointF& point : static_cast<QLineSeries*>(series)->points()) {
            QVERIFY(drawn.emplace(static_cast<int>(point.x()), point.y()).second);
        }
    }
    QCOMPARE(drawn, expected);
    QCOMPARE(lines, runs);
    // The legend's one entry is the only text that names it.
    QCOMPARE(SvgText(Written(*drawing, ChartFormat::Svg)).count(kNecEstimateName), 1);
}

QTEST_MAIN(ChartsTest)
#include "tst_charts.moc"
