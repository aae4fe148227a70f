// Lines and circles on the drawing surface.
#include "engine/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clips the segment a-b to `box` (Liang-Barsky); false when nothing of it is inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                         box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

QPoint devicePoint(QPointF p) {
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}

Qt::BrushStyle hatchOf(int fillStyle) {
    switch (fillStyle) {
    case DrawingSurface::Solid:
        return Qt::SolidPattern;
    case DrawingSurface::HorizontalLines:
        return Qt::HorPattern;
    case DrawingSurface::VerticalLines:
        return Qt::VerPattern;
    case DrawingSurface::DiagonalDown:
        return Qt::FDiagPattern;
    case DrawingSurface::DiagonalUp:
        return Qt::BDiagPattern;
    case DrawingSurface::Cross:
        return Qt::CrossPattern;
    case DrawingSurface::DiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

} // namespace

void DrawingSurface::line(QPointF from, QPointF to, Color color) {
    if (m_image.isNull())
        return;
    QPointF a = toPixels(from), b = toPixels(to);
    const double margin = m_drawWidth + 2.0;
    const QRectF box(-margin, -margin, m_image.width() + 2 * margin, m_image.height() + 2 * margin);
    if (!clipSegment(a, b, box))
        return;
    const QPoint pa = devicePoint(a), pb = devicePoint(b);
    QPainter& p = painter();
    applyPen(p, color);
    p.drawLine(pa, pb);
    const int grow = m_drawWidth / 2 + 1;
    markDirty(QRect(pa, pb).normalized().adjusted(-grow, -grow, grow, grow));
}

void DrawingSurface::circle(QPointF centre, double radius) {
    if (m_image.isNull() || !(radius > 0))
        return;
    const QPointF c = toPixels(centre);
    const double r = xToPixels(radius);
    const double reach = r + m_drawWidth + 2.0;
    const QRectF bounds(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach);
    if (!bounds.intersects(QRectF(m_image.rect())))
        return;
    QPainter& p = painter();
    applyPen(p, m_foreColor);
    const Qt::BrushStyle style = hatchOf(m_fillStyle);
    p.setBrush(style == Qt::NoBrush ? QBrush() : QBrush(m_fillColor.resolve(), style));
    p.drawEllipse(c, r, r);
    markDirty(bounds.toAlignedRect());
}

} // namespace engine
