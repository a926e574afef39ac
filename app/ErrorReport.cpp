// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorReport.h"

#include <QMessageBox>

#include <exception>

namespace quillet {

namespace {

void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

ErrorReporter& Reporter() {
    static ErrorReporter reporter = ShowErrorBox;
    return reporter;
}

QString CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

void SetErrorReporter(ErrorReporter reporter) {
    Reporter() = std::move(reporter);
}

void ResetErrorReporter() {
    Reporter() = ShowErrorBox;
}

void ReportCurrentException() noexcept {
    try {
        Reporter()(ErrorReportText(CurrentExceptionMessage()));
    } catch (...) {
        // The report is the last place an error can go; one raised while showing it has
        // nowhere further to be shown.
    }
}

int RunStartup(const std::function<void()>& steps) noexcept {
    RunHandler(steps);
    return 0;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Only the name: a display name would be appended to every window title on X11.
    setApplicationName(kApplicationTitle);
    // The installed desktop entry, org.example.Quillet.desktop: Wayland desktops find the
    // window's icon and menu entry through it.
    setDesktopFileName(QStringLiteral("org.example.Quillet"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

} // namespace quillet
