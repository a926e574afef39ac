// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Events.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace quillet {

// A captioned frame with one column of radio buttons. OnClick runs only when the user changes
// the selection, by mouse or arrow keys; a click on the selected item, and a selection the
// program makes, run nothing. The group is one tab stop, entered at its selected button, and
// a mouse press on a button takes the focus before the click is delivered.
class TRadioGroup final : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* parent);
    TRadioGroup(const TRadioGroup&) = delete;
    TRadioGroup& operator=(const TRadioGroup&) = delete;

    void SetItems(const QStringList& items);
    int Count() const;
    QRadioButton* Item(int index) const;

    // -1 when nothing is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);

    TNotifyEvent OnClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeButtons();
    void MoveTabStop();
    void ItemToggled(int index, bool checked);

    QButtonGroup* buttons_;
    bool selectingByProgram_ = false;
};

} // namespace quillet
