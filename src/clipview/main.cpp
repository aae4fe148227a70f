// veltrane-clipview: the clipboard viewer the program starts from its File menu.

#include "clipview/ClipboardView.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ClipboardView view;
    view.show();
    view.raise();
    view.activateWindow();
    return app.exec();
}
