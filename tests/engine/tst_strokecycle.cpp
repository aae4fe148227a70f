/*
 * Drives the stroke handler through press, move and release on a small pixel surface and checks
 * what each step leaves behind: ink, the Drawing flag, snapshots, menus and fonts. A left press
 * opens the stroke, moves stamp figures while it is open, and the left release takes the snapshot.
 * Each test builds its own fixture, so no stroke state passes from one to the next. The count of
 * live fonts belongs to the engine, not to the fixture, and is therefore compared with a value
 * read at the start.
 */
#include "EngineFixture.h"
#include "engine/FontLayer.h"

#include <QTest>

using engine::DrawingSurface;
using engine::Field;

namespace {

// A 100 x 100 pixel surface with the line brush and short upright lines.
struct StrokeFixture : EngineFixture {
    StrokeFixture()
        : EngineFixture(engine::BrushKind::Line, DrawingSurface::ScaleMode::Pixels,
                        QSize(100, 100)) {
        // Both tilt bounds are 0 and the length is 20, so a stamp far from the border has the same
        // shape and size at each move.
        host.fields = {
            {Field::F0L1, "20"}, {Field::F0L2, "0"}, {Field::F0A1, "0"}, {Field::F0A2, "0"}};
    }
};

} // namespace

class TestStrokeCycle : public QObject {
    Q_OBJECT
  private slots:
    void moveWithoutPressDrawsNothing() {
        StrokeFixture f;
        f.strokes.mouseMove(f.surface, 50, 50);
        QCOMPARE(f.ink(), 0);
        f.strokes.mouseDown(engine::LeftButton, f.surface, 50, 50);
        f.strokes.mouseUp(engine::LeftButton);
        // The button is up again, so this move must count as plain hovering even though a press
        // came before it.
        f.strokes.mouseMove(f.surface, 50, 50);
        QCOMPARE(f.ink(), 0);
    }

    void everyMoveStampsOneFigure() {
        StrokeFixture f;
        f.strokes.mouseDown(engine::LeftButton, f.surface, 10, 10);
        f.strokes.mouseMove(f.surface, 50, 10);
        f.strokes.mouseMove(f.surface, 50, 30);
        f.strokes.mouseMove(f.surface, 50, 30); // no minimum distance
        f.strokes.mouseUp(engine::LeftButton);
        // The third move repeats the second one's point and lands on ink already there, so the
        // total is 2 * 21 = 42 and not 63.
        QCOMPARE(f.ink(), 2 * 21);
    }

    void clickWithoutMovementStillSnapshots() {
        StrokeFixture f;
        f.strokes.mouseDown(engine::LeftButton, f.surface, 50, 50);
        QVERIFY(f.state.Drawing);
        f.strokes.mouseUp(engine::LeftButton);
        QVERIFY(!f.state.Drawing);
        QCOMPARE(f.ink(), 0);
        // The snapshot belongs to the release, whether or not the stroke left ink.
        QCOMPARE(f.host.snapshots, 1);
    }

    void rightPressDuringDragEndsDrawing() {
        StrokeFixture f;
        f.strokes.mouseDown(engine::LeftButton, f.surface, 50, 50);
        f.strokes.mouseMove(f.surface, 50, 50);
        const int before = f.ink();
        // The menu press clears Drawing at once, but the left button is still held, so the
        // snapshot has to wait for its release.
        f.strokes.mouseDown(engine::RightButton, f.surface, 50, 50);
        QCOMPARE(f.host.menusShown, 1);
        QVERIFY(!f.state.Drawing);
        QCOMPARE(f.host.snapshots, 0);
        f.strokes.mouseMove(f.surface, 50, 80);
        QCOMPARE(f.ink(), before);
        f.strokes.mouseUp(engine::RightButton);
        QCOMPARE(f.host.snapshots, 0);
        // Drawing is already false here. The left release must take the snapshot all the same, or
        // the ink of the interrupted drag would have none.
        f.strokes.mouseUp(engine::LeftButton);
        QCOMPARE(f.host.snapshots, 1);
    }

    void otherButtonsDoNothing_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("middle") << int(engine::MiddleButton);
        QTest::newRow("extra") << 8;
        QTest::newRow("none") << 0;
    }
    void otherButtonsDoNothing() {
        QFETCH(int, button);
        StrokeFixture f;
        f.strokes.mouseDown(button, f.surface, 50, 50);
        f.strokes.mouseMove(f.surface, 50, 50);
        f.strokes.mouseUp(button);
        QVERIFY(!f.state.Drawing);
        QCOMPARE(f.host.menusShown, 0);
        QCOMPARE(f.host.snapshots, 0);
        QCOMPARE(f.ink(), 0);
    }

    void pressSetsPenWidthAndAnchor_data() {
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("anchorY");
        // Y goes to the nearest whole number, with halves to the even one: 10.5 gives 10 and 11.5
        // gives 12. X keeps its fraction, as 12.75 below shows.
        QTest::newRow("10.5") << 10.5f << 10;
        QTest::newRow("11.5") << 11.5f << 12;
        QTest::newRow("11.4") << 11.4f << 11;
    }
    void pressSetsPenWidthAndAnchor() {
        QFETCH(float, y);
        QFETCH(int, anchorY);
        StrokeFixture f;
        f.state.BrushType = engine::BrushKind::Fan;
        f.state.PenWidth = 4;
        f.strokes.mouseDown(engine::LeftButton, f.surface, 12.75f, y);
        QCOMPARE(f.state.X1, 12.75);
        QCOMPARE(f.state.Y1, anchorY);
        QCOMPARE(f.surface.drawWidth(), 4);
    }

    void releaseDeletesOnlyTheTextFont() {
        StrokeFixture f;
        const int live = engine::liveFontCount();
        const engine::FontHandle other =
            engine::CreateFontA(20, 0, 0, 0, 400, false, false, false, 0, 0, 0, 0, 0, "Sans");
        f.strokes.mouseDown(engine::LeftButton, f.surface, 5, 5);
        f.strokes.mouseUp(engine::LeftButton); // no text press: nothing deleted
        QCOMPARE(engine::liveFontCount(), live + 1);

        // Setting TextFont by hand puts the state where a text press would leave it. The release
        // must delete this handle, reset the field to NoFont and leave `other` alive.
        f.state.TextFont =
            engine::CreateFontA(20, 0, 0, 0, 400, false, false, false, 0, 0, 0, 0, 0, "Sans");
        f.strokes.mouseUp(engine::LeftButton);
        QCOMPARE(f.state.TextFont, engine::NoFont);
        QCOMPARE(engine::liveFontCount(), live + 1);
        QVERIFY(engine::DeleteObject(other));
        QCOMPARE(engine::liveFontCount(), live);
    }

    void brushWithoutFigureOnlyMarksTheStroke() {
        StrokeFixture f;
        // 200 is a kind with no figure behind it. The press still opens a stroke, and the move
        // must pass without drawing.
        f.state.BrushType = engine::BrushKind(200);
        f.strokes.mouseDown(engine::LeftButton, f.surface, 5, 5);
        f.strokes.mouseMove(f.surface, 6, 6);
        QVERIFY(f.state.Drawing);
        QCOMPARE(f.ink(), 0);
    }
};

QTEST_MAIN(TestStrokeCycle) // fonts need the application's font database
#include "tst_strokecycle.moc"
