// Lines, chains and circles on the drawing surface: turned into device space and
// handed to the output.
#include "engine/DrawingSurface.h"

#include <cmath>

namespace engine {

void DrawingSurface::line(QPointF from, QPointF to, Color color) {
    markDirty(output().line(toPixels(from), toPixels(to), m_drawWidth, color.resolve()));
}

void DrawingSurface::chain(const ChainRun& run, Color color) {
    markDirty(output().chain(run, m_mapping, m_drawWidth, color.resolve()));
}

void DrawingSurface::circle(QPointF centre, double radius) {
    if (!(radius > 0))
        return;
    const double pixels = std::abs(xToPixels(radius)); // a user scale may run right to left
    markDirty(output().circle(toPixels(centre), pixels, m_drawWidth, m_foreColor.resolve(),
                              m_fillColor.resolve(), FillStyle(m_fillStyle)));
}

} // namespace engine
