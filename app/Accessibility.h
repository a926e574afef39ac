// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

class QWidget;

namespace quillet {

// Gives the main window's controls what a screen reader needs beyond what they show: the names
// and caption relations of the accessibility table.
void ApplyAccessibleLayout(const QHash<QString, QWidget*>& controls);

} // namespace quillet
