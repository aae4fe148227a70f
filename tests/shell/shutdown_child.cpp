// Runs the real main window under its event loop and ends it the way the first
// argument says: "exit" (File > Exit by its shortcut), "close" (the main
// window's close box) or "close-after-canvas" (the canvas closed first, then the
// main window). Prints each child window's close handler as it runs.
#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "palette/PaletteForm.h"
#include "shell/MainMDI.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString how = argc > 1 ? QString(argv[1]) : QString();
    shell::MainMDI window;
    window.show();
    QObject::connect(&window.canvasForm(), &canvas::CanvasForm::unloaded,
                     [] { std::puts("unload canvas"); });
    QObject::connect(&window.paletteForm(), &palette::PaletteForm::unloaded,
                     [] { std::puts("unload palette"); });
    QObject::connect(&window.brushForm(), &brushpanel::BrushForm::unloaded,
                     [] { std::puts("unload brush"); });
    QTimer::singleShot(50, &window, [&] {
        if (how == "exit") {
            QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
            return;
        }
        if (how == "close-after-canvas") {
            window.canvasForm().close();
            QTimer::singleShot(50, &window, [&] { window.close(); });
            return;
        }
        window.close();
    });
    const int code = app.exec();
    std::printf("loop ended, canvas %s\n", window.existingCanvasForm() ? "kept" : "gone");
    std::fflush(stdout);
    return code;
}
