// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowLayout.h"

#include <algorithm>

namespace quillet {

QPoint DesktopCentre(const QRect& desktop, const QSize& window) noexcept {
    return {desktop.left() + std::max(0, (desktop.width() - window.width()) / 2),
            desktop.top() + std::max(0, (desktop.height() - window.height()) / 2)};
}

} // namespace quillet
