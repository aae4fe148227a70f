#include "document/UndoHistory.h"

#include "document/UndoForm.h"
#include "engine/DrawingSurface.h"

#include <QAction>

namespace document {

void UndoHistory::UndoSnapshot() {
    UndoForm& form = m_host.undoForm();
    // The picture leaving the history lends its buffer to the new copy.
    QImage recycled = form.PicUndo->takePicture();
    form.PicUndo->setPicture(form.PicNow->picture());
    form.PicNow->setPicture(QImage());
    m_host.canvasSurface().copyImageInto(recycled);
    form.PicNow->setPicture(recycled);
    m_host.undoAction().setEnabled(true);
}

void UndoHistory::UndoReset() {
    m_host.undoForm().emptyPictures();
    m_host.undoAction().setEnabled(false);
}

void UndoHistory::UndoRestore() {
    UndoForm& form = m_host.undoForm();
    engine::DrawingSurface& canvas = m_host.canvasSurface();
    canvas.setPicture(form.PicUndo->picture());
    m_host.canvasChanged();
    form.PicNow->setPicture(canvas.picture());
    m_host.undoAction().setEnabled(false);
}

} // namespace document
