// A drag at 1000 moves a second through the real main window and canvas, for each
// figure brush with the brush panel's initial settings. Every move enters where
// the window system's events do and Qt hands it to Picture1, whose brush draws
// and whose repaints follow the display's frames; between moves the event loop
// runs, repaints included. Printed per brush: the time each move's handling takes
// (p50, p99), the repaints against the moves and what a repaint takes, and how
// long a figure waits until it is on screen (from its move to the end of the
// repaint that shows it).
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise (run it
// under an X server with QT_QPA_PLATFORM=xcb for the real window system's flush).
#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "shell/MainMDI.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Moves = 2000;
constexpr std::int64_t MoveSpacingNs = 1'000'000; // 1000 moves a second

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

struct DragResult {
    std::vector<double> moveMs, paintMs, waitMs;
    int paints = 0;
};

// One stroke: a press at the canvas's centre, Moves moves along a circle around
// it, one every millisecond, and the release.
DragResult drag(shell::MainMDI& window, QWidget& picture) {
    QWindow* handle = window.windowHandle();
    const QPointF centre = QPointF(picture.mapTo(&window, picture.rect().center()));
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                          Qt::MouseButton button) {
        qt_handleMouseEvent(handle, at, handle->mapToGlobal(at.toPoint()), buttons, button, type,
                            Qt::NoModifier, 0);
    };
    PaintCounter counter;
    picture.installEventFilter(&counter);
    DragResult result;
    send(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    std::vector<std::int64_t> waiting; // the times of the moves not yet on screen
    QElapsedTimer clock;
    clock.start();
    const auto runLoopUntil = [&](std::int64_t until) {
        do {
            const int before = counter.paints;
            const std::int64_t start = clock.nsecsElapsed();
            QCoreApplication::processEvents();
            if (counter.paints == before)
                continue;
            const std::int64_t end = clock.nsecsElapsed();
            result.paintMs.push_back((end - start) / 1e6);
            for (std::int64_t at : waiting)
                result.waitMs.push_back((end - at) / 1e6);
            waiting.clear();
        } while (clock.nsecsElapsed() < until);
    };
    for (int i = 0; i < Moves; ++i) {
        const double angle = i * 0.05;
        const QPointF at = centre + QPointF(150 * std::cos(angle), 150 * std::sin(angle));
        const std::int64_t start = clock.nsecsElapsed();
        send(QEvent::MouseMove, at, Qt::LeftButton, Qt::NoButton);
        const std::int64_t end = clock.nsecsElapsed();
        result.moveMs.push_back((end - start) / 1e6);
        waiting.push_back(start);
        runLoopUntil((i + 1) * MoveSpacingNs);
    }
    send(QEvent::MouseButtonRelease, centre, Qt::NoButton, Qt::LeftButton);
    runLoopUntil(clock.nsecsElapsed() + 50'000'000);
    result.paints = counter.paints;
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrane"));
    shell::MainMDI window;
    window.showMaximized();
    // Without a window manager nobody maximises the window: do what one would.
    window.setGeometry(window.screen()->availableGeometry());
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(200); // the first layout and paint of every window
    canvas::CanvasForm& canvas = window.canvasForm();
    const double frameMs = canvas.Picture1->frameInterval().count() / 1e6;
    std::printf("platform %s, display frame %.2f ms, %d moves at 1000 a second\n\n",
                qPrintable(QGuiApplication::platformName()), frameMs, Moves);
    std::printf("%-8s %9s %9s %8s %9s %9s %9s %9s %9s\n", "brush", "move p50", "move p99", "paints",
                "paint p50", "paint p99", "wait p50", "wait p99", "wait max");
    const char* names[] = {"line", "fan", "circle", "polygon", "star"};
    for (int brush = 0; brush < 5; ++brush) {
        window.brushForm()
            .findChild<QPushButton*>(QStringLiteral("CmdBrushType(%1)").arg(brush))
            ->click();
        window.fileNew(10000); // the same empty canvas for every brush
        QCoreApplication::processEvents();
        const DragResult r = drag(window, *canvas.Picture1);
        std::printf("%-8s %6.3f ms %6.3f ms %8d %6.3f ms %6.3f ms %6.2f ms %6.2f ms %6.2f ms\n",
                    names[brush], percentile(r.moveMs, 0.5), percentile(r.moveMs, 0.99), r.paints,
                    percentile(r.paintMs, 0.5), percentile(r.paintMs, 0.99),
                    percentile(r.waitMs, 0.5), percentile(r.waitMs, 0.99),
                    percentile(r.waitMs, 1.0));
    }
    return 0;
}
