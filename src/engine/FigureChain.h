#pragma once

#include "engine/BrushParam.h"

#include <QPointF>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace engine {

// A polygon or star figure, or a run of its edges, as its brush worked it out:
// the edge with index i leaves the vertex before it, the first one the anchor, in
// the direction tilt + i * turn (radians; y grows downwards, so a growing
// direction turns clockwise on the screen) and is `length` units long, for
// i = first, first + step, first + 2 * step, ... as long as i < end. Every vertex
// keeps its x fractional and rounds its y half to even. Everything is in the
// drawing surface's units.
struct FigureChain {
    QPointF anchor; // y a whole number
    double length = 0;
    double tilt = 0;
    double turn = 0; // StepRad
    double first = 0;
    double end = 0;
    double step = 1; // a chain whose step is not above 0 has no edges
};

// The vertex rule, the one place the figures' geometry is worked out: calls
// visit(i, x, y) for every edge of `chain` in order, with its index and its far
// end. The directions of a block of edges, which do not depend on each other, are
// worked out ahead of the vertices, which then wait only on their additions.
template <typename Visit> void walkChain(const FigureChain& chain, Visit&& visit) {
    if (!(chain.step > 0))
        return;
    constexpr std::size_t Block = 256;
    std::array<double, Block> indices, cosines, sines;
    double x = chain.anchor.x(), y = chain.anchor.y();
    for (double i = chain.first; i < chain.end;) {
        std::size_t n = 0;
        for (; n < Block && i < chain.end; ++n, i += chain.step) {
            const double theta = chain.tilt + i * chain.turn;
            indices[n] = i;
            cosines[n] = std::cos(theta);
            sines[n] = std::sin(theta);
        }
        for (std::size_t j = 0; j < n; ++j) {
            x += chain.length * cosines[j];
            y = roundedHalfEven(y + chain.length * sines[j]);
            visit(indices[j], x, y);
        }
    }
}

// Edges of one figure that go to an output together, in one colour: their chain,
// and its vertices as walkChain gave them, the anchor first, each held in single
// precision. An output that draws takes the vertices; one that keeps figures
// keeps the chain.
struct ChainRun {
    FigureChain chain;
    std::span<const QPointF> vertices;
};

} // namespace engine
