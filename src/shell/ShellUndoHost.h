#pragma once

#include "document/UndoHistory.h"

namespace shell {

class MainMDI;

// Where the undo history finds its parts: the main window's undo window (made on
// first use) and its Edit > Undo item, and the canvas as the commands reach it.
class ShellUndoHost final : public document::UndoHost {
  public:
    ShellUndoHost(MainMDI& main, document::CanvasAccess& canvas) : m_main(main), m_canvas(canvas) {}

    document::UndoForm& undoForm() override;
    QAction& undoAction() override;
    engine::DrawingSurface& canvasSurface() override { return m_canvas.canvasSurface(); }
    void canvasChanged() override { m_canvas.canvasChanged(); }

  private:
    MainMDI& m_main;
    document::CanvasAccess& m_canvas;
};

} // namespace shell
