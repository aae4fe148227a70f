#pragma once

#include "engine/Brush.h"

namespace engine {

// Brush 0: at every move a segment centred on the pointer, its length and tilt
// fixed or random (slots 0 and 1).
class LineBrush final : public Brush {
  public:
    void press(BrushContext& context, float x, float y) const override;
    void move(BrushContext& context, float x, float y) const override;
};

// Brush 1: at every move a line from the press point to the pointer.
class FanBrush final : public Brush {
  public:
    void press(BrushContext& context, float x, float y) const override;
    void move(BrushContext& context, float x, float y) const override;
};

// Captures the size and tilt fields shared by the line and polygon brushes:
// SizeA, SizeB and AngleA as text, AngleB converted now.
void captureSizeAndTilt(BrushContext& context, Field size1, Field size2, Field tilt1, Field tilt2);

} // namespace engine
