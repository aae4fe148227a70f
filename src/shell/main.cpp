#include "shell/DisplayCheck.h"
#include "shell/MainMDI.h"
#include "shell/ToolkitTranslation.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (const QString problem = shell::displayProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "veltrane: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("veltrane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/veltrane/veltrane.png")));

    shell::installToolkitTranslation(app);

    shell::MainMDI window;
    window.showMaximized();
    return app.exec();
}
