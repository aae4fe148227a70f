// Start-up of the main window.
#include "shell/MainMDI.h"

#include "canvas/CanvasForm.h"
#include "document/UndoForm.h"

namespace shell {

void MainMDI::Load() {
    canvas::CanvasForm& canvas = canvasForm();
    canvas.surface().setDrawWidth(1);
    canvas.surface().setFillStyle(engine::DrawingSurface::Solid);
    canvas.move(0, 0);
    undoForm().PicUndo->setPicture(QImage());
    undoForm().PicNow->setPicture(QImage());
    undoForm().hide();
}

} // namespace shell
