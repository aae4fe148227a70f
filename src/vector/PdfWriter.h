#pragma once

#include "engine/Figures.h"

#include <QIODevice>
#include <QSize>

namespace vector {

// Writes `figures` to `device` as a PDF of one vector page of the canvas's size
// at 96 pixels per inch, fonts embedded. False when the canvas is empty or the
// document could not be written.
bool writePdf(const engine::Figures& figures, QSize canvasPixels, QIODevice& device);

} // namespace vector
