#pragma once

#include <QFont>
#include <QString>

namespace engine {

class DrawingSurface;

// Handles of fonts created by CreateFontA; NoFont is no font.
using FontHandle = int;
inline constexpr FontHandle NoFont = 0;

// A small font layer in the shape the text brush works with: CreateFontA makes a
// font and hands out a handle, SelectObject makes it the surface's printing font,
// DeleteObject releases it. Angles are tenths of a degree, counter-clockwise.
//
// Height in device pixels: a positive height is the character cell (ascent plus
// descent), a negative one the em height, 0 a default size. Fonts are aliased.
FontHandle CreateFontA(int height, int width, int escapement, int orientation, int weight,
                       bool italic, bool underline, bool strikeOut, int charSet,
                       int outputPrecision, int clipPrecision, int quality, int pitchAndFamily,
                       const QString& faceName);
// Makes `font` the font the surface prints with, until the surface's own font is
// set again; returns the font selected before (NoFont for the surface's own). A
// handle that names no live font changes nothing and gives NoFont.
FontHandle SelectObject(DrawingSurface& surface, FontHandle font);
// Releases `font`; false when the handle names no live font. A surface that still
// has it selected prints with its own font again.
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
