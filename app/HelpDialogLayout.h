// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace quillet {

// One control of the help dialog, in pixels of its client area.
struct DialogControlLayout {
    const char* name;
    QRect geometry;
};

inline constexpr QSize kHelpClientSize(313, 294);

// The dialog's controls in tab order: the OK button, the help text, the credit line.
inline constexpr std::array kHelpDialogLayout{
    DialogControlLayout{"OKBtn", {231, 260, 75, 25}},
    DialogControlLayout{"Memo1", {8, 8, 297, 241}},
    DialogControlLayout{"StaticText1", {8, 264, 205, 17}},
};

} // namespace quillet
