#include "engine/DrawingSurface.h"

#include <QGuiApplication>
#include <QtTest>

using engine::Color;
using engine::DrawingSurface;

namespace {

constexpr QRgb Background = 0xffff4020u;

// A 6 x 4 picture, each pixel its own colour; a clear column on the left when
// `withAlpha`.
QImage picture(bool withAlpha) {
    QImage image(6, 4, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            image.setPixel(x, y, withAlpha && x == 0 ? 0u : qRgb(40 * x, 60 * y, 200));
    return image;
}

} // namespace

// The background picture replaces the whole image: background colour plus
// picture, shown at once, and no other holder of either image is touched.
class TestSurfacePicture : public QObject {
    Q_OBJECT
  private slots:
    void pictureBecomesTheImage_data() {
        QTest::addColumn<bool>("withAlpha");
        QTest::addColumn<QSize>("sizeBefore");
        QTest::addColumn<bool>("imageHeldElsewhere");
        QTest::newRow("opaque, same size") << false << QSize(6, 4) << false;
        QTest::newRow("opaque, image held elsewhere") << false << QSize(6, 4) << true;
        QTest::newRow("opaque, other size") << false << QSize(9, 9) << false;
        QTest::newRow("with alpha") << true << QSize(6, 4) << false;
    }
    void pictureBecomesTheImage() {
        QFETCH(bool, withAlpha);
        QFETCH(QSize, sizeBefore);
        QFETCH(bool, imageHeldElsewhere);
        DrawingSurface surface(15.0);
        surface.setScaleMode(DrawingSurface::ScaleMode::Pixels);
        surface.setPixelSize(sizeBefore);
        surface.setBackColor(Color::rgb(0xff, 0x40, 0x20));
        const QImage held = imageHeldElsewhere ? surface.image() : QImage();
        const QImage heldBefore = held.copy();
        const QImage source = picture(withAlpha);

        surface.setPicture(source);
        surface.takeDirty();
        const QImage shown = surface.image();
        QCOMPARE(shown.size(), source.size());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(shown.pixel(x, y), withAlpha && x == 0 ? Background : source.pixel(x, y));
        QCOMPARE(held, heldBefore);

        // Drawing afterwards changes the image only, never the picture.
        surface.line(QPointF(0, 1), QPointF(5, 1), Color::rgb(0, 0, 0));
        QCOMPARE(surface.image().pixel(3, 1), qRgb(0, 0, 0));
        QCOMPARE(surface.picture(), source);
        QCOMPARE(source, picture(withAlpha));
    }
};

QTEST_MAIN(TestSurfacePicture)
#include "tst_surfacepicture.moc"
