#pragma once

#include "engine/Brush.h"

namespace engine {

// Brushes 3 and 4 stamp a chain of equal edges that starts at the stroke's anchor
// and turns by StepRad at every vertex, each edge a line in the main colour read
// for that edge. After the figure the anchor moves to the pointer, and in single
// mode (OneShot) the stroke draws no more figures until the next press.
//
// A figure has no edges when N (Sides) is no number, has more than 2^20 corners
// either way or is 0, or when a length, tilt or step text is no 16-bit number; the anchor
// still moves and single mode still ends the stroke, as for a figure whose loop runs
// no step (a step of 0, or a negative step with a positive N).

// Brush 3: the regular polygon of N edges (F3N), length and tilt from slots 3 and 4.
class PolygonBrush final : public Brush {
  public:
    void press(BrushContext& context, float x, float y) const override;
    void move(BrushContext& context, float x, float y) const override;
};

// Brush 4: the star polygon {N/k} (F4N, step k from CmbF4S; an empty step box
// becomes "1"), length and tilt from slots 5 and 6. With N and k both negative the
// figure has no edges.
class StarBrush final : public Brush {
  public:
    void press(BrushContext& context, float x, float y) const override;
    void move(BrushContext& context, float x, float y) const override;
};

} // namespace engine
