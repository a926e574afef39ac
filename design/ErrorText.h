// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillet {

// The text the error report shows for an error's message: a full stop is appended when the
// message's last character comes after "." in character order. The window's message box and the
// command line's error line both show errors this way.
QString ErrorReportText(const QString& message);

} // namespace quillet
