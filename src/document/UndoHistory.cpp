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
    form.figuresUndo = form.figuresNow;
    form.figuresNow = m_host.canvasSurface().figures();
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
    // The picture holds what was drawn up to PicUndo, which its figures replace.
    // Without one the canvas is blank, and its figures are the background alone.
    if (!form.PicUndo->picture().isNull())
        canvas.setFigures(form.figuresUndo);
    m_host.canvasChanged();
    form.PicNow->setPicture(canvas.picture());
    form.figuresNow = canvas.figures();
    m_host.undoAction().setEnabled(false);
}

} // namespace document
