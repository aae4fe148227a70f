/*
 * Sets up the main window around one Program, which holds the shared state, and one QMdiArea,
 * which holds the child windows. The constructor goes from Program to workspace to menus and ends
 * with Load, which relies on all three. Each child accessor keeps its window in a QPointer that
 * turns null when the window is deleted, so the next call builds a new one and passes it through
 * adopt. Closing walks over the windows that exist at that moment, and the destructor removes the
 * workspace while Program is still alive.
 */
#include "shell/MainMDI.h"

#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "document/UndoForm.h"
#include "engine/CanvasUnits.h"
#include "engine/Units.h"
#include "palette/PaletteForm.h"
#include "shell/PictureDrop.h"
#include "shell/Program.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace shell {

namespace {

// Where a child window made anew comes up: one step down the cascade from the
// workspace's top left for each other child window on view, a step being the
// height of its caption, from its top edge to its client area.
QPoint cascadePosition(const QMdiArea& area, const QMdiSubWindow& child) {
    // With two other windows on view and a 30 pixel caption, the new child comes up at (60, 60).
    int onView = 0;
    // adopt adds the child to the area before asking for its position, so it has to be left out of
    // the count here.
    for (const QMdiSubWindow* other : area.subWindowList())
        onView += other != &child && !other->isHidden();
    const int step = child.contentsMargins().top();
    return {onView * step, onView * step};
}

} // namespace

// Program receives this window while m_mdi and the menus are still null, so nothing that needs
// them can run before the constructor's body has set them.
MainMDI::MainMDI(Seams seams) : m_program(std::make_unique<Program>(*this, seams)) {
    setObjectName("MainMDI");
    setWindowTitle(QStringLiteral("Veltrane"));
    setWindowIcon(QIcon(QStringLiteral(":/veltrane/veltrane.png")));
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(engine::Color::system(engine::Color::AppWorkspace).resolve());
    setCentralWidget(m_mdi);
    // Has to come before the resize below, which adds the height of the filled menu bar, and
    // before Load.
    createMenus();
    new PictureDrop(*this, m_program->files);
    // Restored, the workspace is 8445 x 7290 twips; start-up shows the window maximised.
    resize(engine::units::twipsToPixels(8445),
           engine::units::twipsToPixels(7290) + menuBar()->sizeHint().height());
    Load();
}

// Members are destroyed before the base class deletes its children, so without this delete the
// workspace and its windows would outlive m_program.
MainMDI::~MainMDI() {
    // The child windows go before the state they point into.
    delete m_mdi;
}

void MainMDI::adopt(QMdiSubWindow* child) {
    // A child may already belong to the workspace: the canvas is handed it on construction.
    if (!child->mdiArea())
        m_mdi->addSubWindow(child);
    child->move(cascadePosition(*m_mdi, *child));
    child->show();
}

canvas::CanvasForm& MainMDI::canvasForm() {
    if (!m_canvas) {
        // The pointer is stored before adopt shows the window, so a call to canvasForm() made
        // during the show finds this one instead of building a second.
        m_canvas = new canvas::CanvasForm(m_program->strokes, *m_mdi);
        connect(m_canvas, &canvas::CanvasForm::unloaded, this,
                [this] { menus.MeTCanvas->setChecked(false); });
        engine::applyCanvasUnits(m_canvas->surface(), m_program->state.BrushType,
                                 engine::UnitsMoment::CanvasFitted);
        adopt(m_canvas);
    }
    return *m_canvas;
}

document::UndoForm& MainMDI::undoForm() {
    if (!m_undo) {
        // Unlike the other children this one has no item in the View menu, so there is no tick to
        // clear when it goes.
        m_undo = new document::UndoForm;
        adopt(m_undo);
    }
    return *m_undo;
}

palette::PaletteForm& MainMDI::paletteForm() {
    if (!m_paletteForm) {
        m_paletteForm = new palette::PaletteForm(m_program->palette, m_program->state);
        connect(m_paletteForm, &palette::PaletteForm::unloaded, this,
                [this] { menus.MeTPalette->setChecked(false); });
        // exec returns once the pop-up has closed; the chosen item's command runs through the
        // connection made in createMenus.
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
        m_brushForm = new brushpanel::BrushForm(m_program->state, m_program->brushHost);
        connect(m_brushForm, &brushpanel::BrushForm::unloaded, this,
                [this] { menus.MeTBrush->setChecked(false); });
        adopt(m_brushForm);
    }
    return *m_brushForm;
}

// A hidden window is still returned; null means it was not created yet or has been deleted.
canvas::CanvasForm* MainMDI::existingCanvasForm() const {
    return m_canvas;
}

palette::PaletteForm* MainMDI::existingPaletteForm() const {
    return m_paletteForm;
}

brushpanel::BrushForm* MainMDI::existingBrushForm() const {
    return m_brushForm;
}

engine::DrawState& MainMDI::drawState() {
    return m_program->state;
}

palette::PaletteState& MainMDI::paletteState() {
    return m_program->palette;
}

document::UndoHistory& MainMDI::undoHistory() {
    return m_program->undoHistory;
}

document::FileCommands& MainMDI::files() {
    return m_program->files;
}

void MainMDI::showChild(QMdiSubWindow& child) {
    child.show();
    // Comes after show, as QMdiArea does not activate a hidden child.
    m_mdi->setActiveSubWindow(&child);
}

void MainMDI::closeEvent(QCloseEvent* event) {
    m_program->canvas.beginClosing();
    // The brush panel's close handler touches the canvas, so the canvas goes last.
    const QList<QPointer<QMdiSubWindow>> children = {m_brushForm.data(), m_paletteForm.data(),
                                                     m_canvas.data()};
    // A close may delete windows, this one or a later one, hence the guarded pointers and the test
    // on each turn.
    for (const QPointer<QMdiSubWindow>& child : children)
        if (child)
            child->close();
    // The answers of the children's close() are not looked at: the main window closes in any case.
    event->accept();
}

void MainMDI::fileNew(int size) {
    canvasForm().fileNew(size);
    m_program->undoHistory.UndoReset();
    // canvasForm() above has made sure that m_canvas is set. An existing canvas got its units when
    // it was created, so they are applied again for the new size.
    engine::applyCanvasUnits(m_canvas->surface(), m_program->state.BrushType,
                             engine::UnitsMoment::CanvasFitted);
}

} // namespace shell
