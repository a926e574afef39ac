// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageSize>
#include <QPrinter>
#include <QString>

namespace quillet::bench {

// Both print programs and the drawing benchmarks write the same kind of page: an A4 PDF file at
// the printer's high resolution, with Qt's default margins.
inline void WritePdfTo(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace quillet::bench
