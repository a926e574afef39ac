// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageFit.h"
#include "PageMetrics.h"
#include "RecordingCanvas.h"
#include "StartDesign.h"
#include "TemplateDrawing.h"

#include <QtTest>

#include <set>
#include <vector>

using namespace quillet;
using Calls = std::vector<CanvasCall>;

Q_DECLARE_METATYPE(quillet::DesignRecord)
Q_DECLARE_METATYPE(quillet::DeviceCaps)
Q_DECLARE_METATYPE(Calls)

namespace {

constexpr DeviceCaps kA4Device{210, 297, 4960, 7015};

PageMetrics MetricsOf(const DeviceCaps& device) {
    PageMetrics metrics;
    GetPageMetrics(device, metrics);
    return metrics;
}

QStringList Texts(const Calls& calls) {
    QStringList texts;
    for (const CanvasCall& call : calls) {
        texts << ToText(call);
    }
    return texts;
}

DesignRecord LeftHanded() {
    DesignRecord record = test::StartDesign();
    record.Chirality = kLeftHanded;
    return record;
}

// The window shows inches, and the inch members hold values that would draw
// something else: the templates must not change.
DesignRecord ShownInInches() {
    DesignRecord record = test::StartDesign();
    record.UnitSystem = kImperial;
    record.Wavelength[1] = 99;
    record.Diameter[1] = 99;
    record.Length[1] = 99;
    return record;
}

// A design whose C, S and G are whole millimetres (128, 32 and 124), so a page can
// match them exactly.
DesignRecord WholeMillimetreDesign(double turns) {
    DesignRecord record;
    record.Wavelength = {12.8, 5.039370078740157};
    record.ClambdaValue = 1;
    record.SlambdaValue = 0.25;
    record.GRatio = 0.96875;
    record.Turns = turns;
    return record;
}

// What a winding template's calls say about its column.
struct Column {
    int left = INT_MAX;
    int right = INT_MIN;
    std::vector<int> edges; // y of every horizontal line, top to bottom
};

Column ColumnOf(const Calls& calls) {
    Column column;
    std::set<int> edges;
    QPoint at;
    for (const CanvasCall& call : calls) {
        column.left = std::min(column.left, call.a);
        column.right = std::max(column.right, call.a);
        if (call.op == CanvasCall::Op::LineTo && call.b == at.y()) {
            edges.insert(call.b);
        }
        at = QPoint(call.a, call.b);
    }
    column.edges.assign(edges.begin(), edges.end());
    return column;
}

} // namespace

class TemplateDrawingTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageMetrics_data();
    void pageMetrics();
    void fits_data();
    void fits();
    void helixCalls_data();
    void helixCalls();
    void helixColumn_data();
    void helixColumn();
    void backplaneCalls_data();
    void backplaneCalls();
};

void TemplateDrawingTest::pageMetrics_data() {
    QTest::addColumn<DeviceCaps>("device");
    QTest::addColumn<QString>("pixelsPerMmX");
    QTest::addColumn<QString>("pixelsPerMmY");

    QTest::newRow("A4 device") << kA4Device << "23.619048"
                               << "23.619529";
    QTest::newRow("narrow device") << DeviceCaps{200, 297, 4724, 7015} << "23.620000"
                                   << "23.619529";
}

void TemplateDrawingTest::pageMetrics() {
    QFETCH(DeviceCaps, device);
    QFETCH(QString, pixelsPerMmX);
    QFETCH(QString, pixelsPerMmY);

    const PageMetrics metrics = MetricsOf(device);
    QCOMPARE(metrics.HorzSizeMm, double(device.HorzSize));
    QCOMPARE(metrics.VertSizeMm, double(device.VertSize));
    QCOMPARE(metrics.HorzResPx, double(device.HorzRes));
    QCOMPARE(metrics.VertResPx, double(device.VertRes));
    QCOMPARE(QString::number(metrics.PixelsPerMmX, 'f', 6), pixelsPerMmX);
    QCOMPARE(QString::number(metrics.PixelsPerMmY, 'f', 6), pixelsPerMmY);
}

void TemplateDrawingTest::fits_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<int>("widthMm");
    QTest::addColumn<int>("heightMm");
    QTest::addColumn<bool>("helixFits");
    QTest::addColumn<bool>("backplaneFits");

    const DesignRecord start = test::StartDesign();
    QTest::newRow("start design on A4") << start << 210 << 297 << true << true;
    QTest::newRow("131 mm is narrower than the winding") << start << 131 << 297 << false << true;
    QTest::newRow("124 mm still holds the backplane") << start << 124 << 124 << false << true;
    QTest::newRow("123 mm holds neither") << start << 123 << 297 << false << false;
    QTest::newRow("28 mm is lower than one turn") << start << 210 << 28 << false << false;
    QTest::newRow("29 mm holds one turn") << start << 210 << 29 << true << false;
    QTest::newRow("start design shown in inches") << ShownInInches() << 131 << 297 << false << true;

    const DesignRecord whole = WholeMillimetreDesign(2);
    QTest::newRow("width equal to the winding fits") << whole << 128 << 297 << true << true;
    QTest::newRow("height equal to one turn fits") << whole << 210 << 32 << true << false;
    QTest::newRow("page equal to the backplane fits") << whole << 124 << 124 << false << true;
}

void TemplateDrawingTest::fits() {
    QFETCH(DesignRecord, record);
    QFETCH(int, widthMm);
    QFETCH(int, heightMm);
    QFETCH(bool, helixFits);
    QFETCH(bool, backplaneFits);

    const PageMetrics metrics = MetricsOf({widthMm, heightMm, widthMm * 24, heightMm * 24});
    QCOMPARE(HelixTemplateFits(record, metrics), helixFits);
    QCOMPARE(BackplaneTemplateFits(record, metrics), backplaneFits);
}

void TemplateDrawingTest::helixCalls_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<Calls>("expected");

    const Calls rightHanded = {MoveToCall(922, 0),     LineToCall(4038, 0),   LineToCall(4038, 663),
                               MoveToCall(922, 663),   LineToCall(922, 0),    MoveToCall(4038, 0),
                               LineToCall(922, 663),   MoveToCall(922, 663),  LineToCall(4038, 663),
                               LineToCall(4038, 1326), MoveToCall(922, 1326), LineToCall(922, 663),
                               MoveToCall(4038, 663),  LineToCall(922, 1326), MoveToCall(922, 1326),
                               LineToCall(4038, 1326)};
    const Calls leftHanded = {MoveToCall(922, 0),    LineToCall(4038, 0),   LineToCall(4038, 663),
                              MoveToCall(922, 663),  LineToCall(922, 0),    LineToCall(4038, 663),
                              MoveToCall(922, 663),  LineToCall(4038, 663), LineToCall(4038, 1326),
                              MoveToCall(922, 1326), LineToCall(922, 663),  LineToCall(4038, 1326),
                              MoveToCall(922, 1326), LineToCall(4038, 1326)};

    DesignRecord otherChirality = test::StartDesign();
    otherChirality.Chirality = 2;

    QTest::newRow("right-handed") << test::StartDesign() << rightHanded;
    QTest::newRow("left-handed") << LeftHanded() << leftHanded;
    QTest::newRow("any other chirality is left-handed") << otherChirality << leftHanded;
    QTest::newRow("shown in inches") << ShownInInches() << rightHanded;
}

void TemplateDrawingTest::helixCalls() {
    QFETCH(DesignRecord, record);
    QFETCH(Calls, expected);

    RecordingCanvas canvas;
    DrawHelixTemplate(record, canvas, MetricsOf(kA4Device));
    QCOMPARE(Texts(canvas.Calls()), Texts(expected));
}

void TemplateDrawingTest::helixColumn_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<DeviceCaps>("device");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("turnHeight");
    QTest::addColumn<int>("turnsDrawn");

    DesignRecord hundredTurns = test::StartDesign();
    hundredTurns.Turns = 100;

    QTest::newRow("two turns on A4") << test::StartDesign() << kA4Device << 922 << 4038 << 663 << 2;
    QTest::newRow("100 turns cut to the 10 that fit")
        << hundredTurns << kA4Device << 922 << 4038 << 663 << 10;
    QTest::newRow("odd margin leaves the extra pixel on the right")
        << test::StartDesign() << DeviceCaps{200, 297, 4724, 7015} << 803 << 3920 << 663 << 2;
    QTest::newRow("column exactly as high as the page is not cut")
        << WholeMillimetreDesign(4) << DeviceCaps{210, 128, 4960, 3024} << 968 << 3991 << 756 << 4;
    QTest::newRow("a millimetre less cuts the last turn")
        << WholeMillimetreDesign(4) << DeviceCaps{210, 127, 4960, 3000} << 968 << 3991 << 756 << 3;
}

void TemplateDrawingTest::helixColumn() {
    QFETCH(DesignRecord, record);
    QFETCH(DeviceCaps, device);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, turnHeight);
    QFETCH(int, turnsDrawn);

    RecordingCanvas canvas;
    DrawHelixTemplate(record, canvas, MetricsOf(device));
    const Column column = ColumnOf(canvas.Calls());
    QCOMPARE(column.left, left);
    QCOMPARE(column.right, right);
    std::vector<int> edges;
    for (int turn = 0; turn <= turnsDrawn; ++turn) {
        edges.push_back(turn * turnHeight);
    }
    QCOMPARE(column.edges, edges);
}

void TemplateDrawingTest::backplaneCalls_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<DeviceCaps>("device");
    QTest::addColumn<Calls>("expected");

    const Calls example = {EllipseCall(1019, 2047, 3941, 4969),
                           EllipseCall(2476, 3504, 2484, 3512)};
    DesignRecord oddDiameter = test::StartDesign();
    oddDiameter.GRatio = 1.0004; // 2923 pixels across
    DesignRecord evenDiameter = test::StartDesign();
    evenDiameter.GRatio = 1.0008; // 2924 pixels across

    QTest::newRow("start design on A4") << test::StartDesign() << kA4Device << example;
    QTest::newRow("shown in inches") << ShownInInches() << kA4Device << example;
    QTest::newRow("odd resolution rounds the centre up")
        << test::StartDesign() << DeviceCaps{210, 297, 4961, 7015}
        << Calls{EllipseCall(1020, 2047, 3942, 4969), EllipseCall(2477, 3504, 2485, 3512)};
    QTest::newRow("odd pixel diameter loses a pixel") << oddDiameter << kA4Device << example;
    QTest::newRow("even pixel diameter keeps it")
        << evenDiameter << kA4Device
        << Calls{EllipseCall(1018, 2046, 3942, 4970), EllipseCall(2476, 3504, 2484, 3512)};
}

void TemplateDrawingTest::backplaneCalls() {
    QFETCH(DesignRecord, record);
    QFETCH(DeviceCaps, device);
    QFETCH(Calls, expected);

    RecordingCanvas canvas;
    DrawBackplaneTemplate(record, canvas, MetricsOf(device));
    QCOMPARE(Texts(canvas.Calls()), Texts(expected));
}

QTEST_GUILESS_MAIN(TemplateDrawingTest)
#include "tst_templatedrawing.moc"
