// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintableArea.h"

#include <QComboBox>
#include <QPrintDialog>

namespace quillet {

namespace {

// A PDF file has no printer name; a queue is known by its name.
QString DestinationName(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat ? QString() : printer.printerName();
}

} // namespace

void UseDevicePrintableArea(QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // A PDF page can be drawn to its edge. The PDF engine takes over the
        // layout of the printer it replaced, minimum margins included.
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF());
        printer.setPageLayout(layout);
        return;
    }
    // The CUPS engine fills the minimum margins from the queue's PPD
    // (*ImageableArea) for the page size in use.
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

DialogPrintableArea::DialogPrintableArea(QPrinter& printer)
    : printer_(printer), originalFormat_(printer.outputFormat()),
      originalPrinterName_(DestinationName(printer)), originalLayout_(printer.pageLayout()) {}

void DialogPrintableArea::Follow(QPrintDialog& dialog) {
    // The list of destinations is the Unix dialog's "printers" box; the dialog's
    // own handler has set the printer by the time this connection runs.
    if (auto* destinations = dialog.findChild<QComboBox*>(QStringLiteral("printers"))) {
        QObject::connect(destinations, &QComboBox::currentIndexChanged, destinations,
                         [this] { DestinationChanged(); });
    }
    DestinationChanged();
}

void DialogPrintableArea::DestinationChanged() {
    if (printer_.outputFormat() == originalFormat_ &&
        DestinationName(printer_) == originalPrinterName_) {
        printer_.setPageLayout(originalLayout_);
    } else {
        UseDevicePrintableArea(printer_);
    }
}

} // namespace quillet
