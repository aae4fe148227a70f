// The surface's lines as the polygon and star brushes draw them: one line at a
// time or a whole chain in one call, at every pen width.
#include "engine/DrawingSurface.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using engine::ChainRun;
using engine::Color;
using engine::DrawingSurface;

namespace {

const QRgb Black = qRgb(0, 0, 0);

struct Surface {
    DrawingSurface surface{15.0};
    explicit Surface(DrawingSurface::ScaleMode mode, int width = 1) {
        surface.setPixelSize(QSize(200, 160));
        surface.setBackColor(Color::rgb(255, 255, 255));
        surface.setScaleMode(mode);
        surface.setDrawWidth(width);
        surface.takeDirty();
    }
};

// Distance from p to the segment a-b.
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

class TestPolygonEdges : public QObject {
    Q_OBJECT
  private slots:
    // A chain leaves the pixels and the dirty rectangle of one line() per edge,
    // for chains running on and off the surface, in twips; and for chains of many
    // edges crossing each other in a small patch, as a star's do, on the surface
    // or over its corner, where the lines of a chain leave out what the ones
    // before them inked; and for stars of many corners, whose edges come back to
    // the same pixels again and again, either way round, with others between.
    // The surface draws a run's vertices as they are given.
    void chainMatchesSingleLines_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("seed");
        QTest::addColumn<QRectF>("patch"); // where the chain's points lie
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("star"); // the points a star's vertices around the patch's centre
        const QRectF around(-1500, -1500, 6000, 6000), centre(1000, 800, 900, 700),
            corner(-600, -600, 1000, 1000), small(1300, 1000, 500, 500),
            smallCorner(-250, -250, 500, 500);
        for (int width : {1, 2, 3, 4, 7})
            for (int seed : {1, 2})
                QTest::addRow("width %d, chain %d", width, seed)
                    << width << seed << around << 80 << false;
        for (int width : {2, 4, 5, 9, 16, 32})
            for (int seed : {3, 4}) {
                QTest::addRow("width %d, crossing chain %d", width, seed)
                    << width << seed << centre << 400 << false;
                QTest::addRow("width %d, crossing chain %d over the corner", width, seed)
                    << width << seed << corner << 400 << false;
            }
        for (int width : {1, 2, 3, 4, 9})
            for (int seed : {5, 6}) {
                QTest::addRow("width %d, star %d", width, seed)
                    << width << seed << small << 2000 << true;
                QTest::addRow("width %d, star %d over the corner", width, seed)
                    << width << seed << smallCorner << 2000 << true;
            }
    }
    void chainMatchesSingleLines() {
        QFETCH(int, width);
        QFETCH(int, seed);
        QFETCH(QRectF, patch);
        QFETCH(int, points);
        QFETCH(bool, star);
        std::mt19937 random{std::uint32_t(seed)};
        std::uniform_real_distribution<float> across(patch.left(), patch.right()),
            down(patch.top(), patch.bottom());
        // {N/k} with k just below N / 2: every edge nearly a diameter, every second
        // one nearly the one before it.
        const int corners = 2 * points + 1 + seed, step = corners / 2;
        std::vector<QPointF> chain;
        for (int i = 0; i < points; ++i) {
            const double turn = 2 * M_PI * double(i) * step / corners;
            chain.push_back(star ? patch.center() +
                                       patch.width() / 2 * QPointF(std::cos(turn), std::sin(turn))
                                 : QPointF(across(random), down(random)));
        }
        const Color ink = Color::rgb(10, 20, 30);
        Surface batch(DrawingSurface::ScaleMode::Twips, width);
        Surface single(DrawingSurface::ScaleMode::Twips, width);
        batch.surface.chain(ChainRun{{}, chain}, ink);
        QRect singleDirty;
        for (size_t i = 1; i < chain.size(); ++i) {
            single.surface.line(chain[i - 1], chain[i], ink);
            singleDirty |= single.surface.takeDirty();
        }
        const QImage drawn = batch.surface.image();
        QVERIFY(drawn != Surface(DrawingSurface::ScaleMode::Twips).surface.image());
        QCOMPARE(drawn, single.surface.image());
        QCOMPARE(batch.surface.takeDirty(), singleDirty);
    }

    // A wide line is every pixel whose centre lies closer than width / 2 to the
    // segment; an even width's segment runs half a pixel right of and below the
    // given ends. Checked against the distance itself, up to the widest pen, whose
    // round ends cover the whole surface.
    void wideLineIsThePixelsWithinHalfTheWidth_data() {
        QTest::addColumn<int>("width");
        for (int width : {2, 3, 4, 5, 6, 16, 17, 32, 255})
            QTest::addRow("width %d", width) << width;
    }
    void wideLineIsThePixelsWithinHalfTheWidth() {
        QFETCH(int, width);
        std::mt19937 random{std::uint32_t(width)};
        std::uniform_int_distribution<int> x(-3, 202),
            y(-3, 162); // ends inside the clipping margin
        const double shift = width % 2 == 0 ? 0.5 : 0.0, r = width / 2.0;
        for (int round = 0; round < 25; ++round) {
            Surface s(DrawingSurface::ScaleMode::Pixels, width);
            const QPoint a(x(random), y(random));
            const QPoint b =
                round % 5 == 0 ? a + QPoint(round % 3, 0) : QPoint(x(random), y(random));
            s.surface.line(a, b, Color::rgb(0, 0, 0));
            const QImage img = s.surface.image();
            const QPointF sa = QPointF(a) + QPointF(shift, shift),
                          sb = QPointF(b) + QPointF(shift, shift);
            for (int py = 0; py < img.height(); ++py)
                for (int px = 0; px < img.width(); ++px) {
                    const double d = distanceToSegment(QPointF(px, py), sa, sb);
                    if (std::abs(d - r) < 1e-9)
                        continue; // on the boundary: either answer is right
                    if ((img.pixel(px, py) == Black) != (d < r))
                        QFAIL(qPrintable(QString("line %1,%2-%3,%4: pixel %5,%6 at %7")
                                             .arg(a.x())
                                             .arg(a.y())
                                             .arg(b.x())
                                             .arg(b.y())
                                             .arg(px)
                                             .arg(py)
                                             .arg(d)));
                }
        }
    }

    // A one-pixel line is a Bresenham line: both ends, one pixel per step along its
    // main axis, never more than half a pixel off, the same in either direction.
    void thinLineIsOnePixelPerStep() {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> x(0, 199), y(0, 159);
        for (int round = 0; round < 40; ++round) {
            const QPoint a(x(random), y(random)), b(x(random), y(random));
            Surface forth(DrawingSurface::ScaleMode::Pixels),
                back(DrawingSurface::ScaleMode::Pixels);
            forth.surface.line(a, b, Color::rgb(0, 0, 0));
            back.surface.line(b, a, Color::rgb(0, 0, 0));
            const QImage img = forth.surface.image();
            QCOMPARE(back.surface.image(), img);
            QCOMPARE(img.pixel(a), Black);
            QCOMPARE(img.pixel(b), Black);
            const int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
            int ink = 0;
            for (int py = 0; py < img.height(); ++py)
                for (int px = 0; px < img.width(); ++px)
                    if (img.pixel(px, py) == Black) {
                        ++ink;
                        // Off the ideal line across its main axis by at most half a pixel.
                        const double t = dx >= dy ? (dx ? double(px - a.x()) / (b.x() - a.x()) : 0)
                                                  : double(py - a.y()) / (b.y() - a.y());
                        const double across = dx >= dy ? py - (a.y() + t * (b.y() - a.y()))
                                                       : px - (a.x() + t * (b.x() - a.x()));
                        QVERIFY(t >= 0 && t <= 1);
                        QVERIFY(std::abs(across) <= 0.5 + 1e-9);
                    }
            QCOMPARE(ink, std::max(dx, dy) + 1);
        }
    }

    // Lines far beyond the surface draw the part on it, at once; lines wholly off
    // it, or with coordinates that are no numbers, draw nothing and dirty nothing.
    void farAndBrokenCoordinates_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QRect>("row");
        QTest::newRow("width 1") << 1 << QRect(0, 10, 200, 1);
        QTest::newRow("width 4") << 4 << QRect(0, 9, 200, 4);
    }
    void farAndBrokenCoordinates() {
        QFETCH(int, width);
        QFETCH(QRect, row);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        Surface s(DrawingSurface::ScaleMode::Pixels, width);
        const Color ink = Color::rgb(0, 0, 0);
        s.surface.line({-1e12, 10}, {1e12, 10}, ink);
        QImage img = s.surface.image();
        for (int py = 0; py < img.height(); ++py)
            for (int px = 0; px < img.width(); ++px)
                QCOMPARE(img.pixel(px, py) == Black, row.contains(px, py));
        s.surface.takeDirty();
        s.surface.line({-50, -50}, {-10, 400}, ink);
        s.surface.line({nan, 10}, {50, 50}, ink);
        s.surface.line({0, 0}, {inf, 100}, ink);
        const QPointF chain[] = {{250, -30}, {260, 500}, {nan, nan}, {-80, 20}};
        s.surface.chain(ChainRun{{}, chain}, ink);
        QCOMPARE(s.surface.image(), img);
        QVERIFY(s.surface.takeDirty().isEmpty());
    }

    // line() marks what it drew, pen width included, as dirty, and little more.
    void dirtyRectangleCoversTheLine_data() {
        QTest::addColumn<int>("width");
        for (int width : {1, 2, 3, 4})
            QTest::addRow("width %d", width) << width;
    }
    void dirtyRectangleCoversTheLine() {
        QFETCH(int, width);
        Surface s(DrawingSurface::ScaleMode::Pixels, width);
        s.surface.line({40, 50}, {120, 90}, Color::rgb(0, 0, 0));
        const QRect dirty = s.surface.takeDirty();
        QRect ink;
        const QImage img = s.surface.image();
        for (int py = 0; py < img.height(); ++py)
            for (int px = 0; px < img.width(); ++px)
                if (img.pixel(px, py) == Black)
                    ink |= QRect(px, py, 1, 1);
        QVERIFY(dirty.contains(ink));
        QVERIFY(dirty.width() <= ink.width() + 4 && dirty.height() <= ink.height() + 4);
    }
};

QTEST_APPLESS_MAIN(TestPolygonEdges)
#include "tst_polygonedges.moc"
