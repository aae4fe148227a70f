#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

namespace bmp {

// Decodes a BMP file held in memory with the program's own decoder. Returns a
// null image when the file is refused (not a BMP, truncated, inconsistent, or
// over the size limit), and then puts a short reason into *reason when one is
// asked for. The image is Format_ARGB32 when the file carries alpha or leaves
// pixels out, otherwise Format_RGB32.
QImage readBmp(const QByteArray& bytes, QString* reason = nullptr);

// Writes the image as a 24-bit bottom-up BMP with a 40-byte info header and
// 96 DPI; alpha is dropped and the colour channels are stored as they are.
// Returns false for a null image, one too large for the format, or when the
// device takes fewer bytes than written.
bool writeBmp(const QImage& image, QIODevice& out);

} // namespace bmp
