// Text on the drawing surface: the surface's own font, the text position, text
// height and printing.
#include "engine/DrawingSurface.h"

#include "engine/FontNames.h"

namespace engine {

namespace {

constexpr double TwipsPerPoint = 20.0; // 1440 twips and 72 points to the inch
constexpr double MaxFontPoints = 2160.0;

} // namespace

QFont DrawingSurface::defaultFont() {
    QFont font;
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

bool DrawingSurface::setFontName(const QString& family) {
    if (!isUsableFamily(family))
        return false;
    m_ownFont.setFamily(family);
    m_selectedFont = NoFont;
    return true;
}

bool DrawingSurface::setFontSize(double points) {
    // Written as a negated range so that NaN is refused too.
    if (!(points > 0 && points <= MaxFontPoints))
        return false;
    // At 15 twips per pixel, 12 points are 240 twips, so 16 pixels. The lower bound of 1 matters
    // because Qt rejects a pixel size of 0.
    m_ownFont.setPixelSize(qMax(1, qRound(points * TwipsPerPoint / m_twipsPerPixel)));
    m_selectedFont = NoFont;
    return true;
}

void DrawingSurface::setFontBold(bool bold) {
    m_ownFont.setBold(bold);
    m_selectedFont = NoFont;
}

void DrawingSurface::setFontItalic(bool italic) {
    m_ownFont.setItalic(italic);
    m_selectedFont = NoFont;
}

DrawingSurface::FontInfo DrawingSurface::font() const {
    FontInfo info;
    info.name = m_ownFont.family();
    info.weight = m_ownFont.bold() ? 700 : 400;
    info.italic = m_ownFont.italic();
    info.underline = m_ownFont.underline();
    info.strikeOut = m_ownFont.strikeOut();
    return info;
}

double DrawingSurface::textHeight(const QString& text) {
    // An empty text counts as one line, and a trailing line break adds another.
    const qsizetype lines = text.count(u'\n') + 1;
    return double(lines) * cached(m_ownFont).metrics->height() * m_mapping.unitsPerPixel.y();
}

void DrawingSurface::print(const QString& text) {
    // Without a record for the selected handle, printing falls back to the surface's own font,
    // unturned.
    const FontRecord* selected = fontRecord(m_selectedFont);
    const CachedFont& font = cached(selected ? selected->font : m_ownFont);
    if (!text.isEmpty()) {
        const QPointF topLeft = toPixels(m_textPosition);
        const int escapement = selected ? selected->escapement : 0;
        const QColor ink = m_foreColor.resolve();
        draw([&](SurfaceOutput& out) {
            return out.text(topLeft, text, font.font, escapement, ink);
        });
    }
    // Moves straight down even after turned text: a height of 16 pixels at 15 twips per pixel adds
    // 240.
    m_textPosition =
        QPointF(0, m_textPosition.y() + font.metrics->height() * m_mapping.unitsPerPixel.y());
}

// Only stores the handle; the font behind it is neither checked nor deleted here.
FontHandle DrawingSurface::exchangeSelectedFont(FontHandle font) {
    const FontHandle previous = m_selectedFont;
    m_selectedFont = font;
    return previous;
}

const DrawingSurface::CachedFont& DrawingSurface::cached(const QFont& font) {
    for (const CachedFont& entry : m_fonts) {
        // Unset metrics mark an unused slot, which would otherwise match a default-constructed
        // font.
        if (entry.metrics && entry.font == font)
            return entry;
    }
    // Slots are replaced in turn, and a hit does not change the order. Two fonts used alternately
    // both stay cached, while three in rotation miss every time.
    CachedFont& entry = m_fonts[m_nextFontSlot];
    m_nextFontSlot = (m_nextFontSlot + 1) % m_fonts.size();
    entry.font = font;
    entry.metrics.emplace(font);
    return entry;
}

} // namespace engine
