#include "vector/Hatches.h"

#include <cmath>
#include <optional>

namespace vector {

namespace {

constexpr double Spacing = 8;
constexpr double HorizontalRow = 3, VerticalColumn = 4;

// The first multiple of the spacing plus `phase` at or below `value`.
double firstBelow(double value, double phase) {
    return std::floor((value - phase) / Spacing) * Spacing + phase;
}

// The rectangle from `a` to `b` clockwise, left open: a fill closes it, with
// one corner less to write.
void addBand(QPainterPath& area, QPointF a, QPointF b) {
    area.moveTo(a);
    area.lineTo(b.x(), a.y());
    area.lineTo(b);
    area.lineTo(a.x(), b.y());
}

void addHorizontal(QPainterPath& area, const QRectF& box) {
    for (double y = firstBelow(box.top(), HorizontalRow); y < box.bottom(); y += Spacing)
        addBand(area, QPointF(box.left(), y), QPointF(box.right(), y + 1));
}

void addVertical(QPainterPath& area, const QRectF& box) {
    for (double x = firstBelow(box.left(), VerticalColumn); x < box.right(); x += Spacing)
        addBand(area, QPointF(x, box.top()), QPointF(x + 1, box.bottom()));
}

// Calls visit(top, bottom) with the ends, on the box's top and bottom, of
// each line x = y + c (`down`) or x = c - y through the pixel centres that can
// reach the box; those that pass `within` at more than a pixel are left out.
template <typename Visit>
void forEachDiagonal(const QRectF& box, bool down, const std::optional<Disc>& within,
                     Visit&& visit) {
    const double top = box.top(), bottom = box.bottom();
    // c runs over every band that can reach the box.
    const double reach = box.height() + 1;
    const double from = down ? box.left() - bottom - 1 : box.left() + top - 1;
    for (double c = firstBelow(from, 0); c <= from + box.width() + reach + 1; c += Spacing) {
        if (within) {
            // The line's distance from the disc's centre, times the root of 2.
            const QPointF centre = within->centre;
            const double offset = down ? centre.x() - centre.y() - c : centre.x() + centre.y() - c;
            if (std::abs(offset) > (within->radius + 1) * std::numbers::sqrt2)
                continue;
        }
        visit(QPointF(down ? c + top + 1 : c - top, top),
              QPointF(down ? c + bottom : c - bottom, bottom));
    }
}

// Bands half a pixel either side of the diagonals, all wound clockwise so that
// crossing bands stay filled.
void addDiagonals(QPainterPath& area, const QRectF& box, bool down) {
    forEachDiagonal(box, down, std::nullopt, [&](QPointF top, QPointF bottom) {
        // Left open, as the bands above.
        area.moveTo(top.x() - 0.5, top.y());
        area.lineTo(top.x() + 0.5, top.y());
        area.lineTo(bottom.x() + 0.5, bottom.y());
        area.lineTo(bottom.x() - 0.5, bottom.y());
    });
}

void addCentreLines(QPainterPath& lines, const QRectF& box, bool down, const Disc& within) {
    forEachDiagonal(box, down, within, [&](QPointF top, QPointF bottom) {
        lines.moveTo(top);
        lines.lineTo(bottom);
    });
}

bool hasDiagonals(engine::fill::Style style) {
    return style == engine::fill::DiagonalDown || style == engine::fill::DiagonalUp ||
           style == engine::fill::DiagonalCross;
}

} // namespace

QPainterPath hatchArea(engine::fill::Style style, const QRectF& box) {
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    switch (style) {
    case engine::fill::HorizontalLines:
        addHorizontal(area, box);
        break;
    case engine::fill::VerticalLines:
        addVertical(area, box);
        break;
    case engine::fill::DiagonalDown:
        addDiagonals(area, box, true);
        break;
    case engine::fill::DiagonalUp:
        addDiagonals(area, box, false);
        break;
    case engine::fill::Cross:
        addHorizontal(area, box);
        addVertical(area, box);
        break;
    case engine::fill::DiagonalCross:
        addDiagonals(area, box, true);
        addDiagonals(area, box, false);
        break;
    default:
        break;
    }
    return area;
}

Hatch hatchWithin(engine::fill::Style style, const QRectF& box, const Disc& within) {
    if (!hasDiagonals(style))
        return {hatchArea(style, box), false};
    Hatch hatch{{}, true};
    if (style != engine::fill::DiagonalUp)
        addCentreLines(hatch.path, box, true, within);
    if (style != engine::fill::DiagonalDown)
        addCentreLines(hatch.path, box, false, within);
    return hatch;
}

} // namespace vector
