#pragma once

#include "engine/Brush.h"
#include "engine/MouseButtons.h"

namespace engine {

// Turns the canvas's mouse presses, moves and releases into strokes of the current
// brush. Positions are in the surface's current units, as single-precision values.
class StrokeCycle {
  public:
    StrokeCycle(DrawState& state, RandomSource& random, StrokeHost& host)
        : m_state(state), m_random(random), m_host(host) {}

    // Left: starts a stroke (pen width, Drawing, the brush's press step, anchor).
    // Right: the canvas context menu at `screenPos`, the press's global position,
    // then Drawing is cleared. Others: nothing.
    void mouseDown(int button, DrawingSurface& surface, float x, float y, QPoint screenPos = {});
    // One whole figure of the current brush while a stroke is under way.
    void mouseMove(DrawingSurface& surface, float x, float y);
    // Left: ends the stroke, records the undo snapshot, deletes the text font.
    void mouseUp(int button);

  private:
    DrawState& m_state;
    RandomSource& m_random;
    StrokeHost& m_host;
};

} // namespace engine
