#include "EngineFixture.h"

#include <QTest>
#include <cmath>

using engine::Color;
using engine::Field;

namespace {

constexpr auto Polygon = engine::BrushKind::Polygon, Star = engine::BrushKind::Star;

// Brush 3 or 4 with N sides, edge length, tilt and (for the star) step k; the
// second bounds are 0 and every option fixed.
void setFigure(EngineFixture& f, const QString& sides, const QString& length, const QString& tilt,
               const QString& step = "1") {
    if (f.state.BrushType == Polygon)
        f.host.fields = {{Field::F3N, sides},
                         {Field::F3L1, length},
                         {Field::F3L2, "0"},
                         {Field::F3A1, tilt},
                         {Field::F3A2, "0"}};
    else
        f.host.fields = {{Field::F4N, sides}, {Field::F4L1, length}, {Field::F4L2, "0"},
                         {Field::F4A1, tilt}, {Field::F4A2, "0"},    {Field::CmbF4S, step}};
}

// The chain of vertices the edges went through: the first start, then every end.
QList<QPointF> pathOf(const std::vector<QLineF>& edges) {
    QList<QPointF> path;
    if (!edges.empty())
        path << edges.front().p1();
    for (const QLineF& e : edges)
        path << e.p2();
    return path;
}

// Where `path` first leaves `expected` by 0.005 or more; empty when it follows it.
QString pathMismatch(const QList<QPointF>& path, const QList<QPointF>& expected) {
    if (path.size() != expected.size())
        return QString("%1 vertices, not %2").arg(path.size()).arg(expected.size());
    for (qsizetype i = 0; i < path.size(); ++i)
        if (qAbs(path[i].x() - expected[i].x()) >= 0.005 ||
            qAbs(path[i].y() - expected[i].y()) >= 0.005)
            return QString("vertex %1 is %2, %3").arg(i).arg(path[i].x()).arg(path[i].y());
    return {};
}

// The device pixel a twips position falls in (15 twips a pixel).
QPoint pixelOf(QPointF twips) {
    return QPoint(int(std::floor(twips.x() / 15 + 0.5)), int(std::floor(twips.y() / 15 + 0.5)));
}

// Degrees from one edge's direction to the next on the y-downwards plane, in (-180, 180].
double turnBetween(const QLineF& a, const QLineF& b) {
    const double from = std::atan2(a.dy(), a.dx()), to = std::atan2(b.dy(), b.dx());
    double degrees = std::remainder((to - from) * 180 / M_PI, 360.0);
    return degrees <= -180 ? degrees + 360 : degrees;
}

} // namespace

Q_DECLARE_METATYPE(QList<QPointF>)

class TestPolygonBrushes : public QObject {
    Q_OBJECT
  private slots:
    // The figures worked out by hand, from the anchor (1000, 1000) in twips: every
    // vertex to two decimals, and ink exactly over them.
    void workedExamples_data() {
        QTest::addColumn<int>("brush");
        QTest::addColumn<QString>("sides");
        QTest::addColumn<QString>("tilt");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<QPointF>>("vertices");
        // clang-format off
        QTest::newRow("square")             << int(Polygon) << "4" << "0"  << "1"
            << QList<QPointF>{{1000, 1000}, {1500, 1000}, {1500, 500}, {1000, 500}, {1000, 1000}};
        QTest::newRow("triangle tilted 90") << int(Polygon) << "3" << "90" << "1"
            << QList<QPointF>{{1000, 1000}, {1000, 1500}, {1433.01, 1250}, {1000, 1000}};
        QTest::newRow("star 5/2")           << int(Star)    << "5" << "0"  << "2"
            << QList<QPointF>{{1000, 1000}, {1500, 1000}, {1095.49, 706}, {1250, 1182},
                              {1404.51, 706}, {1000, 1000}};
        // clang-format on
    }
    void workedExamples() {
        QFETCH(int, brush);
        QFETCH(QString, sides);
        QFETCH(QString, tilt);
        QFETCH(QString, step);
        QFETCH(QList<QPointF>, vertices);
        EngineFixture f{engine::BrushKind(brush)};
        setFigure(f, sides, "500", tilt, step);
        f.stamp(1000, 1000);
        const QString mismatch = pathMismatch(pathOf(f.host.edges), vertices);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        for (const QLineF& edge : f.host.edges)
            QCOMPARE(edge.y2(), std::nearbyint(edge.y2())); // whole numbers
        const QImage img = f.image();
        QRect expectedInk;
        for (const QPointF& v : vertices) {
            QCOMPARE(img.pixel(pixelOf(v)), qRgb(0, 0, 0));
            expectedInk |= QRect(pixelOf(v), QSize(1, 1));
        }
        QCOMPARE(inkBounds(img, White), expectedInk);
    }

    // N edges of the polygon's length, each turned counter-clockwise on the screen
    // by 360 / N from the one before; whole N close up, fractional N stay open.
    void edgesAndTurns_data() {
        QTest::addColumn<QString>("sides");
        QTest::addColumn<int>("edges");
        QTest::addColumn<bool>("closed");
        QTest::newRow("1: one edge") << "1" << 1 << false;
        QTest::newRow("2: there and back") << "2" << 2 << true;
        QTest::newRow("4.5: four edges, 80 degree turns, open") << "4.5" << 4 << false;
        QTest::newRow("7") << "7" << 7 << true;
    }
    void edgesAndTurns() {
        QFETCH(QString, sides);
        QFETCH(int, edges);
        QFETCH(bool, closed);
        EngineFixture f(Polygon);
        setFigure(f, sides, "500", "0");
        f.stamp(1500, 1500);
        const std::vector<QLineF>& e = f.host.edges;
        QCOMPARE(int(e.size()), edges);
        const double turn = -360.0 / sides.toDouble();
        for (size_t i = 0; i < e.size(); ++i) {
            QVERIFY(qAbs(e[i].length() - 500) < 1); // y is rounded at every vertex
            if (i > 0)
                QVERIFY2(qAbs(std::remainder(turnBetween(e[i - 1], e[i]) - turn, 360.0)) < 0.3,
                         qPrintable(QString::number(turnBetween(e[i - 1], e[i]))));
        }
        // y is rounded at every vertex, so a closed chain may miss its start by a little.
        const double gap = QLineF(e.front().p1(), e.back().p2()).length();
        QCOMPARE(gap < 10, closed);
    }

    // The length is drawn first, then the tilt, and both are drawn anew per figure.
    void randomLengthThenTilt() {
        EngineFixture f(Polygon);
        setFigure(f, "3", "500", "90");
        f.state.RndFlag[engine::RndSlot::PolygonLength] = 1;
        f.state.RndFlag[engine::RndSlot::PolygonTilt] = 1;
        f.random.values = {0.5f, 0.25f, 0.0f, 0.5f};
        f.press(1500, 1500);
        f.move(1500, 1500); // length 250, tilt 22
        f.move(1500, 1500); // length 0, tilt 45
        QCOMPARE(f.random.drawn, size_t(4));
        QCOMPARE(f.host.edges.size(), size_t(6));
        const QLineF first = f.host.edges[0];
        QVERIFY(qAbs(first.length() - 250) < 1);
        QVERIFY(qAbs(std::atan2(first.dy(), first.dx()) * 180 / M_PI - 22) < 0.3);
        QCOMPARE(f.host.edges[3].length(), 0.0);
    }

    // Step 1 draws the regular polygon of brush 3, pixel for pixel.
    void starWithStepOneIsThePolygon_data() {
        QTest::addColumn<QString>("sides");
        QTest::addColumn<QString>("tilt");
        // clang-format off
        QTest::newRow("triangle")        << "3" << "0";
        QTest::newRow("pentagon tilted") << "5" << "30";
        QTest::newRow("octagon")         << "8" << "-15";
        // clang-format on
    }
    void starWithStepOneIsThePolygon() {
        QFETCH(QString, sides);
        QFETCH(QString, tilt);
        EngineFixture polygon(Polygon), star(Star);
        setFigure(polygon, sides, "600", tilt);
        setFigure(star, sides, "600", tilt, "1");
        polygon.stamp(1200, 1700);
        star.stamp(1200, 1700);
        QVERIFY(inkCount(polygon.image(), White) > 0);
        QCOMPARE(star.image(), polygon.image());
    }

    // N = 6 with a hand-typed step 2 walks the triangle {3/1} twice.
    void sharedDivisorTracesTheSmallerStarTwice() {
        EngineFixture star(Star), triangle(Polygon);
        setFigure(star, "6", "500", "0", "2");
        setFigure(triangle, "3", "500", "0");
        star.stamp(1000, 1000);
        triangle.stamp(1000, 1000);
        const std::vector<QLineF>& e = star.host.edges;
        QCOMPARE(e.size(), size_t(6));
        for (size_t i = 0; i < 3; ++i) {
            QVERIFY(QLineF(e[i + 3].p1(), e[i].p1()).length() < 0.01);
            QVERIFY(QLineF(e[i + 3].p2(), e[i].p2()).length() < 0.01);
        }
        QCOMPARE(star.image(), triangle.image());
    }

    // A step whose loop runs no step draws nothing, yet the anchor still follows
    // the pointer and single mode still ends the stroke.
    void stepsWithoutEdges_data() {
        QTest::addColumn<QString>("sides");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("single");
        // clang-format off
        QTest::newRow("k 0")                << "5"  << "0"  << false;
        QTest::newRow("k 0, single")        << "5"  << "0"  << true;
        QTest::newRow("negative k")         << "5"  << "-2" << false;
        QTest::newRow("negative k, single") << "5"  << "-2" << true;
        QTest::newRow("negative N")         << "-5" << "2"  << true;
        // clang-format on
    }
    void stepsWithoutEdges() {
        QFETCH(QString, sides);
        QFETCH(QString, step);
        QFETCH(bool, single);
        EngineFixture f(Star);
        setFigure(f, sides, "500", "0", step);
        f.state.OneShot = single;
        f.press(1000, 1000);
        f.move(1234.5f, 1500.5f);
        QCOMPARE(f.host.edges.size(), size_t(0));
        QCOMPARE(inkCount(f.image(), White), 0);
        QCOMPARE(f.state.X1, double(1234.5f));
        QCOMPARE(f.state.Y1, 1500);
        QCOMPARE(f.state.Drawing, !single);
    }

    // N that is no usable number: no figure, at once, for both brushes; and N and k
    // both negative, which would never end. The anchor and single mode behave as
    // for any figure without edges.
    void unusableSidesDrawNothing_data() {
        QTest::addColumn<int>("brush");
        QTest::addColumn<QString>("sides");
        QTest::addColumn<QString>("step");
        // clang-format off
        QTest::newRow("empty")             << int(Polygon) << ""      << "1";
        QTest::newRow("words")             << int(Star)    << "five"  << "2";
        QTest::newRow("zero")              << int(Polygon) << "0"     << "1";
        QTest::newRow("zero star")         << int(Star)    << "0"     << "3";
        QTest::newRow("1e9 polygon")       << int(Polygon) << "1e9"   << "1";
        QTest::newRow("1e9 star")          << int(Star)    << "1e9"   << "1";
        QTest::newRow("over the corner bound") << int(Polygon) << "1048577" << "1";
        QTest::newRow("far below 16 bits") << int(Star)    << "-1e9"  << "-1";
        QTest::newRow("N and k negative")  << int(Star)    << "-5"    << "-2";
        QTest::newRow("step no number")    << int(Star)    << "5"     << "two";
        // clang-format on
    }
    void unusableSidesDrawNothing() {
        QFETCH(int, brush);
        QFETCH(QString, sides);
        QFETCH(QString, step);
        EngineFixture f{engine::BrushKind(brush)};
        setFigure(f, sides, "500", "0", step);
        f.state.OneShot = true;
        f.press(1000, 1000);
        f.move(1500, 1200);
        QCOMPARE(f.host.edges.size(), size_t(0));
        QCOMPARE(inkCount(f.image(), White), 0);
        QCOMPARE(f.state.X1, 1500.0);
        QCOMPARE(f.state.Y1, 1200);
        QVERIFY(!f.state.Drawing);
    }

    // N beyond 16 bits, whole or not, draws every edge of its figure.
    void largeSidesDraw_data() {
        QTest::addColumn<int>("brush");
        QTest::addColumn<QString>("sides");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("edges");
        // clang-format off
        QTest::newRow("largest 16-bit star")  << int(Star)    << "32767"   << "16383" << 32767;
        QTest::newRow("just over 16 bits")    << int(Polygon) << "32768"   << "1"     << 32768;
        QTest::newRow("fraction at the top")  << int(Polygon) << "32767.5" << "1"     << 32767;
        QTest::newRow("star over 16 bits")    << int(Star)    << "40000"   << "3"     << 40000;
        QTest::newRow("at the corner bound")  << int(Polygon) << "1048576" << "1"     << 1048576;
        // clang-format on
    }
    void largeSidesDraw() {
        QFETCH(int, brush);
        QFETCH(QString, sides);
        QFETCH(QString, step);
        QFETCH(int, edges);
        EngineFixture f{engine::BrushKind(brush)};
        setFigure(f, sides, "500", "0", step);
        f.stamp(1500, 1500);
        QCOMPARE(f.host.edges.size(), size_t(edges));
        QVERIFY(inkCount(f.image(), White) > 0);
    }

    void lengthOrTiltNoNumberDrawsNothing_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("length") << int(Field::F3L1) << "long";
        QTest::newRow("second length") << int(Field::F3L2) << "";
        QTest::newRow("tilt") << int(Field::F3A1) << "99999";
        QTest::newRow("second tilt") << int(Field::F3A2) << "x";
    }
    void lengthOrTiltNoNumberDrawsNothing() {
        QFETCH(int, field);
        QFETCH(QString, text);
        EngineFixture f(Polygon);
        setFigure(f, "5", "500", "0");
        f.host.fields[Field(field)] = text;
        f.state.RndFlag.fill(1); // length and tilt random: every field is in use
        f.press(1000, 1000);
        f.move(1100, 1100);
        QCOMPARE(inkCount(f.image(), White), 0);
        QCOMPARE(f.state.X1, 1100.0);
        QVERIFY(f.state.Drawing);
    }

    // An empty step box becomes "1" at the press, and the star then is the polygon.
    void emptyStepBoxBecomesOne() {
        EngineFixture f(Star);
        setFigure(f, "4", "500", "0", "");
        f.stamp(1000, 1000);
        QCOMPARE(f.host.fields.value(Field::CmbF4S), QString("1"));
        QCOMPARE(f.state.StarStep, std::optional<std::int16_t>(1));
        QCOMPARE(f.host.edges.size(), size_t(4));

        EngineFixture typed(Star);
        setFigure(typed, "5", "500", "0", "2");
        typed.stamp(1000, 1000);
        QCOMPARE(typed.host.fields.value(Field::CmbF4S), QString("2"));
    }

    // Single mode: one figure per press, at the press point, whatever moves follow.
    void singleModeLeavesOneFigure() {
        EngineFixture single(Star), once(Star);
        setFigure(single, "5", "500", "0", "2");
        setFigure(once, "5", "500", "0", "2");
        single.state.OneShot = true;
        single.press(1000, 1000);
        for (float x : {1300.0f, 1700.0f, 2100.0f, 2500.0f})
            single.move(x, 1400);
        QVERIFY(!single.state.Drawing);
        single.release();
        once.stamp(1000, 1000);
        QCOMPARE(single.host.edges.size(), size_t(5));
        QCOMPARE(single.image(), once.image());
    }

    // Continuous mode: every figure starts where the pointer was at the event
    // before it, the first at the press point.
    void figuresStartAtThePreviousPointer() {
        EngineFixture f(Polygon);
        setFigure(f, "4", "300", "0");
        f.press(1000, 1000);
        f.move(1600.25f, 1400.5f);
        f.move(2000, 2000);
        QCOMPARE(f.host.edges.size(), size_t(8));
        QCOMPARE(f.host.edges[0].p1(), QPointF(1000, 1000));
        QCOMPARE(f.host.edges[4].p1(), QPointF(1600.25, 1400)); // y rounded half to even
        QCOMPARE(f.state.X1, 2000.0);
        QCOMPARE(f.state.Y1, 2000);
        QVERIFY(f.state.Drawing);
    }

    // The main colour is read for every edge: a colour picked mid-figure colours
    // the edges from there on.
    void mainColourReadForEveryEdge() {
        EngineFixture f(Polygon);
        setFigure(f, "4", "500", "0");
        const Color red = Color::rgb(255, 0, 0), green = Color::rgb(0, 255, 0);
        f.host.colourPerRead = {red, red, green, green};
        f.stamp(1000, 1000);
        QCOMPARE(f.host.mainReads, size_t(4));
        const QImage img = f.image();
        QCOMPARE(img.pixel(pixelOf({1250, 1000})), qRgb(255, 0, 0)); // edge 0
        QCOMPARE(img.pixel(pixelOf({1500, 750})), qRgb(255, 0, 0));  // edge 1
        QCOMPARE(img.pixel(pixelOf({1250, 500})), qRgb(0, 255, 0));  // edge 2
        QCOMPARE(img.pixel(pixelOf({1000, 750})), qRgb(0, 255, 0));  // edge 3
    }

    // A negative length draws the figure reflected through the anchor.
    void negativeLengthReflectsThroughTheAnchor() {
        EngineFixture f(Polygon);
        setFigure(f, "4", "-500", "0");
        f.stamp(1500, 1500);
        const QString mismatch =
            pathMismatch(pathOf(f.host.edges),
                         {{1500, 1500}, {1000, 1500}, {1000, 2000}, {1500, 2000}, {1500, 1500}});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Edges drawn with the pen width set at the press.
    void penWidthFromThePress() {
        EngineFixture f(Polygon);
        setFigure(f, "4", "900", "0");
        f.state.PenWidth = 3;
        f.stamp(900, 2100);
        // The lower edge, from (60, 140) to (120, 140) in pixels, three pixels thick.
        const QImage img = f.image();
        for (int y : {139, 140, 141})
            QCOMPARE(img.pixel(90, y), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(90, 138), White);
        QCOMPARE(img.pixel(90, 142), White);
    }
};

QTEST_APPLESS_MAIN(TestPolygonBrushes)
#include "tst_polygonbrushes.moc"
