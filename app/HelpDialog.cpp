// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpDialog.h"

#include "Fonts.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace quillet {

TOKBottomDlg* OKBottomDlg = nullptr;

namespace {

// The help text is kept as UTF-8 in the resources (its one non-ASCII character is the degree sign
// of the beamwidth line), one memo line per text line, with each line's trailing blanks intact.
QString helpText() {
    QFile file(QStringLiteral(":/help.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The file ends its last line with a newline; the memo would show that as an empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

TOKBottomDlg::TOKBottomDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      OKBtn(new QPushButton(this)), Memo1(new QPlainTextEdit(this)), StaticText1(new QLabel(this)) {
    setObjectName(QStringLiteral("OKBottomDlg"));
    setWindowTitle(QStringLiteral("Quillet Help"));
    setFixedSize(313, 294);

    setFont(WindowFont(FontRole::Window));

    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(231, 260, 75, 25);
    OKBtn->setText(QStringLiteral("OK"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });

    Memo1->setObjectName(QStringLiteral("Memo1"));
    // A screen reader names the text it reads; the dialog's caption names only the window.
    Memo1->setAccessibleName(QStringLiteral("Help text"));
    Memo1->setGeometry(8, 8, 297, 241);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(helpText());
    Memo1->setReadOnly(true);
    // Read-only still lets the user move a caret, select with the keyboard and copy.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(8, 264, 205, 17);
    StaticText1->setText(QStringLiteral("Quillet 1.0.1 \u2013 helical antenna templates"));
    StaticText1->setFocusPolicy(Qt::NoFocus);

    setTabOrder(OKBtn, Memo1);
    // The first opening starts on OK, so Enter closes the dialog at once.
    OKBtn->setFocus();
}

TOKBottomDlg::~TOKBottomDlg() {
    if (OKBottomDlg == this)
        OKBottomDlg = nullptr;
}

int TOKBottomDlg::ShowModal() {
    // Only the first showing is centred; later ones keep the position the user left, which
    // QDialog would otherwise re-centre on its parent at every show.
    if (!placed_) {
        placed_ = true;
        // Creating the native window first lets the platform report the frame around it.
        winId();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            const QSize outer = frameGeometry().size();
            move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                 area.y() + std::max(0, (area.height() - outer.height()) / 2));
        }
    }
    return exec();
}

void TOKBottomDlg::reject() {
    done(mrCancel);
}

void TOKBottomDlg::keyPressEvent(QKeyEvent* event) {
    // Without a cancel button Esc does nothing; QDialog would close.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // The memo takes Enter for itself (and, being read-only, does nothing with it): it must not
    // fall through to the default button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && Memo1->hasFocus()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace quillet
