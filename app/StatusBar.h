// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

class QLabel;

namespace quillet {

// A status bar with one simple panel. Its text stays until the program writes another: it is
// a permanent label, not QStatusBar's temporary message, which widgets would hide and time out.
class TStatusBar final : public QStatusBar {
    Q_OBJECT

public:
    explicit TStatusBar(QWidget* parent);
    TStatusBar(const TStatusBar&) = delete;
    TStatusBar& operator=(const TStatusBar&) = delete;

    QString SimpleText() const;
    void SetSimpleText(const QString& text);

private:
    QLabel* panel_;
};

} // namespace quillet
