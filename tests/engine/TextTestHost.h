#pragma once

#include "RecordingHost.h"
#include "engine/Brush.h"
#include "engine/FontLayer.h"
#include "engine/FontNames.h"
#include "engine/StrokeCycle.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>

// The engine tests' host with the text brush's fields at the panel's initial
// values (apart from a short text) and a red main colour.
struct TextTestHost : RecordingHost {
    TextTestHost() {
        fields = {
            {engine::Field::Text17, "ABC"},
            {engine::Field::Text18, "20"},
            {engine::Field::Combo4, "ＭＳ Ｐゴシック"},
            {engine::Field::Text19, "0"},
        };
        main = engine::Color::rgb(255, 0, 0);
    }
};

class ZeroRandom : public engine::RandomSource {
  public:
    float next() override { return 0.0f; }
};

// A white 200 x 200 pixel surface in pixel units with the text brush chosen.
struct TextFixture {
    engine::DrawState state;
    TextTestHost host;
    ZeroRandom random;
    engine::DrawingSurface surface{15.0};
    engine::StrokeCycle strokes{state, random, host};

    TextFixture() {
        surface.setPixelSize(QSize(200, 200));
        surface.setBackColor(engine::Color::rgb(255, 255, 255));
        surface.setScaleMode(engine::DrawingSurface::ScaleMode::Pixels);
        state.BrushType = engine::BrushKind::Text;
    }
    // A left click: press, then release.
    QImage click(float x, float y) {
        strokes.mouseDown(engine::LeftButton, surface, x, y);
        strokes.mouseUp(engine::LeftButton);
        return surface.image();
    }
};

inline const QRgb White = qRgb(255, 255, 255);

// Bounding box and count of the pixels that are not white.
struct Ink {
    QRect bounds;
    int count = 0;
};

inline Ink inkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White) {
                ink.bounds |= QRect(x, y, 1, 1);
                ++ink.count;
            }
    return ink;
}

// Colours of the image other than white.
inline QSet<QRgb> inkColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White)
                colours.insert(image.pixel(x, y));
    return colours;
}

// Runs of image rows that hold ink, separated by rows without: the text lines.
inline QList<QRect> inkRows(const QImage& image) {
    QList<QRect> rows;
    QRect current;
    for (int y = 0; y < image.height(); ++y) {
        QRect row;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White)
                row |= QRect(x, y, 1, 1);
        if (row.isNull()) {
            if (!current.isNull())
                rows << current;
            current = QRect();
        } else {
            current |= row;
        }
    }
    if (!current.isNull())
        rows << current;
    return rows;
}
