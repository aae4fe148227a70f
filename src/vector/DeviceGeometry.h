#pragma once

#include "engine/raster/ClipSegment.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <cmath>
#include <span>

namespace vector {

// The raster centres a pixel on its whole device coordinates; a vector drawing
// covers pixel (x, y) with the square from (x, y) to (x + 1, y + 1). These take
// the figures' device points to where the raster draws them.
inline QPointF pixelCentre(QPointF device) {
    return device + QPointF(0.5, 0.5);
}
// A line of an even width runs through pixel corners, half a pixel right of and
// below its ends, so that it covers whole rows and columns as the raster's does.
inline QPointF lineEnd(QPointF device, int width) {
    const double shift = width % 2 == 0 ? 1.0 : 0.5;
    return device + QPointF(shift, shift);
}

inline bool isFinite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// The part of the canvas a line `width` pixels wide can touch, in device
// coordinates: what lies beyond is left out, as the raster leaves it out, which
// keeps far-off figures within what vector renderers handle.
inline QRectF reachOf(QSize canvas, int width) {
    const double margin = width + 2.0;
    return QRectF(-margin, -margin, canvas.width() + 2 * margin, canvas.height() + 2 * margin);
}

// The polyline through `points` (device points, mapped by `toDevice`) clipped to
// `box`: moveTo(p) starts each piece that lies in the box, lineTo(p) goes on.
template <typename ToDevice, typename MoveTo, typename LineTo>
void clippedPolyline(std::span<const QPointF> points, ToDevice&& toDevice, const QRectF& box,
                     MoveTo&& moveTo, LineTo&& lineTo) {
    if (points.size() < 2)
        return;
    bool open = false; // a piece ends at the current point
    QPointF from = toDevice(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF to = toDevice(points[i]);
        QPointF a = from, b = to;
        if (engine::raster::clipSegment(a, b, box)) {
            const bool fromInside = a == from;
            if (!open || !fromInside)
                moveTo(a);
            lineTo(b);
            open = b == to;
        } else {
            open = false;
        }
        from = to;
    }
}

} // namespace vector
