// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QStringView>

namespace quillet {

// Reads an edit's text by the number syntax of the entry rules. Gives true and
// writes `value` when the text is a number; gives false and leaves `value`
// untouched when it is not. A number beyond the double range throws
// FloatError(Overflow): that is not a "not a number" answer.
bool ReadNumber(QStringView text, QChar separator, double& value);

} // namespace quillet
