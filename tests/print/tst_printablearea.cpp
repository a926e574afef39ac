// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalDialogDriver.h"
#include "OwnPrintServer.h"
#include "PdfPages.h"
#include "PrintCommand.h"
#include "PrintableArea.h"
#include "PrivateScheduler.h"
#include "QtPrintSession.h"
#include "StartDesign.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace quillet;
using namespace quillet::test;

namespace {

constexpr int kDpi = 600;

// The queue of cups-pdf, whose PPD declares the whole sheet printable, and one of a
// printer that cannot print 18, 15, 30 and 36 pt from the left, right, top and
// bottom edges. The dialog lists them in this order, the PDF file last.
const QString kEdgeQueue = QStringLiteral("Edge");
const QString kMarginQueue = QStringLiteral("Margined");
const QString kFile = QStringLiteral("Print to File (PDF)");
constexpr double kLeftPt = 18, kRightPt = 15, kTopPt = 30, kBottomPt = 36;

QSizeF A4Mm() {
    return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
}

QSize MarginQueueMm() {
    const QSizeF sheetPt = QPageSize(QPageSize::A4).size(QPageSize::Point);
    return QSize(int(std::lround((sheetPt.width() - kLeftPt - kRightPt) * 25.4 / 72)),
                 int(std::lround((sheetPt.height() - kTopPt - kBottomPt) * 25.4 / 72)));
}

} // namespace

class PrintableAreaTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void queueReportsItsPrintableArea_data();
    void queueReportsItsPrintableArea();
    void dialogChoiceGivesItsPrintableArea_data();
    void dialogChoiceGivesItsPrintableArea();
    void pageSetupMarginsAreKept();

private:
    PrivateScheduler scheduler_;
};

void PrintableAreaTest::initTestCase() {
    QUILLET_START_OWN_PRINT_SERVER(scheduler_);
    QString error;

    QFile cupsPdf(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    const QByteArray edgePpd =
        cupsPdf.open(QIODevice::ReadOnly) ? cupsPdf.readAll() : A4Ppd(0, 0, 0, 0);
    QVERIFY2(AddQueue(scheduler_.Server(), kEdgeQueue, edgePpd, &error), qPrintable(error));
    QVERIFY2(AddQueue(scheduler_.Server(), kMarginQueue,
                      A4Ppd(int(kLeftPt), int(kBottomPt), int(kRightPt), int(kTopPt)), &error),
             qPrintable(error));
}

void PrintableAreaTest::queueReportsItsPrintableArea_data() {
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QSize>("expectedMm");
    QTest::newRow("PPD without margins") << kEdgeQueue << QSize(210, 297);
    QTest::newRow("PPD with margins") << kMarginQueue << MarginQueueMm();
}

void PrintableAreaTest::queueReportsItsPrintableArea() {
    QFETCH(QString, queue);
    QFETCH(QSize, expectedMm);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    QCOMPARE(printer.printerName(), queue);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    UseDevicePrintableArea(printer);
    QCOMPARE(QSize(printer.widthMM(), printer.heightMM()), expectedMm);
    // Device pixels at 1200 dpi, to within the rounding of the whole millimetres.
    QVERIFY(std::abs(printer.width() - expectedMm.width() * 1200 / 25.4) < 1200 / 25.4);
    QVERIFY(std::abs(printer.height() - expectedMm.height() * 1200 / 25.4) < 1200 / 25.4);
}

void PrintableAreaTest::dialogChoiceGivesItsPrintableArea_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QSize>("expectedMm");
    QTest::newRow("queue without margins") << QStringList{kEdgeQueue} << QSize(210, 297);
    QTest::newRow("queue with margins") << QStringList{kMarginQueue} << MarginQueueMm();
    QTest::newRow("back from the queue with margins")
        << QStringList{kMarginQueue, kEdgeQueue} << QSize(210, 297);
    QTest::newRow("file, passing the queue with margins")
        << QStringList{kMarginQueue, kFile} << QSize(210, 297);
}

// The user moves through the list with the arrow keys, so every printer on the way
// is selected in turn, then presses Print; the command measures what was chosen.
void PrintableAreaTest::dialogChoiceGivesItsPrintableArea() {
    QFETCH(QStringList, path);
    QFETCH(QSize, expectedMm);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("templates.pdf"));
    // As the application's printer starts.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(kEdgeQueue);
    UseDevicePrintableArea(printer);

    QStringList reached;
    ModalDialogDriver driver([&](QWidget* dialog) {
        QComboBox* destinations = ComboWithItem(dialog, kFile);
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        QPushButton* print = ButtonWithText(dialog, QStringLiteral("Print"));
        if (destinations == nullptr || fileName == nullptr || print == nullptr) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        for (const QString& destination : path) {
            if (ArrowTo(destinations, destination)) {
                reached << destination;
            }
        }
        if (path.last() == kFile) {
            QTest::keyClick(fileName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(fileName, file);
        }
        QTest::mouseClick(print, Qt::LeftButton);
    });

    PageMetrics metrics;
    QStringList written;
    QtPrintSession session(printer, nullptr);
    RunPrintCommand(StartDesign(), metrics, session, [&](const QString& text) { written << text; });

    QVERIFY(driver.sawDialog());
    QVERIFY(!driver.hadToForceClose());
    QCOMPARE(reached, path);
    QVERIFY(written.isEmpty());
    QCOMPARE(QSize(int(metrics.HorzSizeMm), int(metrics.VertSizeMm)), expectedMm);
    if (path.last() != kFile) {
        return;
    }
    // To the sheet's edge: both templates true to size, placed on the whole sheet.
    const QRectF sheetPt(QPointF(0, 0), QPageSize(QPageSize::A4).size(QPageSize::Point));
    QString error;
    QCOMPARE(PdfPageCount(file, &error), 2);
    const QImage winding = RasterisePage(file, 1, kDpi, &error);
    QVERIFY2(!winding.isNull(), qPrintable(error));
    error = CheckWindingPage(winding, kDpi, sheetPt, true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QImage backplane = RasterisePage(file, 2, kDpi, &error);
    QVERIFY2(!backplane.isNull(), qPrintable(error));
    error = CheckBackplanePage(backplane, kDpi, sheetPt);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(A4Mm().toSize(), QSize(210, 297));
}

// Margins that the user sets in the dialog's page setup are the printable area of
// that print, also after a change of printer.
void PrintableAreaTest::pageSetupMarginsAreKept() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(kEdgeQueue);
    UseDevicePrintableArea(printer);

    bool marginsSet = false;
    auto setMargins = [&](QWidget* properties) {
        auto* units = properties->findChild<QComboBox*>(QStringLiteral("unitCombo"));
        QPushButton* ok = ButtonWithText(properties, QStringLiteral("OK"));
        if (units == nullptr || ok == nullptr ||
            !ArrowTo(units, QStringLiteral("Millimeters (mm)"))) {
            QTest::keyClick(properties, Qt::Key_Escape);
            return;
        }
        for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
            auto* margin = properties->findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
            if (margin == nullptr) {
                QTest::keyClick(properties, Qt::Key_Escape);
                return;
            }
            margin->setFocus();
            QTest::keyClick(margin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(margin, QStringLiteral("20"));
            QTest::keyClick(margin, Qt::Key_Tab);
        }
        marginsSet = true;
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    auto choosePrinterAndMargins = [&](QWidget* dialog) {
        QComboBox* destinations = ComboWithItem(dialog, kFile);
        QPushButton* properties = ButtonWithText(dialog, QStringLiteral("Properties"));
        QPushButton* print = ButtonWithText(dialog, QStringLiteral("Print"));
        if (destinations == nullptr || properties == nullptr || print == nullptr ||
            !ArrowTo(destinations, kMarginQueue)) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        QTest::mouseClick(properties, Qt::LeftButton); // runs the page setup's own loop
        QTest::mouseClick(print, Qt::LeftButton);
    };
    ModalDialogDriver driver({choosePrinterAndMargins, setMargins});

    PageMetrics metrics;
    QtPrintSession session(printer, nullptr);
    RunPrintCommand(StartDesign(), metrics, session, {});
    QVERIFY(driver.sawAllDialogs());
    QVERIFY(!driver.hadToForceClose());
    QVERIFY(marginsSet);
    QCOMPARE(QSize(int(metrics.HorzSizeMm), int(metrics.VertSizeMm)), QSize(170, 257));
}

QTEST_MAIN(PrintableAreaTest)
#include "tst_printablearea.moc"
