#include "shell/MainMDI.h"

#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "document/UndoForm.h"
#include "engine/CanvasUnits.h"
#include "engine/Units.h"
#include "palette/PaletteForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace shell {

template <class T, class Own> static T& either(T* given, Own& own) {
    return given ? *given : static_cast<T&>(own);
}

MainMDI::MainMDI(Seams seams)
    : m_random(either(seams.random, m_ownRandom)),
      m_printerFonts(either(seams.printerFonts, m_ownPrinterFonts)),
      m_fileDialog(either(seams.fileDialog, m_ownFileDialog)), m_strokeHost(*this),
      m_strokes(m_state, m_random, m_strokeHost), m_undoHistory(*this),
      m_files(*this, m_fileDialog, either(seams.messages, m_ownMessages)),
      m_edits(*this, m_undoHistory,
              {either(seams.clipboard, m_ownClipboard), either(seams.printer, m_ownPrinter),
               either(seams.messages, m_ownMessages), either(seams.launcher, m_ownLauncher)}) {
    setObjectName("MainMDI");
    setWindowTitle(QStringLiteral("Veltrane"));
    setWindowIcon(QIcon(QStringLiteral(":/veltrane/veltrane.png")));
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(engine::Color::system(engine::Color::AppWorkspace).resolve());
    setCentralWidget(m_mdi);
    createMenus();
    // Restored, the workspace is 8445 x 7290 twips; start-up shows the window maximised.
    resize(engine::units::twipsToPixels(8445),
           engine::units::twipsToPixels(7290) + menuBar()->sizeHint().height());
    connectBackgroundCommands();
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
        engine::applyCanvasUnits(m_canvas->surface(), m_state.BrushType,
                                 engine::UnitsMoment::CanvasFitted);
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

palette::PaletteForm& MainMDI::paletteForm() {
    if (!m_paletteForm) {
        m_paletteForm = new palette::PaletteForm(m_palette, m_state);
        connect(m_paletteForm, &palette::PaletteForm::unloaded, this,
                [this] { menus.MeTPalette->setChecked(false); });
        connect(m_paletteForm, &palette::PaletteForm::mainColorMenuRequested, this,
                [this](QPoint screenPos) { menus.MeRight2->exec(screenPos); });
        connect(m_paletteForm, &palette::PaletteForm::subColorMenuRequested, this,
                [this](QPoint screenPos) { menus.MeRight3->exec(screenPos); });
        adopt(m_paletteForm);
    }
    return *m_paletteForm;
}

brushpanel::BrushForm& MainMDI::brushForm() {
    if (!m_brushForm) {
        m_brushForm = new brushpanel::BrushForm(m_state, *this);
        connect(m_brushForm, &brushpanel::BrushForm::unloaded, this,
                [this] { menus.MeTBrush->setChecked(false); });
        adopt(m_brushForm);
    }
    return *m_brushForm;
}

canvas::CanvasForm* MainMDI::existingCanvasForm() const {
    return m_canvas;
}

palette::PaletteForm* MainMDI::existingPaletteForm() const {
    return m_paletteForm;
}

brushpanel::BrushForm* MainMDI::existingBrushForm() const {
    return m_brushForm;
}

void MainMDI::showChild(QMdiSubWindow& child) {
    child.show();
    m_mdi->setActiveSubWindow(&child);
}

void MainMDI::connectBackgroundCommands() {
    // The colour is read first: the palette may come back as new for it. No undo snapshot.
    const auto backgroundFrom = [this](palette::ColorBox* palette::PaletteForm::*box) {
        return [this, box] {
            const engine::Color color = (paletteForm().*box)->color();
            canvasSurface().setBackColor(color);
            canvasChanged();
        };
    };
    connect(menus.MeRBackGround1, &QAction::triggered, this,
            backgroundFrom(&palette::PaletteForm::MainColor));
    connect(menus.MeRBackGround2, &QAction::triggered, this,
            backgroundFrom(&palette::PaletteForm::SubColor));
}

engine::DrawingSurface& MainMDI::canvasSurface() {
    // While the main window closes its children, a canvas already closed stays closed.
    if (m_closing && !m_canvas)
        return m_closedCanvas;
    return canvasForm().surface();
}

void MainMDI::canvasChanged() {
    canvasForm().Picture1->refresh();
}

void MainMDI::closeEvent(QCloseEvent* event) {
    m_closing = true;
    // The brush panel's close handler touches the canvas, so the canvas goes last.
    const QList<QPointer<QMdiSubWindow>> children = {m_brushForm.data(), m_paletteForm.data(),
                                                     m_canvas.data()};
    for (const QPointer<QMdiSubWindow>& child : children)
        if (child)
            child->close();
    event->accept();
}

void MainMDI::fileNew(int size) {
    canvasForm().fileNew(size);
    m_undoHistory.UndoReset();
    engine::applyCanvasUnits(m_canvas->surface(), m_state.BrushType,
                             engine::UnitsMoment::CanvasFitted);
}

} // namespace shell
