#pragma once

// Pictures for the tests of the program's adapters to the system.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// An opaque picture whose every pixel differs from its neighbours, so a shift,
// a scale or a lost row shows.
inline QImage distinctPixelsImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (y * 53 + 7) % 256, (x * 19) % 256));
    }
    return image;
}

// A one-bit picture: large sizes cost little memory and make small PNG files.
inline QImage blankMonoImage(int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    return image;
}

// The picture encoded in an image file format Qt writes ("PNG", "BMP", ...).
inline QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
