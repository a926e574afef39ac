// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibility.h"

#include "MainWindow.h"
#include "MainWindowLayout.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace quillet {

namespace {

// A top-level QWidget is reported as a client area, which screen readers announce as a filler
// rather than as the application's window; the main window is a window. Qt asks the factories
// with each class name of the object's ancestry, most derived first.
QAccessibleInterface* MainWindowInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(TForm1::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// Installed when the program loads: a screen reader that is already running asks for the
// window's interface while the window is still being built, and keeps the first answer.
const bool kFactoryInstalled = [] {
    QAccessible::installFactory(MainWindowInterface);
    return true;
}();

} // namespace

void ApplyAccessibleLayout(const QHash<QString, QWidget*>& controls) {
    for (const AccessibleControl& row : kAccessibleControls) {
        QWidget* control = controls.value(QString::fromUtf8(row.name));
        if (row.accessibleName != nullptr)
            control->setAccessibleName(QString::fromUtf8(row.accessibleName));
        // A label's buddy is what Qt reports as the Label relation of the labelled control.
        if (row.labels != nullptr)
            qobject_cast<QLabel*>(control)->setBuddy(controls.value(QString::fromUtf8(row.labels)));
    }
}

} // namespace quillet
