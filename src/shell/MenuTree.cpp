/*
 * Builds the whole menu tree with a few small helpers and returns plain pointers to it. The window
 * owns the top menus, and these own their items, so the pointers hold as long as the window does.
 * Items are appended as they are made, which makes the order of the calls the order on screen. No
 * command is connected here.
 */
#include "shell/MenuTree.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace shell {

namespace {

// The parent only settles ownership: the menu appears nowhere until the caller also passes it to
// addMenu.
QMenu* menu(QWidget* parent, const char* name, const QString& caption) {
    auto* m = new QMenu(caption, parent);
    m->setObjectName(name);
    return m;
}

// Without a shortcut the action keeps an empty key sequence, which MenuShortcutFilter passes over.
QAction* item(QMenu* into, const char* name, const QString& caption,
              const QKeySequence& shortcut = {}) {
    QAction* a = into->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    return a;
}

// The separator gets an object name like the items but no field in MenuTree.
void separator(QMenu* into, const char* name) {
    into->addSeparator()->setObjectName(name);
}

// The tick is set before the child windows exist; it holds true because Load then creates and
// shows all three. No handler is connected yet, so setting it runs nothing.
QAction* viewItem(QMenu* into, const char* name, const QString& caption, Qt::Key key) {
    QAction* a = item(into, name, caption, QKeySequence(key));
    a->setCheckable(true);
    a->setChecked(true);
    return a;
}

} // namespace

MenuTree buildMenuTree(QMainWindow& window) {
    MenuTree t;
    QMenuBar* bar = window.menuBar();

    t.MeFile = menu(&window, "MeFile", QStringLiteral("ファイル"));
    t.MeFNew = menu(t.MeFile, "MeFNew", QStringLiteral("新規作成"));
    // Gives the submenu its entry in File, through which MenuShortcutFilter also finds its way
    // down to the items.
    t.MeFile->addMenu(t.MeFNew);
    t.MeFN10x10 = item(t.MeFNew, "MeFN10x10", QStringLiteral("10000×10000"));
    t.MeFN5x5 = item(t.MeFNew, "MeFN5x5", QStringLiteral("5000×5000"));
    t.MeFOpen =
        item(t.MeFile, "MeFOpen", QStringLiteral("開く"), QKeySequence(Qt::CTRL | Qt::Key_O));
    t.MeFSave =
        item(t.MeFile, "MeFSave", QStringLiteral("上書き保存"), QKeySequence(Qt::CTRL | Qt::Key_S));
    t.MeFSaveas = item(t.MeFile, "MeFSaveas", QStringLiteral("名前を付けて保存"));
    t.MeFExport = item(t.MeFile, "MeFExport", QStringLiteral("書き出し"));
    separator(t.MeFile, "MeFBar1");
    t.MeFPrint =
        item(t.MeFile, "MeFPrint", QStringLiteral("印刷"), QKeySequence(Qt::CTRL | Qt::Key_P));
    separator(t.MeFile, "MeFBar2");
    t.MeFView = item(t.MeFile, "MeFView", QStringLiteral("クリップボードを起動"),
                     QKeySequence(Qt::CTRL | Qt::Key_K));
    separator(t.MeFile, "MeFBar3");
    t.MeFEnd = item(t.MeFile, "MeFEnd", QStringLiteral("終了"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    bar->addMenu(t.MeFile);

    t.MeEdit = menu(&window, "MeEdit", QStringLiteral("編集"));
    t.MeEUndo =
        item(t.MeEdit, "MeEUndo", QStringLiteral("元に戻す"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // While this is disabled, MenuShortcutFilter leaves Ctrl+Z to a focused text field.
    t.MeEUndo->setEnabled(false);
    separator(t.MeEdit, "MeEBar1");
    t.MeECut =
        item(t.MeEdit, "MeECut", QStringLiteral("切り取り"), QKeySequence(Qt::CTRL | Qt::Key_X));
    t.MeECopy =
        item(t.MeEdit, "MeECopy", QStringLiteral("コピー"), QKeySequence(Qt::CTRL | Qt::Key_C));
    t.MeEPaste =
        item(t.MeEdit, "MeEPaste", QStringLiteral("貼り付け"), QKeySequence(Qt::CTRL | Qt::Key_V));
    bar->addMenu(t.MeEdit);

    t.MeTool = menu(&window, "MeTool", QStringLiteral("表示"));
    t.MeTPalette = viewItem(t.MeTool, "MeTPalette", QStringLiteral("パレット"), Qt::Key_F1);
    t.MeTBrush = viewItem(t.MeTool, "MeTBrush", QStringLiteral("ブラシ"), Qt::Key_F2);
    t.MeTCanvas = viewItem(t.MeTool, "MeTCanvas", QStringLiteral("キャンバス"), Qt::Key_F3);
    bar->addMenu(t.MeTool);

    // The items of this pop-up show no keys on purpose of function: Ctrl+X, Ctrl+C and Ctrl+V
    // already belong to the Edit items, and Qt triggers neither of two enabled actions that share
    // a key in the same window.
    t.MeRight1 = menu(&window, "MeRight1", QStringLiteral("右クリック1"));
    t.MeRClear = item(t.MeRight1, "MeRClear", QStringLiteral("クリア"));
    separator(t.MeRight1, "MeRBar");
    t.MeRCut = item(t.MeRight1, "MeRCut", QStringLiteral("切り取り"));
    t.MeRCopy = item(t.MeRight1, "MeRCopy", QStringLiteral("コピー"));
    t.MeRPaste = item(t.MeRight1, "MeRPaste", QStringLiteral("貼り付け"));
    // The two colour menus look alike but need an item each, as one makes the main colour the
    // background and the other the sub colour.
    t.MeRight2 = menu(&window, "MeRight2", QStringLiteral("右クリック2"));
    t.MeRBackGround1 = item(t.MeRight2, "MeRBackGround1", QStringLiteral("背景色にする"));
    t.MeRight3 = menu(&window, "MeRight3", QStringLiteral("右クリック3"));
    t.MeRBackGround2 = item(t.MeRight3, "MeRBackGround2", QStringLiteral("背景色にする"));
    // Hidden in the bar: there, assistive tools find the pop-ups and their items
    // as they find the bar's own menus.
    for (QMenu* popUp : {t.MeRight1, t.MeRight2, t.MeRight3})
        bar->addMenu(popUp)->setVisible(false);
    return t;
}

} // namespace shell
