#include "engine/raster/ShapedLines.h"

#include <QFontMetricsF>
#include <QTextLine>
#include <algorithm>

namespace engine::raster {

namespace {

// Bounds the kept runs against a user who writes ever new texts; a vertical
// text of this many different characters still finds all of them kept.
constexpr qsizetype MaxRuns = 256;
// The painter draws glyphs from its glyph cache below this many pixels a side,
// as outlines from there on.
constexpr int MaxCachedGlyphPixels = 64;
// The shaper cuts longer runs itself; texts this long are shaped whole.
constexpr qsizetype MaxSplitLength = 4096;

bool drawsAsDrawText(const QFont& font) {
    return !font.underline() && !font.overline() && !font.strikeOut() && font.pixelSize() > 0 &&
           font.pixelSize() < MaxCachedGlyphPixels;
}

// Text with any right-to-left or embedding direction is reordered as a whole,
// controls start runs of their own and the shaper sees pairs of surrogates as
// one character: such a text is shaped whole, as is one in a font that changes
// letter case or spacing.
bool splitsIntoRuns(const QString& text, const QFont& font) {
    if (text.size() >= MaxSplitLength || font.capitalization() != QFont::MixedCase ||
        font.letterSpacing() != 0 || font.wordSpacing() != 0)
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        if (c.isSurrogate())
            return true;
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirWS:
        case QChar::DirON:
        case QChar::DirNSM:
            return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                   c == QChar::ObjectReplacementCharacter;
        default:
            return true;
        }
    });
}

// The script that `c` starts a run of, or Script_Common where it joins the run
// it is in: characters common to all scripts and combining marks join the run
// before them, or the one after them at the start of the text.
QChar::Script ownScript(QChar c) {
    return c.script() > QChar::Script_Common && !c.isMark() ? c.script() : QChar::Script_Common;
}

} // namespace

void ShapedLines::Run::draw(QPainter& painter, QPointF at) {
    const QTextLine line = layout->lineAt(0);
    if (!drawn) {
        line.draw(&painter, origin + at);
        drawn = true;
        return;
    }
    if (glyphs.isEmpty())
        glyphs = line.glyphRuns();
    for (const QGlyphRun& glyphRun : glyphs)
        painter.drawGlyphRun(origin + at, glyphRun);
}

std::optional<ShapedLines::Extent> ShapedLines::draw(QPainter& painter, const QString& text,
                                                     const QFont& font) {
    if (!drawsAsDrawText(font))
        return std::nullopt;
    // Shape every run before drawing any, so that a run that cannot be drawn
    // leaves the picture untouched.
    QVarLengthArray<std::shared_ptr<Run>, 16> runs;
    // The shaper starts a new run at a character of a script other than the run's;
    // each run is shaped alone, with no context from its neighbours.
    const bool split = splitsIntoRuns(text, font);
    QChar::Script script = text.isEmpty() ? QChar::Script_Common : ownScript(text[0]);
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        if (i < text.size()) {
            const QChar::Script next = split ? ownScript(text[i]) : QChar::Script_Common;
            if (next == QChar::Script_Common || next == script)
                continue;
            if (script == QChar::Script_Common) {
                script = next;
                continue;
            }
            script = next;
        }
        std::shared_ptr<Run> piece = run(text.sliced(start, i - start), font);
        if (!piece)
            return std::nullopt;
        runs.append(std::move(piece));
        start = i;
    }
    Extent extent;
    for (const std::shared_ptr<Run>& piece : runs) {
        piece->draw(painter, QPointF(extent.advance, 0));
        extent.advance += piece->advance;
        extent.height = piece->height;
    }
    return extent;
}

std::shared_ptr<ShapedLines::Run> ShapedLines::run(const QString& text, const QFont& font) {
    Key key{text, font};
    auto it = m_runs.constFind(key);
    if (it == m_runs.constEnd()) {
        if (m_runs.size() >= MaxRuns)
            m_runs.clear();
        std::shared_ptr<Run> shaped;
        auto layout = std::make_unique<QTextLayout>(text, font);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        layout->endLayout();
        if (line.textLength() == text.size()) {
            const QFontMetricsF metrics(font);
            // drawText puts the baseline at the font's ascent; the laid-out line
            // puts it at the line's ascent, which a fallback font can raise.
            shaped = std::make_shared<Run>(Run{std::move(layout),
                                               QPointF(0, metrics.ascent() - line.ascent()),
                                               line.horizontalAdvance(),
                                               metrics.height(),
                                               false,
                                               {}});
        }
        it = m_runs.insert(std::move(key), std::move(shaped));
    }
    return *it;
}

} // namespace engine::raster
