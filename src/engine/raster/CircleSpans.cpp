#include "engine/raster/CircleSpans.h"

#include "engine/raster/Pixels.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace engine::raster {

namespace {

// A real pixel position as an int, held inside lo..hi first so that no value overflows.
int clampedInt(double value, int lo, int hi) {
    return int(std::clamp(value, double(lo), double(hi)));
}

// The interior pixels x0..x1 of row y of a circle in `fillStyle`. The hatches
// repeat every 8 pixels from the image's top left; between their lines the image
// keeps what it had. Transparent draws nothing.
void fillRow(const Pixels& px, fill::Style fillStyle, int y, int x0, int x1, std::uint32_t ink) {
    constexpr int HorizontalPhase = 3, VerticalPhase = 4;
    const int row = y % 8;
    switch (fillStyle) {
    case fill::Solid:
        px.span(y, x0, x1, ink);
        break;
    case fill::HorizontalLines:
        if (row == HorizontalPhase)
            px.span(y, x0, x1, ink);
        break;
    case fill::VerticalLines:
        px.everyEighth(y, x0, x1, VerticalPhase, ink);
        break;
    case fill::DiagonalDown: // x - y constant: down to the right
        px.everyEighth(y, x0, x1, row, ink);
        break;
    case fill::DiagonalUp: // x + y constant: up to the right
        px.everyEighth(y, x0, x1, 7 - row, ink);
        break;
    case fill::Cross:
        if (row == HorizontalPhase)
            px.span(y, x0, x1, ink);
        else
            px.everyEighth(y, x0, x1, VerticalPhase, ink);
        break;
    case fill::DiagonalCross:
        px.everyEighth(y, x0, x1, row, ink);
        px.everyEighth(y, x0, x1, 7 - row, ink);
        break;
    default:
        break;
    }
}

} // namespace

QRect circleSpans(QImage& image, QPointF c, double r, int width, std::uint32_t outline,
                  std::uint32_t fill, fill::Style fillStyle) {
    if (image.isNull() || !std::isfinite(c.x()) || !std::isfinite(c.y()) || !std::isfinite(r))
        return {};
    const double reach = r + width + 2.0;
    const QRectF bounds(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach);
    if (!bounds.intersects(QRectF(image.rect())))
        return {};
    const double outer = r + width / 2.0, inner = r - width / 2.0;
    const Pixels px = Pixels::of(image);
    const int last = px.width; // column bounds a span may be clipped to
    const int top = clampedInt(std::ceil(c.y() - outer), 0, px.height - 1);
    const int bottom = clampedInt(std::floor(c.y() + outer), 0, px.height - 1);
    for (int y = top; y <= bottom; ++y) {
        const double e = y - c.y();
        const double outerSq = outer * outer - e * e;
        if (outerSq < 0)
            continue;
        const double half = std::sqrt(outerSq);
        const int left = clampedInt(std::ceil(c.x() - half), -1, last);
        const int right = clampedInt(std::floor(c.x() + half), -1, last);
        const double innerSq = inner > 0 ? inner * inner - e * e : -1.0;
        if (innerSq < 0) {
            px.span(y, left, right, outline);
            continue;
        }
        const double innerHalf = std::sqrt(innerSq);
        const int innerLeft = clampedInt(std::ceil(c.x() - innerHalf), -1, last);
        const int innerRight = clampedInt(std::floor(c.x() + innerHalf), -1, last);
        px.span(y, left, innerLeft - 1, outline);
        px.span(y, innerRight + 1, right, outline);
        fillRow(px, fillStyle, y, innerLeft, innerRight, fill);
    }
    return bounds.toAlignedRect();
}

} // namespace engine::raster
