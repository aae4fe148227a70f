#pragma once

#include <QPointF>

namespace engine {

// How the drawing surface's current units map to device pixels, each axis on its
// own: the unit point `origin` is at pixel (0, 0), and one pixel is
// `unitsPerPixel` units long (negative for an axis a user scale turns round).
struct PixelMapping {
    QPointF origin;
    QPointF unitsPerPixel{1.0, 1.0};

    QPointF toPixels(QPointF point) const {
        return QPointF((point.x() - origin.x()) / unitsPerPixel.x(),
                       (point.y() - origin.y()) / unitsPerPixel.y());
    }
    QPointF toUnits(QPointF pixels) const {
        return QPointF(pixels.x() * unitsPerPixel.x() + origin.x(),
                       pixels.y() * unitsPerPixel.y() + origin.y());
    }
};

} // namespace engine
