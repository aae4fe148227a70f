#pragma once

#include "engine/PixelMapping.h"
#include "engine/raster/HalfChords.h"
#include "engine/raster/InkedRows.h"
#include "engine/raster/Pixels.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace engine::raster {

// The lines of one call, in one ink and pen width. Each segment is clipped to the
// image grown by a margin, its ends rounded to pixels and drawn; segments that
// cannot touch the image cost a few comparisons.
class LineWriter {
  public:
    // With `manyLines`, the wide lines of the call leave out the pixels the ones
    // before them inked.
    LineWriter(QImage& image, int width, std::uint32_t ink, bool manyLines = false);

    // A segment between two device points.
    void segment(QPointF a, QPointF b);
    // Segments from each point to the next, the points in the units `mapping`
    // takes to device points.
    void chain(std::span<const QPointF> points, const PixelMapping& mapping);
    // The device rectangle the segments drew on, pen width included.
    QRect dirty() const { return m_dirty.rect(); }

  private:
    InkedRows* inked() { return m_inked ? &*m_inked : nullptr; }
    bool inBox(QPointF p) const {
        return p.x() >= m_box.left() && p.x() <= m_box.right() && p.y() >= m_box.top() &&
               p.y() <= m_box.bottom();
    }
    // A bit for each side of the box the point lies beyond, none for a coordinate
    // that is no number: a segment whose ends share a bit misses the box. A chain
    // works out each point's once, for the two segments it ends.
    int beyondSides(QPointF p) const {
        return int(p.x() < m_box.left()) | int(p.x() > m_box.right()) << 1 |
               int(p.y() < m_box.top()) << 2 | int(p.y() > m_box.bottom()) << 3;
    }
    // A union of rectangles kept as plain bounds.
    struct Bounds {
        int left = std::numeric_limits<int>::max(), top = left;
        int right = std::numeric_limits<int>::min(), bottom = right;
        void push(const QRect& r) {
            left = std::min(left, r.left());
            top = std::min(top, r.top());
            right = std::max(right, r.right());
            bottom = std::max(bottom, r.bottom());
        }
        QRect rect() const {
            return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
        }
    };

    // The last few segments drawn, by their ends in device pixels. A line between
    // the same two pixels sets the same pixels in the same ink again, so it is left
    // out: the edges of a star of many corners come back to the same pixels
    // hundreds of times, every second edge on a pair drawn just before.
    class RecentSegments {
      public:
        // Whether a-b, either way round, is one of them; if not, it becomes one.
        bool holds(QPoint a, QPoint b) {
            std::uint64_t from = key(a), to = key(b);
            if (to < from)
                std::swap(from, to);
            bool held = false;
            for (const auto& [oneEnd, otherEnd] : m_ends)
                held |= (oneEnd == from) & (otherEnd == to);
            if (!held) {
                m_ends[m_next] = {from, to};
                m_next = (m_next + 1) % m_ends.size();
            }
            return held;
        }

      private:
        static std::uint64_t key(QPoint p) {
            return std::uint64_t(std::uint32_t(p.y())) << 32 | std::uint32_t(p.x());
        }
        // The point (INT_MIN, 0): no end of a segment clipped to the box lies there.
        static constexpr std::uint64_t Nowhere = std::uint64_t(1) << 31;
        std::array<std::pair<std::uint64_t, std::uint64_t>, 4> m_ends{
            {{Nowhere, Nowhere}, {Nowhere, Nowhere}, {Nowhere, Nowhere}, {Nowhere, Nowhere}}};
        std::size_t m_next = 0;
    };

    // The line between two device points, unless it is one of the recent ones.
    void line(QPoint a, QPoint b) {
        if (!m_recent.holds(a, b))
            draw(a, b);
    }
    void draw(QPoint a, QPoint b);

    Pixels m_px;
    int m_width;
    std::uint32_t m_ink;
    QRectF m_box;
    Bounds m_dirty;
    const HalfChords* m_chords; // for a wide pen
    std::optional<InkedRows> m_inked;
    RecentSegments m_recent;
};

} // namespace engine::raster
