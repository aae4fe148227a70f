#include "engine/PolygonBrushes.h"

#include "engine/BrushParam.h"
#include "engine/FigureChain.h"
#include "engine/LineBrushes.h"
#include "engine/SinglePrecision.h"
#include "engine/Units.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

// The program's value of the polygon's full turn, not a more exact one.
constexpr double FullTurn = -6.283185306;

// The most corners a figure may have: about a twentieth of a second of drawing
// for one figure, so that a number typed by mistake cannot hang the program.
constexpr double MaxSides = 1 << 20;

// N as the figures use it, whole or not; nullopt when the text is no number or N
// has more than MaxSides corners either way.
std::optional<double> sidesOf(const QString& text) {
    const std::optional<double> sides = toNumber(text);
    if (!sides || std::abs(*sides) > MaxSides)
        return std::nullopt;
    return sides;
}

// The press step shared by both brushes: N and the size and tilt fields, and the
// turn per edge, which is NaN while N is unusable.
void captureFigure(BrushContext& context, Field sides, Field size1, Field size2, Field tilt1,
                   Field tilt2) {
    DrawState& s = context.state;
    s.Sides = context.host.fieldText(sides);
    captureSizeAndTilt(context, size1, size2, tilt1, tilt2);
    const std::optional<double> n = sidesOf(s.Sides);
    s.StepRad = n ? FullTurn / *n : std::numeric_limits<double>::quiet_NaN();
}

// The edges of `chain` in order, by the vertex rule: each edge's ends become
// (X1, Y1)-(X2, Y2), y rounded half to even, and then it takes the main colour of
// that moment. Edges of one colour go to the surface together as one run, with
// their vertices in single precision.
void drawChain(BrushContext& context, const FigureChain& chain) {
    DrawState& s = context.state;
    // The vertices of the run under way, in a store kept from figure to figure so
    // that a move allocates nothing.
    thread_local std::vector<QPointF> vertices;
    vertices.clear();
    FigureChain run = chain;
    Color runColor;
    const auto draw = [&](double end) {
        run.end = end;
        context.surface.chain({run, vertices}, runColor);
    };
    double x1 = chain.anchor.x(), y1 = chain.anchor.y();
    walkChain(chain, [&](double i, double x2, double y2) {
        s.X1 = x1;
        s.Y1 = std::int32_t(y1);
        s.X2 = x2;
        s.Y2 = std::int32_t(y2);
        const Color color = context.host.mainColor();
        if (vertices.empty() || color != runColor) {
            if (!vertices.empty())
                draw(i);
            vertices.clear();
            run.anchor = QPointF(x1, y1);
            run.first = i;
            runColor = color;
            vertices.push_back(singlePrecision(x1, y1));
        }
        vertices.push_back(singlePrecision(x2, y2));
        x1 = x2;
        y1 = y2;
    });
    if (!vertices.empty())
        draw(chain.end);
}

// One move of either brush: the length, then the tilt, from their slots; the
// figure's edges, from the anchor with the indices `first`, `first + step`, ...
// below `end`; then the anchor moves to the pointer and single mode ends the
// stroke. `sidesUsable` false, or a text in use that is no 16-bit number, leaves
// the figure without edges.
void stampFigure(BrushContext& context, int lengthSlot, int tiltSlot, bool sidesUsable, float x,
                 float y, double end, double step) {
    DrawState& s = context.state;
    const auto sizeA = toBrushParam(s.SizeA);
    const auto sizeB = toBrushParam(s.SizeB);
    const auto angleA = toBrushParam(s.AngleA);
    if (sidesUsable && std::isfinite(s.StepRad) && context.usable(lengthSlot, sizeA, sizeB) &&
        context.usable(tiltSlot, angleA, s.AngleB)) {
        const std::int16_t length = context.rnd(lengthSlot, sizeA, sizeB);
        const float tilt = context.rnd(tiltSlot, angleA, s.AngleB);
        drawChain(context, FigureChain{QPointF(s.X1, s.Y1), double(length), units::Pi / 180 * tilt,
                                       s.StepRad, 0, end, step});
    }
    s.X1 = x;
    s.Y1 = roundHalfEven(y);
    if (s.OneShot)
        s.Drawing = false;
}

} // namespace

void PolygonBrush::press(BrushContext& context, float, float) const {
    captureFigure(context, Field::F3N, Field::F3L1, Field::F3L2, Field::F3A1, Field::F3A2);
}

void PolygonBrush::move(BrushContext& context, float x, float y) const {
    const std::optional<double> n = sidesOf(context.state.Sides);
    // i = 0, 1, 2, ... as long as i <= N - 1: for whole i, below floor(N - 1) + 1.
    stampFigure(context, RndSlot::PolygonLength, RndSlot::PolygonTilt, n.has_value(), x, y,
                n ? std::floor(*n - 1) + 1 : 0, 1);
}

void StarBrush::press(BrushContext& context, float, float) const {
    captureFigure(context, Field::F4N, Field::F4L1, Field::F4L2, Field::F4A1, Field::F4A2);
    if (context.host.fieldText(Field::CmbF4S).isEmpty())
        context.host.setFieldText(Field::CmbF4S, QStringLiteral("1"));
    context.state.StarStep = toBrushParam(context.host.fieldText(Field::CmbF4S));
}

void StarBrush::move(BrushContext& context, float x, float y) const {
    const std::optional<double> n = sidesOf(context.state.Sides);
    const std::optional<std::int16_t> k = context.state.StarStep;
    // With N and k both negative, i would run away from N * k for ever.
    const bool usable = n && k && !(*n < 0 && *k < 0);
    stampFigure(context, RndSlot::StarLength, RndSlot::StarTilt, usable, x, y, usable ? *n * *k : 0,
                usable ? *k : 1);
}

} // namespace engine
