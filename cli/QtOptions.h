// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

namespace quillet::cli {

// How many arguments, starting at `argument`, form one of Qt's own command-line options (the
// option and, for those that take one, its value), or 0 when `argument` is not one of them.
// "quillet -platform xcb" and "quillet -style=fusion" open the window as Qt intends.
int QtOptionLength(QStringView argument) noexcept;

} // namespace quillet::cli
