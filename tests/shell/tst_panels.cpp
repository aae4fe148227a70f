/*
 * Checks that choices made in the brush panel and the palette reach the canvas, and what a stroke
 * does when one of these panels has been closed. Most tests set the controls, drag a stroke and
 * then look for pixels of an exact colour in the canvas image. A horizontal line of known length
 * is the usual figure, because the rows it must fill follow directly from the stroke's points. A
 * closed panel is looked up through its existing...Form() method, which gives null until something
 * has brought the panel back.
 */
#include "ShellFixture.h"
#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "document/UndoHistory.h"
#include "engine/DrawState.h"
#include "palette/PaletteForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using engine::Color;

namespace {

// A horizontal line of 1500 twips (100 pixels) centred on each move.
void horizontalLines(ShellFixture& s) {
    // The brush is chosen before its fields are filled. The angle field starts at 90, so it has to
    // be set to 0 for a line that lies along one row of pixels.
    QTest::mouseClick(s.brushControl<QPushButton>(brushButton(0)), Qt::LeftButton);
    s.brushControl<QLineEdit>("F0L1")->setText(QStringLiteral("1500"));
    s.brushControl<QLineEdit>("F0A1")->setText(QStringLiteral("0"));
}

// Picks an entry as a user would, by clicking in the open list. The wait matters because the
// entry's rectangle is only of use once the list is laid out and showing. That rectangle is in
// viewport coordinates, so the click goes to the viewport, not to the list.
void chooseEntry(QComboBox* box, int index) {
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(index, 0)).center());
}

// Counts exact matches only; a blended pixel at an edge would not count.
int countOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// The rows of column `x` in `colour`.
QList<int> rowsIn(const QImage& image, int x, QRgb colour) {
    // Scanning from the top gives the rows in ascending order, so callers can compare with a plain
    // list. The column must lie inside the image.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) == colour)
            rows.append(y);
    return rows;
}

const QRgb Red = qRgb(255, 0, 0);

} // namespace

class TestPanels : public QObject {
    Q_OBJECT
  private slots:
    void lineBrushDrawsInThePickedColourAndWidth() {
        ShellFixture s;
        s.showActive();
        horizontalLines(s);
        chooseEntry(s.brushControl<QComboBox>("CmbPenWidth"), 2);
        QTest::mouseClick(s.window.paletteForm().PicPalette[12], Qt::LeftButton);
        s.stroke({QPoint(20, 20), QPoint(200, 120)});
        const QImage image = s.canvas();
        // The pen is three pixels wide, so a line centred on y = 120 fills rows 119 to 121. It is
        // 100 pixels long around x = 200 and so runs from about 150 to 250: column 160 is on it
        // and column 260 is past its end.
        QCOMPARE(rowsIn(image, 200, Red), (QList<int>{119, 120, 121}));
        QCOMPARE(rowsIn(image, 160, Red), (QList<int>{119, 120, 121}));
        QVERIFY(rowsIn(image, 260, Red).isEmpty());
        // 1500 twips long, plus at most the pen's ends.
        int left = image.width(), right = -1;
        // If row 120 has no red pixel, left stays at the image width and right at -1, so the
        // difference is negative and the length check fails.
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, 120) == Red) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        QVERIFY2(right - left >= 100 && right - left <= 103,
                 qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }

    void closedPaletteComesBackForTheStrokeAndEndsIt() {
        ShellFixture s;
        s.showActive();
        horizontalLines(s);
        QTest::mouseClick(s.window.paletteForm().PicPalette[12], Qt::LeftButton);
        s.window.paletteForm().close();
        QTRY_VERIFY(!s.window.existingPaletteForm());
        QVERIFY(!s.window.menus.MeTPalette->isChecked());

        // All three moves are at x = 200, so each one that drew would add its own row to that
        // column: 100, 200 and 300.
        s.stroke({QPoint(20, 20), QPoint(200, 100), QPoint(200, 200), QPoint(200, 300)});
        palette::PaletteForm* again = s.window.existingPaletteForm();
        QVERIFY(again && again->isVisible());
        // The red picked earlier went with the old palette; the new one starts with its own main
        // colour.
        QCOMPARE(again->MainColor->color(), Color::system(Color::MenuText));
        QVERIFY(!s.window.menus.MeTPalette->isChecked());
        // One figure, in the new panel's main colour; the moves after it draw nothing.
        const QImage image = s.canvas();
        const QRgb ink = Color::system(Color::MenuText).resolve().rgb();
        QCOMPARE(rowsIn(image, 200, ink), QList<int>{100});
        QCOMPARE(countOf(image, Red), 0);

        // The next stroke draws normally.
        s.stroke({QPoint(20, 20), QPoint(300, 150), QPoint(300, 250)});
        // The line left by the first stroke ends near x = 250, so column 300 holds only the two
        // moves of this stroke.
        QCOMPARE(rowsIn(s.canvas(), 300, ink), (QList<int>{150, 250}));
    }

    void closedBrushPanelComesBackWithItsInitialValues() {
        ShellFixture s;
        s.showActive();
        brushpanel::BrushForm& old = s.window.brushForm();
        QTest::mouseClick(named<QPushButton>(old, brushButton(0)), Qt::LeftButton);
        QTest::mouseClick(named<QRadioButton>(old, "OptF0L(1)"), Qt::LeftButton);
        named<QLineEdit>(old, "F0L1")->setText(QStringLiteral("3000"));
        // Set by hand so that the reset to a solid fill on closing can be seen.
        s.window.canvasForm().surface().setFillStyle(engine::DrawingSurface::Cross);
        old.close();
        QTRY_VERIFY(!s.window.existingBrushForm());
        QVERIFY(!s.window.menus.MeTBrush->isChecked());
        QCOMPARE(s.window.canvasForm().surface().fillStyle(), int(engine::DrawingSurface::Solid));

        // No key or menu item reopens the panel here; the stroke itself brings it back.
        s.stroke({QPoint(20, 20), QPoint(200, 100)});
        brushpanel::BrushForm* again = s.window.existingBrushForm();
        QVERIFY(again && again->isVisible());
        QCOMPARE(named<QLineEdit>(*again, "F0L1")->text(), QStringLiteral("500"));
        // The new panel shows its first option, while the flag set through the old panel's second
        // option stays in the draw state.
        QVERIFY(named<QRadioButton>(*again, "OptF0L(0)")->isChecked());
        QCOMPARE(s.window.drawState().RndFlag[0], std::uint8_t(1)); // still random
        QCOMPARE(s.window.drawState().PenWidth, std::uint8_t(1));
    }

    void backgroundFromTheMainAndTheSubColour() {
        ShellFixture s;
        s.showActive();
        horizontalLines(s);
        s.stroke({QPoint(20, 20), QPoint(200, 100)});
        QVERIFY(s.window.menus.MeEUndo->isEnabled());
        // Empties the history left by the stroke, so that an enabled undo item at the end could
        // only come from the background commands.
        s.window.undoHistory().UndoReset();

        s.window.menus.MeRBackGround1->trigger();
        const QImage first = s.canvas();
        // The count has to equal the whole area, so the background must have covered the drawn
        // line too.
        QCOMPARE(countOf(first, Color::system(Color::MenuText).resolve().rgb()),
                 first.width() * first.height());
        // The right button sets the sub colour, where the left one sets the main colour.
        QTest::mouseClick(s.window.paletteForm().PicPalette[10], Qt::RightButton);
        s.window.menus.MeRBackGround2->trigger();
        const QImage second = s.canvas();
        QCOMPARE(countOf(second, qRgb(0, 255, 0)), second.width() * second.height());
        QCOMPARE(s.window.canvasForm().surface().backColor(), Color::rgb(0, 255, 0));
        QVERIFY(!s.window.menus.MeEUndo->isEnabled()); // no snapshot taken
    }

    void colourBoxPopsUpItsMenuAtTheMouse_data() {
        QTest::addColumn<bool>("main");
        QTest::newRow("main colour") << true;
        QTest::newRow("sub colour") << false;
    }
    void colourBoxPopsUpItsMenuAtTheMouse() {
        QFETCH(bool, main);
        ShellFixture s;
        s.showActive();
        palette::PaletteForm& palette = s.window.paletteForm();
        QTest::mouseClick(palette.PicPalette[9], main ? Qt::LeftButton : Qt::RightButton);
        QMenu* expected = main ? s.window.menus.MeRight2 : s.window.menus.MeRight3;
        QAction* item = main ? s.window.menus.MeRBackGround1 : s.window.menus.MeRBackGround2;
        QMenu* shown = nullptr;
        // Queued before the click, because the click does not return until the menu has closed.
        QTimer::singleShot(0, this, [&] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!shown)
                return;
            // Making the entry active directly keeps the test independent of its place in the
            // menu.
            shown->setActiveAction(item);
            QTest::keyClick(shown, Qt::Key_Return);
        });
        QTest::mouseClick(main ? palette.MainColor : palette.SubColor, Qt::RightButton);
        QCOMPARE(shown, expected);
        QCOMPARE(s.window.canvasForm().surface().backColor(), Color::rgb(0, 0, 255));
    }

    void leavingTheCornersFieldForTheCanvasRefillsTheSteps() {
        ShellFixture s;
        s.showActive();
        // This brush is chosen first so that its fields are on view; a hidden field could not take
        // the focus.
        QTest::mouseClick(s.brushControl<QPushButton>(brushButton(4)), Qt::LeftButton);
        auto* corners = s.brushControl<QLineEdit>("F4N");
        auto* steps = s.brushControl<QComboBox>("CmbF4S");
        QTest::mouseClick(corners, Qt::LeftButton);
        QVERIFY(corners->hasFocus());
        corners->setText(QStringLiteral("16"));
        // Setting the text leaves the focus in the field. The click on the canvas takes it away,
        // and only then is the step list checked: for 16 corners it holds four entries, with 3
        // chosen.
        QTest::mouseClick(s.window.canvasForm().widget(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!corners->hasFocus());
        QCOMPARE(steps->count(), 4);
        QCOMPARE(steps->currentText(), QStringLiteral("3"));
    }
};

QTEST_MAIN(TestPanels)
#include "tst_panels.moc"
