// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up: what the toolkit itself costs for an empty window of the main
// window's client size, shown and left at its first frame the same way.
#include "FirstFrameExit.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(255, 264);
    new quillet::bench::FirstFrameExit(window);
    window.show();
    return QApplication::exec();
}
