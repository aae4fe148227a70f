#pragma once

#include "engine/raster/HalfChords.h"
#include "engine/raster/InkedRows.h"
#include "engine/raster/Pixels.h"

#include <QPoint>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine::raster {

namespace wide {

// The pixel columns two rows of a wide line cover, from the outline's x on their
// left (`lo`) and right (`hi`): the first whole number strictly above lo and the
// last strictly below hi, each held near 0..limit first so that nothing
// overflows; a row that misses the line (lo < hi false, NaN too) ends before it
// starts. Without the maths library, for it runs for every row.
struct SpanPair {
    std::int32_t first[2], last[2];
};
[[gnu::always_inline]] inline SpanPair spanPair(Lanes2 lo, Lanes2 hi, int limit) {
    const Lanes2 heldLo = min(max(lo, both(-2.0)), both(limit));
    const Ints2 first = truncated(heldLo + both(2.0)) - 1; // floor(held) + 1
    const Lanes2 heldHi = min(max(hi, both(-1.0)), both(limit + 1.0));
    const Ints2 whole = truncated(heldHi + both(1.0)) - 1; // floor(held)
    // A whole number equal to its value is not strictly below it.
    const Ints2 last =
        select(notLess(lo, hi), first - 1, whole + minusOnes(toLanes(whole) == heldHi));
    SpanPair ends;
    store(ends.first, first);
    store(ends.last, last);
    return ends;
}

// One side of a wide line's outline, as x over the rows: the arc of the disc
// around the upper end above y1, the straight edge from y1 to y2, then the arc of
// the disc around the lower end. `sign` is -1 for the left side, +1 for the right.
struct OutlineSide {
    double ax, bx;  // the upper and the lower end's x
    int aRow, bRow; // the rows of the device points the ends stand on
    double sign;
    double y1, edgeEnd, x1; // the straight edge: from (x1, y1) down to edgeEnd
    double slope;           // of the straight edge, x per row; unused without an edge

    // x at rows y and y + 1, given as `rows` too; NaN where a row misses the
    // outline. A row above y1 is on the upper arc, one from y1 to y2 on the edge
    // when there is one, any other on the lower arc. Two rows on the same part of
    // the outline, by far the most, take it without choosing per row.
    [[gnu::always_inline]] Lanes2 at(int y, Lanes2 rows, const HalfChords& chords) const {
        const Lanes2 top = both(y1);
        const Lanes2 edgeX = both(x1) + (rows - top) * both(slope);
        const Mask2 onEdge = (rows >= top) & (rows <= both(edgeEnd));
        const int edgeLanes = bits(onEdge);
        if (edgeLanes == 3)
            return edgeX;
        const Mask2 upper = rows < top;
        const int upperLanes = bits(upper);
        if (upperLanes == 3)
            return arc(both(ax), chords.pair(y - aRow));
        if ((upperLanes | edgeLanes) == 0)
            return arc(both(bx), chords.pair(y - bRow));
        const Lanes2 cx = select(upper, both(ax), both(bx));
        const Lanes2 half = lanes(chords.near(y - (upperLanes & 1 ? aRow : bRow)),
                                  chords.near(y + 1 - (upperLanes & 2 ? aRow : bRow)));
        return select(onEdge, edgeX, arc(cx, half));
    }
    [[gnu::always_inline]] Lanes2 arc(Lanes2 cx, Lanes2 half) const {
        return cx + both(sign) * half;
    }
};

} // namespace wide

// A line as wide as the pen of `chords` (2 or more pixels) with round ends: the
// pixels whose centres lie closer than width / 2 to the segment. For an even
// width the segment runs through pixel corners, half a pixel right of and below
// a and b, so that it covers whole rows and columns evenly. Unless `Clipped`,
// every pixel of it must lie on the image. With `inked`, pixels it holds are not
// written again.
template <bool Clipped>
[[gnu::always_inline]] inline void wideLine(const Pixels& px, QPoint a, QPoint b,
                                            const HalfChords& chords, std::uint32_t ink,
                                            InkedRows* inked) {
    const int width = chords.width();
    if (a.y() > b.y() || (a.y() == b.y() && a.x() > b.x()))
        std::swap(a, b); // a is the upper end; a level line runs to the right
    const double shift = width % 2 == 0 ? 0.5 : 0.0;
    const double ax = a.x() + shift, ay = a.y() + shift;
    const double bx = b.x() + shift, by = b.y() + shift;
    const double dx = bx - ax, dy = by - ay;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double r = width / 2.0;
    // The unit normal on the left of the walk from a to b (downwards, or to the
    // right); a point takes the one of a level line.
    const double nx = length > 0 ? -dy / length : 0.0, ny = length > 0 ? dx / length : 1.0;
    const double slope = dy > 0 ? dx / dy : 0.0;
    // Each side's straight edge runs from y1 down to y2; a line whose y1 is not
    // above its y2 (a level one) has none.
    const auto edgeEnd = [](double y1, double y2) {
        return y2 > y1 ? y2 : -std::numeric_limits<double>::infinity();
    };
    const double leftY1 = ay + r * ny, leftY2 = by + r * ny;
    const double rightY1 = ay - r * ny, rightY2 = by - r * ny;
    const wide::OutlineSide left{
        ax, bx, a.y(), b.y(), -1.0, leftY1, edgeEnd(leftY1, leftY2), ax + r * nx, slope};
    const wide::OutlineSide right{
        ax, bx, a.y(), b.y(), 1.0, rightY1, edgeEnd(rightY1, rightY2), ax - r * nx, slope};
    int top = a.y() - width / 2, bottom = b.y() + width / 2;
    if (Clipped) {
        top = std::max(top, 0);
        bottom = std::min(bottom, px.height - 1);
    }
    if (top > bottom)
        return;
    if (inked)
        inked->reach(top, bottom);
    const auto ink1 = [&](int y, int x0, int x1) {
        if (Clipped) {
            x0 = std::max(x0, 0);
            x1 = std::min(x1, px.width - 1);
        }
        if (x0 > x1)
            return;
        std::uint32_t* row = px.bits + y * px.stride;
        inked ? inked->span(row, y, x0, x1, ink) : Pixels::fill(row + x0, x1 - x0 + 1, ink);
    };
    Lanes2 rows = lanes(top, top + 1.0);
    for (int y = top; y <= bottom; y += 2, rows = rows + both(2.0)) {
        const Lanes2 lo = left.at(y, rows, chords), hi = right.at(y, rows, chords);
        if (inked && inked->holdBoth(y, lo, hi))
            continue;
        const wide::SpanPair ends = wide::spanPair(lo, hi, px.width);
        ink1(y, ends.first[0], ends.last[0]);
        if (y < bottom)
            ink1(y + 1, ends.first[1], ends.last[1]);
    }
}

} // namespace engine::raster
