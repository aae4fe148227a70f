#pragma once

// The shell tests' fixture: the real main window after start-up, with a default
// printer from a script (one font, "Sans", unless told otherwise) and the rest
// of the world real.

#include "ScriptedPrinterFonts.h"
#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "shell/MainMDI.h"

#include <QAction>
#include <QApplication>
#include <QTest>

// The control of `form` that carries `name`, as the tests and assistive tools
// find a panel's controls; a missing one ends the test run.
template <class Control> Control* named(QObject& form, const QString& name) {
    auto* control = form.findChild<Control*>(name);
    if (!control)
        qFatal("no %s named %s", Control::staticMetaObject.className(), qPrintable(name));
    return control;
}

// The name of brush button `brush`, 0 (line) to 5 (text).
inline QString brushButton(int brush) {
    return QStringLiteral("CmdBrushType(%1)").arg(brush);
}

struct ShellFixture {
    ScriptedPrinterFonts printer;
    shell::MainMDI window;

    explicit ShellFixture(ScriptedPrinterFonts fonts = ScriptedPrinterFonts::with({"Sans"}),
                          platform::FileDialog* dialog = nullptr)
        : printer(std::move(fonts)), window(seams(printer, dialog)) {}

    // Shown maximised and made the active window, so shortcuts reach its menu bar.
    void showActive() {
        window.showMaximized();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QAction* item(const char* name) { return window.findChild<QAction*>(name); }
    // A key press as the user makes it: to the widget that has the focus.
    void key(QKeyCombination k) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, k.key(), k.keyboardModifiers());
    }
    // A control of the brush panel by its name; asking brings a closed panel back as new.
    template <class Control> Control* brushControl(const QString& name) {
        return named<Control>(window.brushForm(), name);
    }
    QWidget* picture() { return window.canvasForm().Picture1; }
    QImage canvas() { return window.canvasForm().surface().image(); }
    // A left-button stroke on the canvas: pressed at the first point, moved to
    // each of the others, released at the last.
    void stroke(const QList<QPoint>& points) {
        QTest::mousePress(picture(), Qt::LeftButton, {}, points.first());
        for (qsizetype i = 1; i < points.size(); ++i)
            QTest::mouseMove(picture(), points[i]);
        QTest::mouseRelease(picture(), Qt::LeftButton, {}, points.last());
    }

  private:
    static shell::Seams seams(ScriptedPrinterFonts& printer, platform::FileDialog* dialog) {
        shell::Seams s;
        s.printerFonts = &printer;
        s.fileDialog = dialog;
        return s;
    }
};
