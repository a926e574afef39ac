// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace quillet {

// The faces of the main window. The layout is fixed in pixels at 96 pixels per inch, so the
// faces are set in pixels too: 11 pixels is 8 points there.
enum class FontRole {
    Window,    // the window's own face: edits, results, radio groups, status bar
    Caption,   // the bold captions of the results
    Subscript, // the small lambdas set after a caption's first letter
};

inline const QString kWindowFamily = QStringLiteral("Liberation Sans");

QFont WindowFont(FontRole role);

} // namespace quillet
