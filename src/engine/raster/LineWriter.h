#pragma once

#include "engine/PixelMapping.h"
#include "engine/raster/HalfChords.h"
#include "engine/raster/InkedRows.h"
#include "engine/raster/Pixels.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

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
    bool bothBeyondOneSide(QPointF a, QPointF b) const {
        return (a.x() < m_box.left() && b.x() < m_box.left()) ||
               (a.x() > m_box.right() && b.x() > m_box.right()) ||
               (a.y() < m_box.top() && b.y() < m_box.top()) ||
               (a.y() > m_box.bottom() && b.y() > m_box.bottom());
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

    Pixels m_px;
    int m_width;
    std::uint32_t m_ink;
    QRectF m_box;
    Bounds m_dirty;
    const HalfChords* m_chords; // for a wide pen
    std::optional<InkedRows> m_inked;
};

} // namespace engine::raster
