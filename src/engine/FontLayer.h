#pragma once

#include <QFont>
#include <QString>

namespace engine {

// Handles of fonts created by CreateFontA; NoFont is no font.
using FontHandle = int;
inline constexpr FontHandle NoFont = 0;

// A small font layer in the shape the text brush works with: CreateFontA makes a
// font and hands out a handle, DeleteObject releases it. Angles are tenths of a
// degree, counter-clockwise.
FontHandle CreateFontA(int height, int width, int escapement, int orientation, int weight,
                       bool italic, bool underline, bool strikeOut, int charSet,
                       int outputPrecision, int clipPrecision, int quality, int pitchAndFamily,
                       const QString& faceName);
// Releases `font`; false when the handle names no live font.
bool DeleteObject(FontHandle font);

// Number of fonts created and not yet deleted.
int liveFontCount();

// The font and escapement (tenths of a degree) behind a live handle; nullptr otherwise.
struct FontRecord {
    QFont font;
    int escapement = 0;
};
const FontRecord* fontRecord(FontHandle font);

} // namespace engine
