// The figures as SVG and PDF against the persistent image: rendered back at the
// canvas's size they ink where the raster inks, within a pixel; at four times
// the size a one-pixel line stays a sharp line.
#include "../engine/FigureScenes.h"
#include "VectorRendering.h"
#include "engine/raster/RasterOutput.h"
#include "vector/PainterReplay.h"
#include "vector/PdfWriter.h"
#include "vector/SvgWriter.h"

#include <QBuffer>
#include <QTest>
#include <cmath>

namespace {

// The background of `figures` alone.
engine::Figures backgroundOf(const engine::Figures& figures) {
    // Receives the replayed figures and keeps the background alone: the other overrides draw
    // nothing and report an empty rectangle. The tests render the result next to the full figures
    // to tell ink from background.
    struct BackgroundOnly final : engine::SurfaceOutput {
        engine::Figures kept;
        QRect background(const QColor& c, const QImage& p) override {
            kept.restart({c, p});
            return {};
        }
        QRect line(QPointF, QPointF, int, const QColor&) override { return {}; }
        QRect chain(const engine::ChainRun&, const engine::PixelMapping&, int,
                    const QColor&) override {
            return {};
        }
        QRect circle(QPointF, double, int, const QColor&, const QColor&,
                     engine::fill::Style) override {
            return {};
        }
        QRect text(QPointF, const QString&, const QFont&, int, const QColor&) override {
            return {};
        }
    } out;
    figures.replay(out);
    return out.kept;
}

QImage rasterOf(const engine::Figures& figures, QSize size) {
    // A new QImage has undefined pixels, so the figures replayed here must bring a background that
    // covers it.
    QImage image(size, QImage::Format_RGB32);
    {
        // The inner scope destroys the output before the image is returned, so nothing refers to
        // the image any more by then.
        engine::raster::RasterOutput raster(image);
        figures.replay(raster);
    }
    return image;
}

// The sum of the channel differences, from 0 for equal colours to 765 between black and white.
// Alpha is ignored.
int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// How far `pixel` has gone from `background` towards `ink`, 0 to 1.
double inkedShare(QRgb pixel, QRgb background, QRgb ink) {
    // Projects the pixel's change of colour onto the line from background to ink: the dot product
    // divided by the squared length. On white with black ink, a gray of 204 gives 3 * 51 * 255 /
    // (3 * 255 * 255) = 0.2. A colour beyond either end gives a value below 0 or above 1, which
    // callers must allow for.
    const double dr = qRed(ink) - qRed(background), dg = qGreen(ink) - qGreen(background),
                 db = qBlue(ink) - qBlue(background);
    const double length = dr * dr + dg * dg + db * db;
    // Ink of the background's own colour has no direction to measure along, and the division below
    // would be by zero.
    if (length == 0)
        return 0;
    return ((qRed(pixel) - qRed(background)) * dr + (qGreen(pixel) - qGreen(background)) * dg +
            (qBlue(pixel) - qBlue(background)) * db) /
           length;
}

// Asks about the pixel and its eight neighbours and stops at the first hit. Positions outside the
// image are skipped before `found` is called, so it may read pixels unchecked; at a corner four
// positions remain.
template <typename Found> bool withinOnePixel(const QImage& image, int x, int y, Found&& found) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && found(x + dx, y + dy))
                return true;
    return false;
}

// Two separate tallies, because each catches what the other misses: raster ink without a match is
// a figure lost from the export, vector ink without a match is something drawn that should not be
// there.
struct Agreement {
    int rasterInk = 0,
        rasterInkMatched = 0; // the raster's inked pixels, and those the vectors ink near
    int vectorInk = 0,
        vectorInkMatched = 0; // the vectors' clearly inked pixels, and those near the raster's
    QString describe() const {
        return QStringLiteral("%1 of %2 raster pixels, %3 of %4 vector pixels matched")
            .arg(rasterInkMatched)
            .arg(rasterInk)
            .arg(vectorInkMatched)
            .arg(vectorInk);
    }
    // A raster without ink fails, so a scene that draws nothing cannot pass. With a share of 0.97,
    // 1000 raster pixels need 970 matches; the vector side must reach the share on its own count.
    bool atLeast(double share) const {
        return rasterInk > 0 && rasterInkMatched >= share * rasterInk &&
               vectorInkMatched >= share * vectorInk;
    }
};

// The raster's and the vectors' ink, each over its own rendering of the
// background alone, each looked for in the other within one pixel.
Agreement agreement(const QImage& raster, const QImage& background, const QImage& vector,
                    const QImage& vectorBackground) {
    // Low enough for antialiasing: a one-pixel line lying halfway between two columns covers each
    // by about 0.5 and still counts.
    constexpr double Inked = 0.3;    // of the way from the background to the ink
    // Leaves out faint antialiased edges: a change of 30 in each channel sums to 90 and does not
    // count, 31 in each does.
    constexpr int ClearlyInked = 90; // summed over the channels
    Agreement a;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            // The raster pixel's own colour serves as the ink, so a vector figure in the right
            // place but of quite another colour is not a match.
            const QRgb ink = raster.pixel(x, y);
            // Any difference counts here, since both raster images come from the same kind of
            // drawing over the same background.
            if (ink != background.pixel(x, y)) {
                ++a.rasterInk;
                a.rasterInkMatched += withinOnePixel(vector, x, y, [&](int u, int v) {
                    return inkedShare(vector.pixel(u, v), vectorBackground.pixel(u, v), ink) >=
                           Inked;
                });
            }
            if (distance(vector.pixel(x, y), vectorBackground.pixel(x, y)) > ClearlyInked) {
                ++a.vectorInk;
                // In this direction only the place is compared, not the colour. The bool adds 0 or
                // 1 to the count.
                a.vectorInkMatched += withinOnePixel(raster, x, y, [&](int u, int v) {
                    return raster.pixel(u, v) != background.pixel(u, v);
                });
            }
        }
    }
    return a;
}

// A failed write gives an empty array and not whatever had reached the buffer by then.
QByteArray pdfOf(const engine::Figures& figures, QSize size) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    return vector::writePdf(figures, size, buffer) ? pdf : QByteArray();
}

enum class Format { Svg, Pdf };

// Zoom multiplies the SVG's size directly, while a PDF page is enlarged through its resolution:
// zoom 4 is 384 dots per inch.
QImage rendered(Format format, const engine::Figures& figures, QSize size, int zoom) {
    return format == Format::Svg ? renderSvg(vector::svgOf(figures, size), zoom)
                                 : renderPdf(pdfOf(figures, size), 96 * zoom);
}

// A single line of `width` pixels, steep, on a plain canvas.
void oneSteepLine(SceneCanvas& canvas, int width) {
    // The line has to be steep because the test using it measures each pixel row by itself: a flat
    // line would fill a long stretch of one row and exceed the width limit.
    canvas.use(engine::BrushKind::Line, width);
    canvas.host.fields = {{engine::Field::F0L1, "1200"},
                          {engine::Field::F0L2, "0"},
                          {engine::Field::F0A1, "80"},
                          {engine::Field::F0A2, "0"}};
    canvas.drag({{80, 60}});
}

} // namespace

Q_DECLARE_METATYPE(Format)

class TestVectorOutput : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this first and skips the test functions if it fails, so a missing tool is named
    // once and does not turn up as null images throughout.
    void initTestCase() {
        QVERIFY2(haveTool("rsvg-convert"), "rsvg-convert (librsvg2-bin) is needed");
        QVERIFY2(haveTool("pdftoppm"), "pdftoppm (poppler-utils) is needed");
    }

    void renderedFiguresInkWhereTheRasterInks_data() {
        QTest::addColumn<int>("scene");
        QTest::addColumn<Format>("format");
        const auto scenes = figureScenes();
        // A row carries the scene's index, and the test calls figureScenes() again to find it, so
        // both calls must give the scenes in the same order.
        for (size_t i = 0; i < scenes.size(); ++i) {
            QTest::addRow("%s, SVG", scenes[i].name.c_str()) << int(i) << Format::Svg;
            QTest::addRow("%s, PDF", scenes[i].name.c_str()) << int(i) << Format::Pdf;
        }
    }
    void renderedFiguresInkWhereTheRasterInks() {
        QFETCH(int, scene);
        QFETCH(Format, format);
        SceneCanvas canvas;
        figureScenes()[size_t(scene)].draw(canvas);
        const QImage raster = canvas.image();
        const engine::Figures& figures = canvas.surface.figures();
        const QImage vector = rendered(format, figures, raster.size(), 1);
        // Must come before the comparison, which reads both images at the same coordinates. A null
        // image from a failed tool also ends the test here.
        QCOMPARE(vector.size(), raster.size());
        // The background is rendered by the same route as the figures, once per side, so
        // differences in how each route draws it are not taken for ink.
        const engine::Figures background = backgroundOf(figures);
        const Agreement a = agreement(raster, rasterOf(background, raster.size()), vector,
                                      rendered(format, background, raster.size(), 1));
        QVERIFY2(a.atLeast(0.97), qPrintable(a.describe()));
    }

    void anUndoneFigureIsGoneFromTheExport() {
        SceneCanvas canvas;
        canvas.lines(1, "0");
        // A copy, taken together with the image. Both are put back after the circles are drawn;
        // were the circles still among the figures, their pixels would be vector ink with no
        // raster ink nearby.
        const engine::Figures snapshot = canvas.surface.figures();
        const QImage image = canvas.image();
        canvas.circles(9, 0);
        canvas.surface.setPicture(image);
        canvas.surface.setFigures(snapshot);
        const QImage vector = rendered(Format::Svg, canvas.surface.figures(), image.size(), 1);
        const engine::Figures background = backgroundOf(snapshot);
        const Agreement a = agreement(image, rasterOf(background, image.size()), vector,
                                      rendered(Format::Svg, background, image.size(), 1));
        QVERIFY2(a.atLeast(0.97), qPrintable(a.describe()));
    }

    // At four times the size a one-pixel line is at most 6 device pixels across
    // and moves smoothly from row to row, where a scaled bitmap would step by
    // whole 4 x 4 blocks.
    void aThinLineStaysSharpFourTimesOver_data() {
        QTest::addColumn<Format>("format");
        QTest::newRow("SVG") << Format::Svg;
        QTest::newRow("PDF") << Format::Pdf;
    }
    void aThinLineStaysSharpFourTimesOver() {
        QFETCH(Format, format);
        SceneCanvas canvas;
        oneSteepLine(canvas, 1);
        const QImage big = rendered(format, canvas.surface.figures(), canvas.image().size(), 4);
        QCOMPARE(big.size(), canvas.image().size() * 4);
        // The canvas's own background and line colours, fixed here because the shares are measured
        // between them; the background is the #faf5e6 that the SVG test expects.
        const QRgb background = qRgb(250, 245, 230), ink = qRgb(20, 40, 160);
        // A negative value means that there is no row above to compare with.
        double lastCentre = -1;
        int rows = 0;
        for (int y = 0; y < big.height(); ++y) {
            int across = 0;
            double weight = 0, moment = 0;
            for (int x = 0; x < big.width(); ++x) {
                // Clamped so that a colour slightly beyond either end cannot add a negative weight
                // or count for more than one full pixel.
                const double share =
                    std::clamp(inkedShare(big.pixel(x, y), background, ink), 0.0, 1.0);
                across += share >= 0.25;
                weight += share;
                moment += share * x;
            }
            // The weight is the line's width in this row in full pixels, about 4 for the body of
            // the line. Forgetting the last centre keeps a step from being measured across the
            // skipped rows.
            if (weight < 2) { // the rounded ends and beyond
                lastCentre = -1;
                continue;
            }
            ++rows;
            QVERIFY2(across <= 6,
                     qPrintable(QStringLiteral("row %1: %2 pixels").arg(y).arg(across)));
            // The mean position weighted by ink, finer than a whole pixel: shares of 0.5, 1, 1, 1,
            // 0.5 at x 10 to 14 give 48 / 4 = 12.
            const double centre = moment / weight;
            if (lastCentre >= 0)
                QVERIFY2(
                    std::abs(centre - lastCentre) < 1.5,
                    qPrintable(QStringLiteral("row %1 steps %2").arg(y).arg(centre - lastCentre)));
            lastCentre = centre;
        }
        // Without this, an image with no line at all would pass, as every row would be skipped.
        QVERIFY(rows > 100);
    }

    void thePdfPageHasTheCanvasSizeAt96PixelsPerInch() {
        SceneCanvas canvas;
        canvas.lines(1, "0");
        // PDF measures in points of 1/72 inch, so 160 x 120 pixels at 96 per inch make a page of
        // 120 x 90 points.
        const QByteArray pdf = pdfOf(canvas.surface.figures(), QSize(160, 120));
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(renderPdf(pdf, 96).size(), QSize(160, 120));
        QCOMPARE(renderPdf(pdf, 192).size(), QSize(320, 240));
    }

    void anEmptyCanvasWritesNoPdf() {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        // One side of zero is enough to make the size empty, and the writer must report failure
        // for it.
        QVERIFY(!vector::writePdf(engine::Figures(), QSize(0, 10), buffer));
    }

    void svgCarriesTheCanvasSizeAndTheFiguresAsShapes() {
        SceneCanvas canvas;
        canvas.lines(9, "0");
        canvas.circles(1, 6);
        canvas.text("30", false);
        const QByteArray svg = vector::svgOf(canvas.surface.figures(), QSize(160, 120));
        // These are exact text matches: a change in the order or spacing of the attributes that
        // svgOf writes fails them even when the picture is the same.
        QVERIFY(svg.contains("width=\"160\" height=\"120\" viewBox=\"0 0 160 120\""));
        QVERIFY(svg.contains("<rect width=\"160\" height=\"120\" fill=\"#faf5e6\"/>"));
        QCOMPARE(svg.count("stroke-width=\"9\" stroke-linecap=\"round\""), 3);
        QCOMPARE(svg.count("<circle "), 2);
        QCOMPARE(svg.count("<pattern "), 1);
        QVERIFY(svg.contains("rotate(-30)"));
        QVERIFY(svg.contains(">Veltrane</text>"));
    }

    void textIsEscapedAndControlCharactersLeftOut() {
        engine::Figures figures;
        figures.restart({Qt::white, QImage()});
        QFont font;
        font.setPixelSize(12);
        // XML 1.0 does not allow the character U+0001 even as a numeric reference, so it must be
        // dropped and not escaped. The rendering below confirms that the parser accepts the
        // result.
        figures.append(engine::Figures::Text{{5, 5}, "a<b & \"c\"\x01", font, 0, Qt::black});
        const QByteArray svg = vector::svgOf(figures, QSize(50, 20));
        QVERIFY(svg.contains(">a&lt;b &amp; &quot;c&quot;</text>"));
        QVERIFY(!renderSvg(svg).isNull());
    }

    // A figure whose coordinates are not finite, or lie millions of pixels away,
    // leaves the rest of the drawing as it is.
    void farAndBrokenFiguresLeaveTheRestDrawn() {
        engine::Figures figures;
        figures.restart({Qt::white, QImage()});
        const double inf = std::numeric_limits<double>::infinity();
        figures.append(engine::Figures::Line{{0, 0}, {inf, 3}, 1, Qt::black});
        // Both ends lie far outside, yet the line crosses the whole 40-pixel canvas at height 10
        // and must stay visible between the two figures that are not finite.
        figures.append(engine::Figures::Line{{-4e7, 10}, {4e7, 10}, 1, Qt::black});
        figures.append(engine::Figures::Circle{
            {std::nan(""), 5}, 3, 1, Qt::black, Qt::black, engine::fill::Solid});
        const QImage image = renderSvg(vector::svgOf(figures, QSize(40, 20)));
        QVERIFY(!image.isNull());
        for (int x = 0; x < 40; ++x)
            QVERIFY2(qGray(image.pixel(x, 10)) < 128, qPrintable(QString::number(x)));
        // A spot away from the line that must still be plain white, so the broken figures have
        // left no ink there.
        QCOMPARE(qGray(image.pixel(5, 3)), 255);
    }
};

QTEST_MAIN(TestVectorOutput)
#include "tst_vectoroutput.moc"
