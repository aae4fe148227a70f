#pragma once

#include "Interleaved.h"

#include <QImage>
#include <functional>

namespace bench {

// The floor of drawing `figures` figures, which together gave `picture` on a
// white canvas: each time `figure`, the work that finds one figure and that no
// way of drawing it can leave out, then the next of `figures` equal shares of
// the picture's pixels that are not white, written row by row from a list of
// runs made beforehand onto a canvas of its own. No way of drawing the figures
// can write less.
Side pixelFloor(const QImage& picture, int figures, std::function<void()> figure);

} // namespace bench
