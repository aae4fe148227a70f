#pragma once

#include "document/CanvasAccess.h"
#include "engine/DrawingSurface.h"

namespace shell {

class MainMDI;

// How the document commands, the undo history and the brush panel reach Picture1:
// through the main window's accessor, so a closed canvas comes back as new.
// While the main window closes its children, a canvas already closed stays
// closed: what a late close handler touches then is a stand-in nobody sees.
class ShellCanvasAccess final : public document::CanvasAccess {
  public:
    explicit ShellCanvasAccess(MainMDI& main) : m_main(main) {}

    engine::DrawingSurface& canvasSurface() override;
    void canvasChanged() override;
    // The main window has begun closing its children.
    void beginClosing() { m_closing = true; }

  private:
    MainMDI& m_main;
    bool m_closing = false;
    engine::DrawingSurface m_closedCanvas;
};

} // namespace shell
