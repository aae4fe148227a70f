#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

namespace engine::raster {

// Lines of text shaped once and kept with their metrics, so that writing the
// same text in the same font again shapes nothing and looks up no font engine:
// the glyph runs hold their engine. A text press writes the same line at every
// click, and vertical writing the same few characters.
class ShapedLines {
  public:
    struct Line {
        // Drawn at `origin` from the line's top left, the runs give the pixels
        // QPainter::drawText gives for the line with its baseline at the font's
        // ascent.
        QList<QGlyphRun> runs;
        QPointF origin;
        double advance = 0; // the width of the line
        double height = 0;  // ascent plus descent
    };

    // The line `text` shaped in `font`, valid until the next call; nullptr where
    // glyph runs would not give drawText's pixels: a text that breaks into more
    // than one line, underlined, overlined or struck-out glyphs, and glyphs too
    // large for the painter's glyph cache, which it draws as outlines.
    const Line* line(const QString& text, const QFont& font);

  private:
    struct Key {
        QString text;
        QFont font;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.text, key.font);
    }

    QHash<Key, std::optional<Line>> m_lines;
};

} // namespace engine::raster
