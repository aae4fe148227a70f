#pragma once

#include "canvas/PictureBox.h"
#include "toolwindow/ToolWindow.h"

namespace canvas {

// The canvas window: a fixed tool-style child window holding the drawing surface
// Picture1. Its size S (10000 or 5000) is the outer width and height in twips.
class CanvasForm : public toolwindow::ToolWindow {
    Q_OBJECT
  public:
    // Joins `area` before its Load runs: the frame it gets there decides the client area.
    CanvasForm(engine::StrokeCycle& strokes, QMdiArea& area);

    PictureBox* Picture1;
    engine::DrawingSurface& surface() { return Picture1->surface(); }
    // Shows what changed on the surface since it was last shown.
    void refresh() { Picture1->refresh(); }

    // The window S twips square, the surface filling its client area with the
    // canvas scale (0, 0)-(S, S).
    void fitCanvas(int size);
    // File > New: empty picture, canvas fitting for `size`. The caller empties
    // the undo history.
    void fileNew(int size);
};

} // namespace canvas
