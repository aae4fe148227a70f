/*
 * Draws the button pictures in code and supplies the button names. brushPicture paints one of six
 * small drawings in black on a white image, then reduces it to two colours; the helpers rely on
 * the pen, empty brush and disabled antialiasing it sets beforehand.
 */
#include "brushpanel/BrushPictures.h"

#include "engine/Units.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace brushpanel {

namespace {

void drawSlantedStrokes(QPainter& p) {
    for (int i = 0; i < 5; ++i) {
        const int x = 4 + 7 * i;
        p.drawLine(x, 30, x + 8, 10);
    }
}

void drawFan(QPainter& p) {
    // Seven lines, 15 degrees apart, from level to upright; the sine is subtracted because y grows
    // downwards.
    for (int i = 0; i <= 6; ++i) {
        const double a = i * (engine::units::Pi / 2) / 6;
        p.drawLine(QPointF(3, 36), QPointF(3 + 33 * std::cos(a), 36 - 33 * std::sin(a)));
    }
}

void drawCircles(QPainter& p) {
    p.drawEllipse(QPoint(15, 15), 11, 11);
    p.drawEllipse(QPoint(25, 17), 11, 11);
    p.drawEllipse(QPoint(19, 26), 11, 11);
}

void drawSquareAndTriangle(QPainter& p) {
    p.drawRect(4, 4, 20, 20);
    p.drawPolygon(QPolygonF({QPointF(26, 14), QPointF(37, 36), QPointF(14, 36)}));
}

void drawStar(QPainter& p) {
    QPolygonF star;
    for (int i = 0; i < 5; ++i) {
        // Starts at the top, (20, 4), and steps 144 degrees, next to about (30, 35); joining the
        // corners in this order makes the edges cross into a star.
        const double a = -engine::units::Pi / 2 +
                         i * 4 * engine::units::Pi / 5; // every second corner of a pentagon
        star << QPointF(20 + 17 * std::cos(a), 21 + 17 * std::sin(a));
    }
    p.drawPolygon(star);
}

void drawLetters(QPainter& p) {
    QFont font = p.font();
    font.setPixelSize(22);
    font.setBold(true);
    // Text smoothing is separate from the painter's shape antialiasing; grey edges would turn
    // ragged when reduced to two colours.
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.drawText(QRect(0, 0, BrushPictureSize, BrushPictureSize), Qt::AlignCenter,
               QStringLiteral("AB"));
}

} // namespace

QPixmap brushPicture(engine::BrushKind type) {
    QImage image(BrushPictureSize, BrushPictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    switch (type) {
    case engine::BrushKind::Line:
        drawSlantedStrokes(p);
        break;
    case engine::BrushKind::Fan:
        drawFan(p);
        break;
    case engine::BrushKind::Circle:
        drawCircles(p);
        break;
    case engine::BrushKind::Polygon:
        drawSquareAndTriangle(p);
        break;
    case engine::BrushKind::Star:
        drawStar(p);
        break;
    case engine::BrushKind::Text:
        drawLetters(p);
        break;
    }
    // Painting must be finished before the image is converted. The threshold turns each pixel
    // plainly black or white, with no dot pattern.
    p.end();
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
}

QString brushName(engine::BrushKind type) {
    static const char* const names[engine::BrushCount] = {
        "線ブラシ", "扇形の線ブラシ", "円ブラシ", "多角形ブラシ", "星形ブラシ", "文字ブラシ",
    };
    // The names follow BrushKind's order. A value out of range takes the nearest end, so 7 gives
    // entry 5.
    return QString::fromUtf8(names[qBound(0, int(type), engine::BrushCount - 1)]);
}

} // namespace brushpanel
