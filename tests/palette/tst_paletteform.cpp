/*
 * Drives a real palette panel with simulated mouse input and checks both ends of each change: the
 * colour a box holds or shows, and the components kept in the shared PaletteState. A swatch press
 * picks the box to edit and loads the three sliders; a later thumb drag rewrites that box's colour
 * from the stored components. Each test builds its own fixture, so nothing carries over between
 * tests, while panels created one after another in the same fixture share its state.
 */
#include "PaletteFixture.h"
#include "engine/Units.h"

#include <QSignalSpy>
#include <QTest>

using engine::Color;
using engine::units::twipsToPixels;
using palette::ComponentSlider;
using palette::PaletteForm;

// Lets the button be a test data column. The macro has to stand at global scope, so it comes
// before the unnamed namespace.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// Drags the slider's thumb by `dy` pixels with the mouse.
void dragThumb(ComponentSlider* slider, int dy) {
    // Taken once, before the press, because the thumb moves away during the drag. The press has to
    // land on the thumb itself: elsewhere on the bar it would step or page instead of starting a
    // drag.
    const QPoint from = sliderPart(slider, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(slider, from + QPoint(0, dy));
    // Released where the last move ended, so the release adds no movement of its own.
    QTest::mouseRelease(slider, Qt::LeftButton, {}, from + QPoint(0, dy));
}

} // namespace

class TestPaletteForm : public QObject {
    Q_OBJECT
  private slots:
    void loadStartsFromSystemColoursAndEndsTheStroke() {
        PaletteFixture f;
        // Left over on purpose before the panel exists: creation has to clear Drawing and turn
        // CurR from 9 to 0, yet leave ColorTarget at 4.
        f.drawing.Drawing = true;
        f.palette.CurR = 9;
        f.palette.ColorTarget = 4;
        PaletteForm& form = f.create();
        QCOMPARE(form.windowTitle(), QStringLiteral("パレット"));
        QVERIFY(!f.drawing.Drawing);
        QCOMPARE(f.palette.CurR, std::int16_t(0));
        QCOMPARE(f.palette.ColorTarget, std::uint8_t(4)); // kept across creations
        QCOMPARE(form.MainColor->color(), Color::system(Color::MenuText));
        QCOMPARE(form.SubColor->color(), Color::system(Color::WindowBackground));
        // What the brushes read: the references themselves, not resolved colours.
        QCOMPARE(form.mainColor(), Color::system(Color::MenuText));
        QCOMPARE(form.subColor(), Color::system(Color::WindowBackground));
        for (ComponentSlider* slider : {form.VScrollR, form.VScrollG, form.VScrollB}) {
            QCOMPARE(slider->component(), 0);
            // 0 is the bottom end.
            QVERIFY(sliderPart(slider, QStyle::SC_ScrollBarSlider).bottom() >
                    slider->height() * 3 / 4);
        }
        QCOMPARE(shownColor(form.PicPalette[12]), qRgb(255, 0, 0));
        QCOMPARE(shownColor(form.PicPalette[7]), qRgb(192, 192, 192));
        // The table holds 196 for the grey that the swatch shows as 192. A press takes the table's
        // value, so the two must not be merged.
        QCOMPARE(f.palette.PalR[7], std::int16_t(196));
    }

    void layoutIsInTwips() {
        PaletteFixture f;
        PaletteForm& form = f.create();
        // Expected values pass through twipsToPixels like the layout, so no pixel ratio is fixed
        // here. Swatch 5 is odd, hence in the right column at 480, and in row 5 / 2 = 2, hence
        // 1080 + 360 * 2 = 1800 twips down.
        QCOMPARE(form.widget()->size(), QSize(twipsToPixels(1005), twipsToPixels(5910)));
        QCOMPARE(form.MainColor->geometry().topLeft(),
                 QPoint(twipsToPixels(120), twipsToPixels(240)));
        QCOMPARE(form.SubColor->geometry().topLeft(),
                 QPoint(twipsToPixels(480), twipsToPixels(240)));
        // Even swatches form the left column.
        QCOMPARE(form.PicPalette[5]->geometry().topLeft(),
                 QPoint(twipsToPixels(480), twipsToPixels(1080 + 360 * 2)));
        QCOMPARE(form.VScrollB->geometry(), QRect(twipsToPixels(600), twipsToPixels(4320),
                                                  twipsToPixels(255), twipsToPixels(1455)));
        // Not resizable, and wide enough that the caption shows whole.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(form.width() >= form.widget()->width());
    }

    // The "main" column names the box that should change; "expected" is the table's colour, which
    // for swatch 7 differs from the one on screen.
    void swatchPressTakesTheTableColour_data() {
        QTest::addColumn<int>("swatch");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("main");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("left on 12 sets the main colour")
            << 12 << Qt::LeftButton << true << qRgb(255, 0, 0);
        QTest::newRow("right on 7 gives 196, not the 192 shown")
            << 7 << Qt::RightButton << false << qRgb(196, 196, 196);
        QTest::newRow("middle sets the sub colour too")
            << 3 << Qt::MiddleButton << false << qRgb(0, 128, 128);
    }
    void swatchPressTakesTheTableColour() {
        QFETCH(int, swatch);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, main);
        QFETCH(QRgb, expected);
        PaletteFixture f;
        PaletteForm& form = f.create();
        QTest::mouseClick(form.PicPalette[size_t(swatch)], button);
        palette::ColorBox* target = main ? form.MainColor : form.SubColor;
        palette::ColorBox* other = main ? form.SubColor : form.MainColor;
        QCOMPARE(target->color(), Color::rgb(qRed(expected), qGreen(expected), qBlue(expected)));
        QCOMPARE(shownColor(target), expected);
        // The untouched box must still hold its system reference; a resolved colour that merely
        // looks the same would fail here.
        QVERIFY(other->color().isSystem());
        QCOMPARE(main ? form.mainColor() : form.subColor(), target->color());
        QVERIFY((main ? form.subColor() : form.mainColor()).isSystem());
        QCOMPARE(form.VScrollR->component(), qRed(expected));
        QCOMPARE(form.VScrollG->component(), qGreen(expected));
        QCOMPARE(form.VScrollB->component(), qBlue(expected));
    }

    // The left press fills the main box and the right press then makes the sub box the target, so
    // the drag must change only the sub box.
    void laterDragsEditTheColourOfTheLastPress() {
        PaletteFixture f;
        PaletteForm& form = f.create();
        QTest::mouseClick(form.PicPalette[0], Qt::LeftButton);
        QTest::mouseClick(form.PicPalette[15], Qt::RightButton);
        QCOMPARE(form.MainColor->color(), Color::rgb(0, 0, 0));
        QCOMPARE(form.SubColor->color(), Color::rgb(255, 255, 255));
        QCOMPARE(form.VScrollG->component(), 255);
        dragThumb(form.VScrollG, 30); // down: less green
        // How far 30 pixels move the value depends on the style's groove length. The test
        // therefore asks only for the right direction and reads the result back for the exact
        // comparisons.
        const int green = form.VScrollG->component();
        QVERIFY(green < 255);
        QCOMPARE(f.palette.CurG, std::int16_t(green));
        QCOMPARE(form.SubColor->color(), Color::rgb(255, green, 255));
        QCOMPARE(form.MainColor->color(), Color::rgb(0, 0, 0));
    }

    // With no press yet, the edit falls to the sub box and starts from stored components of zero,
    // not from the system colour on show. Hence red and green are 0 in the result.
    void dragBeforeAnyPressEditsTheSubColour() {
        PaletteFixture f;
        PaletteForm& form = f.create();
        dragThumb(form.VScrollB, -40); // up: more blue
        const int blue = form.VScrollB->component();
        QVERIFY(blue > 0);
        QCOMPARE(form.SubColor->color(), Color::rgb(0, 0, blue));
        QCOMPARE(form.MainColor->color(), Color::system(Color::MenuText));
    }

    // Only a thumb drag is a colour change; arrows and keys only move the thumb.
    void arrowAndKeysMoveTheThumbOnly() {
        PaletteFixture f;
        PaletteForm& form = f.create();
        QTest::mouseClick(form.PicPalette[12], Qt::LeftButton);
        // The add-line arrow is the lower one, and lower means less: 255 becomes 254.
        QTest::mouseClick(form.VScrollR, Qt::LeftButton, {},
                          sliderPart(form.VScrollR, QStyle::SC_ScrollBarAddLine).center());
        QCOMPARE(form.VScrollR->component(), 254);
        form.VScrollG->setFocus();
        QTest::keyClick(form.VScrollG, Qt::Key_Up);
        QCOMPARE(form.VScrollG->component(), 1);
        // The thumbs now stand at 254 and 1 while the stored components are still 255 and 0. This
        // gap is what the drag below relies on.
        QCOMPARE(f.palette.CurR, std::int16_t(255));
        QCOMPARE(f.palette.CurG, std::int16_t(0));
        QCOMPARE(form.MainColor->color(), Color::rgb(255, 0, 0));

        // A drag of the blue thumb repaints from the stored red and green.
        dragThumb(form.VScrollB, -30);
        // Had the drag read the other thumbs, the colour would be (254, 1, blue) instead of (255,
        // 0, blue).
        const int blue = form.VScrollB->component();
        QCOMPARE(form.MainColor->color(), Color::rgb(255, 0, blue));
    }

    void rightPressOnAColourBoxAsksForItsMenu() {
        PaletteFixture f;
        PaletteForm& form = f.create();
        QSignalSpy mainMenu(&form, &PaletteForm::mainColorMenuRequested);
        QSignalSpy subMenu(&form, &PaletteForm::subColorMenuRequested);
        QTest::mouseClick(form.MainColor, Qt::LeftButton);
        QTest::mouseClick(form.MainColor, Qt::MiddleButton);
        QTest::mouseClick(form.SubColor, Qt::LeftButton);
        QCOMPARE(mainMenu.count() + subMenu.count(), 0);
        QCOMPARE(form.MainColor->color(), Color::system(Color::MenuText));
        QTest::mouseClick(form.MainColor, Qt::RightButton);
        QCOMPARE(mainMenu.count(), 1);
        QTest::mouseClick(form.SubColor, Qt::RightButton);
        QCOMPARE(subMenu.count(), 1);
        QCOMPARE(mainMenu.count(), 1);
    }

    void closingAnnouncesUnloadAndANewPanelStartsAfresh() {
        PaletteFixture f;
        PaletteForm& form = f.create();
        QTest::mouseClick(form.PicPalette[12], Qt::LeftButton);
        QSignalSpy unloaded(&form, &PaletteForm::unloaded);
        // The panel is deleted some time after close() returns, so the guarded pointer is polled
        // while events run. From then on `form` dangles and only `again` may be used.
        QPointer<PaletteForm> old = &form;
        form.close();
        QCOMPARE(unloaded.count(), 1);
        QTRY_VERIFY(old.isNull());

        PaletteForm& again = f.create();
        QCOMPARE(again.MainColor->color(), Color::system(Color::MenuText));
        QCOMPARE(again.VScrollR->component(), 0);
        // The left press on swatch 12 left 1 here, and the new panel keeps it.
        QCOMPARE(f.palette.ColorTarget, std::uint8_t(1));
        // The kept target: a drag edits the main colour, from zero components.
        dragThumb(again.VScrollR, -30);
        QCOMPARE(again.MainColor->color(), Color::rgb(again.VScrollR->component(), 0, 0));
    }
};

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPaletteForm)
#include "tst_paletteform.moc"
