#pragma once

#include "engine/raster/Lanes.h"

#include <QImage>
#include <algorithm>
#include <cstdint>

namespace engine::raster {

// An image's 32-bit pixels as the figures write them. Pixel (i, j) has its centre
// at the device point (i, j), so a device point belongs to the pixel it rounds to.
struct Pixels {
    std::uint32_t* bits;
    qsizetype stride; // pixels from one row to the next
    int width;
    int height;

    // The pixels of a 32-bit image.
    static Pixels of(QImage& image) {
        return {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4,
                image.width(), image.height()};
    }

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
    // n > 0 pixels from `at`, with stores only: nothing is read back, so a row
    // never waits on the stores of the row or figure before. With SSE2, the first
    // and last four of up to eight, which may overlap; three single pixels for
    // fewer than four; four at a time beyond eight.
    static void fill(std::uint32_t* at, int n, std::uint32_t ink) {
#if VELTRANE_RASTER_SSE2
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
#else
        std::fill_n(at, n, ink);
#endif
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

} // namespace engine::raster
