#pragma once

#include "FieldHost.h"
#include "engine/DrawState.h"
#include "engine/DrawingSurface.h"

#include <QPointF>
#include <cmath>
#include <vector>

namespace bench {

// The benchmarks' stroke host that notes, for the peers, the device points of the
// lines a line, fan, polygon or star brush draws: as pairs of ends, or as one path
// (the first start, then every end).
class VertexHost final : public FieldHost {
  public:
    VertexHost(const engine::DrawState& state, const engine::DrawingSurface& surface)
        : m_state(state), m_surface(surface) {}

    // Where the points go from now on; nullptr notes nothing.
    void noteInto(std::vector<QPointF>* points, bool path) {
        m_points = points;
        m_path = path;
    }
    engine::Color mainColor() override {
        if (m_points)
            noteLine();
        return FieldHost::mainColor();
    }

  private:
    // The one place that knows where a figure's lines are: a brush reads the main
    // colour for each line just before it, the line's ends then in the draw state,
    // and hands them to the surface as single-precision values in its units.
    void noteLine() {
        const auto device = [&](double x, double y) {
            return m_surface.toPixels(QPointF(float(x), float(y)));
        };
        if (!m_path || m_points->empty())
            m_points->push_back(device(m_state.X1, m_state.Y1));
        m_points->push_back(device(m_state.X2, m_state.Y2));
    }

    const engine::DrawState& m_state;
    const engine::DrawingSurface& m_surface;
    std::vector<QPointF>* m_points = nullptr;
    bool m_path = false;
};

// The device point a line of `pen` pixels runs through for the device point `p`,
// as the surface draws it: the pixel p rounds to, and for an even width the
// pixel corner half a pixel right of and below it.
inline QPointF snapped(QPointF p, int pen) {
    const double shift = pen % 2 == 0 ? 0.5 : 0.0;
    return QPointF(std::floor(p.x() + 0.5) + shift, std::floor(p.y() + 0.5) + shift);
}

} // namespace bench
