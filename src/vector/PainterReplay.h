#pragma once

#include "engine/Figures.h"

#include <QPainter>
#include <QSize>

namespace vector {

// Draws `figures` as vectors on `painter`, whose transform maps one canvas pixel,
// clipped to the canvas; only the background picture is drawn as a bitmap.
void paintFigures(const engine::Figures& figures, QPainter& painter, QSize canvasPixels);

} // namespace vector
