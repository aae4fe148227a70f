#pragma once

#include "engine/FillStyle.h"

#include <QPainterPath>
#include <QRectF>
#include <numbers>

namespace vector {

// The area the hatch of `style` covers within `box`, in canvas pixels, as the
// raster's hatches lie: lines one pixel wide every 8 pixels from the image's top
// left, the horizontal ones on rows 3, 11, ..., the vertical ones on columns 4,
// 12, ..., the diagonals through the pixels where x - y or x + y + 1 is a
// multiple of 8. Empty for solid and transparent.
QPainterPath hatchArea(engine::fill::Style style, const QRectF& box);

// The same hatch drawn only inside the disc `within`, in fewer and shorter
// paths: the area of its horizontal and vertical bands, to fill, or the centre
// lines of its diagonal bands, to stroke DiagonalBandWidth wide with flat ends;
// diagonals that miss the disc are left out. With a box of whole pixels every
// corner and end is a whole number, which a PDF writes in a few characters.
struct Disc {
    QPointF centre;
    double radius;
};
struct Hatch {
    QPainterPath path;
    bool stroked;
};
// The width of a pen whose stroke along a diagonal covers one pixel across.
inline constexpr double DiagonalBandWidth = std::numbers::sqrt2 / 2;
Hatch hatchWithin(engine::fill::Style style, const QRectF& box, const Disc& within);

} // namespace vector
