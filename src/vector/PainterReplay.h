#pragma once

#include "engine/Figures.h"

#include <QPainter>
#include <QSize>

namespace vector {

// Who keeps the figures within the canvas: the painter, or its device, a page
// the canvas's size, which leaves out what lies beyond its edges anyway (and a
// clip the painter keeps costs a PDF writer its state again at each figure).
enum class CanvasClip { ByPainter, ByDevice };

// Draws `figures` as vectors on `painter`, whose transform maps one canvas pixel,
// clipped to the canvas; only the background picture is drawn as a bitmap.
void paintFigures(const engine::Figures& figures, QPainter& painter, QSize canvasPixels,
                  CanvasClip clip = CanvasClip::ByPainter);

} // namespace vector
