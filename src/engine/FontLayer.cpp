#include "engine/FontLayer.h"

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

} // namespace

FontHandle CreateFontA(int height, int /*width*/, int escapement, int /*orientation*/, int weight,
                       bool italic, bool underline, bool strikeOut, int /*charSet*/,
                       int /*outputPrecision*/, int /*clipPrecision*/, int /*quality*/,
                       int /*pitchAndFamily*/, const QString& faceName) {
    QFont font(faceName);
    font.setPixelSize(qMax(1, qAbs(height)));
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
