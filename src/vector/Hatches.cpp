#include "vector/Hatches.h"

#include <cmath>

namespace vector {

namespace {

constexpr double Spacing = 8;
constexpr double HorizontalRow = 3, VerticalColumn = 4;

// The first multiple of the spacing plus `phase` at or below `value`.
double firstBelow(double value, double phase) {
    return std::floor((value - phase) / Spacing) * Spacing + phase;
}

void addHorizontal(QPainterPath& area, const QRectF& box) {
    for (double y = firstBelow(box.top(), HorizontalRow); y < box.bottom(); y += Spacing)
        area.addRect(QRectF(box.left(), y, box.width(), 1));
}

void addVertical(QPainterPath& area, const QRectF& box) {
    for (double x = firstBelow(box.left(), VerticalColumn); x < box.right(); x += Spacing)
        area.addRect(QRectF(x, box.top(), 1, box.height()));
}

// Bands half a pixel either side of the lines x = y + c (`down`) or x = c - y
// through the pixel centres, from the box's top to its bottom, all wound
// clockwise so that crossing bands stay filled.
void addDiagonals(QPainterPath& area, const QRectF& box, bool down) {
    const double top = box.top(), bottom = box.bottom();
    // c runs over every band that can reach the box.
    const double reach = box.height() + 1;
    const double from = down ? box.left() - bottom - 1 : box.left() + top - 1;
    for (double c = firstBelow(from, 0); c <= from + box.width() + reach + 1; c += Spacing) {
        const double xTop = down ? c + top : c - top;
        const double xBottom = down ? c + bottom : c - bottom;
        // Left open: a fill closes it, with one corner less to write.
        area.moveTo(xTop - 0.5, top);
        area.lineTo(xTop + 0.5, top);
        area.lineTo(xBottom + 0.5, bottom);
        area.lineTo(xBottom - 0.5, bottom);
    }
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

} // namespace vector
