#include "EngineFixture.h"

#include <QTest>
#include <cmath>

using engine::Color;
using engine::DrawingSurface;
using engine::Field;

namespace {

const Color Red = Color::rgb(255, 0, 0), Blue = Color::rgb(0, 0, 255);

// Brush 2 on a pixel-scaled surface: radius fields, outline red, fill blue.
struct CircleFixture : EngineFixture {
    explicit CircleFixture(const QString& radius = "40",
                           DrawingSurface::ScaleMode mode = DrawingSurface::ScaleMode::Pixels)
        : EngineFixture(engine::BrushKind::Circle, mode) {
        host.fields = {{Field::F2R1, radius}, {Field::F2R2, "0"}};
        host.main = Red;
        host.sub = Blue;
        surface.setFillStyle(DrawingSurface::Solid); // as at start-up
    }
};

double distance(int x, int y, QPointF centre) {
    return std::hypot(x - centre.x(), y - centre.y());
}

} // namespace

class TestCircleBrush : public QObject {
    Q_OBJECT
  private slots:
    // Every pixel of a radius 40 circle at (100, 100) for each fill style: the ring
    // 39.5 < d <= 40.5 in the main colour, the interior in the sub colour where
    // the style's 8 x 8 tile (aligned to the image's top left) has '#', else the
    // white underneath, and nothing outside.
    void fillStyles_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("tile");
        const QString all = "########", none = "........";
        QTest::newRow("0 solid") << 0 << QStringList(8, all);
        QTest::newRow("1 transparent") << 1 << QStringList(8, none);
        QTest::newRow("2 horizontal lines")
            << 2 << QStringList{none, none, none, all, none, none, none, none};
        QTest::newRow("3 vertical lines") << 3 << QStringList(8, "....#...");
        QTest::newRow("4 diagonals top left to bottom right")
            << 4 << QStringList{"#.......", ".#......", "..#.....", "...#....",
                                "....#...", ".....#..", "......#.", ".......#"};
        QTest::newRow("5 diagonals bottom left to top right")
            << 5 << QStringList{".......#", "......#.", ".....#..", "....#...",
                                "...#....", "..#.....", ".#......", "#......."};
        QTest::newRow("6 cross") << 6
                                 << QStringList{"....#...", "....#...", "....#...", all,
                                                "....#...", "....#...", "....#...", "....#..."};
        QTest::newRow("7 diagonal cross")
            << 7 << QStringList{"#......#", ".#....#.", "..#..#..", "...##...",
                                "...##...", "..#..#..", ".#....#.", "#......#"};
    }
    void fillStyles() {
        QFETCH(int, style);
        QFETCH(QStringList, tile);
        CircleFixture f;
        f.surface.setFillStyle(style);
        f.stamp(100, 100);
        const QImage img = f.image();
        int wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const double d = distance(x, y, {100, 100});
                QRgb expected = White;
                if (d <= 40.5 && d > 39.5)
                    expected = qRgb(255, 0, 0);
                else if (d <= 39.5 && tile[y % 8][x % 8] == '#')
                    expected = qRgb(0, 0, 255);
                if (img.pixel(x, y) != expected && wrong++ < 5)
                    qWarning("pixel %d,%d is %08x, not %08x", x, y, img.pixel(x, y), expected);
            }
        QCOMPARE(wrong, 0);
    }

    // The outline takes the pen width the press set, centred on the radius.
    void outlineTakesThePenWidth() {
        CircleFixture f;
        f.state.PenWidth = 3;
        f.stamp(100, 100);
        const QImage img = f.image();
        QCOMPARE(img.pixel(100 + 38, 100), qRgb(0, 0, 255));
        for (int dx : {39, 40, 41})
            QCOMPARE(img.pixel(100 + dx, 100), qRgb(255, 0, 0));
        QCOMPARE(img.pixel(100 + 42, 100), White);
        QCOMPARE(img.pixel(100, 100 - 41), qRgb(255, 0, 0));
    }

    // Transparent and hatched interiors leave earlier drawing between their lines.
    void earlierDrawingShowsThrough() {
        CircleFixture f;
        f.host.sub = Color::rgb(0, 200, 0);
        f.stamp(100, 100); // a solid green disc
        f.host.fields[Field::F2R1] = "20";
        f.host.sub = Blue;
        f.surface.setFillStyle(DrawingSurface::Transparent);
        f.stamp(100, 100);
        f.surface.setFillStyle(DrawingSurface::VerticalLines);
        f.stamp(60, 100);
        const QImage img = f.image();
        QCOMPARE(img.pixel(100, 100), qRgb(0, 200, 0)); // inside the transparent circle
        QCOMPARE(img.pixel(120, 100), qRgb(255, 0, 0)); // its outline
        QCOMPARE(img.pixel(60, 101), qRgb(0, 0, 255));  // a vertical hatch line (x % 8 == 4)
        QCOMPARE(img.pixel(61, 101), qRgb(0, 200, 0));  // between the hatch lines
    }

    // A radius of 0 or below, or no number, draws nothing; the stroke goes on.
    void noCircle_data() {
        QTest::addColumn<QString>("radius");
        QTest::newRow("0") << "0";
        QTest::newRow("negative") << "-40";
        QTest::newRow("words") << "forty";
        QTest::newRow("beyond 16 bits") << "40000";
    }
    void noCircle() {
        QFETCH(QString, radius);
        CircleFixture f(radius);
        f.surface.takeDirty();
        f.press(100, 100);
        f.move(100, 100);
        QVERIFY(f.state.Drawing);
        QVERIFY(f.surface.takeDirty().isEmpty());
        QCOMPARE(inkCount(f.image(), White), 0);
    }

    // A random radius lies between the bounds: 40 and 0 with r = 0.5 gives 20.
    void randomRadius() {
        CircleFixture f;
        f.state.RndFlag[engine::RndSlot::CircleRadius] = 1;
        f.random.values = {0.5f};
        f.surface.setFillStyle(DrawingSurface::Transparent);
        f.stamp(100, 100);
        QCOMPARE(f.random.drawn, size_t(1));
        const QImage img = f.image();
        QCOMPARE(img.pixel(120, 100), qRgb(255, 0, 0));
        QCOMPARE(inkBounds(img, White), QRect(80, 80, 41, 41));
    }

    // The colours are those in force at the press: picking others during a stroke
    // changes the next stroke's circles, not this one's.
    void coloursPickedBeforeThePress() {
        CircleFixture f("10");
        f.press(30, 30);
        f.host.main = Color::rgb(0, 128, 0);
        f.host.sub = Color::rgb(255, 255, 0);
        f.move(30, 30);
        f.move(60, 30);
        f.release();
        f.stamp(150, 150);
        const QImage img = f.image();
        for (const QPoint centre : {QPoint(30, 30), QPoint(60, 30)}) {
            QCOMPARE(img.pixel(centre), qRgb(0, 0, 255));
            QCOMPARE(img.pixel(centre + QPoint(10, 0)), qRgb(255, 0, 0));
        }
        QCOMPARE(img.pixel(150, 150), qRgb(255, 255, 0));
        QCOMPARE(img.pixel(160, 150), qRgb(0, 128, 0));
        QCOMPARE(f.surface.foreColor(), Color::rgb(0, 128, 0)); // stays after the stroke
        QCOMPARE(f.surface.fillColor(), Color::rgb(255, 255, 0));
    }

    // The centre is the pointer exactly, fractions included, in both directions:
    // radius 500 twips is 33.33 pixels, so the ring runs from 32.83 to 33.83.
    void centreKeepsFractions() {
        CircleFixture f("500", DrawingSurface::ScaleMode::Twips);
        f.surface.setFillStyle(DrawingSurface::Transparent);
        f.stamp(1505, 1500); // 100.33 pixels across
        f.stamp(1500, 1505); // 100.33 pixels down
        const QImage img = f.image();
        QCOMPARE(img.pixel(134, 100), qRgb(255, 0, 0)); // 33.67 from the first centre
        QCOMPARE(img.pixel(100, 134), qRgb(255, 0, 0)); // 33.67 from the second
        QCOMPARE(img.pixel(66, 100), White);
        QCOMPARE(img.pixel(135, 100), White);
    }

    // The dirty rectangle covers the circle and little more.
    void dirtyRectangleCoversTheCircle() {
        CircleFixture f("10");
        f.surface.takeDirty();
        f.stamp(50, 60);
        const QRect dirty = f.surface.takeDirty();
        QVERIFY(dirty.contains(inkBounds(f.image(), White)));
        QVERIFY(dirty.width() < 30);
    }

    // A circle partly or wholly off the surface draws what falls on it.
    void circlesOverTheEdge() {
        CircleFixture f("30");
        f.stamp(-20, 100);
        const QImage img = f.image();
        QCOMPARE(img.pixel(0, 100), qRgb(0, 0, 255));
        QCOMPARE(img.pixel(10, 100), qRgb(255, 0, 0));
        QCOMPARE(img.pixel(11, 100), White);
        f.stamp(500, -500);
        QCOMPARE(f.image(), img);
    }
};

QTEST_APPLESS_MAIN(TestCircleBrush)
#include "tst_circlebrush.moc"
