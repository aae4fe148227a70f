#pragma once

#include "engine/raster/Lanes.h"
#include "engine/raster/Pixels.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace engine::raster {

// What the wide lines of one chain have inked so far, as one run of pixels per
// image row: a later line writes only what lies outside the run. All lines of a
// chain have the same ink, so the pixels left out already hold it and the image
// ends as it would have; the thousands of edges of a star that cross at its
// centre write most pixels once instead of thousands of times. Rows are made
// ready as the lines reach them, so a short chain on a tall image pays only for
// the rows it touches.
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
    bool holdBoth(int y, Lanes2 lo, Lanes2 hi) const {
        const Mask2 held = (lo >= loadLanes(&m_below[y])) & (hi <= loadLanes(&m_above[y]));
        return bits(held | notLess(lo, hi)) == 3;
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

} // namespace engine::raster
