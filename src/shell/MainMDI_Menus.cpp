// The menu tree of the main window and the commands of the shell itself.
#include "shell/MainMDI.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace shell {

void MainMDI::createMenus() {
    menus = buildMenuTree(*this);
    connect(menus.MeFN10x10, &QAction::triggered, this, [this] { fileNew(10000); });
    connect(menus.MeFN5x5, &QAction::triggered, this, [this] { fileNew(5000); });
    connect(menus.MeEUndo, &QAction::triggered, this, [this] { m_module1.UndoRestore(); });
    // Exit leaves the event loop at once: no window is closed, no close handler runs.
    connect(menus.MeFEnd, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
}

} // namespace shell
