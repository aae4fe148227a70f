#pragma once

#include "engine/DrawState.h"

namespace engine {

class DrawingSurface;

// When the canvas's units are decided.
enum class UnitsMoment {
    BrushChosen,  // a brush button was pressed
    CanvasFitted, // the canvas was fitted to a new size, with its own scale
};

// The one rule for the canvas's units. The text brush measures its font height
// in surface units and expects pixels; in twips or the canvas's own scale its
// text would come out some fifteen times too tall, so it always draws in
// pixels. The other brushes draw in twips once chosen, and keep the canvas's
// own scale after a fitting.
void applyCanvasUnits(DrawingSurface& canvas, BrushKind brush, UnitsMoment moment);

} // namespace engine
