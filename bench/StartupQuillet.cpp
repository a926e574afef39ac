// SPDX-License-Identifier: GPL-3.0-or-later
// Quillet's own start-up, the very function main() runs, left at the first frame of the main
// window. scripts/bench.sh times it against startup_plainqt.
#include "FirstFrameExit.h"
#include "MainWindow.h"
#include "Startup.h"

int main(int argc, char* argv[]) {
    return quillet::RunQuillet(argc, argv, [](quillet::TForm1& mainWindow) {
        new quillet::bench::FirstFrameExit(mainWindow);
    });
}
