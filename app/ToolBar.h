// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Events.h"

#include <QToolButton>
#include <QWidget>

class QAction;

namespace quillet {

// The toolbar strip: a raised edge along its top and room for image-only buttons. It is no
// tab stop and nothing in it takes the focus.
class TToolBar final : public QWidget {
    Q_OBJECT

public:
    explicit TToolBar(QWidget* parent);
    TToolBar(const TToolBar&) = delete;
    TToolBar& operator=(const TToolBar&) = delete;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A toolbar button: a 16 x 16 image on a flat 23 x 22 face, no caption and no tooltip. It never
// takes the focus, so clicking it leaves the window's focused control, and any text typed
// there, as they are.
class TToolButton final : public QToolButton {
    Q_OBJECT

public:
    explicit TToolButton(QWidget* parent);
    TToolButton(const TToolButton&) = delete;
    TToolButton& operator=(const TToolButton&) = delete;

    // A button linked to an action shows the action's image and runs it when clicked.
    void SetAction(QAction* action);

    TNotifyEvent OnClick;

private:
    void Clicked();

    QAction* action_ = nullptr;
};

} // namespace quillet
