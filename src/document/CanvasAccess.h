#pragma once

namespace engine {
class DrawingSurface;
}

namespace document {

// How the document commands reach the canvas. Asking for the surface creates the
// canvas window when it is closed.
class CanvasAccess {
  public:
    virtual ~CanvasAccess() = default;
    virtual engine::DrawingSurface& canvasSurface() = 0;
    // Called after a command changed the surface outside a stroke, so the canvas shows it.
    virtual void canvasChanged() = 0;
};

} // namespace document
