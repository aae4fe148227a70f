// Lines, chains and circles on the drawing surface: turned into device space and
// handed to the output.
#include "engine/DrawingSurface.h"

#include <cmath>

namespace engine {

void DrawingSurface::line(QPointF from, QPointF to, Color color) {
    const QPointF a = toPixels(from), b = toPixels(to);
    const QColor ink = color.resolve();
    draw([&](SurfaceOutput& out) { return out.line(a, b, m_drawWidth, ink); });
}

void DrawingSurface::chain(const ChainRun& run, Color color) {
    const QColor ink = color.resolve();
    draw([&](SurfaceOutput& out) { return out.chain(run, m_mapping, m_drawWidth, ink); });
}

void DrawingSurface::circle(QPointF centre, double radius) {
    if (!(radius > 0))
        return;
    const double pixels = std::abs(xToPixels(radius)); // a user scale may run right to left
    const QPointF c = toPixels(centre);
    const QColor outline = m_foreColor.resolve(), fill = m_fillColor.resolve();
    draw([&](SurfaceOutput& out) {
        return out.circle(c, pixels, m_drawWidth, outline, fill, FillStyle(m_fillStyle));
    });
}

} // namespace engine
