/*
 * Checks that the palette can be worked without a mouse, by keys and through the accessibility
 * interfaces, with the same results as mouse presses. Key tests send events to the focused control
 * of an active workspace and so begin by waiting for activation; the accessibility tests call the
 * interfaces directly and need no second window. Both then compare the boxes, the sliders and the
 * shared PaletteState. Swatch keys and actions change a colour, colour box keys and actions only
 * ask for a menu, and slider actions only move the thumb.
 */
#include "PaletteFixture.h"
#include "engine/MouseButtons.h"
#include "palette/PaletteAccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

using engine::Color;
using palette::ColorBox;
using palette::ColorPatch;
using palette::ComponentSlider;
using palette::PaletteForm;

namespace {

// The colour box a press should change.
enum class Target { Main, Sub, None };

// The palette and, beside it, another window with a field, in an active workspace.
struct KeyboardFixture : PaletteFixture {
    // Gives the focus somewhere to go outside the panel. The workspace owns it through its
    // subwindow, so it is not deleted here.
    QLineEdit* field = nullptr;

    // The panel is created first, so `form` is set for the tests that read it. The other window is
    // then moved to the right half of the 400-pixel workspace, beside the panel.
    KeyboardFixture() {
        create();
        field = new QLineEdit;
        field->setObjectName("field");
        QMdiSubWindow* other = area.addSubWindow(field);
        other->move(200, 0);
        other->show();
        area.activateWindow();
    }
    // Qt gives the keyboard focus only to widgets of the active window. Tests verify this first,
    // so a window that fails to activate ends the test here and not in a puzzling focus check
    // later.
    bool active() { return QTest::qWaitForWindowActive(&area); }
};

// The interface stays owned by Qt's accessibility cache, so callers must not delete it.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// The middle row of what the widget shows, from its left edge.
QList<QRgb> leftOfMiddleRow(QWidget* widget, int count) {
    // `count` must not exceed the widget's width, as pixels outside the image cannot be read. The
    // alpha byte is forced to opaque below so the values compare equal to those of qRgb().
    const QImage shot = widget->grab().toImage();
    QList<QRgb> row;
    for (int x = 0; x < count; ++x)
        row.append(shot.pixel(x, shot.height() / 2) | 0xff000000u);
    return row;
}

// Whether a black pixel with a white one just inside it is among `row`.
bool showsFocusRing(const QList<QRgb>& row) {
    // The pair must come in this order from the left, black outside white. The loop stops one
    // short because it looks at the next pixel, so a row of fewer than two pixels gives false. A
    // plain black or plain white fill has no such pair and is not taken for a ring.
    for (int x = 0; x + 1 < row.size(); ++x)
        if (row[x] == qRgb(0, 0, 0) && row[x + 1] == qRgb(255, 255, 255))
            return true;
    return false;
}

} // namespace

// Needed for the Target data column. It stands after the unnamed namespace because the macro works
// only at global scope.
Q_DECLARE_METATYPE(Target)

class TestPaletteKeyboard : public QObject {
    Q_OBJECT
  private slots:
    // Tab walks the swatches, the colour boxes and the sliders in that order and
    // then leaves the panel; Shift+Tab leaves it backwards. A click focuses the
    // control clicked.
    void tabWalksThePanelAndLeavesIt() {
        // Starts with the focus in the other window's field, so the first click has to bring it
        // into the panel.
        KeyboardFixture f;
        QVERIFY(f.active());
        PaletteForm& form = *f.form;
        QList<QWidget*> expected(form.PicPalette.begin(), form.PicPalette.end());
        expected << form.MainColor << form.SubColor << form.VScrollR << form.VScrollG
                 << form.VScrollB;

        f.field->setFocus();
        QTest::mouseClick(form.PicPalette[3], Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form.PicPalette[3]);
        // Clicks the arrow, away from the thumb, to show that pressing this part of the slider
        // also takes the focus.
        QTest::mouseClick(form.VScrollR, Qt::LeftButton, {},
                          sliderPart(form.VScrollR, QStyle::SC_ScrollBarAddLine).center());
        QCOMPARE(QApplication::focusWidget(), form.VScrollR);

        form.PicPalette[0]->setFocus(Qt::TabFocusReason);
        // Object names are collected instead of pointers, so a failed comparison prints names that
        // can be read.
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            // Sent to whichever widget has the focus now, so each step continues from where the
            // last one landed. A control that kept Tab for itself would show up as a repeated
            // name.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QStringList names;
        for (QWidget* widget : expected)
            names << widget->objectName();
        QCOMPARE(walked, names);

        // Out to the other window's field, either way.
        QTest::keyClick(form.VScrollB, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.field);
        form.PicPalette[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.PicPalette[0], Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.field);
    }

    // Keys travel as int and are cast back in the test. The last two rows expect no press, so
    // their colour is only a filler that the test does not read.
    void swatchKeysPressAsTheMouseDoes_data() {
        QTest::addColumn<int>("swatch");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Target>("target");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("Space on 12 sets the main colour")
            << 12 << int(Qt::Key_Space) << Qt::KeyboardModifiers() << Target::Main
            << qRgb(255, 0, 0);
        QTest::newRow("Return on 9 sets the main colour")
            << 9 << int(Qt::Key_Return) << Qt::KeyboardModifiers() << Target::Main
            << qRgb(0, 0, 255);
        QTest::newRow("keypad Enter on 3 sets the main colour")
            << 3 << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << Target::Main
            << qRgb(0, 128, 128);
        QTest::newRow("Shift+Space on 7 gives the sub colour 196")
            << 7 << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ShiftModifier) << Target::Sub
            << qRgb(196, 196, 196);
        QTest::newRow("Shift+Return on 10 sets the sub colour")
            << 10 << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << Target::Sub
            << qRgb(0, 255, 0);
        QTest::newRow("Ctrl+Space is no press")
            << 12 << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << Target::None << qRgb(0, 0, 0);
        QTest::newRow("a letter is no press")
            << 12 << int(Qt::Key_A) << Qt::KeyboardModifiers() << Target::None << qRgb(0, 0, 0);
    }
    void swatchKeysPressAsTheMouseDoes() {
        QFETCH(int, swatch);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Target, target);
        QFETCH(QRgb, expected);
        KeyboardFixture f;
        QVERIFY(f.active());
        PaletteForm& form = *f.form;
        // Only the focus is set by code; the press itself must come from the key event.
        ColorPatch* pressed = form.PicPalette[size_t(swatch)];
        pressed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed, Qt::Key(key), modifiers);

        // Nothing may have moved: both boxes keep their system references, the target stays at its
        // initial 0 and the red slider at 0. Swatch 12 has red 255, so a press by mistake would
        // show in that slider.
        if (target == Target::None) {
            QVERIFY(form.MainColor->color().isSystem());
            QVERIFY(form.SubColor->color().isSystem());
            QCOMPARE(f.palette.ColorTarget, std::uint8_t(0));
            QCOMPARE(form.VScrollR->component(), 0);
            return;
        }
        ColorBox* box = target == Target::Main ? form.MainColor : form.SubColor;
        ColorBox* other = target == Target::Main ? form.SubColor : form.MainColor;
        QCOMPARE(box->color(), Color::rgb(qRed(expected), qGreen(expected), qBlue(expected)));
        QCOMPARE(shownColor(box), expected);
        QVERIFY(other->color().isSystem());
        // A key press is recorded as the mouse button it stands for: plain keys as the left
        // button, Shift with a key as the right one. Later slider drags rely on this value to find
        // their box.
        QCOMPARE(f.palette.ColorTarget,
                 std::uint8_t(target == Target::Main ? engine::LeftButton : engine::RightButton));
        QCOMPARE(form.VScrollR->component(), qRed(expected));
        QCOMPARE(form.VScrollG->component(), qGreen(expected));
        QCOMPARE(form.VScrollB->component(), qBlue(expected));
        // The stored component is checked besides the slider, because a thumb can move without it.
        QCOMPARE(f.palette.CurB, std::int16_t(qBlue(expected)));
    }

    // "menu" tells whether the key should bring up a request. The rows without one cover F10
    // lacking Shift and the keys that press a swatch but mean nothing on a colour box.
    void colourBoxKeysAskForItsMenu_data() {
        QTest::addColumn<bool>("main");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("menu");
        QTest::newRow("Menu on the main colour")
            << true << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << true;
        QTest::newRow("Shift+F10 on the sub colour")
            << false << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("F10 alone is not the menu")
            << true << int(Qt::Key_F10) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Space is no press on a colour box")
            << true << int(Qt::Key_Space) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Shift+Space neither")
            << false << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    }
    void colourBoxKeysAskForItsMenu() {
        QFETCH(bool, main);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, menu);
        KeyboardFixture f;
        QVERIFY(f.active());
        PaletteForm& form = *f.form;
        // A shortcut of the window on the same key does not take it from the box.
        QShortcut windowShortcut(QKeySequence(int(modifiers) | key), &f.area);
        QSignalSpy shortcut(&windowShortcut, &QShortcut::activated);
        QSignalSpy mainMenu(&form, &PaletteForm::mainColorMenuRequested);
        QSignalSpy subMenu(&form, &PaletteForm::subColorMenuRequested);
        ColorBox* box = main ? form.MainColor : form.SubColor;
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key(key), modifiers);

        // Both signals are watched, so a request sent for the wrong box is caught as well as a
        // missing one.
        QSignalSpy& asked = main ? mainMenu : subMenu;
        QCOMPARE(asked.count(), menu ? 1 : 0);
        QCOMPARE((main ? subMenu : mainMenu).count(), 0);
        if (menu) {
            // A key has no pointer position, so the menu is asked for at the middle of the box, in
            // global coordinates.
            QCOMPARE(asked.first().first().toPoint(), box->mapToGlobal(box->rect().center()));
            // Checked only where the box wants the key. In the other rows the window's shortcut is
            // free to fire.
            QCOMPARE(shortcut.count(), 0);
        }
        QVERIFY(form.MainColor->color().isSystem());
        QVERIFY(form.SubColor->color().isSystem());
    }

    // Window systems that also turn the Menu key into a context-menu request get
    // one menu from it, not two.
    void menuKeyAsksOnceWhereTheWindowSystemAlsoRequests() {
        // Both events are produced by hand: first the window system's keyboard request, then the
        // key itself. The total must be one; the test does not say which of the two makes the
        // request.
        KeyboardFixture f;
        QVERIFY(f.active());
        PaletteForm& form = *f.form;
        QSignalSpy mainMenu(&form, &PaletteForm::mainColorMenuRequested);
        form.MainColor->setFocus(Qt::TabFocusReason);
        const QPoint middle = form.MainColor->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, middle,
                                  form.MainColor->mapToGlobal(middle));
        // Delivered before the call returns, so an event on the stack is enough.
        QApplication::sendEvent(form.MainColor, &request);
        QTest::keyClick(form.MainColor, Qt::Key_Menu);
        QCOMPARE(mainMenu.count(), 1);
    }

    // The control with the focus shows a black and white ring once the focus has
    // moved by keys, as the toolkit's controls do; the swatch's middle keeps its
    // colour.
    void focusShowsARing_data() {
        // The values are object names for findChild(), so they must match the names the panel
        // gives its controls. Black and white swatches are the hard cases: one of the ring's two
        // colours equals the fill, and only the other sets it apart.
        QTest::addColumn<QString>("control");
        QTest::newRow("black swatch") << "PicPalette(0)";
        QTest::newRow("white swatch") << "PicPalette(15)";
        QTest::newRow("red swatch") << "PicPalette(12)";
        QTest::newRow("colour box") << "SubColor";
        QTest::newRow("slider") << "VScrollG";
    }
    void focusShowsARing() {
        QFETCH(QString, control);
        KeyboardFixture f;
        QVERIFY(f.active());
        QWidget* widget = f.form->findChild<QWidget*>(control);
        // A name that matches no control gives null; stop here before it is used.
        QVERIFY(widget);
        // Taken before any focus, as the reference for the check that the ring leaves the middle
        // alone.
        const QRgb middle = shownColor(widget);
        QVERIFY(!showsFocusRing(leftOfMiddleRow(widget, 6)));
        // Focus given by the mouse must not show the ring, even though the widget really has the
        // focus.
        widget->setFocus(Qt::MouseFocusReason);
        QVERIFY(widget->hasFocus());
        QVERIFY(!showsFocusRing(leftOfMiddleRow(widget, 6)));
        // Tab away and back again, so the same widget regains the focus by keys. The second key
        // goes to the neighbour that holds the focus in between.
        QTest::keyClick(widget, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(widget->hasFocus());
        QVERIFY(showsFocusRing(leftOfMiddleRow(widget, 6)));
        if (qobject_cast<ColorPatch*>(widget))
            QCOMPARE(shownColor(widget), middle);
        // The ring must go with the focus, even when the focus leaves by keys too.
        f.field->setFocus(Qt::TabFocusReason);
        QVERIFY(!showsFocusRing(leftOfMiddleRow(widget, 6)));
    }

    // After a press of swatch i the sliders tell assistive tools the components
    // of colour i, 255 with the thumb at the top: not the scroll position.
    void slidersReportTheComponents_data() {
        // The rows give the components in the order red, green, blue, matching the list of sliders
        // in the test. Swatch 7 expects the table's 196 and not the 192 it shows.
        QTest::addColumn<int>("swatch");
        QTest::addColumn<QList<int>>("components");
        QTest::newRow("12 is red") << 12 << QList<int>{255, 0, 0};
        QTest::newRow("7 is 196 grey") << 7 << QList<int>{196, 196, 196};
        QTest::newRow("9 is blue") << 9 << QList<int>{0, 0, 255};
    }
    void slidersReportTheComponents() {
        QFETCH(int, swatch);
        QFETCH(QList<int>, components);
        PaletteFixture f;
        PaletteForm& form = f.create();
        const QList<ComponentSlider*> sliders{form.VScrollR, form.VScrollG, form.VScrollB};
        // Read once before the press too, so the values checked later are known to have changed
        // with it.
        for (ComponentSlider* slider : sliders)
            QCOMPARE(accessible(slider)->valueInterface()->currentValue().toInt(), 0);
        QTest::mouseClick(form.PicPalette[size_t(swatch)], Qt::LeftButton);
        const QStringList names{"赤 (R)", "緑 (G)", "青 (B)"};
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* slider = accessible(sliders[i]);
            QCOMPARE(slider->role(), QAccessible::Slider);
            QCOMPARE(slider->text(QAccessible::Name), names[i]);
            QAccessibleValueInterface* value = slider->valueInterface();
            QVERIFY(value);
            // The number and the text form must agree, since a tool may read out either one.
            QCOMPARE(value->currentValue().toInt(), components[i]);
            QCOMPARE(slider->text(QAccessible::Value), QString::number(components[i]));
            QCOMPARE(value->minimumValue().toInt(), 0);
            QCOMPARE(value->maximumValue().toInt(), 255);
            QCOMPARE(value->minimumStepSize().toInt(), 1);
        }
    }

    // An assistive tool's increase, decrease or new value moves the slider as an
    // arrow click does: the stored component and the colour stay.
    void sliderActionsMoveItOnly() {
        PaletteFixture f;
        PaletteForm& form = f.create();
        // Sets a known start: main colour red, stored green 0 and the green thumb at 0.
        QTest::mouseClick(form.PicPalette[12], Qt::LeftButton);
        QAccessibleInterface* green = accessible(form.VScrollG);
        QAccessibleActionInterface* actions = green->actionInterface();
        QVERIFY(actions);
        const QStringList names = actions->actionNames();
        QVERIFY(names.contains(QAccessibleActionInterface::increaseAction()));
        QVERIFY(names.contains(QAccessibleActionInterface::decreaseAction()));
        QVERIFY(names.contains(QAccessibleActionInterface::setFocusAction()));
        // Two increases and one decrease, a single step each: 0, 1, 2, then back to 1.
        actions->doAction(QAccessibleActionInterface::increaseAction());
        actions->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(form.VScrollG->component(), 2);
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(form.VScrollG->component(), 1);
        green->valueInterface()->setCurrentValue(40);
        QCOMPARE(form.VScrollG->component(), 40);
        // Above the range, so it is held at the maximum of 255.
        green->valueInterface()->setCurrentValue(300);
        QCOMPARE(form.VScrollG->component(), 255);
        // Text that is no number is ignored. With the thumb at 255, a conversion that fell back to
        // 0 would be noticed.
        green->valueInterface()->setCurrentValue(QStringLiteral("abc"));
        QCOMPARE(form.VScrollG->component(), 255);
        // The thumb stands at 255, but the stored green is still 0 and the box is still pure red,
        // both as a value and on screen.
        QCOMPARE(f.palette.CurG, std::int16_t(0));
        QCOMPARE(form.MainColor->color(), Color::rgb(255, 0, 0));
        QCOMPARE(shownColor(form.MainColor), qRgb(255, 0, 0));
    }

    // A swatch is a button whose first action sets the main colour and whose
    // second sets the sub colour, as the left and another button do.
    void swatchActionsPressIt() {
        PaletteFixture f;
        PaletteForm& form = f.create();
        QAccessibleInterface* blue = accessible(form.PicPalette[9]);
        QCOMPARE(blue->role(), QAccessible::Button);
        QCOMPARE(blue->text(QAccessible::Name), QStringLiteral("パレットの色 9"));
        QCOMPARE(blue->text(QAccessible::Description), QStringLiteral("赤 0、緑 0、青 255"));
        // The description follows what the swatch shows, 192, although pressing it gives 196.
        QCOMPARE(accessible(form.PicPalette[7])->text(QAccessible::Description),
                 QStringLiteral("赤 192、緑 192、青 192"));
        const QStringList names = blue->actionInterface()->actionNames();
        // The order is part of the check: press first, the sub colour's action second, focus last.
        // The second is fetched by its position further down, so a new action placed before it
        // would break that call.
        QCOMPARE(names.size(), 3);
        QCOMPARE(names[0], QAccessibleActionInterface::pressAction());
        QCOMPARE(names[2], QAccessibleActionInterface::setFocusAction());
        blue->actionInterface()->doAction(names[0]);
        QCOMPARE(form.MainColor->color(), Color::rgb(0, 0, 255));
        QCOMPARE(f.palette.ColorTarget, std::uint8_t(engine::LeftButton));

        // Another swatch is used for the second action, so the main box staying blue proves that
        // only the sub box was changed.
        QAccessibleInterface* green = accessible(form.PicPalette[10]);
        green->actionInterface()->doAction(green->actionInterface()->actionNames()[1]);
        QCOMPARE(form.SubColor->color(), Color::rgb(0, 255, 0));
        QCOMPARE(shownColor(form.SubColor), qRgb(0, 255, 0));
        QCOMPARE(form.MainColor->color(), Color::rgb(0, 0, 255));
        QCOMPARE(f.palette.ColorTarget, std::uint8_t(engine::RightButton));
        QCOMPARE(form.VScrollG->component(), 255);
        // The box's description has to follow its new colour, not the one it was created with.
        QCOMPARE(accessible(form.SubColor)->text(QAccessible::Description),
                 QStringLiteral("赤 0、緑 255、青 0"));
    }

    // A colour box is an image of its colour whose action asks for its menu.
    void colourBoxActionAsksForItsMenu_data() {
        QTest::addColumn<bool>("main");
        QTest::newRow("main colour") << true;
        QTest::newRow("sub colour") << false;
    }
    // No swatch is pressed first, so the box still holds its system colour and the description is
    // tested on that case.
    void colourBoxActionAsksForItsMenu() {
        QFETCH(bool, main);
        PaletteFixture f;
        PaletteForm& form = f.create();
        QSignalSpy mainMenu(&form, &PaletteForm::mainColorMenuRequested);
        QSignalSpy subMenu(&form, &PaletteForm::subColorMenuRequested);
        ColorBox* box = main ? form.MainColor : form.SubColor;
        QAccessibleInterface* boxAccessible = accessible(box);
        QCOMPARE(boxAccessible->role(), QAccessible::Graphic);
        QCOMPARE(boxAccessible->text(QAccessible::Name),
                 main ? QStringLiteral("メインカラー") : QStringLiteral("サブカラー"));
        // The expected text is built from the box's own colour, because a system colour's
        // components vary with the desktop's settings and cannot be written down here.
        QCOMPARE(boxAccessible->text(QAccessible::Description),
                 palette::colorDescription(box->color()));
        QCOMPARE(boxAccessible->actionInterface()->actionNames().first(),
                 QAccessibleActionInterface::showMenuAction());
        boxAccessible->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        // One request from the box acted on and none from the other; the colour itself stays as it
        // was.
        QCOMPARE((main ? mainMenu : subMenu).count(), 1);
        QCOMPARE((main ? subMenu : mainMenu).count(), 0);
        QVERIFY(box->color().isSystem());
    }
};

QTEST_MAIN(TestPaletteKeyboard)
#include "tst_palettekeyboard.moc"
