// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PrintCommand.h"
#include "RecordingCanvas.h"

#include <QPainter>
#include <QPointer>

class QPrinter;
class QPrintDialog;
class QWidget;

namespace quillet {

// The application's one printer, at the device's own high resolution. Created
// on first use, so start-up pays nothing for it, and kept for the whole run so
// the next Print command opens the dialog with the printer last chosen.
QPrinter& Printer();

// Restricts the print dialog to what the command offers: printer, properties,
// copies and Qt's "Print to File (PDF)" destination; no page range, selection
// or current page.
void SetUpPrintDialog(QPrintDialog& dialog);

// The Print command's platform side over Qt. The printer's paint device gives
// the printable area: whole millimetres from widthMM()/heightMM() and device
// pixels from width()/height(), with the painter's origin at the printable
// area's top-left corner.
//
// Each page is recorded while it is drawn and reaches the printer only once it
// is complete: Qt's PDF and CUPS engines cannot abandon a job (QPrinter::abort
// does nothing there), so a drawing error must stop the page before the job
// starts. Each template is a job of its own, except when the printer writes to a
// file: two jobs would overwrite the file, so the templates become the pages of
// that one file, written by Finish (or at the latest when the session ends).
class QtPrintSession final : public PrintSession {
public:
    // Tests accept the dialog without showing it; the rest of the path is the same.
    enum class DialogStep { Show, AcceptWithoutShowing };

    QtPrintSession(QPrinter& printer, QWidget* dialogParent,
                   DialogStep dialogStep = DialogStep::Show);
    ~QtPrintSession() override;
    QtPrintSession(const QtPrintSession&) = delete;
    QtPrintSession& operator=(const QtPrintSession&) = delete;

    bool Execute() override;
    DeviceCaps Device() override;
    Canvas& BeginDoc() override;
    void EndDoc() override;
    void Abort() override;
    void Finish() override;

private:
    bool WritesFile() const;
    void OpenPage();

    QPrinter& printer_;
    QPointer<QWidget> dialogParent_;
    DialogStep dialogStep_;
    RecordingCanvas page_;
    QPainter painter_;
};

} // namespace quillet
