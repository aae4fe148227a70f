/*
 * Builds the main window through ShellFixture and checks what start-up leaves behind: drawing and
 * palette state, window places, keyboard focus and the font list. The fixture takes a scripted
 * printer, so the font list and a printer failure are decided by the test and not by the machine.
 * Each test makes its own fixture, and those that look at places or focus show the window first.
 */
#include "ShellFixture.h"
#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "document/FileCommands.h"
#include "document/UndoForm.h"
#include "engine/DrawState.h"
#include "engine/FontNames.h"
#include "engine/Units.h"
#include "palette/PaletteForm.h"
#include "palette/PaletteState.h"
#include "platform/FileDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

// Lets a test column carry the scripted printer and QFETCH read it back. It stands outside the
// unnamed namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(ScriptedPrinterFonts)

namespace {

// The file dialog's filter as start-up sets it.
class FilterOnlyDialog : public platform::FileDialog {
  public:
    // The last filter set. The remaining overrides answer false, empty or nullopt, so no test gets
    // a file name from this dialog.
    QString filter;
    void setFilter(const QString& f) override { filter = f; }
    bool showOpen() override { return false; }
    bool showSave() override { return false; }
    QString fileName() const override { return QString(); }
    void setFileName(const QString&) override {}
    std::optional<SaveChoice> showSaveAs(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

// Read in index order, so comparing the result also checks the order of the entries and any
// duplicates.
QStringList entries(const QComboBox& box) {
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list.append(box.itemText(i));
    return list;
}

// The engine holds the names as string views; they are copied into QStrings to be compared with a
// combo box's entries.
QStringList fallbackNames() {
    QStringList names;
    for (QStringView name : engine::FallbackFontNames)
        names.append(name.toString());
    return names;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    void startsWithItsStateSet() {
        // Declared before the fixture, which is given its address, and so destroyed after it.
        FilterOnlyDialog dialog;
        ShellFixture s(ScriptedPrinterFonts::with({"Sans"}), &dialog);
        QCOMPARE(s.window.windowTitle(), QStringLiteral("Veltrane"));
        QVERIFY(s.window.windowIcon().availableSizes().contains(QSize(32, 32)));
        QVERIFY(s.window.files().FileName.isEmpty());
        QCOMPARE(dialog.filter, QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
        QCOMPARE(s.window.drawState().BrushType, engine::BrushKind::Line);
        QVERIFY(!s.window.drawState().OneShot);
        QCOMPARE(s.window.paletteState().PalR[7], std::int16_t(196));
        QCOMPARE(s.window.paletteState().PalB[9], std::uint8_t(255));

        engine::DrawingSurface& surface = s.window.canvasForm().surface();
        QCOMPARE(surface.drawWidth(), 1);
        QCOMPARE(surface.fillStyle(), int(engine::DrawingSurface::Solid));
        // The canvas keeps its own scale until a brush is chosen.
        QCOMPARE(surface.scaleMode(), engine::DrawingSurface::ScaleMode::User);
        QVERIFY(s.window.undoForm().PicNow->picture().isNull());
        QVERIFY(s.window.undoForm().PicUndo->picture().isNull());
        QVERIFY(!s.window.menus.MeEUndo->isEnabled());

        s.window.showMaximized();
        QVERIFY(s.window.isMaximized());
        // Going back from maximized brings out the normal size. Twips are 1/1440 inch, so at 96
        // pixels per inch 8445 x 7290 twips are 563 x 486 pixels.
        s.window.showNormal();
        QCOMPARE(s.window.mdiArea()->size(),
                 QSize(engine::units::twipsToPixels(8445), engine::units::twipsToPixels(7290)));
        s.window.showMaximized();
        QVERIFY(!s.window.undoForm().isVisible());
        QVERIFY(s.window.existingPaletteForm()->isVisible());
        QVERIFY(s.window.existingBrushForm()->isVisible());
        QVERIFY(s.window.canvasForm().isVisible());
        // The keyboard starts on the brush panel.
        QCOMPARE(s.window.mdiArea()->activeSubWindow(), s.window.existingBrushForm());
        QCOMPARE(named<QGroupBox>(*s.window.existingBrushForm(), "FrmPen(0)")->isVisible(), true);
    }

    // The focus starts on the brush panel's first control, and Tab goes on from there.
    void keyboardStartsOnTheBrushPanel_data() {
        QTest::addColumn<ScriptedPrinterFonts>("printer");
        QTest::newRow("printer") << ScriptedPrinterFonts::with({"Sans"});
        QTest::newRow("no printer") << ScriptedPrinterFonts::none();
    }
    // Run with and without a printer because a missing one changes where the brush panel is
    // placed, and the focus must not depend on that.
    void keyboardStartsOnTheBrushPanel() {
        QFETCH(ScriptedPrinterFonts, printer);
        ShellFixture s(printer);
        s.showActive();
        // Activation and focus come through the event loop, so this polls; the comparisons after a
        // key press do not wait.
        QTRY_COMPARE(QApplication::focusWidget(), s.brushControl<QWidget>(brushButton(0)));
        s.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.brushControl<QWidget>(brushButton(1)));
        // Pressing the focused button shows that the focus is usable: the brush changes from Line,
        // its start-up value, to Fan.
        s.key(Qt::Key_Space);
        QCOMPARE(s.window.drawState().BrushType, engine::BrushKind::Fan);
    }

    // From the start-up focus, Tab alone goes through the controls of every
    // shown child window and comes back to where it started; Shift+Tab too.
    void tabReachesEveryWindow_data() {
        QTest::addColumn<bool>("backwards");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }
    void tabReachesEveryWindow() {
        QFETCH(bool, backwards);
        ShellFixture s;
        s.showActive();
        QWidget* const start = s.brushControl<QWidget>(brushButton(0));
        QTRY_COMPARE(QApplication::focusWidget(), start);
        QSet<QString> windows;
        // The limit ends the walk if the focus gets caught in a cycle that leaves out the starting
        // control; the comparison after the loop then fails.
        for (int press = 0; press < 200; ++press) {
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. The plain key is
            // wrapped in a QKeyCombination to give both branches one type.
            s.key(backwards ? Qt::ShiftModifier | Qt::Key_Backtab : QKeyCombination(Qt::Key_Tab));
            QWidget* const focus = QApplication::focusWidget();
            QVERIFY(focus);
            // Climbs from the focused control to the child window holding it. The set keeps each
            // window's name once, however many of its controls are visited.
            for (QWidget* w = focus; w; w = w->parentWidget())
                if (qobject_cast<QMdiSubWindow*>(w))
                    windows.insert(w->objectName());
            if (focus == start)
                break;
        }
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(windows, (QSet<QString>{"PaletteForm", "BrushForm", "CanvasForm"}));
    }

    // Each window's left edge is the sum of the widths before it: with a palette 100 wide and a
    // brush panel 200 wide, the canvas would start at 300.
    void panelsStandSideBySideAlongTheTop() {
        ShellFixture s;
        s.window.showMaximized();
        const QRect palette = s.window.paletteForm().geometry();
        const QRect brush = s.window.brushForm().geometry();
        const QRect canvas = s.window.canvasForm().geometry();
        QCOMPARE(palette.topLeft(), QPoint(0, 0));
        QCOMPARE(brush.topLeft(), QPoint(palette.width(), 0));
        QCOMPARE(canvas.topLeft(), QPoint(palette.width() + brush.width(), 0));
    }

    void fontListOfTheDefaultPrinter_data() {
        QTest::addColumn<ScriptedPrinterFonts>("printer");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("placed");
        const QStringList printerFonts{"Zeta Sans", "Alpha Serif", "Mono"};
        QTest::newRow("printer with fonts, in its order")
            << ScriptedPrinterFonts::with(printerFonts) << printerFonts << true;
        QTest::newRow("no printer") << ScriptedPrinterFonts::none() << fallbackNames() << false;
        // A printer without fonts is not a failure: the list stays empty, no fallback names are
        // added and the panel is placed as usual.
        QTest::newRow("printer with no fonts")
            << ScriptedPrinterFonts::with({}) << QStringList{} << true;
        ScriptedPrinterFonts failing = ScriptedPrinterFonts::with(printerFonts);
        // Counted from zero, so "Zeta Sans" is delivered and "Alpha Serif" fails. The name already
        // added stays in the list, and the fallback names follow it.
        failing.failAt = 1;
        QTest::newRow("printer failing at the second name")
            << failing << QStringList{"Zeta Sans"} + fallbackNames() << false;
    }
    void fontListOfTheDefaultPrinter() {
        QFETCH(ScriptedPrinterFonts, printer);
        QFETCH(QStringList, list);
        QFETCH(bool, placed);
        ShellFixture s(printer);
        s.window.showMaximized();
        QComboBox* fonts = s.brushControl<QComboBox>("Combo4");
        QCOMPARE(entries(*fonts), list);
        // The shown text is the same in all four rows, even where the list is empty, so it does
        // not depend on the entries.
        QCOMPARE(fonts->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));

        const QRect palette = s.window.paletteForm().geometry();
        const QRect brush = s.window.brushForm().geometry();
        // Start-up places the brush panel beside the palette, unless the printer
        // failed: then it stays where a new child window comes up, one step down
        // the cascade from the palette at the top left, and not in the column the
        // canvas leaves free.
        if (placed) {
            QCOMPARE(brush.topLeft(), QPoint(palette.width(), 0));
            QVERIFY(!brush.intersects(palette));
        } else {
            // The content's top edge inside the child window is the height of the caption, which
            // is one cascade step: a caption of 25 pixels puts the panel at (25, 25).
            const int caption = s.window.brushForm().widget()->geometry().top();
            QCOMPARE(brush.topLeft(), QPoint(caption, caption));
        }
        QVERIFY(s.window.brushForm().isVisible());
        // The canvas leaves the brush panel's column free either way.
        QCOMPARE(s.window.canvasForm().geometry().topLeft(),
                 QPoint(palette.width() + brush.width(), 0));
    }

    // The names are all different, so a cap on the list or a dropped entry shows in the count.
    void thousandsOfFamiliesAllListed() {
        QStringList many;
        for (int i = 0; i < 20000; ++i)
            many.append(QStringLiteral("Family %1").arg(i));
        ShellFixture s(ScriptedPrinterFonts::with(many));
        QCOMPARE(s.brushControl<QComboBox>("Combo4")->count(), 20000);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
