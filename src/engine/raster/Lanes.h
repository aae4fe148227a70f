#pragma once

// Two doubles (and two 32-bit integers) worked on side by side, for the rows of a
// wide line, which are taken two at a time. With SSE2 each value is one register;
// elsewhere, or built with VELTRANE_PLAIN_RASTER, each is a pair of plain values.
// Every operation gives the same bits both ways, NaN and out-of-range values
// included, so the pixels do not depend on the path.
#if defined(__SSE2__) && !defined(VELTRANE_PLAIN_RASTER)
#define VELTRANE_RASTER_SSE2 1
#include <emmintrin.h>
#else
#define VELTRANE_RASTER_SSE2 0
#endif

#include <cstdint>

namespace engine::raster {

#define VELTRANE_LANES_INLINE [[gnu::always_inline]] inline

#if VELTRANE_RASTER_SSE2

struct Lanes2 {
    __m128d v;
};
struct Mask2 {
    __m128d v; // all ones in each 64-bit lane that is set
};
struct Ints2 {
    __m128i v; // in the low two 32-bit lanes
};

VELTRANE_LANES_INLINE Lanes2 lanes(double first, double second) {
    return {_mm_setr_pd(first, second)};
}
VELTRANE_LANES_INLINE Lanes2 both(double value) {
    return {_mm_set1_pd(value)};
}
VELTRANE_LANES_INLINE Lanes2 loadLanes(const double* at) {
    return {_mm_loadu_pd(at)};
}
VELTRANE_LANES_INLINE Lanes2 operator+(Lanes2 a, Lanes2 b) {
    return {_mm_add_pd(a.v, b.v)};
}
VELTRANE_LANES_INLINE Lanes2 operator-(Lanes2 a, Lanes2 b) {
    return {_mm_sub_pd(a.v, b.v)};
}
VELTRANE_LANES_INLINE Lanes2 operator*(Lanes2 a, Lanes2 b) {
    return {_mm_mul_pd(a.v, b.v)};
}
// a < b ? a : b and a > b ? a : b: with a NaN, b.
VELTRANE_LANES_INLINE Lanes2 min(Lanes2 a, Lanes2 b) {
    return {_mm_min_pd(a.v, b.v)};
}
VELTRANE_LANES_INLINE Lanes2 max(Lanes2 a, Lanes2 b) {
    return {_mm_max_pd(a.v, b.v)};
}
VELTRANE_LANES_INLINE Mask2 operator<(Lanes2 a, Lanes2 b) {
    return {_mm_cmplt_pd(a.v, b.v)};
}
VELTRANE_LANES_INLINE Mask2 operator<=(Lanes2 a, Lanes2 b) {
    return {_mm_cmple_pd(a.v, b.v)};
}
VELTRANE_LANES_INLINE Mask2 operator>=(Lanes2 a, Lanes2 b) {
    return {_mm_cmpge_pd(a.v, b.v)};
}
VELTRANE_LANES_INLINE Mask2 operator==(Lanes2 a, Lanes2 b) {
    return {_mm_cmpeq_pd(a.v, b.v)};
}
// !(a < b): set where a NaN is involved.
VELTRANE_LANES_INLINE Mask2 notLess(Lanes2 a, Lanes2 b) {
    return {_mm_cmpnlt_pd(a.v, b.v)};
}
VELTRANE_LANES_INLINE Mask2 operator&(Mask2 a, Mask2 b) {
    return {_mm_and_pd(a.v, b.v)};
}
VELTRANE_LANES_INLINE Mask2 operator|(Mask2 a, Mask2 b) {
    return {_mm_or_pd(a.v, b.v)};
}
// Bit 0 for the first lane, bit 1 for the second.
VELTRANE_LANES_INLINE int bits(Mask2 m) {
    return _mm_movemask_pd(m.v);
}
VELTRANE_LANES_INLINE Lanes2 select(Mask2 m, Lanes2 ifSet, Lanes2 otherwise) {
    return {_mm_or_pd(_mm_and_pd(m.v, ifSet.v), _mm_andnot_pd(m.v, otherwise.v))};
}

// Towards zero; a value outside the 32-bit range, or NaN, gives INT32_MIN.
VELTRANE_LANES_INLINE Ints2 truncated(Lanes2 a) {
    return {_mm_cvttpd_epi32(a.v)};
}
VELTRANE_LANES_INLINE Lanes2 toLanes(Ints2 a) {
    return {_mm_cvtepi32_pd(a.v)};
}
VELTRANE_LANES_INLINE Ints2 operator+(Ints2 a, Ints2 b) {
    return {_mm_add_epi32(a.v, b.v)};
}
VELTRANE_LANES_INLINE Ints2 operator-(Ints2 a, std::int32_t b) {
    return {_mm_sub_epi32(a.v, _mm_set1_epi32(b))};
}
// -1 in each lane that is set, else 0.
VELTRANE_LANES_INLINE Ints2 minusOnes(Mask2 m) {
    return {_mm_shuffle_epi32(_mm_castpd_si128(m.v), _MM_SHUFFLE(3, 3, 2, 0))};
}
VELTRANE_LANES_INLINE Ints2 select(Mask2 m, Ints2 ifSet, Ints2 otherwise) {
    const __m128i set = minusOnes(m).v;
    return {_mm_or_si128(_mm_and_si128(set, ifSet.v), _mm_andnot_si128(set, otherwise.v))};
}
VELTRANE_LANES_INLINE void store(std::int32_t (&out)[2], Ints2 a) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), a.v);
}

#else

struct Lanes2 {
    double v[2];
};
struct Mask2 {
    bool v[2];
};
struct Ints2 {
    std::int32_t v[2];
};

VELTRANE_LANES_INLINE Lanes2 lanes(double first, double second) {
    return {{first, second}};
}
VELTRANE_LANES_INLINE Lanes2 both(double value) {
    return {{value, value}};
}
VELTRANE_LANES_INLINE Lanes2 loadLanes(const double* at) {
    return {{at[0], at[1]}};
}
VELTRANE_LANES_INLINE Lanes2 operator+(Lanes2 a, Lanes2 b) {
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1]}};
}
VELTRANE_LANES_INLINE Lanes2 operator-(Lanes2 a, Lanes2 b) {
    return {{a.v[0] - b.v[0], a.v[1] - b.v[1]}};
}
VELTRANE_LANES_INLINE Lanes2 operator*(Lanes2 a, Lanes2 b) {
    return {{a.v[0] * b.v[0], a.v[1] * b.v[1]}};
}
VELTRANE_LANES_INLINE Lanes2 min(Lanes2 a, Lanes2 b) {
    return {{a.v[0] < b.v[0] ? a.v[0] : b.v[0], a.v[1] < b.v[1] ? a.v[1] : b.v[1]}};
}
VELTRANE_LANES_INLINE Lanes2 max(Lanes2 a, Lanes2 b) {
    return {{a.v[0] > b.v[0] ? a.v[0] : b.v[0], a.v[1] > b.v[1] ? a.v[1] : b.v[1]}};
}
VELTRANE_LANES_INLINE Mask2 operator<(Lanes2 a, Lanes2 b) {
    return {{a.v[0] < b.v[0], a.v[1] < b.v[1]}};
}
VELTRANE_LANES_INLINE Mask2 operator<=(Lanes2 a, Lanes2 b) {
    return {{a.v[0] <= b.v[0], a.v[1] <= b.v[1]}};
}
VELTRANE_LANES_INLINE Mask2 operator>=(Lanes2 a, Lanes2 b) {
    return {{a.v[0] >= b.v[0], a.v[1] >= b.v[1]}};
}
VELTRANE_LANES_INLINE Mask2 operator==(Lanes2 a, Lanes2 b) {
    return {{a.v[0] == b.v[0], a.v[1] == b.v[1]}};
}
VELTRANE_LANES_INLINE Mask2 notLess(Lanes2 a, Lanes2 b) {
    return {{!(a.v[0] < b.v[0]), !(a.v[1] < b.v[1])}};
}
VELTRANE_LANES_INLINE Mask2 operator&(Mask2 a, Mask2 b) {
    return {{a.v[0] && b.v[0], a.v[1] && b.v[1]}};
}
VELTRANE_LANES_INLINE Mask2 operator|(Mask2 a, Mask2 b) {
    return {{a.v[0] || b.v[0], a.v[1] || b.v[1]}};
}
VELTRANE_LANES_INLINE int bits(Mask2 m) {
    return int(m.v[0]) | int(m.v[1]) << 1;
}
VELTRANE_LANES_INLINE Lanes2 select(Mask2 m, Lanes2 ifSet, Lanes2 otherwise) {
    return {{m.v[0] ? ifSet.v[0] : otherwise.v[0], m.v[1] ? ifSet.v[1] : otherwise.v[1]}};
}

VELTRANE_LANES_INLINE std::int32_t truncated(double a) {
    return a > -2147483649.0 && a < 2147483648.0 ? std::int32_t(a) : INT32_MIN;
}
VELTRANE_LANES_INLINE Ints2 truncated(Lanes2 a) {
    return {{truncated(a.v[0]), truncated(a.v[1])}};
}
VELTRANE_LANES_INLINE Lanes2 toLanes(Ints2 a) {
    return {{double(a.v[0]), double(a.v[1])}};
}
// Wrapping, as the processor adds.
VELTRANE_LANES_INLINE Ints2 operator+(Ints2 a, Ints2 b) {
    return {{std::int32_t(std::uint32_t(a.v[0]) + std::uint32_t(b.v[0])),
             std::int32_t(std::uint32_t(a.v[1]) + std::uint32_t(b.v[1]))}};
}
VELTRANE_LANES_INLINE Ints2 operator-(Ints2 a, std::int32_t b) {
    return {{std::int32_t(std::uint32_t(a.v[0]) - std::uint32_t(b)),
             std::int32_t(std::uint32_t(a.v[1]) - std::uint32_t(b))}};
}
VELTRANE_LANES_INLINE Ints2 minusOnes(Mask2 m) {
    return {{-std::int32_t(m.v[0]), -std::int32_t(m.v[1])}};
}
VELTRANE_LANES_INLINE Ints2 select(Mask2 m, Ints2 ifSet, Ints2 otherwise) {
    return {{m.v[0] ? ifSet.v[0] : otherwise.v[0], m.v[1] ? ifSet.v[1] : otherwise.v[1]}};
}
VELTRANE_LANES_INLINE void store(std::int32_t (&out)[2], Ints2 a) {
    out[0] = a.v[0];
    out[1] = a.v[1];
}

#endif

#undef VELTRANE_LANES_INLINE

} // namespace engine::raster
