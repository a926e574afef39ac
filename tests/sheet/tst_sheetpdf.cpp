// SPDX-License-Identifier: GPL-3.0-or-later
#include "BuildSheet.h"
#include "BuiltSection.h"
#include "DesignChoices.h"
#include "ExactPageBoxDevice.h"
#include "MatchingSection.h"
#include "PdfPages.h"
#include "SheetDesigns.h"
#include "SheetMeasure.h"
#include "SheetPdf.h"
#include "StartDesign.h"
#include "TemplateSizes.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace quillet;

Q_DECLARE_METATYPE(quillet::DesignRecord)
Q_DECLARE_METATYPE(quillet::SheetPaper)
Q_DECLARE_METATYPE(quillet::WindingLayers)

namespace {

constexpr int kDpi = 600;
// Every printed length within 0.05 mm of its design value; pieces of a line on two tiles laid
// over each other at their crosses within 0.1 mm.
constexpr double kLengthMm = 0.05;
constexpr double kJoinMm = 0.1;

QString WriteSheet(const BuildSheet& sheet, const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return out.errorString();
    }
    WriteSheetPdf(sheet, out);
    return {};
}

QString OffBy(const QString& what, double measured, double expected, double tolerance) {
    if (std::abs(measured - expected) <= tolerance) {
        return {};
    }
    return QStringLiteral("%1 is %2 mm, expected %3 mm; ")
        .arg(what)
        .arg(measured, 0, 'f', 4)
        .arg(expected, 0, 'f', 4);
}

// The line of the page whose length is `length`: where the scale check put its parts.
std::optional<SheetLine> LineOfLength(const SheetPage& page, double length, bool vertical) {
    for (const SheetItem& item : page.items) {
        const auto* line = std::get_if<SheetLine>(&item);
        if (line && std::abs(QLineF(line->from, line->to).length() - length) < 1e-9 &&
            (line->from.x() == line->to.x()) == vertical) {
            return *line;
        }
    }
    return std::nullopt;
}

// The lines of the winding in drawing millimetres, for finding where the template is clear.
// Turn 1's rise on the template of a sheet without layers: the matching section for the
// design's default wire, from the end of its low section at height h to the end of turn 1.
QLineF MatchedRise(const DesignRecord& record) {
    const MatchingSection section = BuiltSectionOf(record, DefaultConductor(record)).section;
    const double c = WindingWidthMm(record);
    const double low = section.low.turns;
    const bool right = HandOf(record) == Hand::Right;
    return {QPointF(right ? c * (1 - low) : c * low, section.low.heightMm),
            QPointF(right ? 0 : c, TurnHeightMm(record))};
}

bool NearWinding(const DesignRecord& record, QPointF p, double distance) {
    const double c = WindingWidthMm(record);
    const double s = TurnHeightMm(record);
    const int n = int(record.Turns);
    const auto near = [&](QPointF a, QPointF b) {
        const QLineF line(a, b);
        const QPointF d = b - a;
        const double t =
            std::clamp(QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
        return QLineF(p, a + d * t).length() < distance;
    };
    if (near({0, 0}, {0, n * s}) || near({c, 0}, {c, n * s})) {
        return true;
    }
    // Turn 1's matching section: the low section along the top edge, then the rise.
    const QLineF rise = MatchedRise(record);
    if (near(rise.p1(), rise.p2()) ||
        near({rise.p2().x() == 0 ? c : 0, rise.p1().y()}, rise.p1())) {
        return true;
    }
    for (int k = 0; k <= n; ++k) {
        if (near({0, k * s}, {c, k * s})) {
            return true;
        }
        if (k < n && (HandOf(record) == Hand::Right ? near({c, k * s}, {0, (k + 1) * s})
                                                    : near({0, k * s}, {c, (k + 1) * s}))) {
            return true;
        }
    }
    return false;
}

} // namespace

class SheetPdfTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageBoxIsRewrittenAcrossWrites_data();
    void pageBoxIsRewrittenAcrossWrites();
    void pagesHaveThePapersExactSize_data();
    void pagesHaveThePapersExactSize();
    void scaleCheckMeasuresTrue();
    void templatesMeasureTrue_data();
    void templatesMeasureTrue();
    void wrapTemplateFitsTheFormer_data();
    void wrapTemplateFitsTheFormer();
    void backplaneCircleIsTrueAtEveryDegree();
    void turnOneFollowsTheMatchedPath_data();
    void sideViewMeasuresTrue_data();
    void sideViewMeasuresTrue();
    void stripOutlineMeasuresTrue_data();
    void stripOutlineMeasuresTrue();
    void turnOneFollowsTheMatchedPath();
    void tileJoinsMeet_data();
    void tileJoinsMeet();
    void procedureStatesTheSection_data();
    void procedureStatesTheSection();
    void backplaneMarksTheFeedHole_data();
    void backplaneMarksTheFeedHole();

private:
    QTemporaryDir dir_;
};

void SheetPdfTest::pageBoxIsRewrittenAcrossWrites_data() {
    QTest::addColumn<int>("chunk");
    QTest::addColumn<QSizeF>("qtPoints");
    QTest::addColumn<QSizeF>("exactPoints");
    QTest::addColumn<QByteArray>("box");
    const QSizeF a4(595.2755905511812, 841.8897637795276);
    QTest::newRow("A4 in one write")
        << 4096 << QSizeF(595, 842) << a4 << QByteArray("/MediaBox [0 0 595.275591 841.889764]");
    QTest::newRow("A4 a byte at a time")
        << 1 << QSizeF(595, 842) << a4 << QByteArray("/MediaBox [0 0 595.275591 841.889764]");
    QTest::newRow("A4 in writes of 7 bytes")
        << 7 << QSizeF(595, 842) << a4 << QByteArray("/MediaBox [0 0 595.275591 841.889764]");
    QTest::newRow("rounded up past 1000 points")
        << 5 << QSizeF(1000, 1134) << QSizeF(999.7795, 1133.8583)
        << QByteArray("/MediaBox [0 0 0999.779500 1133.858300]");
    QTest::newRow("whole points stay") << 3 << QSizeF(612, 792) << QSizeF(612, 792)
                                       << QByteArray("/MediaBox [0 0 612.000000 792.000000]");
}

// Every page's box is replaced, wherever the writer's chunks happen to split it, and nothing
// else changes: the cross-reference offsets depend on every byte staying where it was.
void SheetPdfTest::pageBoxIsRewrittenAcrossWrites() {
    QFETCH(int, chunk);
    QFETCH(QSizeF, qtPoints);
    QFETCH(QSizeF, exactPoints);
    QFETCH(QByteArray, box);
    const QByteArray qtBox = "/MediaBox [0 0 " + QByteArray::number(qtPoints.width(), 'f', 6) +
                             ' ' + QByteArray::number(qtPoints.height(), 'f', 6) + ']';
    const QByteArray pdf = "%PDF\n1 0 obj " + qtBox + " endobj\n2 0 obj " + qtBox + "\n%%EOF";
    QBuffer target;
    QVERIFY(target.open(QIODevice::WriteOnly));
    ExactPageBoxDevice device(target, qtPoints, exactPoints);
    QVERIFY(device.open(QIODevice::WriteOnly));
    for (qsizetype at = 0; at < pdf.size(); at += chunk) {
        QCOMPARE(device.write(pdf.mid(at, chunk)), qMin(qsizetype(chunk), pdf.size() - at));
    }
    QVERIFY(device.Finish());
    QByteArray expected = pdf;
    expected.replace(qtBox, box);
    QCOMPARE(target.data(), expected);
    QCOMPARE(target.data().size(), pdf.size());
}

void SheetPdfTest::pagesHaveThePapersExactSize_data() {
    QTest::addColumn<SheetPaper>("paper");
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("A4") << test::Paper(210, 297) << QSizeF(595.276, 841.89);
    QTest::newRow("A4 landscape") << test::Paper(297, 210) << QSizeF(841.89, 595.276);
    QTest::newRow("Letter") << test::Paper(215.9, 279.4) << QSizeF(612, 792);
    QTest::newRow("a millimetre off A4") << test::Paper(211, 297) << QSizeF(598.11, 841.89);
    QTest::newRow("custom with decimals") << test::Paper(200, 250.5) << QSizeF(566.929, 710.079);
    QTest::newRow("over 1000 points") << test::Paper(352.7, 400) << QSizeF(999.78, 1133.86);
}

void SheetPdfTest::pagesHaveThePapersExactSize() {
    QFETCH(SheetPaper, paper);
    QFETCH(QSizeF, points);
    const BuildSheet sheet = test::Sheet(test::StartDesign(), paper);
    const QString file = dir_.filePath(QStringLiteral("size.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());
    QString error;
    QCOMPARE(test::PdfPageCount(file, &error), sheet.PageCount());
    for (int page : {1, sheet.PageCount()}) {
        const QSizeF size = test::PdfPageSize(file, page, &error);
        QVERIFY2(!size.isEmpty(), qPrintable(error));
        QVERIFY2(std::abs(size.width() - points.width()) < 0.005 &&
                     std::abs(size.height() - points.height()) < 0.005,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }
}

void SheetPdfTest::scaleCheckMeasuresTrue() {
    const BuildSheet sheet = test::Sheet(test::StartDesign(), test::Paper(210, 297));
    const QString file = dir_.filePath(QStringLiteral("scale.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());
    const SheetPage first = sheet.Page(0);
    const auto ruler = LineOfLength(first, kRulerMm, false);
    const auto squareTop = LineOfLength(first, kScaleSquareMm, false);
    const auto bar = LineOfLength(first, kTwoInchesMm, true);
    QVERIFY(ruler && squareTop && bar);

    QString error;
    const QRectF region(ruler->from - QPointF(5, 10), QSizeF(185, 90));
    const test::PageRaster raster = test::PageRaster::Render(file, 1, kDpi, region, &error);
    QVERIFY2(!raster.isNull(), qPrintable(error));

    // Only the centimetre ticks reach 3 mm above the ruler's base line.
    const QPointF zero = ruler->from;
    const QList<double> ticks = raster.AlongRow(zero.y() - 3, zero.x() - 1, zero.x() + 101);
    QCOMPARE(ticks.size(), 11);
    QString problems =
        OffBy("ruler", ticks.last() - ticks.first(), kRulerMm, kLengthMm) +
        OffBy("ruler's 0 from the page's left edge", ticks.first(), zero.x(), kLengthMm);
    for (int cm = 1; cm < 11; ++cm) {
        problems += OffBy(QStringLiteral("centimetre %1").arg(cm), ticks[cm] - ticks[cm - 1], 10,
                          kLengthMm);
    }
    const QList<double> base = raster.AlongColumn(zero.x() + 0.5, zero.y() - 1, zero.y() + 1);
    QCOMPARE(base.size(), 1);
    problems += OffBy("ruler from the page's top edge", base.first(), zero.y(), kLengthMm);

    // The square across and down, a quarter in from its corner, clear of its caption.
    const QPointF corner = squareTop->from;
    const QList<double> across =
        raster.AlongRow(corner.y() + 12.5, corner.x() - 1, corner.x() + kScaleSquareMm + 1);
    const QList<double> down =
        raster.AlongColumn(corner.x() + 12.5, corner.y() - 1, corner.y() + kScaleSquareMm + 1);
    QCOMPARE(across.size(), 2);
    QCOMPARE(down.size(), 2);
    problems += OffBy("square width", across[1] - across[0], kScaleSquareMm, kLengthMm) +
                OffBy("square height", down[1] - down[0], kScaleSquareMm, kLengthMm);

    // The 0, 1 and 2 inch ticks are the ones that reach 3 mm out from the bar.
    const QList<double> inches =
        raster.AlongColumn(bar->from.x() + 3, bar->from.y() - 1, bar->to.y() + 1);
    QCOMPARE(inches.size(), 3);
    problems += OffBy("2-inch bar", inches[2] - inches[0], kTwoInchesMm, kLengthMm) +
                OffBy("first inch", inches[1] - inches[0], kTwoInchesMm / 2, kLengthMm);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void SheetPdfTest::templatesMeasureTrue_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<SheetPaper>("paper");
    DesignRecord left = test::StartDesign();
    left.Chirality = kLeftHanded;
    QTest::newRow("right-handed on A4") << test::StartDesign() << test::Paper(210, 297);
    QTest::newRow("left-handed on Letter") << left << test::Paper(215.9, 279.4);
    QTest::newRow("five turns at 1296 MHz on A3, left-handed")
        << test::RecalculatedDesign(1296, 7.4, 5, kLeftHanded) << test::Paper(297, 420);
}

void SheetPdfTest::templatesMeasureTrue() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const BuildSheet sheet = test::Sheet(record, paper);
    QCOMPARE(sheet.WindingTiles().Count(), 1);
    QCOMPARE(sheet.BackplaneTiles().Count(), 1);
    const QString file = dir_.filePath(QStringLiteral("templates.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());

    const double c = WindingWidthMm(record);
    const double s = TurnHeightMm(record);
    const int n = int(record.Turns);
    const QPointF o = test::DrawingOrigin(sheet, sheet.WindingTiles(), 0, 0);
    QString error;
    const test::PageRaster winding =
        test::PageRaster::Render(file, sheet.WindingStart() + 1, kDpi,
                                 QRectF(o - QPointF(2, 2), QSizeF(c + 4, n * s + 4)), &error);
    QVERIFY2(!winding.isNull(), qPrintable(error));

    // A column a quarter across meets each turn's top edge and then its diagonal: three
    // quarters down a right-handed turn, a quarter down a left-handed one. The sheet without
    // layers draws turn 1's matching section for the design's default wire.
    const MatchingSection section = BuiltSectionOf(record, DefaultConductor(record)).section;
    QVERIFY(IsBuildable(section));
    const double diagonalAt = HandOf(record) == Hand::Right ? 0.75 : 0.25;
    const QList<double> down = winding.AlongColumn(o.x() + c / 4, o.y() - 1, o.y() + n * s + 1);
    QCOMPARE(down.size(), 2 * n + 1);
    QString problems;
    for (int k = 0; k <= n; ++k) {
        problems += OffBy(QStringLiteral("edge %1").arg(k), down[2 * qsizetype{k}] - o.y(), k * s,
                          kLengthMm);
        if (k < n) {
            // Turn 1 carries the matching section: its centre height where the column meets it.
            const double expected =
                k == 0 ? CentreHeightMm(section, diagonalAt) : (k + diagonalAt) * s;
            problems += OffBy(QStringLiteral("diagonal %1").arg(k + 1),
                              down[2 * qsizetype{k} + 1] - o.y(), expected, kLengthMm);
        }
    }
    // Across the middle of each turn: left edge, diagonal, right edge. The diagonal is read
    // where the row really lies.
    const double slope = (HandOf(record) == Hand::Right ? -c : c) / s;
    for (int k = 0; k < n; ++k) {
        const double y = o.y() + (k + 0.5) * s;
        const QList<double> across = winding.AlongRow(y, o.x() - 1, o.x() + c + 1);
        QCOMPARE(across.size(), 3);
        problems +=
            OffBy(QStringLiteral("C of turn %1").arg(k + 1), across[2] - across[0], c, kLengthMm);
        if (k > 0) {
            const double diagonal = across[1] - (winding.RowAt(y) - y) * slope;
            problems += OffBy(QStringLiteral("middle of diagonal %1").arg(k + 1),
                              diagonal - across[0], c / 2, kLengthMm);
        }
    }

    const double g = BackplaneDiameterMm(record);
    const QPointF centre = test::DrawingOrigin(sheet, sheet.BackplaneTiles(), 0, 0);
    const test::PageRaster backplane = test::PageRaster::Render(
        file, sheet.BackplaneStart() + 1, kDpi,
        QRectF(centre - QPointF(g / 2 + 2, g / 2 + 2), QSizeF(g + 4, g + 4)), &error);
    QVERIFY2(!backplane.isNull(), qPrintable(error));
    const QList<double> across =
        backplane.AlongRow(centre.y(), centre.x() - g / 2 - 1, centre.x() + g / 2 + 1);
    const QList<double> downG =
        backplane.AlongColumn(centre.x(), centre.y() - g / 2 - 1, centre.y() + g / 2 + 1);
    QVERIFY(across.size() >= 3 && downG.size() >= 3);
    problems +=
        OffBy("G across", across.last() - across.first(), g, kLengthMm) +
        OffBy("G down", downG.last() - downG.first(), g, kLengthMm) +
        OffBy("centre mark",
              *std::min_element(across.begin(), across.end(),
                                [&](double a, double b) {
                                    return std::abs(a - centre.x()) < std::abs(b - centre.x());
                                }),
              centre.x(), kLengthMm);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void SheetPdfTest::wrapTemplateFitsTheFormer_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<double>("wire");
    QTest::addColumn<double>("paper");
    // A 2.4 GHz helix with the wires builders use, on office paper and on card; a 435 MHz one
    // with thick wire; a strip laid on the former without paper.
    QTest::newRow("1.3 mm wire, office paper") << test::StartDesign() << 1.3 << 0.1;
    QTest::newRow("2 mm wire, card") << test::StartDesign() << 2.0 << 0.25;
    QTest::newRow("0.5 mm strip, no paper") << test::StartDesign() << 0.5 << 0.0;
    QTest::newRow("4 mm wire at 1296 MHz, office paper")
        << test::RecalculatedDesign(1296, 7.4, 3, kLeftHanded) << 4.0 << 0.1;
}

void SheetPdfTest::wrapTemplateFitsTheFormer() {
    QFETCH(DesignRecord, record);
    QFETCH(double, wire);
    QFETCH(double, paper);
    const BuildSheet sheet = test::Sheet(record, test::Paper(297, 420), WindingLayers{wire, paper});
    QCOMPARE(sheet.WindingTiles().Count(), 1);
    const QString file = dir_.filePath(QStringLiteral("wrap.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());

    // The conductor's centre is on the helix diameter D: the former is D less two layers of
    // paper and the wire, and the wrap goes round the middle of its paper.
    const double former = record.Diameter[0] * 10 - 2 * paper - wire;
    const double width = 3.141592653589793 * (former + paper);
    const double s = TurnHeightMm(record);
    const int n = int(record.Turns);
    const QPointF o = test::DrawingOrigin(sheet, sheet.WindingTiles(), 0, 0);
    QString error;
    const test::PageRaster winding =
        test::PageRaster::Render(file, sheet.WindingStart() + 1, kDpi,
                                 QRectF(o - QPointF(2, 2), QSizeF(width + 4, n * s + 4)), &error);
    QVERIFY2(!winding.isNull(), qPrintable(error));
    QString problems;
    for (int k = 0; k < n; ++k) {
        const double y = o.y() + (k + 0.5) * s;
        const QList<double> across = winding.AlongRow(y, o.x() - 1, o.x() + width + 1);
        QCOMPARE(across.size(), 3);
        problems += OffBy(QStringLiteral("width of turn %1").arg(k + 1), across[2] - across[0],
                          width, kLengthMm);
    }
    // S, and so the diagonals' rise, does not change with the layers.
    // Read from turn 2 down: turn 1 holds the matching section and the feed end's words.
    const QList<double> down =
        winding.AlongColumn(o.x() + width / 8, o.y() + s - 1, o.y() + n * s + 1);
    QCOMPARE(down.size(), 2 * (n - 1) + 1);
    problems += OffBy(QStringLiteral("column"), down.last() - down.first(), (n - 1) * s, kLengthMm);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    // The instructions name the former to buy or turn.
    bool named = false;
    for (const SheetItem& item : sheet.Page(0).items) {
        if (const auto* text = std::get_if<SheetText>(&item)) {
            named =
                named ||
                text->text.contains(
                    QStringLiteral("%1 mm outer diameter").arg(QString::number(former, 'f', 1)));
        }
    }
    QVERIFY(named);
}

void SheetPdfTest::backplaneCircleIsTrueAtEveryDegree() {
    // 435 MHz with G = 1: a backplane of 689 mm, where four curves bulged by 0.09 mm.
    const DesignRecord record = test::RecalculatedDesign(435, 22, 5, kRightHanded);
    const double r = BackplaneDiameterMm(record) / 2;
    QVERIFY(r > 340);
    const BuildSheet sheet = test::Sheet(record, test::Paper(760, 760));
    QCOMPARE(sheet.BackplaneTiles().Count(), 1);
    const QString file = dir_.filePath(QStringLiteral("circle.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());
    const QPointF centre = test::DrawingOrigin(sheet, sheet.BackplaneTiles(), 0, 0);

    // Ten degrees of the ring at a time, each read where the row or column crosses it most
    // squarely; pdftocairo, since pdftoppm moves thin lines by up to half a pixel.
    constexpr double kRadiusMm = 0.02;
    constexpr double kDegree = 3.141592653589793 / 180;
    QString problems;
    double worst = 0;
    for (int from = 0; from < 360; from += 10) {
        QPointF low(centre.x() + r, centre.y() + r);
        QPointF high(centre.x() - r, centre.y() - r);
        for (int degree = from; degree <= from + 10; ++degree) {
            const QPointF p =
                centre + r * QPointF(std::cos(degree * kDegree), std::sin(degree * kDegree));
            low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
            high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
        }
        const QRectF arc(low, high);
        QString error;
        const test::PageRaster raster = test::PageRaster::Render(
            file, sheet.BackplaneStart() + 1, kDpi, arc.adjusted(-1, -1, 1, 1), &error,
            test::PageRaster::Tool::Pdftocairo);
        QVERIFY2(!raster.isNull(), qPrintable(error));
        for (int degree = from; degree < from + 10; ++degree) {
            const double c = std::cos(degree * kDegree);
            const double s = std::sin(degree * kDegree);
            const QPointF p = centre + r * QPointF(c, s);
            QPointF measured;
            if (std::abs(c) >= std::abs(s)) {
                const double y = raster.RowAt(p.y());
                const QList<double> hits = raster.AlongRow(y, p.x() - 0.5, p.x() + 0.5);
                QVERIFY2(
                    hits.size() == 1,
                    qPrintable(QStringLiteral("%1 strokes at %2°").arg(hits.size()).arg(degree)));
                measured = QPointF(hits[0], y);
            } else {
                const double x = raster.ColumnAt(p.x());
                const QList<double> hits = raster.AlongColumn(x, p.y() - 0.5, p.y() + 0.5);
                QVERIFY2(
                    hits.size() == 1,
                    qPrintable(QStringLiteral("%1 strokes at %2°").arg(hits.size()).arg(degree)));
                measured = QPointF(x, hits[0]);
            }
            const double radius = QLineF(centre, measured).length();
            worst = std::max(worst, std::abs(radius - r));
            problems += OffBy(QStringLiteral("radius at %1°").arg(degree), radius, r, kRadiusMm);
        }
    }
    qInfo("largest deviation from the radius: %.4f mm", worst);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void SheetPdfTest::turnOneFollowsTheMatchedPath_data() {
    // Both hands, thin and thick wire (h grows with the wire), a short 1296 MHz helix; then
    // sections other than the formula's, as the table of tuned sections gives them.
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<double>("wire");
    QTest::addColumn<bool>("tuned");
    QTest::newRow("2.4 GHz, 1.3 mm wire, right-handed") << test::StartDesign() << 1.3 << false;
    QTest::newRow("2.4 GHz, 2 mm wire, right-handed") << test::StartDesign() << 2.0 << false;
    QTest::newRow("1296 MHz, 4 mm wire, left-handed")
        << test::RecalculatedDesign(1296, 7.4, 3, kLeftHanded) << 4.0 << false;
    QTest::newRow("2.4 GHz, 1.3 mm wire, tuned section") << test::StartDesign() << 1.3 << true;
    QTest::newRow("1296 MHz, 4 mm wire, left-handed, tuned section")
        << test::RecalculatedDesign(1296, 7.4, 3, kLeftHanded) << 4.0 << true;
}

void SheetPdfTest::turnOneFollowsTheMatchedPath() {
    QFETCH(DesignRecord, record);
    QFETCH(double, wire);
    QFETCH(bool, tuned);
    const WindingLayers layers{wire, 0.1};
    const SheetBuild build =
        tuned ? test::TunedBuildFor(record, layers) : test::BuildFor(record, layers);
    const BuildSheet sheet(record, test::Paper(297, 420), build);
    QCOMPARE(sheet.WindingTiles().Count(), 1);
    const QString file = dir_.filePath(QStringLiteral("matched.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());

    // The conductor's centre height along the winding, from the given section's own geometry;
    // the template's x runs with the winding across the wrap's width.
    const MatchingSection& section = build.built.section;
    QVERIFY(IsBuildable(section));
    const double width = WrapWidthMm(record, layers);
    const double s = TurnHeightMm(record);
    const bool right = HandOf(record) == Hand::Right;
    const QPointF o = test::DrawingOrigin(sheet, sheet.WindingTiles(), 0, 0);
    QString error;
    const test::PageRaster winding = test::PageRaster::Render(
        file, sheet.WindingStart() + 1, kDpi, QRectF(o - QPointF(2, 2), QSizeF(width + 4, s + 4)),
        &error, test::PageRaster::Tool::Pdftocairo);
    QVERIFY2(!winding.isNull(), qPrintable(error));
    QString problems;
    // On the low section, where the rise leaves it, and along the rise (clear of the arrow and
    // the feed end's words).
    for (double t : {0.05, 0.6 * section.low.turns, section.low.turns + 0.02, 0.6, 0.7}) {
        const double x = o.x() + (right ? width * (1 - t) : width * t);
        const double expected = CentreHeightMm(section, t);
        // Below the top edge's stroke, above turn 2's top edge.
        const QList<double> down = winding.AlongColumn(x, o.y() + 0.3, o.y() + s - 0.3);
        const double column = winding.ColumnAt(x) - x;
        // The rise is slanted: where the column really lies moves the crossing with it.
        const double slope = t > section.low.turns
                                 ? (s - section.low.heightMm) / (1 - section.low.turns) / width
                                 : 0;
        const double shift = (right ? -column : column) * slope;
        QVERIFY2(down.size() == 1,
                 qPrintable(QStringLiteral("%1 crossings at t = %2").arg(down.size()).arg(t)));
        problems += OffBy(QStringLiteral("centre height at t = %1").arg(t), down[0] - shift - o.y(),
                          expected, 0.1);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void SheetPdfTest::sideViewMeasuresTrue_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<double>("wire");       // a round wire's diameter or a strip's thickness
    QTest::addColumn<double>("stripWidth"); // 0 for a round wire
    QTest::addColumn<bool>("tuned");        // a section other than the formula's
    // Helices that stand full scale on A2: both hands, thin and thick wire, and a flat strip,
    // whose line sits at a height of its own; the section BuiltSectionOf gives, and one as the
    // table of tuned sections would give it.
    QTest::newRow("2.4 GHz, 1.3 mm wire, right-handed")
        << test::StartDesign() << 1.3 << 0.0 << false;
    QTest::newRow("2.4 GHz, 1.3 mm wire, tuned section")
        << test::StartDesign() << 1.3 << 0.0 << true;
    QTest::newRow("1296 MHz, 4 mm wire, left-handed, tuned section")
        << test::RecalculatedDesign(1296, 7.4, 3, kLeftHanded) << 4.0 << 0.0 << true;
    QTest::newRow("2.4 GHz, 6 x 0.5 mm strip, right-handed")
        << test::StartDesign() << 0.5 << 6.0 << false;
}

// The section as drawn in the side view, in the feed's detail (h, the gap that the spacer fills,
// the conductor's thickness, the low section's length) and by its dimensions, measured on the
// page against the section the sheet was given.
void SheetPdfTest::sideViewMeasuresTrue() {
    QFETCH(DesignRecord, record);
    QFETCH(double, wire);
    QFETCH(double, stripWidth);
    QFETCH(bool, tuned);
    const WindingLayers layers{wire, 0.1, stripWidth};
    const SheetBuild build =
        tuned ? test::TunedBuildFor(record, layers) : test::BuildFor(record, layers);
    const BuildSheet sheet(record, test::Paper(420, 594), build);
    QCOMPARE(sheet.SideViewIndex(), sheet.PageCount() - 1);
    const SideViewPlacement& placed = sheet.SideViewPlaced();
    QCOMPARE(placed.scale, 1.0);
    QCOMPARE(placed.detailPage, 0);
    const QString file = dir_.filePath(QStringLiteral("side.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());

    const MatchingSection& section = build.built.section;
    QVERIFY(IsBuildable(section));
    const double h = section.low.heightMm;
    const double t = ConductorThicknessMm(section.conductor);
    // Not the height that a sheet which ignored the section would draw: the default wire's for
    // a strip, the formula's for a tuned section.
    if (stripWidth > 0) {
        QVERIFY(std::abs(h - MatchingSectionOf(record, DefaultConductor(record)).low.heightMm) >
                0.1);
    }
    if (tuned) {
        QVERIFY(std::abs(h - MatchingSectionOf(record, section.conductor).low.heightMm) > 0.1);
    }
    const double overall = section.turns * section.turnSpacingMm;
    // Each measurement reads a narrow column of the page: rasterising all of an A2 page at
    // 600 dpi would take most of the test's time.
    QString error;
    const auto column = [&](double x, double top, double bottom) {
        const test::PageRaster strip = test::PageRaster::Render(
            file, sheet.SideViewIndex() + 1, kDpi, QRectF(x - 2, top - 1, 4, bottom - top + 2),
            &error, test::PageRaster::Tool::Pdftocairo);
        return strip.isNull() ? QList<double>{} : strip.AlongColumn(x, top, bottom);
    };
    const auto row = [&](double y, double left, double right) {
        const test::PageRaster strip = test::PageRaster::Render(
            file, sheet.SideViewIndex() + 1, kDpi, QRectF(left - 1, y - 2, right - left + 2, 4),
            &error, test::PageRaster::Tool::Pdftocairo);
        return strip.isNull() ? QList<double>{} : strip.AlongRow(y, left, right);
    };
    QString problems;

    // h in the side view: a column through the middle of the low section meets the backplane's
    // face and, just above it, the low section; higher up it may meet the rise passing the
    // other side.
    const double middle =
        (section.feedAngleDeg + (section.rightHanded ? 180 : -180) * section.low.turns) *
        3.141592653589793 / 180;
    const double x = placed.axisX + section.helixRadiusMm * std::cos(middle);
    const QList<double> low =
        column(x, placed.baseY - section.turnSpacingMm / 2, placed.baseY + 0.22);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(low.size() >= 2);
    problems +=
        OffBy(QStringLiteral("h in the side view"), low.last() - low[low.size() - 2], h, kLengthMm);

    // Just beyond the overall height's dimension line, the extension lines of the dimensions:
    // the conductor's top end, a turn below it (S) and the backplane.
    const double dimension = placed.axisX + BackplaneDiameterMm(record) / 2 + 6 + 1.5;
    const QList<double> tall = column(dimension, placed.baseY - overall - 2, placed.baseY + 2);
    QCOMPARE(tall.size(), 3);
    problems += OffBy(QStringLiteral("overall height"), tall[2] - tall[0], overall, 0.1) +
                OffBy(QStringLiteral("S"), tall[1] - tall[0], section.turnSpacingMm, 0.1) +
                OffBy(QStringLiteral("backplane"), tall[2], placed.baseY, 0.1);

    // The detail, through the middle of the spacer: the conductor's top and underside over it
    // and the backplane's face under it. The spacer fills the gap between the last two.
    const FeedDetailPlacement& detail = placed.detail;
    const double m = detail.scale;
    QVERIFY(m >= 2);
    const QPointF feed = detail.feed;
    const double spacerX = feed.x() + (detail.spacerLeftMm + detail.spacerRightMm) / 2;
    const QList<double> across = column(spacerX, feed.y() - (h + t / 2) * m - 1, feed.y() + 0.5);
    QCOMPARE(across.size(), 3);
    const double face = across[2];
    problems += OffBy(QStringLiteral("the detail's face"), face, feed.y(), 0.1) +
                OffBy(QStringLiteral("the spacer, the gap in the detail"), (face - across[1]) / m,
                      LowSectionGapMm(section), kLengthMm) +
                OffBy(QStringLiteral("h in the detail"), (face - (across[0] + across[1]) / 2) / m,
                      h, kLengthMm) +
                OffBy(QStringLiteral("the conductor in the detail"), (across[1] - across[0]) / m, t,
                      kLengthMm);
    // The low section's length, between its dimension's extension lines a millimetre above the
    // conductor; a break leaves its middle out and stands kFeedDetailBreakGapMm wide.
    const double lowLength = section.low.turns * 2 * 3.141592653589793 * section.helixRadiusMm;
    const double shown =
        detail.breakToMm > detail.breakFromMm
            ? (lowLength - (detail.breakToMm - detail.breakFromMm)) * m + kFeedDetailBreakGapMm
            : lowLength * m;
    const QList<double> ends =
        row(feed.y() - (h + t / 2) * m - 2, feed.x() - 0.5, feed.x() + shown + 0.5);
    QCOMPARE(ends.size(), 2);
    problems += OffBy(QStringLiteral("the low section's dimension"), ends[1] - ends[0], shown,
                      kLengthMm * m);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void SheetPdfTest::stripOutlineMeasuresTrue_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("thickness");
    QTest::newRow("2.4 GHz, 6 x 0.5 mm strip") << test::StartDesign() << 6.0 << 0.5;
    QTest::newRow("435 MHz, 20 x 1 mm strip, left-handed")
        << test::RecalculatedDesign(435, 22, 6, kLeftHanded) << 20.0 << 1.0;
}

// A strip's low section is cut flat from its metal: a ring sector as wide as the strip, round
// the helix axis, over the low section's length. Measured on the page: the width and the outer
// radius through the sector's middle, and its angle from the end edges' spread across it.
void SheetPdfTest::stripOutlineMeasuresTrue() {
    QFETCH(DesignRecord, record);
    QFETCH(double, width);
    QFETCH(double, thickness);
    const BuildSheet sheet =
        test::Sheet(record, test::Paper(210, 297), WindingLayers{thickness, 0.1, width});
    QVERIFY(sheet.Strip());
    QCOMPARE(sheet.StripTiles().Count(), 1);
    QCOMPARE(sheet.SideViewIndex(), sheet.StripStart() + 1);
    const MatchingSection section =
        BuiltSectionOf(record, Conductor{ConductorShape::Strip, 0, width, thickness}).section;
    const StripOutline& outline = sheet.Strip()->Outline();
    QCOMPARE(outline.sweepDeg, 360 * section.low.turns);
    const double outer = section.helixRadiusMm + width / 2;
    const double inner = section.helixRadiusMm - width / 2;
    const double half = outline.sweepDeg / 2 * 3.141592653589793 / 180;
    // The helix axis on the page: the tile shows its window from the tile area's corner.
    const QPointF axis = sheet.TileArea().topLeft() - sheet.StripTiles().Window(0, 0).topLeft();

    const QString file = dir_.filePath(QStringLiteral("strip.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());
    QString error;
    const QRectF region(axis.x() - outer - 2, axis.y() - outer - 2, 2 * outer + 4,
                        outer * (1 - std::cos(half)) + width + 4);
    // Of the page only: a region beyond its edge would shift the raster.
    const QRectF onPage = region.intersected(QRectF(0, 0, 210, 297));
    const test::PageRaster page = test::PageRaster::Render(
        file, sheet.StripStart() + 1, kDpi, onPage, &error, test::PageRaster::Tool::Pdftocairo);
    QVERIFY2(!page.isNull(), qPrintable(error));
    QString problems;
    // Through the middle, below the caption's descenders: the outer arc, then the inner one.
    const QList<double> middle =
        page.AlongColumn(axis.x(), axis.y() - outer - 1, axis.y() - inner + 1);
    QCOMPARE(middle.size(), 2);
    problems += OffBy(QStringLiteral("outer radius"), axis.y() - middle[0], outer, 0.1) +
                OffBy(QStringLiteral("width"), middle[1] - middle[0], width, 0.1);
    // Across the sector halfway up its end edges: they spread by tan(half the angle) a side.
    const double y = page.RowAt(axis.y() - section.helixRadiusMm * std::cos(half));
    const double spread = (axis.y() - y) * std::tan(half);
    const QList<double> across = page.AlongRow(y, axis.x() - spread - 1, axis.x() + spread + 1);
    QVERIFY(across.size() >= 2);
    problems += OffBy(QStringLiteral("spread of the end edges"), across.last() - across.first(),
                      2 * (axis.y() - y) * std::tan(half), 0.1);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // A round wire has no flat part: no outline and no page for one.
    const BuildSheet wire =
        test::Sheet(record, test::Paper(210, 297), WindingLayers{thickness, 0.1, 0});
    QVERIFY(!wire.Strip());
    QCOMPARE(wire.SideViewIndex(), wire.StripStart());
}

void SheetPdfTest::tileJoinsMeet_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<SheetPaper>("paper");
    QTest::newRow("435 MHz, 12 turns, A4, right-handed")
        << test::RecalculatedDesign(435, 22, 12, kRightHanded) << test::Paper(210, 297);
    QTest::newRow("435 MHz, 12 turns, Letter, left-handed, 25 mm overlap")
        << test::RecalculatedDesign(435, 22, 12, kLeftHanded) << test::Paper(215.9, 279.4, 10, 25);
}

// Tile (0, 1) is laid over tile (0, 0), and tile (1, 0) over tile (0, 0), at their shared
// crosses as measured on the pages; every template line that crosses the seam must then run on
// from one tile into the other.
void SheetPdfTest::tileJoinsMeet() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const BuildSheet sheet = test::Sheet(record, paper);
    const TileGrid& grid = sheet.WindingTiles();
    QVERIFY(grid.rows > 1 && grid.columns > 1);
    const QString file = dir_.filePath(QStringLiteral("tiles.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());
    const double c = WindingWidthMm(record);
    const double s = TurnHeightMm(record);
    const bool right = HandOf(record) == Hand::Right;
    const QRectF area = sheet.TileArea();

    for (const bool acrossColumns : {true, false}) {
        const int row = acrossColumns ? 0 : 1;
        const int column = acrossColumns ? 1 : 0;
        // The strip both tiles show, in drawing millimetres.
        const QRectF strip = grid.Window(0, 0).intersected(grid.Window(row, column));
        QString error;
        const auto render = [&](int r, int col) {
            const QPointF origin = test::DrawingOrigin(sheet, grid, r, col);
            return test::PageRaster::Render(
                file, test::TilePageIndex(sheet.WindingStart(), grid, r, col) + 1, kDpi,
                strip.translated(origin).adjusted(-1, -1, 1, 1), &error);
        };
        const test::PageRaster under = render(0, 0);
        const test::PageRaster over = render(row, column);
        QVERIFY2(!under.isNull() && !over.isNull(), qPrintable(error));
        const QPointF underOrigin = test::DrawingOrigin(sheet, grid, 0, 0);
        const QPointF overOrigin = test::DrawingOrigin(sheet, grid, row, column);

        // The crosses: the centre of each arm measured 3 mm from the centre, where no template
        // line is near.
        const auto measureCross = [&](const test::PageRaster& raster, QPointF at) {
            const QList<double> x = raster.AlongRow(at.y() - 3, at.x() - 1, at.x() + 1);
            const QList<double> y = raster.AlongColumn(at.x() + 3, at.y() - 1, at.y() + 1);
            return (x.size() == 1 && y.size() == 1) ? std::optional(QPointF(x[0], y[0]))
                                                    : std::nullopt;
        };
        QPointF shift; // from the upper tile's page to the lower tile's page
        int shared = 0;
        for (QPointF cross : grid.Crosses(row, column)) {
            const bool onSeam =
                acrossColumns ? cross.x() == grid.SeamX(1) : cross.y() == grid.SeamY(1);
            if (!onSeam || !strip.contains(cross) || NearWinding(record, cross, 6)) {
                continue;
            }
            const auto a = measureCross(under, cross + underOrigin);
            const auto b = measureCross(over, cross + overOrigin);
            QVERIFY2(a && b, "a registration cross is missing");
            shift += *a - *b;
            ++shared;
        }
        QVERIFY2(shared >= 1, "no shared cross clear of the template");
        shift /= shared;

        // Each template line crossing the seam, measured just either side of the cut line: on the
        // lower tile a little beyond it, on the upper tile a little before it.
        int joins = 0;
        QString problems;
        const double seam = acrossColumns ? grid.SeamX(1) : grid.SeamY(1);
        const auto check = [&](const QString& what, QPointF point, QPointF direction) {
            // `point` is on the line at the seam; `direction` runs along the line.
            const QPointF a = point + underOrigin;
            const QPointF b = point + overOrigin;
            QList<double> onUnder;
            QList<double> onOver;
            if (acrossColumns) {
                // The cut: a column just right of the seam on both tiles.
                const QPointF step = direction * (0.5 / direction.x());
                onUnder =
                    under.AlongColumn(a.x() + step.x(), a.y() + step.y() - 1, a.y() + step.y() + 1);
                onOver =
                    over.AlongColumn(b.x() + step.x(), b.y() + step.y() - 1, b.y() + step.y() + 1);
            } else {
                const QPointF step = direction * (0.5 / direction.y());
                onUnder =
                    under.AlongRow(a.y() + step.y(), a.x() + step.x() - 1, a.x() + step.x() + 1);
                onOver =
                    over.AlongRow(b.y() + step.y(), b.x() + step.x() - 1, b.x() + step.x() + 1);
            }
            if (onUnder.size() != 1 || onOver.size() != 1) {
                problems += what + QStringLiteral(" not found on both tiles; ");
                return;
            }
            // Back to where the scan was meant to run, along the line.
            if (acrossColumns) {
                const double x = a.x() + direction.x() * (0.5 / direction.x());
                onUnder[0] -= (under.ColumnAt(x) - x) * direction.y() / direction.x();
                const double xo = b.x() + direction.x() * (0.5 / direction.x());
                onOver[0] -= (over.ColumnAt(xo) - xo) * direction.y() / direction.x();
            } else {
                const double y = a.y() + direction.y() * (0.5 / direction.y());
                onUnder[0] -= (under.RowAt(y) - y) * direction.x() / direction.y();
                const double yo = b.y() + direction.y() * (0.5 / direction.y());
                onOver[0] -= (over.RowAt(yo) - yo) * direction.x() / direction.y();
            }
            const double offset = acrossColumns ? shift.y() : shift.x();
            problems +=
                OffBy(what + QStringLiteral(" join"), onOver[0] + offset, onUnder[0], kJoinMm);
            ++joins;
        };
        const QLineF rise = MatchedRise(record);
        for (int k = 0; k <= int(record.Turns); ++k) {
            const QPointF edgeAtSeam = acrossColumns ? QPointF(seam, k * s) : QPointF(0, seam);
            if (acrossColumns && strip.adjusted(0, 3, 0, -3).contains(edgeAtSeam) &&
                !NearWinding(record, edgeAtSeam + QPointF(0, 2), 1.5)) {
                check(QStringLiteral("edge %1").arg(k), edgeAtSeam, {1, 0});
            }
            if (k == int(record.Turns)) {
                break;
            }
            // The diagonal of turn k + 1 where it crosses the seam; turn 1's is the matching
            // section's rise, from the end of its low section.
            const QPointF from = k == 0 ? rise.p1() : right ? QPointF(c, k * s) : QPointF(0, k * s);
            const QPointF to = right ? QPointF(0, (k + 1) * s) : QPointF(c, (k + 1) * s);
            const QPointF d = to - from;
            const double t = acrossColumns ? (seam - from.x()) / d.x() : (seam - from.y()) / d.y();
            const QPointF at = from + d * t;
            if (t > 0.02 && t < 0.98 && strip.adjusted(2, 2, -2, -2).contains(at)) {
                check(QStringLiteral("diagonal %1").arg(k + 1), at, d);
            }
        }
        if (!acrossColumns) {
            for (double x : {0.0, c}) {
                if (strip.adjusted(2, 0, -2, 0).contains(QPointF(x, seam))) {
                    check(QStringLiteral("side edge at %1").arg(x), QPointF(x, seam), {0, 1});
                }
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QVERIFY2(joins >= 1, "no template line crosses the seam");
        Q_UNUSED(area);
    }
}

void SheetPdfTest::procedureStatesTheSection_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<WindingLayers>("layers");
    QTest::addColumn<bool>("tuned");
    QTest::newRow("2.4 GHz, default wire") << test::StartDesign() << WindingLayers{} << false;
    QTest::newRow("2.4 GHz, 1.3 mm wire, tuned section")
        << test::StartDesign() << WindingLayers{1.3, 0.1, 0} << true;
    QTest::newRow("1296 MHz, 4 mm wire, left-handed, tuned section")
        << test::RecalculatedDesign(1296, 7.4, 3, kLeftHanded) << WindingLayers{4, 0.1, 0} << true;
    QTest::newRow("435 MHz, 20 x 1 mm strip")
        << test::RecalculatedDesign(435, 22, 6, kRightHanded) << WindingLayers{1, 0.1, 20} << false;
}

// The build procedure's figures, read back from the PDF's own text: the feed hole's distance
// from the centre and its angle, the feed post, the low section along the circle in
// millimetres and degrees, and the gap, each against the section the sheet was given.
void SheetPdfTest::procedureStatesTheSection() {
    QFETCH(DesignRecord, record);
    QFETCH(WindingLayers, layers);
    QFETCH(bool, tuned);
    const SheetBuild build =
        tuned ? test::TunedBuildFor(record, layers) : test::BuildFor(record, layers);
    const BuildSheet sheet(record, test::Paper(210, 297), build);
    const QString file = dir_.filePath(QStringLiteral("procedure.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());
    QByteArray bytes;
    QString error;
    QVERIFY2(
        test::RunTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QString::number(sheet.InstructionPageCount()), file, QStringLiteral("-")},
                      &bytes, &error),
        qPrintable(error));
    const QString text = QString::fromUtf8(bytes).simplified();
    const MatchingSection& section = build.built.section;
    const auto number = [&](const QString& pattern, int group = 1) {
        const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
        return match.hasMatch() ? match.captured(group).toDouble() : std::nan("");
    };
    QString problems;
    const auto near = [&](const QString& what, double read, double expected, double within) {
        if (!(std::abs(read - expected) <= within)) {
            problems += QStringLiteral("%1 reads %2, the section has %3; ")
                            .arg(what)
                            .arg(read)
                            .arg(expected);
        }
    };
    const QString hole = QStringLiteral("Drill the feed hole on the thin helix circle, "
                                        "([0-9.]+) mm from the centre at ([0-9.]+)\u00b0");
    near(QStringLiteral("the feed hole's distance"), number(hole), section.helixRadiusMm, 0.05);
    near(QStringLiteral("the feed hole's angle"), number(hole, 2), section.feedAngleDeg, 0.05);
    near(QStringLiteral("the feed post"),
         number(QStringLiteral("the next ([0-9.]+) mm \\(h\\) stands from the backplane")),
         section.low.heightMm, 0.005);
    const QString low = QStringLiteral("([0-9.]+) mm along the helix circle \\(([0-9.]+)\u00b0, "
                                       "([0-9.]+) turn\\)");
    near(QStringLiteral("the low section's length"), number(low),
         section.low.turns * 2 * 3.141592653589793 * section.helixRadiusMm, 0.05);
    near(QStringLiteral("the low section's angle"), number(low, 2), 360 * section.low.turns, 0.05);
    near(QStringLiteral("the gap"), number(QStringLiteral("Set the gap: ([0-9.]+) mm clear")),
         LowSectionGapMm(section), 0.005);
    // Which section it is, and what nec2c gave for it when that is known.
    QVERIFY(text.contains(tuned
                              ? QLatin1String("tuned: interpolated in the table")
                              : QLatin1String("outside the table: ") + build.built.outsideReason));
    QCOMPARE(text.contains(QLatin1String("nec2c gave it SWR 1.12 on 50")), tuned);
    QVERIFY2(problems.isEmpty(), qPrintable(problems + text));
}

void SheetPdfTest::backplaneMarksTheFeedHole_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<SheetPaper>("paper");
    DesignRecord left = test::StartDesign();
    left.Chirality = kLeftHanded;
    QTest::newRow("2.4 GHz, right-handed, feed at 0 degrees")
        << test::StartDesign() << test::Paper(210, 297);
    QTest::newRow("2.4 GHz, left-handed, feed at 90 degrees") << left << test::Paper(215.9, 279.4);
    QTest::newRow("1296 MHz, 5 turns, left-handed, A3")
        << test::RecalculatedDesign(1296, 7.4, 5, kLeftHanded) << test::Paper(297, 420);
}

// The feed hole, as its circle's centre measured on the page, lies on the helix circle at the
// feed point's angle, within 0.1 mm, from the centre mark as measured on the same page.
void SheetPdfTest::backplaneMarksTheFeedHole() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const BuildSheet sheet = test::Sheet(record, paper);
    QCOMPARE(sheet.BackplaneTiles().Count(), 1);
    const QString file = dir_.filePath(QStringLiteral("feed.pdf"));
    QCOMPARE(WriteSheet(sheet, file), QString());
    const MatchingSection& section = sheet.Built().section;
    const double r = section.helixRadiusMm;
    const double angle = section.feedAngleDeg * 3.141592653589793 / 180;
    const double d = sheet.Plate().connectorHole.diameterMm;
    const QPointF centre = test::DrawingOrigin(sheet, sheet.BackplaneTiles(), 0, 0);
    // Seen from the front, counter-clockwise from +x, on a page whose y runs down.
    const QPointF feed = centre + r * QPointF(std::cos(angle), -std::sin(angle));
    QString error;
    const QRectF region = QRectF(centre, feed).normalized().adjusted(-d - 4, -d - 4, d + 4, d + 4);
    const test::PageRaster page = test::PageRaster::Render(
        file, sheet.BackplaneStart() + 1, kDpi, region, &error, test::PageRaster::Tool::Pdftocairo);
    QVERIFY2(!page.isNull(), qPrintable(error));
    // The crossing nearest to where a line is expected along a row or a column.
    const auto nearest = [](const QList<double>& hits, double expected) {
        double best = std::nan("");
        for (double hit : hits) {
            if (!(std::abs(hit - expected) >= std::abs(best - expected))) {
                best = hit;
            }
        }
        return best;
    };
    // The centre mark: its vertical arm along a row 1 mm off its horizontal arm, and the other
    // way round.
    const QPointF mark(
        nearest(page.AlongRow(page.RowAt(centre.y() + 1), centre.x() - 1, centre.x() + 1),
                centre.x()),
        nearest(page.AlongColumn(page.ColumnAt(centre.x() + 1), centre.y() - 1, centre.y() + 1),
                centre.y()));
    // The hole's circle, across its centre both ways: the middle of its two crossings.
    const double y = page.RowAt(feed.y());
    const QList<double> across = page.AlongRow(y, feed.x() - d / 2 - 1, feed.x() + d / 2 + 1);
    const double x = page.ColumnAt(feed.x());
    const QList<double> down = page.AlongColumn(x, feed.y() - d / 2 - 1, feed.y() + d / 2 + 1);
    const QPointF hole((nearest(across, feed.x() - d / 2) + nearest(across, feed.x() + d / 2)) / 2,
                       (nearest(down, feed.y() - d / 2) + nearest(down, feed.y() + d / 2)) / 2);
    const QPointF fromMark = hole - mark;
    const double radius = std::hypot(fromMark.x(), fromMark.y());
    const double measuredAngle = std::atan2(-fromMark.y(), fromMark.x());
    QString problems =
        OffBy(QStringLiteral("the feed hole's distance from the centre mark"), radius, r, 0.1) +
        OffBy(QStringLiteral("the feed hole along the circle from its angle"), r * measuredAngle,
              r * angle, 0.1) +
        OffBy(QStringLiteral("the feed hole's diameter"),
              nearest(across, feed.x() + d / 2) - nearest(across, feed.x() - d / 2), d, 0.1);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

QTEST_MAIN(SheetPdfTest)
#include "tst_sheetpdf.moc"
