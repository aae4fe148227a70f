#pragma once

namespace engine {
class DrawingSurface;
}

namespace brushpanel {

// What the brush panel needs of the rest of the program.
class BrushFormHost {
  public:
    virtual ~BrushFormHost() = default;
    // Picture1 on the canvas window; asking brings a closed canvas back as new.
    virtual engine::DrawingSurface& canvasSurface() = 0;
};

} // namespace brushpanel
