#pragma once

#include <QImage>

class QMimeData;

// Decodes the image another program offers, from the bytes of one of its
// image formats: image/png first, then the BMP names, then any other image
// format Qt can read. The size is checked from the header before decoding, so
// an image over the program's size limits (BmpDecoder.h) is never decoded; it gives a
// null image, as does content with no decodable image.
QImage decodeOfferedImage(const QMimeData& offered);
