// The lean peer of the program's start-up: a bare main window holding an empty
// multiple-document area, shown maximised, with the application-wide settings
// the program makes before its window (name, desktop id, toolkit translation,
// font substitutions) and a menu bar of the program's three menu titles, so that
// it sets up and draws with the same Japanese font; nothing else.
#include "engine/FontNames.h"
#include "shell/ToolkitTranslation.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("veltrane-startup-peer"));
    shell::installToolkitTranslation(app);
    engine::installFallbackFontSubstitutions();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Veltrane"));
    window.setCentralWidget(new QMdiArea(&window));
    for (const QString& title :
         {QStringLiteral("ファイル"), QStringLiteral("編集"), QStringLiteral("表示")})
        window.menuBar()->addMenu(title);
    window.showMaximized();
    return app.exec();
}
