// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfPages.h"
#include "PrintCommand.h"
#include "QtPrintSession.h"
#include "StartDesign.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace quillet;

namespace {

constexpr int kDpi = 600;

// A4 with margins in whole points whose printable area is a near-whole number
// of millimetres (411 x 720 pt = 144.99 x 254 mm), so the whole-millimetre scale
// the templates are drawn with is true to within a few hundredths of a percent.
// The margins differ on each side, so a template placed from the page's corner
// instead of the printable area's would show.
void SetUpPdfPrinter(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(100, 36, 84, 86), QPageLayout::Point));
}

QStringList PrintStartDesign(QPrinter& printer, const DesignRecord& record) {
    QStringList written;
    PageMetrics metrics;
    QtPrintSession session(printer, nullptr, QtPrintSession::DialogStep::AcceptWithoutShowing);
    RunPrintCommand(record, metrics, session, [&](const QString& text) { written << text; });
    return written;
}

} // namespace

class PdfPrintTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bothTemplatesInOneFile_data();
    void bothTemplatesInOneFile();
    void linesAreOneDevicePixelWide();
    void narrowPageHoldsOnlyTheBackplane();
    void unwritableFileIsAnError();
};

void PdfPrintTest::bothTemplatesInOneFile_data() {
    QTest::addColumn<bool>("rightHanded");
    QTest::newRow("right-handed") << true;
    QTest::newRow("left-handed") << false;
}

void PdfPrintTest::bothTemplatesInOneFile() {
    QFETCH(bool, rightHanded);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("templates.pdf");
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, file);
    QCOMPARE(printer.resolution(), 1200);
    QCOMPARE(printer.widthMM(), 145);
    QCOMPARE(printer.heightMM(), 254);

    DesignRecord record = test::StartDesign();
    record.Chirality = rightHanded ? kRightHanded : kLeftHanded;
    QCOMPARE(PrintStartDesign(printer, record), QStringList());

    QString error;
    QCOMPARE(test::PdfPageCount(file, &error), 2);
    const QRectF printable = printer.pageLayout().paintRectPoints();
    const QImage winding = test::RasterisePage(file, 1, kDpi, &error);
    QVERIFY2(!winding.isNull(), qPrintable(error));
    error = test::CheckWindingPage(winding, kDpi, printable, rightHanded);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QImage backplane = test::RasterisePage(file, 2, kDpi, &error);
    QVERIFY2(!backplane.isNull(), qPrintable(error));
    error = test::CheckBackplanePage(backplane, kDpi, printable);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// At 2400 dpi a stroke one 1200-dpi device pixel wide covers two rows; a
// hairline would cover one, a thick pen more.
void PdfPrintTest::linesAreOneDevicePixelWide() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("templates.pdf");
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, file);
    QCOMPARE(PrintStartDesign(printer, test::StartDesign()), QStringList());

    // A column through the middle of the top edge, which lies on the printable
    // area's top (36 pt, row 1200 at 2400 dpi).
    const int x = int(test::PtToPx(printer.pageLayout().paintRectPoints().center().x(), 2400));
    QString error;
    const QImage strip = test::RasterisePage(file, 1, 2400, &error, QRect(x, 1180, 1, 40));
    QVERIFY2(!strip.isNull(), qPrintable(error));
    int inkRows = 0;
    for (int y = 0; y < strip.height(); ++y) {
        inkRows += test::IsInk(strip, 0, y) ? 1 : 0;
    }
    QCOMPARE(inkRows, 2);
}

void PdfPrintTest::narrowPageHoldsOnlyTheBackplane() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("templates.pdf");
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, file);
    // 127 mm (360 pt) across: narrower than the winding (131.95 mm), wider than
    // the backplane (123.71 mm).
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(360, 720), QPageSize::Point),
                                      QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));

    QCOMPARE(PrintStartDesign(printer, test::StartDesign()),
             QStringList{"Page is too small to print helix template."});
    QString error;
    QCOMPARE(test::PdfPageCount(file, &error), 1);
    const QImage page = test::RasterisePage(file, 1, kDpi, &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    error = test::CheckBackplanePage(page, kDpi, printer.pageLayout().paintRectPoints());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void PdfPrintTest::unwritableFileIsAnError() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("missing-folder/templates.pdf");
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, file);

    QString message;
    try {
        PrintStartDesign(printer, test::StartDesign());
    } catch (const std::runtime_error& error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message, "Printing failed: cannot write " + file);
}

QTEST_MAIN(PdfPrintTest)
#include "tst_pdfprint.moc"
