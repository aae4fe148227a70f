/*
 * Looks the undo window and menu item up afresh at each call.
 */
#include "shell/ShellUndoHost.h"

#include "shell/MainMDI.h"

namespace shell {

document::UndoForm& ShellUndoHost::undoForm() {
    return m_main.undoForm();
}

QAction& ShellUndoHost::undoAction() {
    return *m_main.menus.MeEUndo;
}

} // namespace shell
