// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Fonts.h"

#include <QRect>
#include <QSize>

#include <array>

namespace quillet {

enum class ControlKind { Label, Edit, RadioGroup, ToolBar, ToolButton, ToolSeparator, StatusBar };

inline constexpr int kNoTabStop = -1;

// One control of the main window. Positions are in pixels of the client area (toolbar buttons:
// of the toolbar). A label's size is that of its layout caption (none for the result labels,
// whose captions are placeholders); the label sizes itself to whatever text it shows,
// keeping its left edge.
struct ControlLayout {
    const char* name;
    ControlKind kind;
    QRect geometry;
    // Caption, the layout's placeholder text, or for a tool button its image.
    const char* text;
    FontRole font;
    // The tooltip; nullptr for none.
    const char* hint;
    int tabOrder;
    // A radio group's items, top to bottom.
    std::array<const char*, 2> items;
};

inline constexpr QSize kClientSize(255, 264);

inline constexpr const char* kIconResource = ":/quillet.xpm";
// The printer image, shown by the Print action and so by its toolbar button.
inline constexpr const char* kPrintImage = ":/print.xpm";

// The controls in the order they are created, which is also the order labels are drawn in:
// each subscript lambda comes after the caption it completes, so it is drawn on top of it.
// The lambdas of the three bold result captions sit 5 pixels below their caption's top, as the
// edit caption's does: our λ glyph hangs lower in its box than a symbol face's, and 8 pixels
// would put it into the row below.
inline constexpr std::array kMainWindowLayout{
    // clang-format off
    ControlLayout{"Label1",  ControlKind::Label, {8, 44, 52, 13},   "Freq (MHz)", FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label2",  ControlKind::Label, {16, 68, 42, 13},  "Diameter",   FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label3",  ControlKind::Label, {24, 92, 33, 13},  "Length",     FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label5",  ControlKind::Label, {8, 140, 7, 13},   "S",          FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label6",  ControlKind::Label, {8, 192, 11, 13},  "\u03bb:",    FontRole::Caption, "Wavelength", kNoTabStop, {}},
    ControlLayout{"Label7",  ControlKind::Label, {8, 224, 14, 13},  "G:",         FontRole::Caption, "Backplane diameter", kNoTabStop, {}},
    ControlLayout{"Label8",  ControlKind::Label, {24, 164, 31, 13}, "G ratio",    FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label11", ControlKind::Label, {16, 145, 4, 11},  "\u03bb",     FontRole::Subscript, nullptr, kNoTabStop, {}},
    ControlLayout{"Label12", ControlKind::Label, {8, 208, 31, 13},  "Gain:",      FontRole::Caption, "Estimated gain (not guaranteed)", kNoTabStop, {}},
    ControlLayout{"Label9",  ControlKind::Label, {40, 192, 0, 13}, "Label9",     FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label13", ControlKind::Label, {40, 208, 0, 13}, "Label13",    FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label14", ControlKind::Label, {40, 224, 0, 13}, "Label14",    FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label15", ControlKind::Label, {8, 116, 49, 13},  "# of Turns", FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label16", ControlKind::Label, {24, 140, 30, 13}, "Scalar",     FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label17", ControlKind::Label, {104, 208, 17, 13}, "C :",       FontRole::Caption, "Circumference of winding", kNoTabStop, {}},
    ControlLayout{"Label19", ControlKind::Label, {104, 224, 17, 13}, "S :",       FontRole::Caption, "Axial length of one full helical turn", kNoTabStop, {}},
    ControlLayout{"Label20", ControlKind::Label, {112, 229, 4, 11}, "\u03bb",     FontRole::Subscript, nullptr, kNoTabStop, {}},
    ControlLayout{"Label4",  ControlKind::Label, {128, 208, 0, 13}, "Label4",    FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label10", ControlKind::Label, {128, 224, 0, 13}, "Label10",   FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label21", ControlKind::Label, {104, 192, 57, 13}, "C  Scalar:", FontRole::Caption, "Circumference scalar. Must be between 0.75 and 1.33 of one wavelength", kNoTabStop, {}},
    ControlLayout{"Label22", ControlKind::Label, {112, 197, 4, 11}, "\u03bb",     FontRole::Subscript, nullptr, kNoTabStop, {}},
    ControlLayout{"Label18", ControlKind::Label, {112, 213, 4, 11}, "\u03bb",     FontRole::Subscript, nullptr, kNoTabStop, {}},
    ControlLayout{"Label23", ControlKind::Label, {168, 192, 0, 13}, "Label23",   FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label24", ControlKind::Label, {176, 224, 34, 13}, "Pitch:",    FontRole::Caption, "Helix pitch angle", kNoTabStop, {}},
    ControlLayout{"Label25", ControlKind::Label, {216, 224, 0, 13}, "Label25",   FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Label26", ControlKind::Label, {184, 208, 25, 13}, "BW:",       FontRole::Caption, "3dB beamwidth", kNoTabStop, {}},
    ControlLayout{"Label27", ControlKind::Label, {216, 208, 0, 13}, "Label27",   FontRole::Window, nullptr, kNoTabStop, {}},
    // The toolbar's tab order is 0, but it is no tab stop.
    ControlLayout{"ToolBar1",    ControlKind::ToolBar,       {0, 0, 255, 29}, "", FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"ToolButton4", ControlKind::ToolButton,    {2, 2, 23, 22},  kPrintImage, FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"ToolButton5", ControlKind::ToolSeparator, {25, 2, 8, 22},  "", FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"ToolButton6", ControlKind::ToolButton,    {33, 2, 23, 22}, ":/help.xpm", FontRole::Window, nullptr, kNoTabStop, {}},
    ControlLayout{"Edit1", ControlKind::Edit, {64, 40, 65, 21},  "Edit1", FontRole::Window, "Centre frequency of antenna", 1, {}},
    ControlLayout{"Edit2", ControlKind::Edit, {64, 64, 65, 21},  "Edit2", FontRole::Window, "Diameter of antenna (eg: outer diameter of tubing)", 2, {}},
    ControlLayout{"Edit3", ControlKind::Edit, {64, 88, 65, 21},  "Edit3", FontRole::Window, "Length of antenna", 3, {}},
    ControlLayout{"RadioGroup1", ControlKind::RadioGroup, {144, 40, 105, 57}, "Units", FontRole::Window, nullptr, 4, {"Metric (cm)", "Imperial (inch)"}},
    ControlLayout{"Edit4", ControlKind::Edit, {64, 112, 65, 21}, "Edit4", FontRole::Window, "Number of full helix windings. Integer between 1 and 100", 5, {}},
    ControlLayout{"Edit5", ControlKind::Edit, {64, 136, 65, 21}, "Edit5", FontRole::Window, "Must be between 0.2126 and 0.2867 (of Clambda)", 6, {}},
    ControlLayout{"Edit6", ControlKind::Edit, {64, 160, 65, 21}, "Edit6", FontRole::Window, "Must be between 0.8 and 1.1", 7, {}},
    ControlLayout{"RadioGroup2", ControlKind::RadioGroup, {144, 112, 105, 57}, "Chirality", FontRole::Window, "Determines if the antenna helix is to be right or left handed.", 8, {"Right Handed", "Left Handed"}},
    ControlLayout{"StatusBar1", ControlKind::StatusBar, {0, 245, 255, 19}, "", FontRole::Window, nullptr, kNoTabStop, {}},
    // clang-format on
};

// Where UpdateDisplay writes each display row, in the order it writes them.
inline constexpr std::array<const char*, 14> kDisplayControls{
    "Edit1",   "Edit2",   "Edit3",   "Edit4",  "Edit5",   "Edit6",   "Label9",
    "Label13", "Label23", "Label10", "Label4", "Label14", "Label25", "Label27",
};

// What a screen reader says of a control beyond what the window shows. A caption labels the
// control to its right, so an edit is announced with its caption and a result as "Gain: 8.65 dB";
// the result labels themselves are read as they show. A name is given where the shown text is
// not what should be heard: the edits, the captions completed by a subscript lambda, the
// image-only toolbar buttons and the status bar.
struct AccessibleControl {
    const char* name;
    // nullptr: the control is read by the text it shows.
    const char* accessibleName;
    // The control this caption labels; nullptr for none.
    const char* labels;
};

inline constexpr std::array kAccessibleControls{
    // clang-format off
    AccessibleControl{"Edit1",   "Freq (MHz)",        nullptr},
    AccessibleControl{"Edit2",   "Diameter",          nullptr},
    AccessibleControl{"Edit3",   "Length",            nullptr},
    AccessibleControl{"Edit4",   "# of Turns",        nullptr},
    AccessibleControl{"Edit5",   "S\u03bb Scalar",    nullptr},
    AccessibleControl{"Edit6",   "G ratio",           nullptr},
    AccessibleControl{"Label1",  nullptr,             "Edit1"},
    AccessibleControl{"Label2",  nullptr,             "Edit2"},
    AccessibleControl{"Label3",  nullptr,             "Edit3"},
    AccessibleControl{"Label15", nullptr,             "Edit4"},
    AccessibleControl{"Label16", "S\u03bb Scalar",    "Edit5"},
    AccessibleControl{"Label8",  nullptr,             "Edit6"},
    AccessibleControl{"Label6",  nullptr,             "Label9"},
    AccessibleControl{"Label12", nullptr,             "Label13"},
    AccessibleControl{"Label7",  nullptr,             "Label14"},
    AccessibleControl{"Label21", "C\u03bb Scalar:",   "Label23"},
    AccessibleControl{"Label17", "C\u03bb:",          "Label4"},
    AccessibleControl{"Label19", "S\u03bb:",          "Label10"},
    AccessibleControl{"Label26", nullptr,             "Label27"},
    AccessibleControl{"Label24", nullptr,             "Label25"},
    AccessibleControl{"ToolButton4", "Print",         nullptr},
    AccessibleControl{"ToolButton6", "Help",          nullptr},
    AccessibleControl{"StatusBar1",  "Status",        nullptr},
    // clang-format on
};

} // namespace quillet
