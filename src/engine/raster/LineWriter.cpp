#include "engine/raster/LineWriter.h"

#include "engine/raster/ClipSegment.h"
#include "engine/raster/ThinLine.h"
#include "engine/raster/WideLine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::raster {

namespace {

// floor of a value well inside the int range, without the maths library: the
// line's ends need it for every segment.
int floorOf(double value) {
    const int whole = int(value); // towards zero
    return whole - (double(whole) > value);
}

QPoint devicePoint(QPointF p) {
    return QPoint(floorOf(p.x() + 0.5), floorOf(p.y() + 0.5));
}

} // namespace

LineWriter::LineWriter(QImage& image, int width, std::uint32_t ink, bool manyLines)
    : m_px(Pixels::of(image)), m_width(width), m_ink(ink),
      m_box(-(width + 2.0), -(width + 2.0), image.width() + 2 * (width + 2.0),
            image.height() + 2 * (width + 2.0)),
      m_chords(width > 1 ? &HalfChords::of(width) : nullptr),
      m_inked(manyLines && width > 1 ? std::make_optional<InkedRows>(image.height())
                                     : std::nullopt) {}

void LineWriter::segment(QPointF a, QPointF b) {
    if (!inBox(a) || !inBox(b)) {
        if ((beyondSides(a) & beyondSides(b)) != 0 || !clipSegment(a, b, m_box))
            return;
    }
    line(devicePoint(a), devicePoint(b));
}

void LineWriter::draw(QPoint pa, QPoint pb) {
    const int reach = m_width / 2 + 1; // what the pen covers beyond the ends, and more
    const QRect bounds(QPoint(std::min(pa.x(), pb.x()) - reach, std::min(pa.y(), pb.y()) - reach),
                       QPoint(std::max(pa.x(), pb.x()) + reach, std::max(pa.y(), pb.y()) + reach));
    const bool inside = m_px.contains(bounds.left(), bounds.top()) &&
                        m_px.contains(bounds.right(), bounds.bottom());
    if (m_width > 1)
        inside ? wideLine<false>(m_px, pa, pb, *m_chords, m_ink, inked())
               : wideLine<true>(m_px, pa, pb, *m_chords, m_ink, inked());
    else
        inside ? thinLine<false>(m_px, pa, pb, m_ink) : thinLine<true>(m_px, pa, pb, m_ink);
    m_dirty.push(bounds);
}

void LineWriter::chain(std::span<const QPointF> points, const PixelMapping& mapping) {
    if (points.size() < 2)
        return;
    // The points go to pixels a block at a time, ahead of the lines: conversions
    // that do not wait for each other overlap.
    std::array<QPointF, 256> to;
    std::array<int, 256> beyond;
    QPointF from = mapping.toPixels(points[0]);
    int fromBeyond = beyondSides(from);
    for (size_t done = 1; done < points.size();) {
        const size_t n = std::min(to.size(), points.size() - done);
        for (size_t i = 0; i < n; ++i) {
            to[i] = mapping.toPixels(points[done + i]);
            beyond[i] = beyondSides(to[i]);
        }
        for (size_t i = 0; i < n; ++i) {
            if ((fromBeyond & beyond[i]) == 0)
                segment(from, to[i]);
            from = to[i];
            fromBeyond = beyond[i];
        }
        done += n;
    }
}

} // namespace engine::raster
