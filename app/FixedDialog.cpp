// SPDX-License-Identifier: GPL-3.0-or-later
#include "FixedDialog.h"

#include <algorithm>

namespace quillet {

QPoint CentredIn(const QRect& area, const QSize& frame) noexcept {
    return {area.left() + std::max(0, (area.width() - frame.width()) / 2),
            area.top() + std::max(0, (area.height() - frame.height()) / 2)};
}

} // namespace quillet
