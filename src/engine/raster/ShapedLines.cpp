#include "engine/raster/ShapedLines.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace engine::raster {

namespace {

// Bounds the kept lines against a user who writes ever new texts; a vertical
// text of this many different characters still finds all of them kept.
constexpr qsizetype MaxLines = 256;
// The painter draws glyphs from its glyph cache below this many pixels a side,
// as outlines from there on.
constexpr double MaxCachedGlyphPixels = 64;

bool drawsAsDrawText(const QGlyphRun& run) {
    return !run.underline() && !run.overline() && !run.strikeOut() &&
           run.rawFont().pixelSize() < MaxCachedGlyphPixels;
}

std::optional<ShapedLines::Line> shape(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (textLine.textLength() != text.size())
        return std::nullopt;
    ShapedLines::Line line;
    line.runs = textLine.glyphRuns();
    if (!std::all_of(line.runs.cbegin(), line.runs.cend(), drawsAsDrawText))
        return std::nullopt;
    const QFontMetricsF metrics(font);
    // drawText puts the baseline at the font's ascent; the laid-out line puts it
    // at the line's ascent, which a fallback font can raise.
    line.origin = QPointF(0, metrics.ascent() - textLine.ascent());
    line.advance = textLine.naturalTextWidth();
    line.height = metrics.height();
    return line;
}

} // namespace

const ShapedLines::Line* ShapedLines::line(const QString& text, const QFont& font) {
    Key key{text, font};
    auto it = m_lines.constFind(key);
    if (it == m_lines.constEnd()) {
        if (m_lines.size() >= MaxLines)
            m_lines.clear();
        it = m_lines.insert(std::move(key), shape(text, font));
    }
    return it->has_value() ? &**it : nullptr;
}

} // namespace engine::raster
