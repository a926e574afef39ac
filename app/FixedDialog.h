// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace quillet {

// The border both windows share: a caption bar with the system menu and a close box only, no
// minimise or maximise box, and a size the user cannot change.
inline constexpr Qt::WindowFlags kFixedDialogBorder =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The top-left corner that centres a window's frame on an area (the desktop, or a screen); a
// window larger than the area starts at the area's edge. Halves truncate.
QPoint CentredIn(const QRect& area, const QSize& frame) noexcept;

} // namespace quillet
