// SPDX-License-Identifier: GPL-3.0-or-later
// The whole Print command for the start design, written to the PDF file named by the one
// argument: the application's printer, the dialog step accepted without showing (the only part
// of the command left out), page metrics, fit tests and both templates as the file's two pages.
// scripts/bench.sh times it against print_plainqt.
#include "DesignRecord.h"
#include "PdfOutput.h"
#include "PrintCommand.h"
#include "QtPrintSession.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: print_quillet FILE.pdf\n", stderr);
        return 2;
    }
    try {
        quillet::DesignRecord record;
        quillet::SetDefaults(record);
        quillet::Recalculate(record);
        quillet::PageMetrics metrics;
        QPrinter& printer = quillet::Printer();
        quillet::bench::WritePdfTo(printer, QString::fromLocal8Bit(argv[1]));
        quillet::QtPrintSession session(printer, nullptr,
                                        quillet::QtPrintSession::DialogStep::AcceptWithoutShowing);
        // A template that does not fit would make the comparison meaningless.
        bool bothPrinted = true;
        quillet::RunPrintCommand(record, metrics, session, [&bothPrinted](const QString& text) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            bothPrinted = false;
        });
        return bothPrinted ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
