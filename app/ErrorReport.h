// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ErrorText.h"

#include <QApplication>
#include <QString>

#include <functional>
#include <utility>

namespace quillet {

// The caption of the error report and the application's title.
inline const QString kApplicationTitle = QStringLiteral("Quillet");

// Where reports go. The default shows a modal message box captioned with the application
// title, with the error icon and one OK button; tests install a recorder instead.
using ErrorReporter = std::function<void(const QString& text)>;
void SetErrorReporter(ErrorReporter reporter);
// Puts the default message box back.
void ResetErrorReporter();

// Reports the exception being handled; call it only inside a catch block.
void ReportCurrentException() noexcept;

// Runs one event handler. An exception that escapes it is reported here, so none unwinds
// through Qt's own frames; the program then carries on with whatever state the handler left.
template <class Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ReportCurrentException();
    }
}

// Runs the start-up steps: an error that escapes them is reported once. Gives the program's
// exit code, which is 0 either way.
int RunStartup(const std::function<void()>& steps) noexcept;

// The application object. Its event dispatch is the backstop of the error report for anything
// that escapes an event outside the handlers that RunHandler guards.
class TApplication final : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace quillet
