#pragma once

class QAction;
class QMainWindow;
class QMenu;

namespace shell {

// The main window's menu tree: the menu bar with File, Edit and View, and the
// three menus hidden in the bar that only pop up at the mouse. Object
// names are the item names; the commands are connected by the main window.
struct MenuTree {
    QMenu* MeFile = nullptr;
    QMenu* MeFNew = nullptr;
    QAction* MeFN10x10 = nullptr;
    QAction* MeFN5x5 = nullptr;
    QAction* MeFOpen = nullptr;
    QAction* MeFSave = nullptr;
    QAction* MeFSaveas = nullptr;
    QAction* MeFExport = nullptr;
    QAction* MeFPrint = nullptr;
    QAction* MeFView = nullptr;
    QAction* MeFEnd = nullptr;

    QMenu* MeEdit = nullptr;
    QAction* MeEUndo = nullptr;
    QAction* MeECut = nullptr;
    QAction* MeECopy = nullptr;
    QAction* MeEPaste = nullptr;

    QMenu* MeTool = nullptr;
    QAction* MeTPalette = nullptr;
    QAction* MeTBrush = nullptr;
    QAction* MeTCanvas = nullptr;

    QMenu* MeRight1 = nullptr; // the canvas's context menu
    QAction* MeRClear = nullptr;
    QAction* MeRCut = nullptr;
    QAction* MeRCopy = nullptr;
    QAction* MeRPaste = nullptr;
    QMenu* MeRight2 = nullptr; // the main colour's context menu
    QAction* MeRBackGround1 = nullptr;
    QMenu* MeRight3 = nullptr; // the sub colour's context menu
    QAction* MeRBackGround2 = nullptr;
};

// Builds the tree into `window`'s menu bar, in display order, with captions,
// separators, shortcuts and the start states: Undo disabled, the view items ticked.
MenuTree buildMenuTree(QMainWindow& window);

} // namespace shell
