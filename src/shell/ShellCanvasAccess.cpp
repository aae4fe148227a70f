/*
 * Asks the main window for the canvas at each call, so no reference to a closed one is kept.
 */
#include "shell/ShellCanvasAccess.h"

#include "canvas/CanvasForm.h"
#include "shell/MainMDI.h"

namespace shell {

engine::DrawingSurface& ShellCanvasAccess::canvasSurface() {
    // Checked first because canvasForm() would bring the closed canvas back.
    if (m_closing && !m_main.existingCanvasForm())
        return m_closedCanvas;
    return m_main.canvasForm().surface();
}

void ShellCanvasAccess::canvasChanged() {
    m_main.canvasForm().refresh();
}

} // namespace shell
