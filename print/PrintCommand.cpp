// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintCommand.h"

#include "PageFit.h"
#include "TemplateDrawing.h"

namespace quillet {

namespace {

void WriteStatus(const StatusWriter& setStatus, const QString& text) {
    if (setStatus) {
        setStatus(text);
    }
}

// One job of one page. Whatever the drawing throws abandons the job first, so
// the printer never receives a half-drawn template.
template <typename Draw> void PrintOnePage(PrintSession& session, Draw draw) {
    Canvas& canvas = session.BeginDoc();
    try {
        draw(canvas);
    } catch (...) {
        session.Abort();
        throw;
    }
    session.EndDoc();
}

} // namespace

void RunPrintCommand(const DesignRecord& record, PageMetrics& metrics, PrintSession& session,
                     const StatusWriter& setStatus) {
    if (!session.Execute()) {
        return;
    }

    // The scale is pixels per whole millimetre; a device that reports no
    // millimetres has no scale, so it keeps the last good metrics and prints nothing.
    const DeviceCaps device = session.Device();
    if (device.HorzSize <= 0 || device.VertSize <= 0) {
        WriteStatus(setStatus, QStringLiteral("Printer reports no page size."));
        session.Finish();
        return;
    }
    GetPageMetrics(device, metrics);

    if (HelixTemplateFits(record, metrics)) {
        PrintOnePage(session, [&](Canvas& canvas) { DrawHelixTemplate(record, canvas, metrics); });
    } else {
        WriteStatus(setStatus, QStringLiteral("Page is too small to print helix template."));
    }

    if (BackplaneTemplateFits(record, metrics)) {
        PrintOnePage(session,
                     [&](Canvas& canvas) { DrawBackplaneTemplate(record, canvas, metrics); });
    } else {
        WriteStatus(setStatus, QStringLiteral("Page is too small to print backplane template."));
    }

    session.Finish();
}

} // namespace quillet
