#pragma once

#include "brushpanel/BrushFormHost.h"
#include "document/CanvasAccess.h"

namespace shell {

// The brush panel's canvas: Picture1 as the document commands reach it, so the
// panel's close handler leaves a canvas closed while the main window closes.
class ShellBrushFormHost final : public brushpanel::BrushFormHost {
  public:
    explicit ShellBrushFormHost(document::CanvasAccess& canvas) : m_canvas(canvas) {}

    engine::DrawingSurface& canvasSurface() override { return m_canvas.canvasSurface(); }

  private:
    document::CanvasAccess& m_canvas;
};

} // namespace shell
