#include "engine/BrushParam.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

namespace {

// What a Japanese input method in hiragana mode types for the minus key and the
// full stop, and the typographic minus; NFKC leaves all three as they are.
char signOrPoint(char16_t c) {
    switch (c) {
    case u'\u30FC': // katakana-hiragana prolonged sound mark
    case u'\u2212': // minus sign
        return '-';
    case u'\u3002': // ideographic full stop
        return '.';
    default:
        return 0;
    }
}

// `text` without the spaces around it, as ASCII; nullopt when a character has no
// ASCII form. Short texts, the usual ones, stay in the string's own buffer.
std::optional<std::string> asciiOf(QStringView text) {
    std::string ascii;
    for (const QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        const char mapped = u <= 0x7f ? char(u) : signOrPoint(u);
        if (mapped == 0)
            return std::nullopt;
        ascii.push_back(mapped);
    }
    return ascii;
}

// A field text as ASCII: the full-width digits, signs, point and spaces of a
// Japanese input method read as their ASCII forms (NFKC).
std::optional<std::string> numberText(const QString& text) {
    if (std::optional<std::string> ascii = asciiOf(text))
        return ascii;
    return asciiOf(text.normalized(QString::NormalizationForm_KC));
}

// A decimal number as written: its significant digits, from the first non-zero one,
// and where the point stands among them once the exponent has moved it.
struct Decimal {
    bool negative = false;
    std::string digits;     // no leading zeros; empty for zero
    std::int64_t point = 0; // digits before the point (may be negative or beyond them)
};

// Reads [sign] digits [. digits] [e|E [sign] digits], with at least one digit in
// the mantissa; nullopt for anything else.
std::optional<Decimal> decimalOf(std::string_view s) {
    constexpr std::int64_t ExponentCap = 1'000'000'000; // far beyond any significant digit
    Decimal d;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        d.negative = s[i++] == '-';
    bool anyDigit = false, afterPoint = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (c != '0' || !d.digits.empty())
                d.digits.push_back(c);
            if (!afterPoint)
                d.point += d.digits.empty() ? 0 : 1;
            else if (d.digits.empty())
                --d.point; // a zero between the point and the first significant digit
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        if (i == s.size())
            return std::nullopt;
        std::int64_t exponent = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), ExponentCap);
        d.point += negativeExponent ? -exponent : exponent;
    }
    if (i != s.size())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<double> toNumber(const QString& text) {
    const std::optional<std::string> ascii = numberText(text);
    const std::optional<Decimal> d = ascii ? decimalOf(*ascii) : std::nullopt;
    if (!d)
        return std::nullopt;
    const char* first = ascii->data();
    const char* last = first + ascii->size();
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range && d->point <= 0) // closer to zero than any double
        return d->negative ? -0.0 : 0.0;
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> toBrushParam(const QString& text) {
    const std::optional<std::string> ascii = numberText(text);
    const std::optional<Decimal> d = ascii ? decimalOf(*ascii) : std::nullopt;
    if (!d)
        return std::nullopt;
    constexpr int MaxWholeDigits = 5; // 32768 has five
    if (d->point > MaxWholeDigits)
        return std::nullopt;
    // The whole part, then the digits after it decide the rounding, halves to even.
    const std::string& digits = d->digits;
    std::int32_t whole = 0;
    for (std::int64_t k = 0; k < d->point; ++k)
        whole = whole * 10 + (k < std::int64_t(digits.size()) ? digits[size_t(k)] - '0' : 0);
    if (d->point >= 0 && d->point < std::int64_t(digits.size())) {
        const auto rest = std::string_view(digits).substr(size_t(d->point));
        const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                       std::string_view::npos);
        if (aboveHalf || (rest[0] == '5' && whole % 2 == 1))
            ++whole;
    }
    const std::int32_t value = d->negative ? -whole : whole;
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(value);
}

} // namespace engine
