#pragma once

#include "document/ImageBox.h"
#include "engine/Figures.h"
#include "toolwindow/ToolWindow.h"

namespace document {

// The undo window: holds the two undo pictures, PicNow (the canvas after the
// latest recorded change) and PicUndo (after the change before it), each with the
// figures drawn on the canvas up to it. It is created and hidden at start-up and
// never shown.
class UndoForm : public toolwindow::ToolWindow {
  public:
    explicit UndoForm(QWidget* parent = nullptr);

    // PicUndo, then PicNow, left empty, and their figures with them.
    void emptyPictures();

    ImageBox* PicNow;
    ImageBox* PicUndo;
    engine::Figures figuresNow;
    engine::Figures figuresUndo;
};

} // namespace document
