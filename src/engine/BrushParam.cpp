#include "engine/BrushParam.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int MaxNumberLength = 64;

// Copies `text`, without the spaces around it, into `buffer`; the number of
// characters, or -1 when the text is not plain ASCII or too long.
int copyAscii(QStringView text, char (&buffer)[MaxNumberLength]) {
    int n = 0;
    for (const QChar c : text.trimmed()) {
        if (c.unicode() > 0x7f || n == MaxNumberLength)
            return -1;
        buffer[n++] = char(c.unicode());
    }
    return n;
}

} // namespace

std::optional<double> toNumber(const QString& text) {
    // Parsed without the locale and, for ASCII text, without allocating: moves
    // convert their captured texts at every figure.
    char buffer[MaxNumberLength];
    int n = copyAscii(text, buffer);
    if (n < 0) {
        // The full-width digits, signs, point and spaces that a Japanese input
        // method types read as their ASCII forms.
        n = copyAscii(text.normalized(QString::NormalizationForm_KC), buffer);
        if (n < 0)
            return std::nullopt;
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

std::optional<std::int16_t> toBrushParam(const QString& text) {
    const std::optional<double> value = toNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // default rounding mode: halves to even
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(rounded);
}

} // namespace engine
