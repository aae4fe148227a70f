#pragma once

#include "engine/Figures.h"

#include <QByteArray>
#include <QSize>

namespace vector {

// `figures` as an SVG document of the canvas's pixel size, one user unit a pixel:
// the background colour and picture (embedded as PNG), then every figure in
// drawing order, each as the vector shape of what the raster draws.
QByteArray svgOf(const engine::Figures& figures, QSize canvasPixels);

} // namespace vector
