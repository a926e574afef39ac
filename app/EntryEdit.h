// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Events.h"

#include <QLineEdit>

namespace quillet {

// A one-line edit whose Modified flag follows the user, not the program: every change the
// user makes (typing, pasting, cutting, deleting, undo) sets it, and a program write of a
// different text clears it. A program write of the text already shown leaves the control and
// its flag untouched. QLineEdit::isModified cannot serve: setText clears it even for an
// identical text, and an undo back to the written text clears it too.
class TEdit final : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent);
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

    QString Text() const { return text(); }
    void SetText(const QString& text);
    bool Modified() const noexcept { return modified_; }

    // Every typed character; Return and keypad Enter both deliver character 13, alone or with
    // Shift, and character 10 with Ctrl. The key then goes on to the edit as usual.
    TKeyPressEvent OnKeyPress;
    // The focus moved from this edit to another control of its window. A focus-out because the
    // whole window lost activation (a dialog opening, another application) is no exit: the
    // edit keeps the window's focus and gets it back when the window is active again.
    TNotifyEvent OnExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool modified_ = false;
};

} // namespace quillet
