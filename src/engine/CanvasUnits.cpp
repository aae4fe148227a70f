/*
 * Chooses the canvas's scale mode from brush and moment; a fitting with a non-text brush leaves
 * the mode untouched.
 */
#include "engine/CanvasUnits.h"

#include "engine/DrawingSurface.h"

namespace engine {

void applyCanvasUnits(DrawingSurface& canvas, BrushKind brush, UnitsMoment moment) {
    if (brush == BrushKind::Text)
        canvas.setScaleMode(DrawingSurface::ScaleMode::Pixels);
    else if (moment == UnitsMoment::BrushChosen)
        canvas.setScaleMode(DrawingSurface::ScaleMode::Twips);
}

} // namespace engine
