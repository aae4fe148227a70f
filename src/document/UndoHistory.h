#pragma once

#include "document/CanvasAccess.h"

class QAction;

namespace document {

class UndoForm;

// Where the undo procedures find the canvas surface, the undo window and the
// Edit > Undo action. Asking for the canvas or the undo window may create it.
class UndoHost : public CanvasAccess {
  public:
    virtual UndoForm& undoForm() = 0;
    virtual QAction& undoAction() = 0;
};

// One level of undo, kept as the pictures of PicNow and PicUndo and their
// figures; the enabled state of Edit > Undo says whether an undo is available.
class UndoHistory {
  public:
    explicit UndoHistory(UndoHost& host) : m_host(host) {}

    // After a change: PicUndo := PicNow, PicNow := a copy of the canvas now, each
    // with its figures; undo on.
    void UndoSnapshot();
    // Both pictures emptied; undo off.
    void UndoReset();
    // The canvas's background picture := PicUndo and its figures := PicUndo's,
    // PicNow := the same; undo off.
    void UndoRestore();

  private:
    UndoHost& m_host;
};

} // namespace document
