/*
 * Tabulates the half width of a pen's end disc for each row and keeps the latest table per thread.
 */
#include "engine/raster/HalfChords.h"

#include <cmath>
#include <limits>
#include <optional>

namespace engine::raster {

const HalfChords& HalfChords::of(int width) {
    thread_local std::optional<HalfChords> last;
    if (!last || last->m_width != width)
        last.emplace(width);
    return *last;
}

HalfChords::HalfChords(int width)
    : m_width(width), m_reach(width / 2 + 2), m_values(new double[size_t(2 * m_reach + 1)]) {
    // For width 4, rows 0 and 1 lie 0.5 either side of the centre, so both get sqrt(4 - 0.25).
    const double r = width / 2.0, shift = width % 2 == 0 ? 0.5 : 0.0;
    for (int k = -m_reach; k <= m_reach; ++k) {
        const double e = k - shift; // from the disc's centre to the row's pixel centres
        const double q = r * r - e * e;
        m_values[k + m_reach] = q > 0 ? std::sqrt(q) : std::numeric_limits<double>::quiet_NaN();
    }
}

} // namespace engine::raster
