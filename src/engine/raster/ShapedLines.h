#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>

namespace engine::raster {

// Lines of text shaped once and kept, so that writing the same text in the same
// font again shapes nothing and looks up no font engine. A line is kept as its
// script runs, the pieces the shaper works on one at a time anyway: a new text
// that shares runs with earlier ones shapes only its new runs. A text press
// writes the same line at every click, vertical writing the same few characters.
class ShapedLines {
  public:
    struct Extent {
        double advance = 0; // the width of the line
        double height = 0;  // ascent plus descent
    };

    // Draws `text` in `font` with its top left at the painter's origin, giving
    // the pixels QPainter::drawText gives with the baseline at the font's ascent.
    // Nothing is drawn, and nullopt given, where the kept runs would not give
    // drawText's pixels: a text that breaks into more than one line, underlined,
    // overlined or struck-out glyphs, and glyphs too large for the painter's
    // glyph cache, which it draws as outlines.
    std::optional<Extent> draw(QPainter& painter, const QString& text, const QFont& font);

  private:
    // One script run shaped alone: drawn at `origin` from its top left, its
    // baseline lies at the font's ascent. The laid-out line draws a run the
    // first time; a run drawn again keeps its glyph runs, which draw faster.
    struct Run {
        std::unique_ptr<QTextLayout> layout;
        QPointF origin;
        double advance = 0; // to the next run, trailing spaces included
        double height = 0;
        bool drawn = false;
        QList<QGlyphRun> glyphs;

        void draw(QPainter& painter, QPointF at);
    };
    struct Key {
        QString text;
        QFont font;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.text, key.font);
    }

    // Null where the run cannot be drawn as drawText draws it. Shared, so that a
    // line's runs outlive the clearing of the kept ones.
    std::shared_ptr<Run> run(const QString& text, const QFont& font);

    QHash<Key, std::shared_ptr<Run>> m_runs;
};

} // namespace engine::raster
