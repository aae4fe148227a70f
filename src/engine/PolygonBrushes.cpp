#include "engine/PolygonBrushes.h"

#include "engine/BrushParam.h"
#include "engine/LineBrushes.h"
#include "engine/Units.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The program's value of the polygon's full turn, not a more exact one.
constexpr double FullTurn = -6.283185306;

// N as the figures use it; nullopt when the text is no number or N leaves the
// signed 16-bit range, where a figure would take up to a billion edges.
std::optional<double> sidesOf(const QString& text) {
    const std::optional<double> sides = toNumber(text);
    if (!sides || *sides < std::numeric_limits<std::int16_t>::min() ||
        *sides > std::numeric_limits<std::int16_t>::max())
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

// The vertex rule: the edge with index i leaves the anchor (X1, Y1) at the tilt
// plus i turns of StepRad, is drawn in the main colour of that moment, and its far
// end (X2, Y2), y rounded half to even, becomes the anchor. Edges of one colour
// go to the surface together, in their order; finish() draws what is left.
//
// The indices are taken a block at a time: the cosines and sines of a block,
// which do not depend on each other, are worked out ahead of the chain of
// vertices, which then waits only on its additions.
class EdgeChain {
  public:
    EdgeChain(BrushContext& context, std::int16_t length, float tiltDegrees)
        : m_context(context), m_length(length), m_tilt(units::Pi / 180 * tiltDegrees) {}

    void operator()(double i) {
        m_indices[m_pending++] = i;
        if (m_pending == Capacity)
            walk();
    }
    void finish() {
        walk();
        draw();
    }

  private:
    static constexpr size_t Capacity = 256;

    void walk() {
        DrawState& s = m_context.state;
        for (size_t j = 0; j < m_pending; ++j) {
            const double theta = m_tilt + m_indices[j] * s.StepRad;
            m_cos[j] = std::cos(theta);
            m_sin[j] = std::sin(theta);
        }
        double x1 = s.X1, y1 = s.Y1;
        for (size_t j = 0; j < m_pending; ++j) {
            const double x2 = x1 + m_length * m_cos[j];
            const double y2 = roundedHalfEven(y1 + m_length * m_sin[j]);
            s.X1 = x1;
            s.Y1 = std::int32_t(y1);
            s.X2 = x2;
            s.Y2 = std::int32_t(y2);
            const Color color = m_context.host.mainColor();
            if (m_count == 0 || color != m_color || m_count == Capacity) {
                draw();
                m_points[m_count++] = QPointF(float(x1), float(y1));
                m_color = color;
            }
            m_points[m_count++] = QPointF(float(x2), float(y2));
            x1 = x2;
            y1 = y2;
        }
        s.X1 = x1;
        s.Y1 = std::int32_t(y1);
        m_pending = 0;
    }
    void draw() {
        if (m_count > 1)
            m_context.surface.polyline(std::span(m_points.data(), m_count), m_color);
        m_count = 0;
    }

    BrushContext& m_context;
    double m_length;
    double m_tilt; // radians
    std::array<double, Capacity> m_indices, m_cos, m_sin;
    size_t m_pending = 0;
    std::array<QPointF, Capacity> m_points;
    size_t m_count = 0;
    Color m_color;
};

// One move of either brush: the length, then the tilt, from their slots; the
// figure's edges, for which `drawEdges` hands every index of the figure in turn to
// the chain it is given; then the anchor moves to the pointer and single mode ends
// the stroke. `sidesUsable` false, or a text in use that is no 16-bit number, leaves
// the figure without edges.
template <typename DrawEdges>
void stampFigure(BrushContext& context, int lengthSlot, int tiltSlot, bool sidesUsable, float x,
                 float y, DrawEdges drawEdges) {
    DrawState& s = context.state;
    const auto sizeA = toBrushParam(s.SizeA);
    const auto sizeB = toBrushParam(s.SizeB);
    const auto angleA = toBrushParam(s.AngleA);
    if (sidesUsable && std::isfinite(s.StepRad) && context.usable(lengthSlot, sizeA, sizeB) &&
        context.usable(tiltSlot, angleA, s.AngleB)) {
        const std::int16_t length = context.rnd(lengthSlot, sizeA, sizeB);
        const float tilt = context.rnd(tiltSlot, angleA, s.AngleB);
        EdgeChain chain(context, length, tilt);
        drawEdges(chain);
        chain.finish();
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
    stampFigure(context, RndSlot::PolygonLength, RndSlot::PolygonTilt, n.has_value(), x, y,
                [&](EdgeChain& edge) {
                    for (double i = 0; i <= *n - 1; ++i)
                        edge(i);
                });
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
    stampFigure(context, RndSlot::StarLength, RndSlot::StarTilt, usable, x, y,
                [&](EdgeChain& edge) {
                    const double end = *n * *k;
                    for (double i = 0; i < end; i += *k)
                        edge(i);
                });
}

} // namespace engine
