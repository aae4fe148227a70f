#pragma once

#include "engine/raster/Pixels.h"

#include <QPoint>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace engine::raster {

// A one-pixel line from a to b, both ends included (Bresenham). The pixels do not
// depend on the direction: the line is always walked along its main axis upwards.
// Unless `Clipped`, every pixel of it must lie on the image.
template <bool Clipped> void thinLine(const Pixels& px, QPoint a, QPoint b, std::uint32_t ink) {
    int dx = b.x() - a.x(), dy = b.y() - a.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    if ((alongX && dx < 0) || (!alongX && dy < 0)) {
        std::swap(a, b);
        dx = -dx;
        dy = -dy;
    }
    const int major = alongX ? dx : dy;
    const int minor = std::abs(alongX ? dy : dx);
    const int minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;
    const int stepX = alongX ? 1 : 0, stepY = alongX ? 0 : 1;
    const int sideX = alongX ? 0 : minorSign, sideY = alongX ? minorSign : 0;
    const qsizetype step = stepX + stepY * px.stride, side = sideX + sideY * px.stride;
    int x = a.x(), y = a.y();
    qsizetype at = y * px.stride + x;
    int error = 2 * minor - major;
    for (int i = 0; i <= major; ++i) {
        if (!Clipped || px.contains(x, y))
            px.bits[at] = ink;
        if (error > 0) {
            at += side;
            x += sideX;
            y += sideY;
            error -= 2 * major;
        }
        error += 2 * minor;
        at += step;
        x += stepX;
        y += stepY;
    }
}

} // namespace engine::raster
