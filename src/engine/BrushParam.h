#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace engine {

// A field text read as a decimal number ("500", " -2.5 ", "1e3"), full-width forms
// too ("５００", "－３０", "７．５"), which read as their ASCII forms (NFKC);
// nullopt when the text is no finite number.
std::optional<double> toNumber(const QString& text);

// A brush parameter: the field text read as a decimal number and rounded to the
// nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). nullopt when
// the text is no number or the result leaves the signed 16-bit range.
std::optional<qint16> toBrushParam(const QString& text);

// Rounds to the nearest whole number, halves to even, saturating at the 32-bit range.
qint32 roundHalfEven(double value);

} // namespace engine
