#pragma once

#include <QPixmap>
#include <QString>

namespace brushpanel {

inline constexpr int BrushCount = 6;
inline constexpr int BrushPictureSize = 40; // pixels

// The two-colour 40 x 40 picture on the button of brush `type` (0..5): slanted
// strokes, a fan of lines, circles, a square and a triangle, a star, "AB".
QPixmap brushPicture(int type);

// What the button of brush `type` is called for assistive tools.
QString brushName(int type);

} // namespace brushpanel
