// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintCommand.h"
#include "RecordingCanvas.h"
#include "StartDesign.h"

#include <QtTest>

#include <stdexcept>
#include <tuple>
#include <vector>

using namespace quillet;

Q_DECLARE_METATYPE(quillet::DeviceCaps)

namespace {

// A canvas that fails part-way through a drawing, as a printer driver might.
class FailingCanvas final : public Canvas {
public:
    void MoveTo(int, int) override {}
    void LineTo(int, int) override { throw std::runtime_error("drawing failed"); }
    void Ellipse(int, int, int, int) override { throw std::runtime_error("drawing failed"); }
};

// The dialog and the printer as the command sees them. Each job is logged by the
// template it holds: the winding template starts with a MoveTo, the backplane
// template with an Ellipse.
class FakeSession final : public PrintSession {
public:
    bool accept = true;
    bool failDrawing = false;
    DeviceCaps device{210, 297, 4960, 7015};
    QStringList events;
    std::vector<std::vector<CanvasCall>> jobs;

    bool Execute() override {
        events << "Execute";
        return accept;
    }
    DeviceCaps Device() override {
        events << "Device";
        return device;
    }
    Canvas& BeginDoc() override {
        events << "BeginDoc";
        page_.Clear();
        if (failDrawing) {
            return failing_;
        }
        return page_;
    }
    void EndDoc() override {
        const auto& calls = page_.Calls();
        const bool winding = !calls.empty() && calls.front().op == CanvasCall::Op::MoveTo;
        events << (winding ? "EndDoc winding" : "EndDoc backplane");
        jobs.push_back(calls);
    }
    void Abort() override { events << "Abort"; }
    void Finish() override { events << "Finish"; }

private:
    RecordingCanvas page_;
    FailingCanvas failing_;
};

// C = 128 mm, S = 32 mm, G = 124 mm exactly, so pages can match them.
DesignRecord WholeMillimetreDesign() {
    DesignRecord record;
    record.Wavelength = {12.8, 5.039370078740157};
    record.ClambdaValue = 1;
    record.SlambdaValue = 0.25;
    record.GRatio = 0.96875;
    record.Turns = 2;
    return record;
}

auto Fields(const DesignRecord& r) {
    return std::tie(r.FrequencyMHz, r.Diameter, r.Length, r.ClambdaValue, r.SlambdaValue, r.GRatio,
                    r.Wavelength, r.GainDB, r.Turns, r.UnitSystem, r.Chirality);
}

auto Fields(const PageMetrics& m) {
    return std::tie(m.HorzSizeMm, m.VertSizeMm, m.PixelsPerMmX, m.PixelsPerMmY, m.HorzResPx,
                    m.VertResPx);
}

const PageMetrics kEarlierMetrics{100, 150, 20, 20, 2000, 3000};
const QString kHelixMessage = "Page is too small to print helix template.";
const QString kBackplaneMessage = "Page is too small to print backplane template.";

} // namespace

class PrintCommandTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageSize_data();
    void pageSize();
    void cancelLeavesEverything();
    void startDesignPrintsBothInEitherUnit();
    void drawingErrorAbortsTheJob();
};

void PrintCommandTest::pageSize_data() {
    QTest::addColumn<DeviceCaps>("device");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("statusTexts");

    const QStringList both = {"Execute",  "Device",           "BeginDoc", "EndDoc winding",
                              "BeginDoc", "EndDoc backplane", "Finish"};
    const QStringList backplaneOnly = {"Execute", "Device", "BeginDoc", "EndDoc backplane",
                                       "Finish"};
    const QStringList windingOnly = {"Execute", "Device", "BeginDoc", "EndDoc winding", "Finish"};
    const QStringList none = {"Execute", "Device", "Finish"};

    QTest::newRow("both fit") << DeviceCaps{210, 297, 4960, 7015} << both << QStringList{};
    QTest::newRow("width equal to the winding")
        << DeviceCaps{128, 297, 3024, 7015} << both << QStringList{};
    QTest::newRow("page equal to the backplane")
        << DeviceCaps{124, 124, 2930, 2930} << backplaneOnly << QStringList{kHelixMessage};
    QTest::newRow("height equal to one turn")
        << DeviceCaps{210, 32, 4960, 756} << windingOnly << QStringList{kBackplaneMessage};
    QTest::newRow("neither fits") << DeviceCaps{120, 30, 2835, 709} << none
                                  << QStringList{kHelixMessage, kBackplaneMessage};
    QTest::newRow("zero width") << DeviceCaps{0, 297, 4960, 7015} << none
                                << QStringList{"Printer reports no page size."};
    QTest::newRow("zero height") << DeviceCaps{210, 0, 4960, 7015} << none
                                 << QStringList{"Printer reports no page size."};
}

void PrintCommandTest::pageSize() {
    QFETCH(DeviceCaps, device);
    QFETCH(QStringList, events);
    QFETCH(QStringList, statusTexts);

    const DesignRecord record = WholeMillimetreDesign();
    const DesignRecord before = record;
    PageMetrics metrics = kEarlierMetrics;
    FakeSession session;
    session.device = device;
    QStringList written;

    RunPrintCommand(record, metrics, session, [&](const QString& text) { written << text; });

    QCOMPARE(session.events, events);
    QCOMPARE(written, statusTexts);
    QVERIFY(Fields(record) == Fields(before));
    if (device.HorzSize == 0 || device.VertSize == 0) {
        QVERIFY(Fields(metrics) == Fields(kEarlierMetrics));
    } else {
        QCOMPARE(metrics.HorzSizeMm, double(device.HorzSize));
        QCOMPARE(metrics.VertResPx, double(device.VertRes));
    }
}

void PrintCommandTest::cancelLeavesEverything() {
    PageMetrics metrics = kEarlierMetrics;
    FakeSession session;
    session.accept = false;
    QStringList written;

    RunPrintCommand(test::StartDesign(), metrics, session,
                    [&](const QString& text) { written << text; });

    QCOMPARE(session.events, QStringList{"Execute"});
    QVERIFY(written.isEmpty());
    QVERIFY(Fields(metrics) == Fields(kEarlierMetrics));
}

void PrintCommandTest::startDesignPrintsBothInEitherUnit() {
    DesignRecord inches = test::StartDesign();
    inches.UnitSystem = kImperial;
    inches.Wavelength[1] = 99;

    PageMetrics metrics;
    FakeSession metric;
    FakeSession imperial;
    RunPrintCommand(test::StartDesign(), metrics, metric, {});
    RunPrintCommand(inches, metrics, imperial, {});

    QCOMPARE(metric.jobs.size(), size_t(2));
    QVERIFY(metric.jobs == imperial.jobs);
    QCOMPARE(QString::number(metrics.PixelsPerMmX, 'f', 6), QString("23.619048"));
    QCOMPARE(QString::number(metrics.PixelsPerMmY, 'f', 6), QString("23.619529"));
}

void PrintCommandTest::drawingErrorAbortsTheJob() {
    PageMetrics metrics;
    FakeSession session;
    session.failDrawing = true;
    QStringList written;

    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             RunPrintCommand(test::StartDesign(), metrics, session,
                                             [&](const QString& text) { written << text; }));

    QCOMPARE(session.events, (QStringList{"Execute", "Device", "BeginDoc", "Abort"}));
    QVERIFY(session.jobs.empty());
    QVERIFY(written.isEmpty());
}

QTEST_GUILESS_MAIN(PrintCommandTest)
#include "tst_printcommand.moc"
