// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

class QPrintDialog;

namespace quillet {

// Makes the printer's page layout describe what the device can really print: the
// sheet less the margins that the printer itself cannot print (from its PPD for a
// CUPS queue), none for a PDF file. Qt otherwise starts every printer with its own
// default margins, which are no property of the device. Page size and orientation
// are kept.
void UseDevicePrintableArea(QPrinter& printer);

// Keeps the printable area right while the user moves through the print
// dialog's destinations. Qt carries the margins of one printer over to the next
// and only ever raises them to the next one's minimum, so a printer passed on the
// way would leave its margins on the one finally chosen. Each newly selected
// destination therefore gets its own device margins; going back to the
// destination that the printer had before the dialog was made brings back the
// layout it had then, which may hold margins the user set in an earlier page
// setup. Margins set in this dialog's page setup are applied by the dialog when it
// is accepted, after all of this.
//
// Made before the dialog, which already changes the printer while it is built;
// `Follow` then takes over the dialog's list of destinations.
class DialogPrintableArea final {
public:
    explicit DialogPrintableArea(QPrinter& printer);
    DialogPrintableArea(const DialogPrintableArea&) = delete;
    DialogPrintableArea& operator=(const DialogPrintableArea&) = delete;

    void Follow(QPrintDialog& dialog);

private:
    void DestinationChanged();

    QPrinter& printer_;
    QPrinter::OutputFormat originalFormat_;
    QString originalPrinterName_;
    QPageLayout originalLayout_;
};

} // namespace quillet
