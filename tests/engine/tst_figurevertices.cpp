// The vertices the brushes hand the surface, against values worked out apart
// from the engine: tests/engine/vertices/single_precision_vertices.py prints the
// tables below, each coordinate rounded to single precision as the brushes must
// hand it over, whatever the compiler and its optimiser do.
#include "EngineFixture.h"
#include "engine/SurfaceOutput.h"

#include <QTest>
#include <vector>

using engine::Field;
using Points = std::vector<QPointF>;

namespace {

// Test-side brush names that travel through the data table as a column; the test body turns them
// into engine brush kinds and picks the matching F3 or F4 fields.
enum class Brush { Polygon, Star };

// Keeps the vertices of every chain (in surface units) and the ends of every line
// (in device pixels) the surface hands on.
class VertexWitness final : public engine::SurfaceOutput {
  public:
    // Both lists only grow and are never cleared, so a test needs a fresh witness for every stamp
    // it checks.
    Points chainVertices, lineEnds;

    // An empty rectangle is returned here and from the other overrides, since the witness paints
    // no pixels.
    QRect background(const QColor&, const QImage&) override { return {}; }
    QRect line(QPointF from, QPointF to, int, const QColor&) override {
        lineEnds.push_back(from);
        lineEnds.push_back(to);
        return {};
    }
    // The mapping to pixels is ignored on purpose: the vertices stay in surface units, twips in
    // these tests, and escape a division that would hide how they were rounded. Runs are appended
    // one after the other, so a figure split into several chains would show up as extra entries.
    QRect chain(const engine::ChainRun& run, const engine::PixelMapping&, int,
                const QColor&) override {
        chainVertices.insert(chainVertices.end(), run.vertices.begin(), run.vertices.end());
        return {};
    }
    QRect circle(QPointF, double, int, const QColor&, const QColor&, engine::fill::Style) override {
        return {};
    }
    QRect text(QPointF, const QString&, const QFont&, int, const QColor&) override { return {}; }
};

// Exact equality: a coordinate off by one rounding of a double fails.
void compareExactly(const Points& got, const Points& expected) {
    // On unequal sizes QCOMPARE returns from this helper, which keeps the indexing of expected
    // below within bounds. It does not return from the calling test, so the call belongs at the
    // end of a test.
    QCOMPARE(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Plain != is used because QCOMPARE on doubles allows a small relative difference. The
        // message prints 17 significant digits, enough to tell any two neighbouring doubles apart.
        if (got[i].x() != expected[i].x() || got[i].y() != expected[i].y())
            QFAIL(qPrintable(QStringLiteral("vertex %1 is (%2, %3), not (%4, %5)")
                                 .arg(i)
                                 .arg(got[i].x(), 0, 'g', 17)
                                 .arg(got[i].y(), 0, 'g', 17)
                                 .arg(expected[i].x(), 0, 'g', 17)
                                 .arg(expected[i].y(), 0, 'g', 17)));
    }
}

} // namespace

// Qt needs these declarations at global scope, outside the unnamed namespace, for the types to
// serve as test data columns.
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Brush)

class TestFigureVertices : public QObject {
    Q_OBJECT
  private slots:
    void polygonAndStarVertices_data() {
        QTest::addColumn<Brush>("brush");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("tilt");
        QTest::addColumn<QString>("sides");
        QTest::addColumn<int>("step");
        // X keeps its fraction in single precision while Y moves in whole units. In the plain
        // pentagon the second edge is turned by 360 / 5 = 72 degrees: x grows by 154.5085 to
        // 1654.5085, and y falls by 475.53, rounded to 476, from 1000 to 524.
        QTest::addColumn<Points>("vertices");
        // clang-format off
        QTest::newRow("pentagon") << Brush::Polygon << 1000.0 << 1000.0 << 500 << 0 << "5" << 1
                            << Points{{1000.0, 1000.0}, {1500.0, 1000.0}, {1654.508544921875, 524.0}, {1250.0, 230.0}, {845.4915161132812, 524.0}, {1000.0, 1000.0}};
        // A positive tilt lowers the first edge: 377 * sin 17 = 110.2 takes y from 987 down the
        // image to 1097. The corners then turn the other way, so the second edge runs at 72 - 17 =
        // 55 degrees upwards.
        QTest::newRow("pentagon tilted") << Brush::Polygon << 1234.5 << 987.0 << 377 << 17 << "5" << 1
                            << Points{{1234.5, 987.0}, {1595.02685546875, 1097.0}, {1811.2652587890625, 788.0}, {1584.3809814453125, 487.0}, {1227.92041015625, 610.0}, {1234.5, 987.0}};
        // The start 1499.75 is itself rounded to 1500. The whole-number steps in y add up to -1
        // here, so the last vertex is at 1499 and the figure does not close exactly; the table
        // expects that gap.
        QTest::newRow("heptagon") << Brush::Polygon << 1500.25 << 1499.75 << 613 << -40 << "7" << 1
                            << Points{{1500.25, 1500.0}, {1969.835205078125, 1106.0}, {1954.552734375, 493.0}, {1465.9105224609375, 123.0}, {871.8661499023438, 274.0}, {619.7471313476562, 833.0}, {899.4042358398438, 1378.0}, {1500.25, 1499.0}};
        // With 4.5 sides the turn is 360 / 4.5 = 80 degrees and four edges are drawn, giving five
        // vertices and a figure left open.
        QTest::newRow("fractional N") << Brush::Polygon << 1000.0 << 1000.0 << 500 << 0 << "4.5" << 1
                            << Points{{1000.0, 1000.0}, {1500.0, 1000.0}, {1586.8240966796875, 508.0}, {1116.977783203125, 337.0}, {866.977783203125, 770.0}};
        // A star turns by step * 360 / sides, here 2 * 72 = 144 degrees, so the second edge goes
        // back by 404.5085 in x and up by 294 in y.
        QTest::newRow("star 5/2") << Brush::Star << 1000.0 << 1000.0 << 500 << 0 << "5" << 2
                            << Points{{1000.0, 1000.0}, {1500.0, 1000.0}, {1095.491455078125, 706.0}, {1250.0, 1182.0}, {1404.508544921875, 706.0}, {1000.0, 1000.0}};
        // Here the rounded steps in y leave the end two units above the start, 1209 against 1211.
        QTest::newRow("star 7/3") << Brush::Star << 1733.3 << 1211.1 << 431 << 11 << "7" << 3
                            << Points{{1733.300048828125, 1211.0}, {2156.38134765625, 1293.0}, {1810.8802490234375, 1035.0}, {2010.370361328125, 1417.0}, {1996.4027099609375, 986.0}, {1822.08154296875, 1380.0}, {2150.165283203125, 1100.0}, {1733.300048828125, 1209.0}};
        // clang-format on
    }
    void polygonAndStarVertices() {
        QFETCH(Brush, brush);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, length);
        QFETCH(int, tilt);
        QFETCH(QString, sides);
        QFETCH(int, step);
        QFETCH(Points, vertices);
        const bool star = brush == Brush::Star;
        EngineFixture f(star ? engine::BrushKind::Star : engine::BrushKind::Polygon,
                        engine::DrawingSurface::ScaleMode::Twips, QSize(300, 300));
        // Polygon and star read separate sets of fields, so the names must follow the brush chosen
        // above.
        f.host.fields[star ? Field::F4N : Field::F3N] = sides;
        f.host.fields[star ? Field::F4L1 : Field::F3L1] = QString::number(length);
        f.host.fields[star ? Field::F4A1 : Field::F3A1] = QString::number(tilt);
        f.host.fields[star ? Field::F4A2 : Field::F3A2] = QStringLiteral("0");
        f.host.fields[Field::CmbF4S] = QString::number(step);
        VertexWitness witness;
        // The observer has to be in place before the stamp, or the witness sees none of its
        // chains.
        f.surface.setObserver(&witness);
        // Narrowing to float is part of the expected values: 1733.3 becomes 1733.300048828125, the
        // first x of the star 7/3 row.
        f.stamp(float(x), float(y));
        compareExactly(witness.chainVertices, vertices);
    }

    void lineEnds_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("tilt");
        // Ends are in device pixels, twips divided by 15, and the division is done in double
        // precision.
        QTest::addColumn<Points>("ends");
        // clang-format off
        QTest::newRow("line tilted 30") << 1000.5 << 1500.25 << 500 << 30 << Points{{81.13375651041666, 91.66666666666667}, {52.26624348958333, 108.33333333333333}};
        // Half of 333 is 166.5, rounded to even as 166. The first end is 166 * cos 73 = 48.53 to
        // the right, at 1781.83 twips or 118.79 pixels, and 158.7 below, at 1370 whole twips or
        // 91.33 pixels. The other end mirrors it at y 1052, or 70.13 pixels.
        QTest::newRow("line tilted -73") << 1733.3 << 1211.1 << 333 << -73 << Points{{118.788916015625, 91.33333333333333}, {112.31775716145833, 70.13333333333334}};
        // clang-format on
    }
    void lineEnds() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, length);
        QFETCH(int, tilt);
        QFETCH(Points, ends);
        EngineFixture f(engine::BrushKind::Line, engine::DrawingSurface::ScaleMode::Twips,
                        QSize(300, 300));
        f.host.fields[Field::F0L1] = QString::number(length);
        f.host.fields[Field::F0A1] = QString::number(tilt);
        f.host.fields[Field::F0A2] = QStringLiteral("0");
        VertexWitness witness;
        f.surface.setObserver(&witness);
        f.stamp(float(x), float(y));
        compareExactly(witness.lineEnds, ends);
    }
};

QTEST_MAIN(TestFigureVertices)
#include "tst_figurevertices.moc"
