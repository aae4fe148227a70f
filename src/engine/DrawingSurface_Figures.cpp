// Lines and circles on the drawing surface, written straight into the image's
// 32-bit pixels: a polygon or star of tens of thousands of edges has to fit in one
// frame, which the general-purpose painter cannot do. Pixel (i, j) has its centre
// at the device point (i, j), so a device point belongs to the pixel it rounds to.
#include "engine/DrawingSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <emmintrin.h>
#include <limits>
#include <memory>
#include <optional>

namespace engine {

namespace {

// The image's pixels as a figure writes them.
struct Pixels {
    std::uint32_t* bits;
    qsizetype stride; // pixels from one row to the next
    int width;
    int height;

    bool contains(int x, int y) const {
        return unsigned(x) < unsigned(width) && unsigned(y) < unsigned(height);
    }
    // Pixels x0..x1 of row y, as far as they lie on the image; y must be a row of
    // it. Unless `Clipped`, x0..x1 must lie on the image too.
    template <bool Clipped = true> void span(int y, int x0, int x1, std::uint32_t ink) const {
        if (Clipped) {
            x0 = std::max(x0, 0);
            x1 = std::min(x1, width - 1);
        }
        if (x0 <= x1)
            fill(bits + y * stride + x0, x1 - x0 + 1, ink);
    }
    // n > 0 pixels from `at`, with stores only: the first and last four of up to
    // eight, which may overlap; three single pixels for fewer than four; four at a
    // time beyond eight. Nothing is read back, so a row never waits on the stores
    // of the row or figure before.
    static void fill(std::uint32_t* at, int n, std::uint32_t ink) {
        if (n < 4) {
            at[0] = ink;
            at[n >> 1] = ink;
            at[n - 1] = ink;
            return;
        }
        const __m128i four = _mm_set1_epi32(int(ink));
        for (int i = 0; i + 4 < n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + n - 4), four);
    }
    // Every eighth pixel of x0..x1 in row y, those whose x leaves `phase` modulo 8.
    void everyEighth(int y, int x0, int x1, int phase, std::uint32_t ink) const {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width - 1);
        std::uint32_t* row = bits + y * stride;
        for (int x = x0 + ((phase - x0) % 8 + 8) % 8; x <= x1; x += 8)
            row[x] = ink;
    }
};

Pixels pixelsOf(QImage& image) {
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(),
            image.height()};
}

// A real pixel position as an int, held inside lo..hi first so that no value overflows.
int clampedInt(double value, int lo, int hi) {
    return int(std::clamp(value, double(lo), double(hi)));
}

// floor of a value well inside the int range, without the maths library: the
// line's ends need it for every segment.
int floorOf(double value) {
    const int whole = int(value); // towards zero
    return whole - (double(whole) > value);
}

// The pixel columns two rows of a wide line cover, from the outline's x on their
// left (`lo`) and right (`hi`): the first whole number strictly above lo and the
// last strictly below hi, each held near 0..limit first so that nothing
// overflows; a row that misses the line (lo < hi false, NaN too) ends before it
// starts. Without the maths library, for it runs for every row.
struct SpanPair {
    int first[2], last[2];
};
[[gnu::always_inline]] inline SpanPair spanPair(__m128d lo, __m128d hi, int limit) {
    const __m128i ones = _mm_set1_epi32(1);
    const __m128d heldLo = _mm_min_pd(_mm_max_pd(lo, _mm_set1_pd(-2.0)), _mm_set1_pd(limit));
    // floor(held) + 1
    const __m128i first =
        _mm_sub_epi32(_mm_cvttpd_epi32(_mm_add_pd(heldLo, _mm_set1_pd(2.0))), ones);
    const __m128d heldHi = _mm_min_pd(_mm_max_pd(hi, _mm_set1_pd(-1.0)), _mm_set1_pd(limit + 1.0));
    // floor(held)
    const __m128i whole =
        _mm_sub_epi32(_mm_cvttpd_epi32(_mm_add_pd(heldHi, _mm_set1_pd(1.0))), ones);
    // -1 in each 32-bit lane whose whole number equals its value, else 0.
    const __m128i exact = _mm_shuffle_epi32(
        _mm_castpd_si128(_mm_cmpeq_pd(_mm_cvtepi32_pd(whole), heldHi)), _MM_SHUFFLE(3, 3, 2, 0));
    const __m128i missed =
        _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpnlt_pd(lo, hi)), _MM_SHUFFLE(3, 3, 2, 0));
    const __m128i last = _mm_or_si128(_mm_andnot_si128(missed, _mm_add_epi32(whole, exact)),
                                      _mm_and_si128(missed, _mm_sub_epi32(first, ones)));
    SpanPair ends;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(ends.first), first);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(ends.last), last);
    return ends;
}

// Clips the segment a-b to `box` (Liang-Barsky); false when nothing of it is inside
// or a coordinate is not finite.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box) {
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
        !std::isfinite(b.y()))
        return false;
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                         box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

QPoint devicePoint(QPointF p) {
    return QPoint(floorOf(p.x() + 0.5), floorOf(p.y() + 0.5));
}

// A one-pixel line from a to b, both ends included (Bresenham). The pixels do not
// depend on the direction: the line is always walked along its main axis upwards.
// Unless `Clipped`, every pixel of it must lie on the image.
template <bool Clipped> void thinLine(const Pixels& px, QPoint a, QPoint b, std::uint32_t ink) {
    int dx = b.x() - a.x(), dy = b.y() - a.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    if ((alongX && dx < 0) || (!alongX && dy < 0)) {
        std::swap(a, b);
        dx = -dx;
        dy = -dy;
    }
    const int major = alongX ? dx : dy;
    const int minor = std::abs(alongX ? dy : dx);
    const int minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;
    const int stepX = alongX ? 1 : 0, stepY = alongX ? 0 : 1;
    const int sideX = alongX ? 0 : minorSign, sideY = alongX ? minorSign : 0;
    const qsizetype step = stepX + stepY * px.stride, side = sideX + sideY * px.stride;
    int x = a.x(), y = a.y();
    qsizetype at = y * px.stride + x;
    int error = 2 * minor - major;
    for (int i = 0; i <= major; ++i) {
        if (!Clipped || px.contains(x, y))
            px.bits[at] = ink;
        if (error > 0) {
            at += side;
            x += sideX;
            y += sideY;
            error -= 2 * major;
        }
        error += 2 * minor;
        at += step;
        x += stepX;
        y += stepY;
    }
}

// What the wide lines of one polyline have inked so far, as one run of pixels per
// image row: a later line writes only what lies outside the run. All lines of a
// polyline have the same ink, so the pixels left out already hold it and the
// image ends as it would have; the thousands of edges of a star that cross at
// its centre write most pixels once instead of thousands of times. Rows are
// made ready as the lines reach them, so a short polyline on a tall image pays
// only for the rows it touches.
class InkedRows {
  public:
    // One more row than the image has, so that two rows can be looked at from the
    // last one.
    explicit InkedRows(int height)
        : m_below(new double[size_t(height) + 1]), m_above(new double[size_t(height) + 1]) {}

    // Rows top..bottom + 1 of the image are about to be looked at.
    void reach(int top, int bottom) {
        ++bottom;
        if (m_top > m_bottom) {
            clear(top, bottom);
            m_top = top;
            m_bottom = bottom;
            return;
        }
        if (top < m_top) {
            clear(top, m_top - 1);
            m_top = top;
        }
        if (bottom > m_bottom) {
            clear(m_bottom + 1, bottom);
            m_bottom = bottom;
        }
    }
    // Whether rows y and y + 1 have inked, or miss, every pixel strictly between
    // the outline's x on their left (`lo`) and right (`hi`).
    bool holdBoth(int y, __m128d lo, __m128d hi) const {
        const __m128d held = _mm_and_pd(_mm_cmpge_pd(lo, _mm_loadu_pd(&m_below[y])),
                                        _mm_cmple_pd(hi, _mm_loadu_pd(&m_above[y])));
        return _mm_movemask_pd(_mm_or_pd(held, _mm_cmpnlt_pd(lo, hi))) == 3;
    }
    // Inks pixels x0..x1 of image row y, which starts at `row`, bar those inked
    // there before; x0 <= x1, both on the image, y one of the rows reached.
    void span(std::uint32_t* row, int y, int x0, int x1, std::uint32_t ink) {
        const int left = int(m_below[y]) + 1, right = int(m_above[y]) - 1;
        if (x0 >= left && x1 <= right)
            return;
        if (x1 + 1 < left || x0 > right + 1) { // apart: the newest run is kept
            Pixels::fill(row + x0, x1 - x0 + 1, ink);
            keep(y, x0, x1);
            return;
        }
        if (x0 < left)
            Pixels::fill(row + x0, left - x0, ink);
        if (x1 > right)
            Pixels::fill(row + right + 1, x1 - right, ink);
        keep(y, std::min(x0, left), std::max(x1, right));
    }

  private:
    // The run of row y is x0..x1: the pixels strictly between x0 - 1 and x1 + 1.
    void keep(int y, int x0, int x1) {
        m_below[y] = x0 - 1;
        m_above[y] = x1 + 1;
    }
    void clear(int top, int bottom) {
        constexpr int Far = 1 << 30; // an empty run apart from every span
        for (int y = top; y <= bottom; ++y)
            keep(y, Far, -Far);
    }
    // Per row, the run of pixels inked as the x a line's outline must not go
    // below on the left or above on the right for it to add nothing.
    std::unique_ptr<double[]> m_below, m_above;
    int m_top = 0, m_bottom = -1;
};

// The half widths of a wide line's end discs, row by row: entry k is the one in
// the row k rows below the row of the device point the disc is centred on (above
// for a negative k), NaN where that row misses the disc. Every end disc of one
// pen width has the same ones, so the round ends look them up instead of taking
// a square root in every row.
class HalfChords {
  public:
    // The ones of the last width asked for on this thread, made again only when
    // the width changes: a brush draws its lines, move after move, with one pen.
    // They stay valid until the next call.
    static const HalfChords& of(int width) {
        thread_local std::optional<HalfChords> last;
        if (!last || last->m_width != width)
            last.emplace(width);
        return *last;
    }
    explicit HalfChords(int width)
        : m_width(width), m_reach(width / 2 + 2), m_values(new double[size_t(2 * m_reach + 1)]) {
        const double r = width / 2.0, shift = width % 2 == 0 ? 0.5 : 0.0;
        for (int k = -m_reach; k <= m_reach; ++k) {
            const double e = k - shift; // from the disc's centre to the row's pixel centres
            const double q = r * r - e * e;
            m_values[k + m_reach] = q > 0 ? std::sqrt(q) : std::numeric_limits<double>::quiet_NaN();
        }
    }
    int width() const { return m_width; }
    // Entries k and k + 1, for a k from -(width / 2 + 2) to width / 2 + 1.
    __m128d pair(int k) const { return _mm_loadu_pd(&m_values[k + m_reach]); }
    // Entry k, for a k up to width / 2 + 2; NaN for one below -(width / 2 + 2).
    double near(int k) const { return m_values[std::max(k, -m_reach) + m_reach]; }

  private:
    int m_width, m_reach;
    std::unique_ptr<double[]> m_values;
};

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
    [[gnu::always_inline]] __m128d at(int y, __m128d rows, const HalfChords& chords) const {
        const __m128d top = _mm_set1_pd(y1);
        const __m128d edgeX =
            _mm_add_pd(_mm_set1_pd(x1), _mm_mul_pd(_mm_sub_pd(rows, top), _mm_set1_pd(slope)));
        const __m128d onEdge =
            _mm_and_pd(_mm_cmpge_pd(rows, top), _mm_cmple_pd(rows, _mm_set1_pd(edgeEnd)));
        const int edgeLanes = _mm_movemask_pd(onEdge);
        if (edgeLanes == 3)
            return edgeX;
        const __m128d upper = _mm_cmplt_pd(rows, top);
        const int upperLanes = _mm_movemask_pd(upper);
        if (upperLanes == 3)
            return arc(ax, chords.pair(y - aRow));
        if ((upperLanes | edgeLanes) == 0)
            return arc(bx, chords.pair(y - bRow));
        const __m128d cx =
            _mm_or_pd(_mm_and_pd(upper, _mm_set1_pd(ax)), _mm_andnot_pd(upper, _mm_set1_pd(bx)));
        const __m128d half = _mm_setr_pd(chords.near(y - (upperLanes & 1 ? aRow : bRow)),
                                         chords.near(y + 1 - (upperLanes & 2 ? aRow : bRow)));
        return _mm_or_pd(_mm_and_pd(onEdge, edgeX), _mm_andnot_pd(onEdge, arc(cx, half)));
    }
    [[gnu::always_inline]] __m128d arc(__m128d cx, __m128d half) const {
        return _mm_add_pd(cx, _mm_mul_pd(_mm_set1_pd(sign), half));
    }
    [[gnu::always_inline]] __m128d arc(double cx, __m128d half) const {
        return arc(_mm_set1_pd(cx), half);
    }
};

// A line as wide as the pen of `chords` (2 or more pixels) with round ends: the
// pixels whose centres lie closer than width / 2 to the segment. For an even
// width the segment runs through pixel corners, half a pixel right of and below
// a and b, so that it covers whole rows and columns evenly. Unless `Clipped`,
// every pixel of it must lie on the image. With `inked`, pixels it holds are not
// written again.
template <bool Clipped>
void wideLine(const Pixels& px, QPoint a, QPoint b, const HalfChords& chords, std::uint32_t ink,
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
    const OutlineSide left{ax,          bx,   a.y(), b.y(), -1.0, leftY1, edgeEnd(leftY1, leftY2),
                           ax + r * nx, slope};
    const OutlineSide right{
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
    __m128d rows = _mm_setr_pd(top, top + 1.0);
    for (int y = top; y <= bottom; y += 2, rows = _mm_add_pd(rows, _mm_set1_pd(2.0))) {
        const __m128d lo = left.at(y, rows, chords), hi = right.at(y, rows, chords);
        if (inked && inked->holdBoth(y, lo, hi))
            continue;
        const SpanPair ends = spanPair(lo, hi, px.width);
        ink1(y, ends.first[0], ends.last[0]);
        if (y < bottom)
            ink1(y + 1, ends.first[1], ends.last[1]);
    }
}

// The lines of one call, in one colour and the draw width. Each segment is clipped
// to the image grown by a margin, its ends rounded to pixels and drawn; segments
// that cannot touch the image cost a few comparisons.
class LineWriter {
  public:
    // With `manyLines`, the wide lines of the call leave out the pixels the ones
    // before them inked.
    LineWriter(QImage& image, int width, Color color, bool manyLines = false)
        : m_px(pixelsOf(image)), m_width(width), m_ink(color.resolve().rgb()),
          m_box(-(width + 2.0), -(width + 2.0), image.width() + 2 * (width + 2.0),
                image.height() + 2 * (width + 2.0)),
          m_chords(width > 1 ? &HalfChords::of(width) : nullptr),
          m_inked(manyLines && width > 1 ? std::make_optional<InkedRows>(image.height())
                                         : std::nullopt) {}

    // A segment between two device points.
    void segment(QPointF a, QPointF b) {
        if (!inBox(a) || !inBox(b)) {
            if (bothBeyondOneSide(a, b) || !clipSegment(a, b, m_box))
                return;
        }
        const QPoint pa = devicePoint(a), pb = devicePoint(b);
        const int reach = m_width / 2 + 1; // what the pen covers beyond the ends, and more
        const QRect bounds(
            QPoint(std::min(pa.x(), pb.x()) - reach, std::min(pa.y(), pb.y()) - reach),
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

// The interior pixels x0..x1 of row y of a circle in `fillStyle`. The hatches
// repeat every 8 pixels from the image's top left; between their lines the image
// keeps what it had. Transparent draws nothing.
void fillRow(const Pixels& px, int fillStyle, int y, int x0, int x1, std::uint32_t ink) {
    constexpr int HorizontalPhase = 3, VerticalPhase = 4;
    const int row = y % 8;
    switch (fillStyle) {
    case DrawingSurface::Solid:
        px.span(y, x0, x1, ink);
        break;
    case DrawingSurface::HorizontalLines:
        if (row == HorizontalPhase)
            px.span(y, x0, x1, ink);
        break;
    case DrawingSurface::VerticalLines:
        px.everyEighth(y, x0, x1, VerticalPhase, ink);
        break;
    case DrawingSurface::DiagonalDown: // x - y constant: down to the right
        px.everyEighth(y, x0, x1, row, ink);
        break;
    case DrawingSurface::DiagonalUp: // x + y constant: up to the right
        px.everyEighth(y, x0, x1, 7 - row, ink);
        break;
    case DrawingSurface::Cross:
        if (row == HorizontalPhase)
            px.span(y, x0, x1, ink);
        else
            px.everyEighth(y, x0, x1, VerticalPhase, ink);
        break;
    case DrawingSurface::DiagonalCross:
        px.everyEighth(y, x0, x1, row, ink);
        px.everyEighth(y, x0, x1, 7 - row, ink);
        break;
    default:
        break;
    }
}

} // namespace

void DrawingSurface::line(QPointF from, QPointF to, Color color) {
    if (m_image.isNull())
        return;
    LineWriter writer(m_image, m_drawWidth, color);
    writer.segment(toPixels(from), toPixels(to));
    markDirty(writer.dirty());
}

void DrawingSurface::polyline(std::span<const QPointF> points, Color color) {
    if (m_image.isNull() || points.size() < 2)
        return;
    LineWriter writer(m_image, m_drawWidth, color, true);
    // The points go to pixels a block at a time, ahead of the lines: conversions
    // that do not wait for each other overlap.
    std::array<QPointF, 256> to;
    QPointF from = toPixels(points[0]);
    for (size_t done = 1; done < points.size();) {
        const size_t n = std::min(to.size(), points.size() - done);
        for (size_t i = 0; i < n; ++i)
            to[i] = toPixels(points[done + i]);
        for (size_t i = 0; i < n; ++i) {
            writer.segment(from, to[i]);
            from = to[i];
        }
        done += n;
    }
    markDirty(writer.dirty());
}

void DrawingSurface::circle(QPointF centre, double radius) {
    if (m_image.isNull() || !(radius > 0))
        return;
    const QPointF c = toPixels(centre);
    const double r = std::abs(xToPixels(radius)); // a user scale may run right to left
    if (!std::isfinite(c.x()) || !std::isfinite(c.y()) || !std::isfinite(r))
        return;
    const double reach = r + m_drawWidth + 2.0;
    const QRectF bounds(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach);
    if (!bounds.intersects(QRectF(m_image.rect())))
        return;
    // The outline is the ring of pixels whose centres lie more than r - w/2 and at
    // most r + w/2 from the centre; the interior is what the ring encloses.
    const double outer = r + m_drawWidth / 2.0, inner = r - m_drawWidth / 2.0;
    const Pixels px = pixelsOf(m_image);
    const std::uint32_t outline = m_foreColor.resolve().rgb(), fill = m_fillColor.resolve().rgb();
    const int last = px.width; // column bounds a span may be clipped to
    const int top = clampedInt(std::ceil(c.y() - outer), 0, px.height - 1);
    const int bottom = clampedInt(std::floor(c.y() + outer), 0, px.height - 1);
    for (int y = top; y <= bottom; ++y) {
        const double e = y - c.y();
        const double outerSq = outer * outer - e * e;
        if (outerSq < 0)
            continue;
        const double half = std::sqrt(outerSq);
        const int left = clampedInt(std::ceil(c.x() - half), -1, last);
        const int right = clampedInt(std::floor(c.x() + half), -1, last);
        const double innerSq = inner > 0 ? inner * inner - e * e : -1.0;
        if (innerSq < 0) {
            px.span(y, left, right, outline);
            continue;
        }
        const double innerHalf = std::sqrt(innerSq);
        const int innerLeft = clampedInt(std::ceil(c.x() - innerHalf), -1, last);
        const int innerRight = clampedInt(std::floor(c.x() + innerHalf), -1, last);
        px.span(y, left, innerLeft - 1, outline);
        px.span(y, innerRight + 1, right, outline);
        fillRow(px, m_fillStyle, y, innerLeft, innerRight, fill);
    }
    markDirty(bounds.toAlignedRect());
}

} // namespace engine
