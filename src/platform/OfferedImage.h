#pragma once

#include <QImage>

class QMimeData;

namespace platform {

// True when another program's offer includes a picture format, whether or not
// its data can be decoded: any image/ type, and an X11 client's BITMAP.
bool offersImage(const QMimeData& offered);

// Decodes the image another program offers, from the bytes of one of its
// image formats: image/png first, then the BMP names, then any other image
// format Qt can read. BMP data goes through the program's own BMP reader, as
// opened files do; other formats through Qt, with the size checked from the
// header before decoding. An image over the picture limit for the memory
// available now (PictureLimit.h) is never decoded and gives a null image, as does content
// with no decodable image.
QImage decodeOfferedImage(const QMimeData& offered);

} // namespace platform
