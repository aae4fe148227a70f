#include "shell/MainMDI.h"

#include "canvas/CanvasForm.h"
#include "document/UndoForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

namespace shell {

template <class T, class Own> static T& either(T* given, Own& own) {
    return given ? *given : static_cast<T&>(own);
}

MainMDI::MainMDI(Seams seams)
    : m_random(either(seams.random, m_ownRandom)),
      m_fileDialog(either(seams.fileDialog, m_ownFileDialog)), m_strokeHost(*this),
      m_strokes(m_state, m_random, m_strokeHost), m_module1(*this),
      m_files(*this, m_fileDialog, either(seams.messages, m_ownMessages)),
      m_edits(*this, m_module1,
              {either(seams.clipboard, m_ownClipboard), either(seams.printer, m_ownPrinter),
               either(seams.messages, m_ownMessages), either(seams.launcher, m_ownLauncher)}) {
    setObjectName("MainMDI");
    setWindowTitle(QStringLiteral("Veltrane"));
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(engine::Color::system(engine::Color::AppWorkspace).resolve());
    setCentralWidget(m_mdi);
    createMenus();
    Load();
}

MainMDI::~MainMDI() {
    // The child windows go before the state they point into.
    delete m_mdi;
}

void MainMDI::adopt(QMdiSubWindow* child) {
    if (!child->mdiArea())
        m_mdi->addSubWindow(child);
    child->show();
}

canvas::CanvasForm& MainMDI::canvasForm() {
    if (!m_canvas) {
        m_canvas = new canvas::CanvasForm(m_strokes, *m_mdi);
        connect(m_canvas, &canvas::CanvasForm::unloaded, this,
                [this] { menus.MeTCanvas->setChecked(false); });
        adopt(m_canvas);
    }
    return *m_canvas;
}

document::UndoForm& MainMDI::undoForm() {
    if (!m_undo) {
        m_undo = new document::UndoForm;
        adopt(m_undo);
    }
    return *m_undo;
}

canvas::CanvasForm* MainMDI::existingCanvasForm() const {
    return m_canvas;
}

engine::DrawingSurface& MainMDI::canvasSurface() {
    return canvasForm().surface();
}

void MainMDI::canvasChanged() {
    canvasForm().Picture1->refresh();
}

void MainMDI::closeEvent(QCloseEvent* event) {
    m_closing = true;
    // The brush panel's close handler touches the canvas, so the canvas goes last.
    for (QMdiSubWindow* child : {static_cast<QMdiSubWindow*>(m_canvas.data())})
        if (child)
            child->close();
    event->accept();
}

void MainMDI::fileNew(int size) {
    canvasForm().fileNew(size, m_module1);
}

} // namespace shell
