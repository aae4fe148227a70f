#pragma once

#include "engine/FillStyle.h"

#include <QPainterPath>
#include <QRectF>

namespace vector {

// The area the hatch of `style` covers within `box`, in canvas pixels, as the
// raster's hatches lie: lines one pixel wide every 8 pixels from the image's top
// left, the horizontal ones on rows 3, 11, ..., the vertical ones on columns 4,
// 12, ..., the diagonals through the pixels where x - y or x + y + 1 is a
// multiple of 8. Empty for solid and transparent.
QPainterPath hatchArea(engine::fill::Style style, const QRectF& box);

} // namespace vector
