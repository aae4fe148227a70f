#include "engine/BrushParam.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

std::optional<double> toNumber(const QString& text) {
    // Parsed without the locale and without allocating: moves convert their
    // captured texts at every figure.
    char buffer[64];
    int n = 0;
    for (const QChar c : QStringView(text).trimmed()) {
        if (c.unicode() > 0x7f || n == int(sizeof buffer))
            return std::nullopt;
        buffer[n++] = char(c.unicode());
    }
    const char* first = buffer;
    const char* last = buffer + n;
    if (first != last && *first == '+' && first + 1 != last && first[1] != '-')
        ++first; // from_chars takes no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint16> toBrushParam(const QString& text) {
    const std::optional<double> value = toNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // default rounding mode: halves to even
    if (rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(rounded);
}

qint32 roundHalfEven(double value) {
    constexpr double lo = std::numeric_limits<qint32>::min();
    constexpr double hi = std::numeric_limits<qint32>::max();
    if (std::isnan(value))
        return 0;
    return qint32(std::clamp(std::nearbyint(value), lo, hi));
}

} // namespace engine
