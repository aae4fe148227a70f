// The menu tree of the main window and the commands of the shell itself.
#include "shell/MainMDI.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "palette/PaletteForm.h"
#include "shell/MenuAccessKeys.h"
#include "shell/MenuShortcutFilter.h"
#include "shell/Program.h"

namespace shell {

// Runs once from the constructor. The handlers reach m_program and the child windows only when an
// item is clicked, so the child windows need not exist yet.
void MainMDI::createMenus() {
    // Comes first, since the filters and connections below use the pointers it fills in.
    menus = buildMenuTree(*this);
    // Installed on the application because keys go to the focused widget, not to the menu bar. Qt
    // asks the filter installed last first, but the order of these two does not matter: this one
    // acts on ShortcutOverride, the next one on KeyPress.
    qApp->installEventFilter(new MenuShortcutFilter(menuBar(), this));
    // The letters desktop users know for File, Edit and View.
    qApp->installEventFilter(new MenuAccessKeys(
        menuBar(),
        {{Qt::Key_F, menus.MeFile}, {Qt::Key_E, menus.MeEdit}, {Qt::Key_V, menus.MeTool}}, this));
    connect(menus.MeFN10x10, &QAction::triggered, this, [this] { fileNew(10000); });
    connect(menus.MeFN5x5, &QAction::triggered, this, [this] { fileNew(5000); });
    connect(menus.MeEUndo, &QAction::triggered, this,
            [this] { m_program->undoHistory.UndoRestore(); });
    connect(menus.MeFOpen, &QAction::triggered, this, [this] { m_program->files.open(); });
    connect(menus.MeFSave, &QAction::triggered, this, [this] { m_program->files.save(); });
    connect(menus.MeFSaveas, &QAction::triggered, this, [this] { m_program->files.saveAs(); });
    // The file name is read at the click, so it is the current one even after an open or a save
    // under another name.
    connect(menus.MeFExport, &QAction::triggered, this,
            [this] { m_program->exports.exportFile(m_program->files.FileName); });
    connect(menus.MeFPrint, &QAction::triggered, this,
            [this] { m_program->edits.print(m_program->files.FileName); });
    connect(menus.MeFView, &QAction::triggered, this, [this] { m_program->edits.startViewer(); });
    // The context menu's items run the Edit menu's commands.
    for (auto [item, command] : {std::pair{menus.MeECut, &document::EditCommands::cut},
                                 std::pair{menus.MeRCut, &document::EditCommands::cut},
                                 std::pair{menus.MeECopy, &document::EditCommands::copy},
                                 std::pair{menus.MeRCopy, &document::EditCommands::copy},
                                 std::pair{menus.MeEPaste, &document::EditCommands::paste},
                                 std::pair{menus.MeRPaste, &document::EditCommands::paste},
                                 std::pair{menus.MeRClear, &document::EditCommands::clear}})
        connect(item, &QAction::triggered, this,
                [this, command] { (m_program->edits.*command)(); });
    // The colour boxes' menus: the colour is read first, as the palette may come
    // back as new for it.
    connect(menus.MeRBackGround1, &QAction::triggered, this,
            [this] { m_program->edits.makeBackgroundColor(paletteForm().mainColor()); });
    connect(menus.MeRBackGround2, &QAction::triggered, this,
            [this] { m_program->edits.makeBackgroundColor(paletteForm().subColor()); });
    // triggered fires on a user's click but not on setChecked. That is why clearing the tick when
    // a child window is unloaded does not come back into toggleView.
    connect(menus.MeTPalette, &QAction::triggered, this, [this](bool ticked) {
        toggleView(ticked, existingPaletteForm(), &MainMDI::showPalette);
    });
    connect(menus.MeTBrush, &QAction::triggered, this,
            [this](bool ticked) { toggleView(ticked, existingBrushForm(), &MainMDI::showBrush); });
    connect(menus.MeTCanvas, &QAction::triggered, this, [this](bool ticked) {
        toggleView(ticked, existingCanvasForm(), &MainMDI::showCanvas);
    });
    // Exit leaves the event loop at once: no window is closed, no close handler runs.
    connect(menus.MeFEnd, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
}

// A click on a ticked item arrives with nowTicked false and hides the window, which keeps its
// contents; the next click shows the same window again. If it was closed and deleted in between,
// show builds a new one.
void MainMDI::toggleView(bool nowTicked, QMdiSubWindow* existing,
                         QMdiSubWindow& (MainMDI::*show)()) {
    if (!nowTicked) {
        // Null when the window is already gone, which leaves nothing to hide.
        if (existing)
            existing->hide();
        return;
    }
    // The accessor is passed as a member pointer so that it runs only on this path; calling it
    // earlier would create a window just to hide it.
    showChild((this->*show)());
}

// These three wrappers give the accessors one common type: a pointer to a member returning
// CanvasForm& does not convert to one returning QMdiSubWindow&.
QMdiSubWindow& MainMDI::showCanvas() {
    return canvasForm();
}
QMdiSubWindow& MainMDI::showPalette() {
    return paletteForm();
}
QMdiSubWindow& MainMDI::showBrush() {
    return brushForm();
}

} // namespace shell
