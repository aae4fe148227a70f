#pragma once

#include <QString>
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

// A field text read as a decimal number ("500", " -2.5 ", "1e3") of any length,
// full-width forms too ("５００", "－３０", "７．５"), which read as their ASCII forms
// (NFKC), and the minus and full stop a Japanese input method types ("ー", "。",
// and the typographic minus "−"); nullopt when the text is no finite number.
std::optional<double> toNumber(const QString& text);

// A brush parameter: the field text read as toNumber reads it and rounded to the
// nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). The rounding
// goes by the decimal digits as written, not by the nearest double: "2.50…01"
// gives 3. nullopt when the text is no number or the result leaves the signed
// 16-bit range.
std::optional<std::int16_t> toBrushParam(const QString& text);

// Rounds to the nearest whole number, halves to even, saturating at the 32-bit range;
// NaN gives 0. Inline and without the maths library: every vertex of a figure
// rounds its y.
inline double roundedHalfEven(double value) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (!(value >= lo))
        return std::isnan(value) ? 0.0 : lo;
    if (value >= hi)
        return hi;
    // Adding and taking away 2^52 leaves the whole number the default rounding
    // mode gives, halves to even.
    constexpr double shift = 4503599627370496.0;
    return value >= 0 ? (value + shift) - shift : (value - shift) + shift;
}
inline std::int32_t roundHalfEven(double value) {
    return std::int32_t(roundedHalfEven(value));
}

} // namespace engine
