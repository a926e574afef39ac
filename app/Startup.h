// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace quillet {

class TForm1;

// Runs once the main window and the help dialog exist, just before the main window is first
// shown. The program passes none; the start-up benchmark uses it to leave at the first frame,
// so that what it times is the program's own start-up and nothing copied from it.
using BeforeFirstShow = std::function<void(TForm1& mainWindow)>;

// The program: the application object with its title, the main window, the hidden help dialog,
// then the message loop until the main window closes. An error that escapes start-up is
// reported once. Gives the exit code, which is 0 either way.
int RunQuillet(int& argc, char** argv, const BeforeFirstShow& beforeFirstShow = {});

} // namespace quillet
