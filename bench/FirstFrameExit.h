// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace quillet::bench {

// Ends the program once its window has shown its first frame. The window's first paint event
// comes while Qt draws the first frame into the backing store; a zero timer queued from there
// runs only after that drawing has been flushed to the screen, so the process ends right after
// its first visible frame. The plain Qt window and Quillet's window leave the same way, so the
// two are timed to the same point.
class FirstFrameExit final : public QObject {
public:
    explicit FirstFrameExit(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace quillet::bench
