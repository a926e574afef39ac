// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalDialogDriver.h"
#include "PdfPages.h"
#include "PrintCommand.h"
#include "QtPrintSession.h"
#include "StartDesign.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillet;
using quillet::test::ButtonWithText;
using quillet::test::ComboWithItem;
using quillet::test::ModalDialogDriver;

namespace {

const PageMetrics kEarlierMetrics{100, 150, 20, 20, 2000, 3000};

} // namespace

class PrintDialogTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneApplicationPrinter();
    void cancelInTheDialogPrintsNothing();
    void printButtonWritesTheChosenFile();
};

void PrintDialogTest::oneApplicationPrinter() {
    QPrinter& printer = Printer();
    QCOMPARE(&Printer(), &printer);
    QCOMPARE(printer.resolution(), 1200);
    QVERIFY(!printer.fullPage());
    QVERIFY(printer.docName().isEmpty());
}

void PrintDialogTest::cancelInTheDialogPrintsNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("never.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QWidget window;

    QAbstractPrintDialog::PrintDialogOptions options;
    QWidget* parent = nullptr;
    bool offersFile = false;
    ModalDialogDriver driver([&](QWidget* dialog) {
        if (auto* printDialog = qobject_cast<QPrintDialog*>(dialog)) {
            options = printDialog->options();
            parent = printDialog->parentWidget();
            offersFile = ComboWithItem(printDialog, "Print to File (PDF)") != nullptr;
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });

    PageMetrics metrics = kEarlierMetrics;
    QStringList written;
    QtPrintSession session(printer, &window);
    RunPrintCommand(test::StartDesign(), metrics, session,
                    [&](const QString& text) { written << text; });

    QVERIFY(driver.sawDialog());
    QVERIFY(!driver.hadToForceClose());
    QCOMPARE(parent, &window);
    QVERIFY(options.testFlag(QAbstractPrintDialog::PrintToFile));
    QVERIFY(offersFile);
    QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintSelection));
    QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
    QVERIFY(written.isEmpty());
    QCOMPARE(metrics.HorzSizeMm, kEarlierMetrics.HorzSizeMm);
    QCOMPARE(metrics.PixelsPerMmY, kEarlierMetrics.PixelsPerMmY);
    QVERIFY(!QFile::exists(file));
}

void PrintDialogTest::printButtonWritesTheChosenFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("templates.pdf");
    QPrinter printer(QPrinter::HighResolution);
    QWidget window;

    // The user picks the file destination (the last entry, below any printers),
    // types the file name and presses Print.
    bool clicked = false;
    ModalDialogDriver driver([&](QWidget* dialog) {
        QComboBox* destinations = ComboWithItem(dialog, "Print to File (PDF)");
        auto* fileName = dialog->findChild<QLineEdit*>("filename");
        QPushButton* print = ButtonWithText(dialog, "Print");
        if (destinations == nullptr || fileName == nullptr || print == nullptr) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        QTest::keyClick(destinations, Qt::Key_End);
        QTest::keyClick(fileName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fileName, file);
        QTest::mouseClick(print, Qt::LeftButton);
        clicked = true;
    });

    PageMetrics metrics;
    QStringList written;
    QtPrintSession session(printer, &window);
    RunPrintCommand(test::StartDesign(), metrics, session,
                    [&](const QString& text) { written << text; });

    QVERIFY(driver.sawDialog());
    QVERIFY(clicked);
    QVERIFY(!driver.hadToForceClose());
    QVERIFY(written.isEmpty());
    QString error;
    QCOMPARE(test::PdfPageCount(file, &error), 2);
    const QImage winding = test::RasterisePage(file, 1, 150, &error);
    QVERIFY2(!winding.isNull(), qPrintable(error));
    QCOMPARE(test::HorizontalLines(winding, int(test::MmToPx(100, 150))).size(), 3);
}

QTEST_MAIN(PrintDialogTest)
#include "tst_printdialog.moc"
