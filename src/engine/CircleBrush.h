#pragma once

#include "engine/Brush.h"

namespace engine {

// Brush 2: at every move a circle centred on the pointer, its radius fixed or
// random (slot 2), outlined in the main colour and filled in the surface's fill
// style with the sub colour. The colours are those in force at the press; they
// stay on the surface after the stroke. Sets no anchor.
class CircleBrush final : public Brush {
  public:
    void press(BrushContext& context, float x, float y) const override;
    void move(BrushContext& context, float x, float y) const override;
    bool setsAnchor() const override { return false; }
};

} // namespace engine
