/*
 * Drives the line and fan brushes through stamps and mouse strokes and checks both the end points
 * left in the drawing state and the pixels inked on the surface. The line brush centres a segment
 * on the pointer from its length and tilt fields, whereas the fan joins the press point to the
 * pointer on every move. In both, X keeps its fraction and Y is rounded to a whole number, which
 * is why the tests compare the two coordinates differently.
 */
#include "EngineFixture.h"

#include <QTest>

using engine::DrawingSurface;
using engine::Field;

namespace {

// The engine fixture with the line fields at the panel's initial values.
struct LineFixture : EngineFixture {
    explicit LineFixture(DrawingSurface::ScaleMode mode,
                         engine::BrushKind brush = engine::BrushKind::Line)
        : EngineFixture(brush, mode) {
        // The assignment replaces the whole field table. In each pair the first entry is the fixed
        // value and the second matters once the quantity is random, so by default a line is 500
        // long and upright.
        host.fields = {
            {Field::F0L1, "500"}, {Field::F0L2, "100"}, {Field::F0A1, "90"}, {Field::F0A2, "0"}};
    }
};

} // namespace

class TestLineBrushes : public QObject {
    Q_OBJECT
  private slots:
    // Length 500 around (1000, 1000) in twips: ends exactly as computed, pixels on
    // the segment between them (15 twips a pixel).
    void lineAroundPointer_data() {
        QTest::addColumn<QString>("tilt");
        QTest::addColumn<double>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<double>("x2");
        QTest::addColumn<int>("y2");
        QTest::addColumn<QRect>("ink");
        // The ends at 750 and 1250 twips fall on pixels 50 and 83, hence 34 pixels; 1000 / 15 =
        // 66.67 rounds to pixel 67.
        QTest::newRow("tilt 0") << "0" << 1250.0 << 1000 << 750.0 << 1000 << QRect(50, 67, 34, 1);
        QTest::newRow("tilt 90") << "90" << 1000.0 << 750 << 1000.0 << 1250 << QRect(67, 50, 1, 34);
        QTest::newRow("tilt 45") << "45" << 1176.7767 << 823 << 823.2233 << 1177
                                 << QRect(55, 55, 24, 24);
    }
    void lineAroundPointer() {
        QFETCH(QString, tilt);
        QFETCH(double, x1);
        QFETCH(int, y1);
        QFETCH(double, x2);
        QFETCH(int, y2);
        QFETCH(QRect, ink);
        LineFixture f(DrawingSurface::ScaleMode::Twips);
        f.host.fields[Field::F0A1] = tilt;
        f.stamp(1000, 1000);
        // The expected X values are written to four decimals, so they are compared with a
        // tolerance; Y is whole and must match exactly.
        QVERIFY(qAbs(f.state.X1 - x1) < 1e-3);
        QCOMPARE(f.state.Y1, y1);
        QVERIFY(qAbs(f.state.X2 - x2) < 1e-3);
        QCOMPARE(f.state.Y2, y2);
        QCOMPARE(inkBounds(f.image(), White), ink);
    }

    // Computed from a rounded pi, the cosine of 90 degrees is tiny but not zero; that remainder
    // must vanish at single precision, or an upright line would lean.
    void verticalLineHasExactX() {
        LineFixture f(DrawingSurface::ScaleMode::Twips);
        f.stamp(1000, 1000);
        QCOMPARE(float(f.state.X1), 1000.0f);
        QCOMPARE(float(f.state.X2), 1000.0f);
    }

    // Half the length is rounded half to even: 5 gives a segment 4 long, 7 one 8 long.
    void halfLengthRounding_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QRect>("ink");
        // Both end pixels are inked, so the ink is one pixel wider than the segment: half of 5 is
        // 2, which covers pixels 48 to 52.
        QTest::newRow("5") << "5" << QRect(48, 50, 5, 1);
        QTest::newRow("7") << "7" << QRect(46, 50, 9, 1);
        QTest::newRow("negative 5, ends swapped") << "-5" << QRect(48, 50, 5, 1);
        // Half of 1 rounds to 0 and both ends meet at the pointer, which still leaves one pixel of
        // ink.
        QTest::newRow("1 rounds to nothing") << "1" << QRect(50, 50, 1, 1);
    }
    void halfLengthRounding() {
        QFETCH(QString, length);
        QFETCH(QRect, ink);
        LineFixture f(DrawingSurface::ScaleMode::Pixels);
        f.host.fields[Field::F0L1] = length;
        f.host.fields[Field::F0A1] = "0";
        f.stamp(50, 50);
        QCOMPARE(inkBounds(f.image(), White), ink);
    }

    // The rounded half length is -2, so the first end is at 50 - 2 = 48, left of the pointer. The
    // ink is the same as for 5, so the swap shows only in the state.
    void negativeLengthSwapsEnds() {
        LineFixture f(DrawingSurface::ScaleMode::Pixels);
        f.host.fields[Field::F0L1] = "-5";
        f.host.fields[Field::F0A1] = "0";
        f.stamp(50, 50);
        QCOMPARE(f.state.X1, 48.0);
        QCOMPARE(f.state.X2, 52.0);
    }

    void negativeTiltTurnsClockwise() {
        LineFixture f(DrawingSurface::ScaleMode::Pixels);
        f.host.fields[Field::F0L1] = "40";
        f.host.fields[Field::F0A1] = "-45";
        f.stamp(100, 100);
        // The first end lies down and to the right of the pointer.
        QVERIFY(f.state.X1 > 100);
        // Y grows downwards, so a larger Y1 means a lower end.
        QVERIFY(f.state.Y1 > 100);
    }

    void drawsInMainColourAndPenWidth() {
        LineFixture f(DrawingSurface::ScaleMode::Pixels);
        f.host.main = engine::Color::rgb(255, 0, 0);
        f.host.fields[Field::F0L1] = "40";
        f.host.fields[Field::F0A1] = "0";
        f.state.PenWidth = 3;
        f.stamp(100, 100);
        const QImage img = f.image();
        QCOMPARE(img.pixel(100, 100), qRgb(255, 0, 0));
        // The line is level, so the height of its ink is the pen width.
        QCOMPARE(inkBounds(img, White).height(), 3);
        QCOMPARE(f.surface.drawWidth(), 3);
    }

    void randomLengthAndTiltStayInRange() {
        LineFixture f(DrawingSurface::ScaleMode::Pixels);
        f.state.RndFlag[engine::RndSlot::LineLength] = 1;
        f.state.RndFlag[engine::RndSlot::LineTilt] = 1;
        // Two values serve each move, one for length and one for tilt. The press takes none: if it
        // did, the first move would already get the high pair and the final count would be 6.
        f.random.values = {0.0f, 0.0f, 0.9999f, 0.9999f};
        f.strokes.mouseDown(engine::LeftButton, f.surface, 100, 100);
        f.strokes.mouseMove(f.surface, 100, 100); // length 100, tilt 0
        // Zero picks the lower bounds, length 100 and tilt 0, so the end is half of 100 to the
        // right of the pointer.
        QCOMPARE(f.state.X1, 150.0);
        QCOMPARE(f.state.Y1, 100);
        f.strokes.mouseMove(f.surface, 100, 100); // length 499, tilt 89
        // 0.9999 gives 100 + 399.96, cut to 499, whose half 249.5 rounds to even as 250; the tilt
        // is 89.99 cut to 89.
        QVERIFY(qAbs(f.state.X1 - (100 + 250 * std::cos(89 * 3.141592653 / 180))) < 1e-3);
        QCOMPARE(f.random.drawn, size_t(4));
    }

    void fieldThatIsNoNumberDrawsNothingAndStrokeGoesOn_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("length words") << int(Field::F0L1) << "abc";
        QTest::newRow("length empty") << int(Field::F0L1) << "";
        // The engine takes lengths and tilts as 16-bit numbers, so this text and 99999 below fail
        // by size rather than by form.
        QTest::newRow("length too big") << int(Field::F0L1) << "1e9";
        QTest::newRow("second bound") << int(Field::F0L2) << "x";
        QTest::newRow("tilt") << int(Field::F0A1) << "90°";
        QTest::newRow("second tilt") << int(Field::F0A2) << "99999";
    }
    void fieldThatIsNoNumberDrawsNothingAndStrokeGoesOn() {
        QFETCH(int, field);
        QFETCH(QString, text);
        LineFixture f(DrawingSurface::ScaleMode::Pixels);
        f.host.fields[Field(field)] = text;
        f.state.RndFlag.fill(1); // both quantities random: every field is in use
        f.strokes.mouseDown(engine::LeftButton, f.surface, 50, 50);
        f.strokes.mouseMove(f.surface, 60, 60);
        // A bad field costs the figure but not the stroke, which lasts until the button is
        // released.
        QVERIFY(f.state.Drawing);
        QCOMPARE(inkCount(f.image(), White), 0);
        f.strokes.mouseUp(engine::LeftButton);
        // The stroke still counts for one snapshot although it left no ink.
        QCOMPARE(f.host.snapshots, 1);
    }

    void fanStartsEveryLineAtThePressPoint() {
        LineFixture f(DrawingSurface::ScaleMode::Pixels, engine::BrushKind::Fan);
        f.strokes.mouseDown(engine::LeftButton, f.surface, 10.25f, 20.5f);
        QCOMPARE(f.state.X1, double(10.25f));
        // Y is rounded half to even, so 20.5 becomes 20 here and 21.5 becomes 22 below, while X
        // keeps its fraction.
        QCOMPARE(f.state.Y1, 20);
        f.strokes.mouseMove(f.surface, 30.5f, 21.5f);
        QCOMPARE(f.state.X2, 30.5);
        QCOMPARE(f.state.Y2, 22);
        f.strokes.mouseMove(f.surface, 10, 60);
        // The start must not move on to the end of the previous line, which would turn the fan
        // into a connected path.
        QCOMPARE(f.state.X1, double(10.25f));
        QCOMPARE(f.state.Y1, 20);
        const QImage img = f.image();
        QCOMPARE(img.pixel(10, 20), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(10, 60), qRgb(0, 0, 0)); // second line's end
        // The X end 30.5 stays fractional in the state and lands on pixel 31 when drawn.
        QCOMPARE(img.pixel(31, 22), qRgb(0, 0, 0)); // first line's end
        QCOMPARE(inkBounds(img, White), QRect(10, 20, 22, 41));
    }

    // Dirty rectangles cover exactly what a figure changed, so the canvas repaints little.
    void dirtyRectangleCoversTheFigure() {
        LineFixture f(DrawingSurface::ScaleMode::Pixels);
        // Taking the dirty area also empties it, so what the new surface had marked does not mix
        // with the line's own area.
        f.surface.takeDirty();
        f.host.fields[Field::F0L1] = "20";
        f.stamp(100, 100);
        const QRect dirty = f.surface.takeDirty();
        QVERIFY(dirty.contains(inkBounds(f.image(), White)));
        // The default tilt of 90 makes this line upright and very narrow, so a width of 20 or more
        // would mean far too much is repainted.
        QVERIFY(dirty.width() < 20);
        QVERIFY(f.surface.takeDirty().isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestLineBrushes)
#include "tst_linebrushes.moc"
