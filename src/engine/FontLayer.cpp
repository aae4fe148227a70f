#include "engine/FontLayer.h"

#include "engine/DrawingSurface.h"

#include <QFontMetricsF>
#include <QHash>
#include <unordered_map>

namespace engine {

namespace {

struct FontTable {
    std::unordered_map<FontHandle, FontRecord> fonts;
    FontHandle next = 1;
};

FontTable& table() {
    static FontTable instance;
    return instance;
}

// Pixel sizes beyond this are clamped: glyphs that large cost seconds to draw.
constexpr int MaxPixelSize = 8192;
constexpr int DefaultPixelSize = 16;

// The em size in pixels whose character cell is `cellHeight` pixels in `family`.
int emForCellHeight(const QString& family, int cellHeight) {
    // Cell heights scale with the em size; measuring once per family keeps font
    // metrics out of every press.
    static QHash<QString, double> cellPerEmOf;
    auto it = cellPerEmOf.constFind(family);
    if (it == cellPerEmOf.constEnd()) {
        constexpr int ReferenceSize = 1000;
        QFont reference(family);
        reference.setPixelSize(ReferenceSize);
        it = cellPerEmOf.insert(family, QFontMetricsF(reference).height() / ReferenceSize);
    }
    const double cellPerEm = *it;
    return cellPerEm > 0 ? qRound(cellHeight / cellPerEm) : cellHeight;
}

} // namespace

FontHandle CreateFontA(int height, int /*width*/, int escapement, int /*orientation*/, int weight,
                       bool italic, bool underline, bool strikeOut, int /*charSet*/,
                       int /*outputPrecision*/, int /*clipPrecision*/, int /*quality*/,
                       int /*pitchAndFamily*/, const QString& faceName) {
    QFont font(faceName);
    const int clampedHeight = qBound(-MaxPixelSize, height, MaxPixelSize);
    const int em = clampedHeight > 0   ? emForCellHeight(faceName, clampedHeight)
                   : clampedHeight < 0 ? -clampedHeight
                                       : DefaultPixelSize;
    font.setPixelSize(qBound(1, em, MaxPixelSize));
    // Weights run 0..1000 here (400 normal, 700 bold), as Qt's own 100..900 scale.
    font.setWeight(QFont::Weight(qBound(1, weight <= 0 ? 400 : weight, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    FontTable& t = table();
    const FontHandle handle = t.next++;
    t.fonts.emplace(handle, FontRecord{font, escapement});
    return handle;
}

FontHandle SelectObject(DrawingSurface& surface, FontHandle font) {
    if (!fontRecord(font))
        return NoFont;
    return surface.exchangeSelectedFont(font);
}

bool DeleteObject(FontHandle font) {
    return table().fonts.erase(font) > 0;
}

int liveFontCount() {
    return int(table().fonts.size());
}

const FontRecord* fontRecord(FontHandle font) {
    const auto& fonts = table().fonts;
    const auto it = fonts.find(font);
    return it == fonts.end() ? nullptr : &it->second;
}

} // namespace engine
