// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QObject>

#include <functional>

namespace quillet {

// The event properties of the window's controls. A control calls its property through
// RunHandler, so an error raised by the handler goes to the error report. An empty property
// is simply not called, which is how a window detaches its handlers before it dies.
using TNotifyEvent = std::function<void(QObject* Sender)>;
// Key is the typed character; a handler that sets it to the null character swallows the key.
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

// What the Enter key types, on the main keyboard and on the keypad alike: a carriage return,
// which commits an edit, alone or with Shift; a line feed with Ctrl.
inline constexpr QChar kCarriageReturn(13);
inline constexpr QChar kLineFeed(10);

} // namespace quillet
