// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

namespace quillet {

QFont WindowFont(FontRole role) {
    QFont font(kWindowFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(role == FontRole::Subscript ? 9 : 11);
    font.setBold(role == FontRole::Caption);
    return font;
}

} // namespace quillet
