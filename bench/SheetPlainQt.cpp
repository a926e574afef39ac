// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the build sheet: Qt writing as many empty pages of A4, at the same
// resolution and page size as the sheet, into a PDF file.
//
//   sheet_plainqt PAGES FILE.pdf
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const int pages = argc == 3 ? std::atoi(argv[1]) : 0;
    if (pages < 1) {
        std::fputs("usage: sheet_plainqt PAGES FILE.pdf\n", stderr);
        return 2;
    }
    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(210, 297), QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return 1;
    }
    for (int page = 1; page < pages; ++page) {
        if (!writer.newPage()) {
            return 1;
        }
    }
    return painter.end() ? 0 : 1;
}
