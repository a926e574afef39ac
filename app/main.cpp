#include "ErrorReport.h"
#include "HelpDialog.h"
#include "MainWindow.h"
#include "MainWindowLayout.h"

#include <QIcon>

int main(int argc, char* argv[]) {
    quillet::TApplication application(argc, argv);
    return quillet::RunStartup([] {
        QApplication::setWindowIcon(QIcon(QString::fromUtf8(quillet::kIconResource)));
        quillet::TForm1 form;
        quillet::TOKBottomDlg help;
        quillet::OKBottomDlg = &help;
        form.show();
        form.raise();
        form.activateWindow();
        QApplication::exec();
        quillet::OKBottomDlg = nullptr;
    });
}
