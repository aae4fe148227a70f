#pragma once

#include "engine/FillStyle.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstdint>

namespace engine::raster {

// A circle around the device point `centre` with a radius in pixels: the outline
// is the ring of pixels whose centres lie more than r - width / 2 and at most
// r + width / 2 from the centre, the interior what the ring encloses, filled with
// `fill` by `fillStyle` (between the hatches' lines the image keeps what it had).
// A centre or radius that is no finite number draws nothing. Returns the device
// rectangle drawn on; empty when the circle cannot touch the image.
QRect circleSpans(QImage& image, QPointF centre, double radius, int width, std::uint32_t outline,
                  std::uint32_t fill, fill::Style fillStyle);

} // namespace engine::raster
