// The figures the surface keeps beside its pixels: complete enough to draw the
// same image again, reset with the background, shared with earlier copies, and
// bounded by figures rather than by edges.
#include "FigureScenes.h"
#include "engine/Figures.h"
#include "engine/raster/RasterOutput.h"

#include <QTest>

namespace {

// The image `figures` give when drawn again by the raster on a fresh image.
QImage replayed(const engine::Figures& figures, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        engine::raster::RasterOutput raster(image);
        figures.replay(raster);
    }
    return image;
}

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The kinds of the records, in order: B background, L line, C chain, O circle, T text.
QString kinds(const engine::Figures& figures) {
    struct Kinds final : engine::SurfaceOutput {
        QString seen;
        QRect background(const QColor&, const QImage&) override { return seen += 'B', QRect(); }
        QRect line(QPointF, QPointF, int, const QColor&) override { return seen += 'L', QRect(); }
        QRect chain(const engine::ChainRun&, const engine::PixelMapping&, int,
                    const QColor&) override {
            return seen += 'C', QRect();
        }
        QRect circle(QPointF, double, int, const QColor&, const QColor&,
                     engine::fill::Style) override {
            return seen += 'O', QRect();
        }
        QRect text(QPointF, const QString&, const QFont&, int, const QColor&) override {
            return seen += 'T', QRect();
        }
    } out;
    figures.replay(out);
    return out.seen;
}

} // namespace

class TestFigures : public QObject {
    Q_OBJECT

  private slots:
    void replayDrawsThePersistentImageAgain_data() {
        QTest::addColumn<int>("scene");
        const auto scenes = figureScenes();
        for (size_t i = 0; i < scenes.size(); ++i)
            QTest::newRow(scenes[i].name.c_str()) << int(i);
    }
    void replayDrawsThePersistentImageAgain() {
        QFETCH(int, scene);
        SceneCanvas canvas;
        figureScenes()[size_t(scene)].draw(canvas);
        const QImage image = canvas.image();
        QVERIFY(canvas.surface.figures().count() > 1);
        QCOMPARE(differingPixels(replayed(canvas.surface.figures(), image.size()), image), 0);
    }

    void aPolygonIsOneRecordWhateverItsEdges() {
        SceneCanvas canvas;
        canvas.polygon(1, "32767", "3"); // two moves
        QCOMPARE(kinds(canvas.surface.figures()), QString("BCC"));
    }

    void aColourChangeWithinAFigureStartsARun() {
        SceneCanvas canvas;
        canvas.host.colourPerRead = {engine::Color::rgb(255, 0, 0), engine::Color::rgb(255, 0, 0),
                                     engine::Color::rgb(0, 160, 0)};
        canvas.polygon(3, "6", "700");
        // The first hexagon in red, green and the main colour, the second in one.
        QCOMPARE(kinds(canvas.surface.figures()), QString("BCCCC"));
        QCOMPARE(differingPixels(replayed(canvas.surface.figures(), canvas.image().size()),
                                 canvas.image()),
                 0);
    }

    void settingTheBackgroundStartsTheFiguresAgain() {
        SceneCanvas canvas;
        canvas.lines(1, "0");
        canvas.circles(1, 0);
        QCOMPARE(kinds(canvas.surface.figures()), QString("BLLLOO"));
        canvas.surface.setBackColor(engine::Color::rgb(0, 0, 90));
        QCOMPARE(kinds(canvas.surface.figures()), QString("B"));
        canvas.lines(1, "0");
        canvas.picture();
        QCOMPARE(kinds(canvas.surface.figures()), QString("B"));
        canvas.surface.setPicture(QImage());
        QCOMPARE(kinds(canvas.surface.figures()), QString("B"));
        QCOMPARE(replayed(canvas.surface.figures(), canvas.image().size()), canvas.image());
    }

    // A new size makes a new image, which keeps the old one's pixels at its top
    // left: the figures start again from it, since those drawn so far reach past
    // the old right edge (the last line) where the grown image has none of them.
    void resizingStartsTheFiguresAgainFromTheImage_data() {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QSize>("size");
        QTest::newRow("drawn, grown") << false << true << QSize(220, 150);
        QTest::newRow("drawn, shrunk") << false << true << QSize(100, 70);
        QTest::newRow("picture drawn on, grown") << true << true << QSize(220, 150);
        QTest::newRow("picture alone, grown") << true << false << QSize(220, 150);
        QTest::newRow("picture alone, cut and grown again") << true << false << QSize(60, 40);
        QTest::newRow("background alone, grown") << false << false << QSize(220, 150);
    }
    void resizingStartsTheFiguresAgainFromTheImage() {
        QFETCH(bool, picture);
        QFETCH(bool, drawn);
        QFETCH(QSize, size);
        SceneCanvas canvas;
        if (picture)
            canvas.picture();
        if (drawn)
            canvas.lines(1, "0");
        canvas.surface.setPixelSize(size);
        if (size.width() < 160) // back to beyond the first size: the cut part stays cut
            canvas.surface.setPixelSize(QSize(220, 150));
        QCOMPARE(kinds(canvas.surface.figures()), QString("B"));
        QCOMPARE(replayed(canvas.surface.figures(), canvas.image().size()), canvas.image());
        canvas.circles(1, 2);
        QCOMPARE(kinds(canvas.surface.figures()), QString("BOO"));
        QCOMPARE(replayed(canvas.surface.figures(), canvas.image().size()), canvas.image());
    }

    // An undo snapshot keeps the figures of its image while drawing goes on, and
    // after they are put back, drawing goes on from them and leaves the later
    // copy as it was.
    void copiesKeepTheirFiguresWhileDrawingGoesOn() {
        SceneCanvas canvas;
        canvas.lines(1, "0");
        const engine::Figures snapshot = canvas.surface.figures();
        const QImage snapshotImage = canvas.image();
        for (int i = 0; i < 30; ++i)
            canvas.circles(1, 1);
        const engine::Figures later = canvas.surface.figures();
        const QImage laterImage = canvas.image();
        QCOMPARE(snapshot.count(), std::size_t(4));
        QCOMPARE(later.count(), std::size_t(64));
        QCOMPARE(replayed(snapshot, snapshotImage.size()), snapshotImage);

        canvas.surface.setPicture(snapshotImage);
        canvas.surface.setFigures(snapshot);
        canvas.star(2);
        QCOMPARE(kinds(canvas.surface.figures()), QString("BLLLC"));
        QCOMPARE(replayed(canvas.surface.figures(), canvas.image().size()), canvas.image());
        QCOMPARE(replayed(later, laterImage.size()), laterImage);
        QCOMPARE(replayed(snapshot, snapshotImage.size()), snapshotImage);
    }

    void thousandMovesOfTheLargestFiguresTakeLittleMemory_data() {
        QTest::addColumn<bool>("star");
        QTest::newRow("32767-gon") << false;
        QTest::newRow("{32767/16383} star") << true;
    }
    void thousandMovesOfTheLargestFiguresTakeLittleMemory() {
        QFETCH(bool, star);
        SceneCanvas canvas;
        canvas.use(star ? engine::BrushKind::Star : engine::BrushKind::Polygon, 1);
        const engine::Field sides = star ? engine::Field::F4N : engine::Field::F3N;
        const engine::Field length = star ? engine::Field::F4L1 : engine::Field::F3L1;
        canvas.host.fields = {{sides, "32767"},
                              {length, "1"},
                              {engine::Field(int(length) + 1), "0"},
                              {engine::Field(int(length) + 2), "0"},
                              {engine::Field(int(length) + 3), "0"},
                              {engine::Field::CmbF4S, "16383"}};
        const std::size_t before = canvas.surface.figures().bytes();
        canvas.press(1500, 900);
        for (int i = 0; i < 1000; ++i)
            canvas.move(float(1500 + i % 50), 900);
        canvas.release();
        QCOMPARE(canvas.surface.figures().count(), std::size_t(1001));
        QVERIFY2(canvas.surface.figures().bytes() - before <= 1'000'000,
                 qPrintable(QString::number(canvas.surface.figures().bytes() - before)));
    }
};

QTEST_MAIN(TestFigures)
#include "tst_figures.moc"
