#pragma once

#include "bmp/PictureLimit.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

namespace bmp {

// Decodes a BMP file held in memory with the program's own decoder. Returns a
// null image when the file is refused (not a BMP, truncated, inconsistent, or
// over the picture limit for the memory available now, PictureLimit.h), and
// then puts a short reason into *reason when one is asked for. The image is Format_ARGB32 when the
// file carries alpha or leaves pixels out, otherwise Format_RGB32.
QImage readBmp(const QByteArray& bytes, QString* reason = nullptr);

// Reads the BMP file at `path`: the one way the program opens a picture file,
// from the file dialog and from the command line alike. Only a regular file
// of at most MaxBmpFileBytes is read, mapped rather than copied, and nothing
// waits on a FIFO, socket or device. A null image for anything else, for a
// file readBmp refuses, and for one that shrinks while it is read.
QImage readBmpFile(const QString& path, QString* reason = nullptr);

// Larger than any BMP the reader accepts: the largest picture stored at 64 bits
// a pixel, plus headers, palette and a gap before the pixels. Bigger files are
// refused unread.
inline constexpr std::int64_t MaxBmpFileBytes =
    MaxImageSide * MaxImageSide * 8 + (std::int64_t(1) << 20);

// Writes the image as a 24-bit bottom-up BMP with a 40-byte info header and
// 96 DPI; alpha is dropped and the colour channels are stored as they are.
// Returns false for a null image, one too large for the format, or when the
// device takes fewer bytes than written.
bool writeBmp(const QImage& image, QIODevice& out);

} // namespace bmp
