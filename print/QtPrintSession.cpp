// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrintSession.h"

#include "PainterCanvas.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <stdexcept>

namespace quillet {

namespace {

QPrinter* applicationPrinter = nullptr;

// Runs while the application object is destroyed, before Qt's print support
// goes away, so the printer never outlives what it was created with.
void DeleteApplicationPrinter() {
    delete applicationPrinter;
    applicationPrinter = nullptr;
}

[[noreturn]] void ThrowPrintingFailed(const QString& what) {
    throw std::runtime_error(QStringLiteral("Printing failed: %1").arg(what).toStdString());
}

} // namespace

QPrinter& Printer() {
    if (applicationPrinter == nullptr) {
        applicationPrinter = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(DeleteApplicationPrinter);
    }
    return *applicationPrinter;
}

void SetUpPrintDialog(QPrintDialog& dialog) {
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
}

QtPrintSession::QtPrintSession(QPrinter& printer, QWidget* dialogParent, DialogStep dialogStep)
    : printer_(printer), dialogParent_(dialogParent), dialogStep_(dialogStep) {}

QtPrintSession::~QtPrintSession() {
    // Reached early only by an error after a file's first page: the pages that
    // were completed still make a valid file.
    if (painter_.isActive()) {
        painter_.end();
    }
}

bool QtPrintSession::Execute() {
    if (dialogStep_ == DialogStep::AcceptWithoutShowing) {
        return true;
    }
    QPrintDialog dialog(&printer_, dialogParent_);
    SetUpPrintDialog(dialog);
    return dialog.exec() == QDialog::Accepted;
}

DeviceCaps QtPrintSession::Device() {
    return {printer_.widthMM(), printer_.heightMM(), printer_.width(), printer_.height()};
}

Canvas& QtPrintSession::BeginDoc() {
    page_.Clear();
    return page_;
}

void QtPrintSession::EndDoc() {
    OpenPage();
    PainterCanvas canvas(painter_);
    page_.PlayOnto(canvas);
    page_.Clear();
    if (!WritesFile()) {
        painter_.end();
    }
}

void QtPrintSession::Abort() {
    page_.Clear();
}

void QtPrintSession::Finish() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

bool QtPrintSession::WritesFile() const {
    return !printer_.outputFileName().isEmpty();
}

void QtPrintSession::OpenPage() {
    if (painter_.isActive()) {
        if (!printer_.newPage()) {
            ThrowPrintingFailed(QStringLiteral("cannot start a new page"));
        }
        return;
    }
    // The command gives its jobs no title.
    printer_.setDocName(QString());
    if (!painter_.begin(&printer_)) {
        ThrowPrintingFailed(
            WritesFile() ? QStringLiteral("cannot write %1").arg(printer_.outputFileName())
                         : QStringLiteral("cannot start a job on %1").arg(printer_.printerName()));
    }
}

} // namespace quillet
