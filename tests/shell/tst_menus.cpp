/*
 * Drives the whole main window from outside, through menus, shortcuts, context menus and child
 * windows, and checks what each action leaves on the canvas, in the view ticks and in the undo
 * item. Each test builds its own ShellFixture and calls showActive() before sending input, so no
 * window or drawing passes from one test to the next. Results are read back from the canvas image,
 * the forms and the shared draw state. Closing a child window destroys it while its toggle key
 * only hides it, so many tests keep a pointer or QPointer to tell the two apart.
 */
#include "ShellFixture.h"
#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "document/UndoForm.h"
#include "engine/DrawState.h"
#include "engine/Units.h"
#include "palette/PaletteForm.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A short stroke with the line brush across the canvas's top left.
void shortStroke(ShellFixture& s) {
    // Callers rely on these points changing at least one pixel and enabling undo, not on the exact
    // shape drawn.
    s.stroke({QPoint(50, 50), QPoint(60, 52), QPoint(70, 54)});
}

// Compares pixel by pixel and stops at the first difference. An image with no pixels also counts
// as blank, so a test that clears a drawing is stronger when it first checks that the stroke made
// this return false.
bool canvasIsBlank(ShellFixture& s) {
    // The expected colour is resolved from the system colour at run time, as a fixed RGB value
    // would tie the check to one colour scheme.
    const QRgb blank = engine::Color::system(engine::Color::ActiveCaptionText).resolve().rgb();
    const QImage img = s.canvas();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != blank)
                return false;
    return true;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the rows for the slot of the same name, which then runs once for each row
// and reads its values with QFETCH.
class TestMenus : public QObject {
    Q_OBJECT
  private slots:
    // The bar shows File, Edit and View; the three pop-ups are hidden in it.
    void barHoldsFileEditView() {
        ShellFixture s;
        s.showActive();
        // Sorting the actions into two lists keeps their order within each, so the comparisons
        // catch an entry that moved as well as one that changed sides.
        QStringList shown;
        QStringList hidden;
        for (QAction* a : s.window.menuBar()->actions())
            (a->isVisible() ? shown : hidden) << a->text();
        QCOMPARE(shown, QStringList({"ファイル", "編集", "表示"}));
        QCOMPARE(hidden, QStringList({"右クリック1", "右クリック2", "右クリック3"}));
    }

    void items_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        // The item's name doubles as the row's tag, which keeps the two 背景色にする rows apart. The
        // last argument defaults to true, so only MeEUndo, with nothing to undo at the start,
        // passes false.
        const auto row = [](const char* n, const char* c, const char* k, bool e = true) {
            QTest::newRow(n) << QString(n) << QString::fromUtf8(c) << QString(k) << e;
        };
        row("MeFN10x10", "10000×10000", "");
        row("MeFN5x5", "5000×5000", "");
        row("MeFOpen", "開く", "Ctrl+O");
        row("MeFSave", "上書き保存", "Ctrl+S");
        row("MeFSaveas", "名前を付けて保存", "");
        row("MeFExport", "書き出し", "");
        row("MeFPrint", "印刷", "Ctrl+P");
        row("MeFView", "クリップボードを起動", "Ctrl+K");
        row("MeFEnd", "終了", "Ctrl+Q");
        row("MeEUndo", "元に戻す", "Ctrl+Z", false);
        row("MeECut", "切り取り", "Ctrl+X");
        row("MeECopy", "コピー", "Ctrl+C");
        row("MeEPaste", "貼り付け", "Ctrl+V");
        row("MeTPalette", "パレット", "F1");
        row("MeTBrush", "ブラシ", "F2");
        row("MeTCanvas", "キャンバス", "F3");
        row("MeRClear", "クリア", "");
        row("MeRBackGround1", "背景色にする", "");
        row("MeRBackGround2", "背景色にする", "");
    }
    void items() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, enabled);
        ShellFixture s;
        s.showActive();
        QAction* a = s.item(name.toLatin1().constData());
        // QVERIFY returns from the test when it fails, so a name that finds no action ends here
        // instead of being dereferenced below.
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        // PortableText gives the same "Ctrl+S" on any platform and in any language. An action
        // without a shortcut gives an empty string, which is what the rows with "" expect.
        QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), shortcut);
        QCOMPARE(a->isEnabled(), enabled);
    }

    void fileMenuOrderWithSeparators() {
        ShellFixture s;
        s.showActive();
        // Separators are written as "-" so that the grouping is compared along with the order.
        // Only the menu's own level is listed, which is why the two canvas sizes do not appear.
        QStringList entries;
        for (QAction* a : s.window.menus.MeFile->actions())
            entries << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(entries,
                 QStringList({"新規作成", "開く", "上書き保存", "名前を付けて保存", "書き出し", "-",
                              "印刷", "-", "クリップボードを起動", "-", "終了"}));
    }

    void canvasContextMenuEntries() {
        ShellFixture s;
        s.showActive();
        QStringList entries;
        for (QAction* a : s.window.menus.MeRight1->actions())
            entries << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(entries, QStringList({"クリア", "-", "切り取り", "コピー", "貼り付け"}));
        // The pop-up menu shows nowhere in the menu bar.
        QVERIFY(!s.window.menus.MeRight1->menuAction()->isVisible());
        // The visible flag alone would not show whether the bar keeps room for the entry; an
        // invalid rectangle means that it has no place there.
        QVERIFY(
            !s.window.menuBar()->actionGeometry(s.window.menus.MeRight1->menuAction()).isValid());
    }

    void rightPressOnCanvasPopsUpItsMenu() {
        ShellFixture s;
        s.showActive();
        QMenu* menu = s.window.menus.MeRight1;
        bool shown = false;
        // The timer has to be set before the press. Its result is checked as soon as mousePress
        // returns, so it must fire while the press is still being handled and the open menu is
        // running its events. Closing the menu lets the press return.
        QTimer::singleShot(0, menu, [&] {
            shown = menu->isVisible();
            menu->close();
        });
        QTest::mousePress(s.window.canvasForm().Picture1, Qt::RightButton, {}, QPoint(40, 40));
        QVERIFY(shown);
        // The right button must open the menu without also starting a stroke.
        QVERIFY(!s.window.drawState().Drawing);
    }

    // Clear is not for the mouse alone: the canvas takes the keyboard, and the
    // menu key opens its menu, where the keys choose クリア.
    void menuKeyOnTheCanvasClearsThroughItsMenu() {
        ShellFixture s;
        s.showActive();
        shortStroke(s);
        QVERIFY(!canvasIsBlank(s));
        QMenu* menu = s.window.menus.MeRight1;
        QMenu* shown = nullptr;
        // Queued before the key press for the same reason as in the right press test: the menu
        // holds up the key press until it closes. If no menu is open, shown stays null and the
        // comparison after the key press fails.
        QTimer::singleShot(0, menu, [&] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!shown)
                return;
            // Nothing is selected when the menu opens, so one Down lands on the first entry, クリア,
            // and Return triggers it.
            QTest::keyClick(shown, Qt::Key_Down);
            QTest::keyClick(shown, Qt::Key_Return);
        });
        // A precondition: without the focus on the canvas, the menu key would say nothing about
        // the canvas taking the keyboard.
        QCOMPARE(QApplication::focusWidget(), s.picture());
        s.key(Qt::Key_Menu);
        QCOMPARE(shown, menu);
        QVERIFY(canvasIsBlank(s));
    }

    // The press's own position counts, not where the pointer is later said to be:
    // on Wayland the program cannot ask the pointer's global position.
    void popUpOpensWhereTheRightButtonWasPressed_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QPoint>("press");
        // Each press has a different x and y, so swapped coordinates would be noticed too.
        QTest::newRow("canvas") << "Picture1"
                                << "MeRight1" << QPoint(40, 30);
        QTest::newRow("main colour") << "MainColor"
                                     << "MeRight2" << QPoint(6, 9);
        QTest::newRow("sub colour") << "SubColor"
                                    << "MeRight3" << QPoint(12, 4);
    }
    void popUpOpensWhereTheRightButtonWasPressed() {
        QFETCH(QString, target);
        QFETCH(QString, menu);
        QFETCH(QPoint, press);
        ShellFixture s;
        s.showActive();
        // The result is not used. The call makes sure that the palette is there when findChild
        // looks for its colour boxes.
        s.window.paletteForm();
        auto* widget = s.window.findChild<QWidget*>(target);
        auto* popUp = s.window.findChild<QMenu*>(menu);
        QVERIFY(widget && popUp);
        // Puts the pointer away from the press, so a menu placed by QCursor::pos() would open at
        // the wrong point and fail the comparison.
        QCursor::setPos(s.window.mapToGlobal(QPoint(300, 280)));
        QPoint openedAt;
        QTimer::singleShot(0, popUp, [&] {
            // A menu that did not open leaves openedAt at (0,0).
            if (popUp->isVisible())
                openedAt = popUp->pos();
            popUp->close();
        });
        QTest::mousePress(widget, Qt::RightButton, {}, press);
        QCOMPARE(openedAt, widget->mapToGlobal(press));
    }

    void undoShortcutOnlyWhenEnabled() {
        ShellFixture s;
        s.showActive();
        // The spy counts how often the action really fires. A disabled action ignores its
        // shortcut, so the first Ctrl+Z adds nothing and the one after the stroke brings the count
        // to 1.
        QSignalSpy undone(s.window.menus.MeEUndo, &QAction::triggered);
        s.key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(undone.count(), 0);
        shortStroke(s);
        QVERIFY(!canvasIsBlank(s));
        QVERIFY(s.window.menus.MeEUndo->isEnabled());
        s.key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(undone.count(), 1);
        QVERIFY(canvasIsBlank(s));
        // One stroke allows one undo; after that the item is disabled again.
        QVERIFY(!s.window.menus.MeEUndo->isEnabled());
    }

    void newCanvasCommandsFitAndEmptyHistory_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("size");
        QTest::newRow("10000") << "MeFN10x10" << 10000;
        QTest::newRow("5000") << "MeFN5x5" << 5000;
    }
    void newCanvasCommandsFitAndEmptyHistory() {
        QFETCH(QString, item);
        QFETCH(int, size);
        ShellFixture s;
        s.showActive();
        shortStroke(s);
        QVERIFY(s.window.menus.MeEUndo->isEnabled());
        s.item(item.toLatin1().constData())->trigger();
        QVERIFY(canvasIsBlank(s));
        QVERIFY(!s.window.menus.MeEUndo->isEnabled());
        // Both pictures must be gone, not just the menu item disabled, or an old drawing would
        // still be held for the new canvas.
        QVERIFY(s.window.undoForm().PicNow->picture().isNull());
        QVERIFY(s.window.undoForm().PicUndo->picture().isNull());
        QCOMPARE(s.window.canvasForm().surface().scaleWidth(), double(size));
        // The size is in twips, while a widget's width is in pixels. At 15 twips to a pixel, 10000
        // twips come to about 667 pixels and 5000 to about 333.
        QCOMPARE(s.window.canvasForm().width(), engine::units::twipsToPixels(size));
    }

    // New canvases bring the canvas scale back, except for the text brush, which
    // measures in pixels.
    void newCanvasScaleByBrush_data() {
        QTest::addColumn<int>("brush");
        QTest::addColumn<bool>("closeInsteadOfNew");
        QTest::addColumn<int>("mode");
        // The scale modes travel through the table as int, so the enum needs no metatype of its
        // own and a failed comparison prints plain numbers.
        const int user = int(engine::DrawingSurface::ScaleMode::User);
        const int pixels = int(engine::DrawingSurface::ScaleMode::Pixels);
        QTest::newRow("line brush, File > New") << 0 << false << user;
        QTest::newRow("star brush, File > New") << 4 << false << user;
        QTest::newRow("text brush, File > New") << 5 << false << pixels;
        QTest::newRow("text brush, canvas loaded again") << 5 << true << pixels;
    }
    void newCanvasScaleByBrush() {
        QFETCH(int, brush);
        QFETCH(bool, closeInsteadOfNew);
        QFETCH(int, mode);
        ShellFixture s;
        s.showActive();
        s.brushControl<QPushButton>(brushButton(brush))->click();
        if (closeInsteadOfNew) {
            QPointer<canvas::CanvasForm> old = &s.window.canvasForm();
            old->close();
            // Closing does not destroy the form at once. The wait runs the event loop until the
            // deletion has happened and the QPointer reads null; without it, F3 could still meet
            // the old form instead of loading a new one.
            QTRY_VERIFY(old.isNull());
            s.key(Qt::Key_F3);
        } else {
            s.window.menus.MeFN5x5->trigger();
        }
        // The form is fetched anew, because after the close the earlier one no longer exists.
        QCOMPARE(int(s.window.canvasForm().surface().scaleMode()), mode);
    }

    void canvasToggleTwiceKeepsTheDrawing() {
        ShellFixture s;
        s.showActive();
        shortStroke(s);
        const QImage drawn = s.canvas();
        // The address is kept to prove that F3 hides and shows one and the same form. A form that
        // was destroyed and built again would have lost the drawing.
        canvas::CanvasForm* form = &s.window.canvasForm();
        s.key(Qt::Key_F3);
        QVERIFY(!form->isVisible());
        QVERIFY(!s.window.menus.MeTCanvas->isChecked());
        s.key(Qt::Key_F3);
        QCOMPARE(&s.window.canvasForm(), form);
        QVERIFY(form->isVisible());
        QVERIFY(s.window.menus.MeTCanvas->isChecked());
        QCOMPARE(s.canvas(), drawn);
    }

    void closedCanvasComesBackBlankWithHistoryKept() {
        ShellFixture s;
        s.showActive();
        shortStroke(s);
        // Taken before the close, to compare with later. The pictures belong to the undo form, not
        // to the canvas, which is how the history outlives the canvas.
        const QImage recorded = s.window.undoForm().PicNow->picture();
        QPointer<canvas::CanvasForm> old = &s.window.canvasForm();
        old->close();
        // The tick goes as soon as the window closes, before the form itself is destroyed.
        QVERIFY(!s.window.menus.MeTCanvas->isChecked());
        QTRY_VERIFY(old.isNull());
        s.key(Qt::Key_F3);
        QVERIFY(s.window.existingCanvasForm());
        QVERIFY(s.window.existingCanvasForm()->isVisible());
        QVERIFY(s.window.menus.MeTCanvas->isChecked());
        QVERIFY(canvasIsBlank(s));
        // The canvas loads at 10000 units.
        QCOMPARE(s.window.canvasForm().surface().scaleWidth(), 10000.0);
        QCOMPARE(s.window.undoForm().PicNow->picture(), recorded);
        QVERIFY(s.window.menus.MeEUndo->isEnabled());
    }

    // Touching a closed canvas brings it back without ticking its view item.
    void touchingAClosedCanvasLeavesTheTickOff() {
        ShellFixture s;
        s.showActive();
        QPointer<canvas::CanvasForm> old = &s.window.canvasForm();
        old->close();
        QTRY_VERIFY(old.isNull());
        // No stroke was made, so the item is still disabled, and trigger() does nothing on a
        // disabled action. Enabling it by hand lets Undo run with no canvas there.
        s.window.menus.MeEUndo->setEnabled(true);
        s.window.menus.MeEUndo->trigger(); // Undo reads the canvas
        QVERIFY(s.window.existingCanvasForm());
        QVERIFY(s.window.existingCanvasForm()->isVisible());
        QVERIFY(!s.window.menus.MeTCanvas->isChecked());
        // The key follows the item's tick, not what is on screen: with the tick off, it turns the
        // tick on and leaves the window showing, where a plain flip of visibility would have
        // hidden it.
        s.key(Qt::Key_F3); // shows the visible window and sets the tick
        QVERIFY(s.window.existingCanvasForm()->isVisible());
        QVERIFY(s.window.menus.MeTCanvas->isChecked());
    }

    // The shortcuts reach the menu bar whichever child window is active, also
    // from inside a text field of the brush panel.
    void shortcutsWorkWhicheverChildIsActive_data() {
        QTest::addColumn<QString>("active");
        QTest::newRow("palette") << "palette";
        QTest::newRow("brush panel") << "brush";
        QTest::newRow("brush panel field") << "field";
        QTest::newRow("canvas") << "canvas";
    }
    void shortcutsWorkWhicheverChildIsActive() {
        QFETCH(QString, active);
        ShellFixture s;
        s.showActive();
        shortStroke(s);
        // The casts give the branches of the conditional one common type. The rows "brush" and
        // "field" both take the last branch; "field" then goes on to focus a text field inside the
        // panel.
        QMdiSubWindow* child =
            active == "palette"  ? static_cast<QMdiSubWindow*>(&s.window.paletteForm())
            : active == "canvas" ? static_cast<QMdiSubWindow*>(&s.window.canvasForm())
                                 : &s.window.brushForm();
        s.window.mdiArea()->setActiveSubWindow(child);
        // The focus is set after the window is activated, since activating a child window can move
        // the focus itself.
        if (active == "field") {
            s.brushControl<QLineEdit>("F0L1")->setFocus();
            QTRY_VERIFY(s.brushControl<QLineEdit>("F0L1")->hasFocus());
        }
        QCOMPARE(s.window.mdiArea()->activeSubWindow(), child);
        // QLineEdit has an undo of its own on Ctrl+Z. In the "field" row a blank canvas therefore
        // shows that the key reached the menu item and was not used up by the field.
        s.key(Qt::CTRL | Qt::Key_Z);
        QVERIFY(canvasIsBlank(s));
        QCOMPARE(s.brushControl<QLineEdit>("F0L1")->text(), QStringLiteral("500"));
        s.key(Qt::Key_F1);
        QVERIFY(!s.window.paletteForm().isVisible());
        s.key(Qt::Key_F2);
        QVERIFY(!s.window.existingBrushForm()->isVisible());
        s.key(Qt::Key_F3);
        QVERIFY(!s.window.canvasForm().isVisible());
        QVERIFY(!s.window.menus.MeTPalette->isChecked());
        QVERIFY(!s.window.menus.MeTBrush->isChecked());
        QVERIFY(!s.window.menus.MeTCanvas->isChecked());
        // All three windows are hidden by now, so these keys must work with none of the child
        // windows on view.
        s.key(Qt::Key_F1);
        s.key(Qt::Key_F2);
        s.key(Qt::Key_F3);
        QVERIFY(s.window.paletteForm().isVisible());
        QVERIFY(s.window.brushForm().isVisible());
        QVERIFY(s.window.canvasForm().isVisible());
    }

    // The captions carry no access letters, yet Alt with a menu's letter opens it,
    // also from a text field, which keeps its text. Escape closes the menu and
    // leaves the focus on the bar, as Alt alone does; a second Escape gives it
    // back to the field.
    void altWithTheLetterOpensItsMenu_data() {
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "MeFile";
        QTest::newRow("Alt+E") << int(Qt::Key_E) << "MeEdit";
        QTest::newRow("Alt+V") << int(Qt::Key_V) << "MeTool";
    }
    void altWithTheLetterOpensItsMenu() {
        QFETCH(int, letter);
        QFETCH(QString, menu);
        ShellFixture s;
        s.showActive();
        auto* tilt = s.brushControl<QLineEdit>("F0A1");
        tilt->setFocus();
        // With everything selected, a letter that slipped through into the field would replace the
        // whole text, so the comparison with "90" below would be sure to notice it.
        tilt->selectAll();
        QTRY_VERIFY(tilt->hasFocus());
        QTest::keyClick(tilt, Qt::Key(letter), Qt::AltModifier);
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), menu);
        // The menu must have been opened from the bar, not popped up on its own, for the bar to
        // have it as its active action.
        QCOMPARE(s.window.menuBar()->activeAction(), shown->menuAction());
        QCOMPARE(tilt->text(), QStringLiteral("90"));

        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(s.window.menuBar()->hasFocus());
        QTest::keyClick(s.window.menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(tilt->hasFocus());
        QCOMPARE(tilt->text(), QStringLiteral("90"));
    }

    // F10 opens the bar's first menu wherever the focus is, and closes it again.
    void f10OpensTheFirstMenu_data() {
        QTest::addColumn<QString>("focus");
        // The two rows cover a control that takes typed text and one that does not.
        QTest::newRow("a text field") << "F0L1";
        QTest::newRow("a brush button") << brushButton(3);
    }
    void f10OpensTheFirstMenu() {
        QFETCH(QString, focus);
        ShellFixture s;
        s.showActive();
        QWidget* control = s.brushControl<QWidget>(focus);
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        s.key(Qt::Key_F10);
        QCOMPARE(QApplication::activePopupWidget(), s.window.menus.MeFile);
        QCOMPARE(s.window.menuBar()->activeAction(), s.window.menus.MeFile->menuAction());
        // An open menu takes the keyboard, so the second F10 is sent to the menu itself.
        QTest::keyClick(s.window.menus.MeFile, Qt::Key_F10);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Unlike Escape after Alt and a letter, F10 leaves nothing active in the bar, and the
        // focus goes straight back to the control.
        QVERIFY(!s.window.menuBar()->activeAction());
        QTRY_VERIFY(control->hasFocus());
    }

    void closedBrushPanelComesBackWithItsStartValues() {
        ShellFixture s;
        s.showActive();
        brushpanel::BrushForm* old = &s.window.brushForm();
        // The field and the brush are both moved off their start values, since otherwise a panel
        // that kept its values would look just like a fresh one.
        named<QLineEdit>(*old, "F0L1")->setText("123");
        named<QPushButton>(*old, brushButton(2))->click();
        QPointer<brushpanel::BrushForm> watch = old;
        old->close();
        QVERIFY(!s.window.menus.MeTBrush->isChecked());
        QTRY_VERIFY(watch.isNull());
        // Closing the panel also puts the canvas's fill back to solid.
        QCOMPARE(s.window.canvasForm().surface().fillStyle(), int(engine::DrawingSurface::Solid));
        s.key(Qt::Key_F2);
        QVERIFY(s.window.menus.MeTBrush->isChecked());
        brushpanel::BrushForm* fresh = s.window.existingBrushForm();
        QVERIFY(fresh && fresh->isVisible());
        QCOMPARE(named<QLineEdit>(*fresh, "F0L1")->text(), QStringLiteral("500"));
        // The fresh panel shows this group as at the start, although the draw state still says
        // Circle: the brush type is kept outside the panel, so the two can differ. isVisibleTo
        // asks about the group within the form, whatever the state of the windows around it.
        QVERIFY(named<QGroupBox>(*fresh, "FrmPen(0)")->isVisibleTo(fresh));
        QCOMPARE(s.window.drawState().BrushType,
                 engine::BrushKind::Circle); // the shared state survives
    }

    // A panel closed and shown again comes up as a new child window does, one
    // cascade step from the top left for each of the two other windows on view;
    // start-up's placement is not repeated.
    void closedWindowComesBackDownTheCascade_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::newRow("palette") << "PaletteForm" << int(Qt::Key_F1);
        QTest::newRow("brush panel") << "BrushForm" << int(Qt::Key_F2);
        QTest::newRow("canvas") << "CanvasForm" << int(Qt::Key_F3);
    }
    void closedWindowComesBackDownTheCascade() {
        QFETCH(QString, window);
        QFETCH(int, key);
        ShellFixture s;
        s.showActive();
        QPointer<QMdiSubWindow> old = s.window.findChild<QMdiSubWindow*>(window);
        QVERIFY(old);
        old->close();
        QTRY_VERIFY(old.isNull());
        s.key(Qt::Key(key));
        auto* again = s.window.findChild<QMdiSubWindow*>(window);
        QVERIFY(again && again->isVisible());
        // The top of the inner widget within its child window is the height of the title bar,
        // which is the size of one cascade step. With a title bar of 30 pixels, two other windows
        // on view put this one at (60, 60).
        const int caption = again->widget()->geometry().top();
        QCOMPARE(again->pos(), QPoint(2 * caption, 2 * caption));
    }

    void paletteToggleKeepsTheColours() {
        ShellFixture s;
        s.showActive();
        palette::PaletteForm& palette = s.window.paletteForm();
        QTest::mousePress(palette.PicPalette[12], Qt::LeftButton);
        const engine::Color red = palette.MainColor->color();
        // The first press hides the palette and the second shows it. The reference taken above
        // stays valid because the form is not destroyed in between.
        s.key(Qt::Key_F1);
        s.key(Qt::Key_F1);
        QCOMPARE(&s.window.paletteForm(), &palette);
        QCOMPARE(palette.MainColor->color(), red);
    }

    // The undo form serves only as a store for pictures, so it must stay hidden at the start as
    // well as after a stroke and an undo have used it.
    void undoWindowNeverShows() {
        ShellFixture s;
        s.showActive();
        QVERIFY(!s.window.undoForm().isVisible());
        shortStroke(s);
        s.key(Qt::CTRL | Qt::Key_Z);
        QVERIFY(!s.window.undoForm().isVisible());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here, after the
// class; without it the code behind Q_OBJECT would be missing at link time.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
