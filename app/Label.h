// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace quillet {

// A static text that sizes itself to its caption with its left edge fixed, as the window's
// fixed pixel layout expects. Captions are plain text, never markup.
class TLabel final : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);
    TLabel(const TLabel&) = delete;
    TLabel& operator=(const TLabel&) = delete;

    QString Caption() const { return text(); }
    // Writing the caption already shown leaves the label untouched.
    void SetCaption(const QString& caption);
};

} // namespace quillet
