#pragma once

#include "engine/DrawState.h"

#include <QPixmap>
#include <QString>

namespace brushpanel {

using engine::BrushCount;
inline constexpr int BrushPictureSize = 40; // pixels

// The two-colour 40 x 40 picture on the button of brush `type`: slanted
// strokes, a fan of lines, circles, a square and a triangle, a star, "AB".
QPixmap brushPicture(engine::BrushKind type);

// What the button of brush `type` is called for assistive tools.
QString brushName(engine::BrushKind type);

} // namespace brushpanel
