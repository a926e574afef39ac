// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Canvas.h"
#include "DesignRecord.h"
#include "PageMetrics.h"

#include <QString>

#include <functional>

namespace quillet {

// What the Print command needs of the platform: the print dialog, the chosen
// printer's figures and its jobs. The Qt printer implements it; tests use a
// double.
class PrintSession {
public:
    virtual ~PrintSession() = default;
    // Shows the print dialog; false when the user cancelled.
    virtual bool Execute() = 0;
    // The chosen printer's printable area.
    virtual DeviceCaps Device() = 0;
    // Opens a job of one page and gives its canvas.
    virtual Canvas& BeginDoc() = 0;
    virtual void EndDoc() = 0;
    // Abandons the open job so that nothing half-drawn is printed.
    virtual void Abort() = 0;
    // Ends a command that got past the dialog, after its last job. A session
    // that gathers the jobs into one output (a PDF file) completes it here.
    virtual void Finish() {}
};

using StatusWriter = std::function<void(const QString&)>;

// The Print command: dialog, page metrics, then each template that fits as a
// job of its own, the winding template first. Writes the "too small" messages
// through `setStatus`; changes nothing in the record. A device without a
// millimetre size gets no job and leaves `metrics` as it was. An error while a
// template is drawn abandons that job and propagates.
void RunPrintCommand(const DesignRecord& record, PageMetrics& metrics, PrintSession& session,
                     const StatusWriter& setStatus);

} // namespace quillet
