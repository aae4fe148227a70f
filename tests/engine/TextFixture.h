#pragma once

#include "EngineFixture.h"
#include "engine/FontLayer.h"
#include "engine/FontNames.h"

#include <QImage>
#include <QRect>
#include <QSet>

// The engine fixture in pixel units with the text brush chosen, its fields at
// the panel's initial values (apart from a short text) and a red main colour.
struct TextFixture : EngineFixture {
    TextFixture()
        : EngineFixture(engine::BrushKind::Text, engine::DrawingSurface::ScaleMode::Pixels) {
        host.fields = {
            {engine::Field::Text17, "ABC"},
            {engine::Field::Text18, "20"},
            {engine::Field::Combo4, "ＭＳ Ｐゴシック"},
            {engine::Field::Text19, "0"},
        };
        host.main = engine::Color::rgb(255, 0, 0);
    }
    // A left click: press, then release.
    QImage click(float x, float y) {
        press(x, y);
        release();
        return image();
    }
};

// Bounding box and count of the pixels that are not white.
struct Ink {
    QRect bounds;
    int count = 0;
};

inline Ink inkOf(const QImage& image) {
    return {inkBounds(image, White), inkCount(image, White)};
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
