// A hatch drawn within a disc, as a PDF is given it (fewer bands, diagonals as
// stroked centre lines), covers inside the disc what the whole hatch covers.
#include "vector/Hatches.h"

#include <QPainter>
#include <QTest>
#include <cmath>

namespace {

constexpr int Side = 80;
// Drawn four times over: the raster engine draws a stroke thinner than a device
// pixel as a hairline, which a PDF renderer does not.
constexpr int Zoom = 4;

// `draw` on a white square, clipped to the disc, antialiased.
template <typename Draw> QImage withinDisc(const QPainterPath& disc, Draw&& draw) {
    QImage image(Side * Zoom, Side * Zoom, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Zoom, Zoom);
    painter.setClipPath(disc);
    draw(painter);
    return image;
}

} // namespace

class TestHatches : public QObject {
    Q_OBJECT

  private slots:
    void aHatchWithinADiscInksWhatTheWholeHatchInksThere_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("radius");
        const char* const Names[] = {"horizontal",  "vertical", "diagonal down",
                                     "diagonal up", "cross",    "diagonal cross"};
        const std::pair<QPointF, double> discs[] = {
            {{40.5, 40.5}, 20}, {{3.5, 70.5}, 33}, {{61.25, 17.75}, 50}, {{40.5, 40.5}, 1}};
        for (int style = engine::fill::HorizontalLines; style <= engine::fill::DiagonalCross;
             ++style)
            for (const auto& [centre, radius] : discs)
                QTest::addRow("%s, r %g at %g,%g", Names[style - engine::fill::HorizontalLines],
                              radius, centre.x(), centre.y())
                    << style << centre << radius;
    }
    void aHatchWithinADiscInksWhatTheWholeHatchInksThere() {
        QFETCH(int, style);
        QFETCH(QPointF, centre);
        QFETCH(double, radius);
        QPainterPath disc;
        disc.addEllipse(centre, radius, radius);
        const QRectF bounds = disc.boundingRect();
        const QRectF box(QPointF(std::floor(bounds.left()) - 1, std::floor(bounds.top()) - 1),
                         QPointF(std::ceil(bounds.right()) + 1, std::ceil(bounds.bottom()) + 1));
        const auto fill = engine::fill::Style(style);
        const QImage whole = withinDisc(
            disc, [&](QPainter& p) { p.fillPath(vector::hatchArea(fill, box), Qt::black); });
        const vector::Hatch hatch = vector::hatchWithin(fill, box, {centre, radius});
        const QImage within = withinDisc(disc, [&](QPainter& p) {
            if (hatch.stroked)
                p.strokePath(hatch.path, QPen(Qt::black, vector::DiagonalBandWidth, Qt::SolidLine,
                                              Qt::FlatCap));
            else
                p.fillPath(hatch.path, Qt::black);
        });
        int inked = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const int expected = qGray(whole.pixel(x, y)), drawn = qGray(within.pixel(x, y));
                inked += expected < 128;
                // Where one is clearly inked the other is inked too: a band left
                // out or moved shows, antialiased edges that round apart do not.
                const auto clearly = [](int gray) { return gray < 64; };
                const auto somewhat = [](int gray) { return gray < 192; };
                QVERIFY2((!clearly(expected) || somewhat(drawn)) &&
                             (!clearly(drawn) || somewhat(expected)),
                         qPrintable(QStringLiteral("at %1,%2: %3 for %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(drawn)
                                        .arg(expected)));
            }
        }
        if (radius > 4)
            QVERIFY(inked > 0);
    }
};

QTEST_MAIN(TestHatches)
#include "tst_hatches.moc"
