#pragma once

#include "engine/raster/Lanes.h"

#include <algorithm>
#include <memory>

namespace engine::raster {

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
    static const HalfChords& of(int width);
    explicit HalfChords(int width);

    int width() const { return m_width; }
    // Entries k and k + 1, for a k from -(width / 2 + 2) to width / 2 + 1.
    Lanes2 pair(int k) const { return loadLanes(&m_values[k + m_reach]); }
    // Entry k, for a k up to width / 2 + 2; NaN for one below -(width / 2 + 2).
    double near(int k) const { return m_values[std::max(k, -m_reach) + m_reach]; }

  private:
    int m_width, m_reach;
    std::unique_ptr<double[]> m_values;
};

} // namespace engine::raster
