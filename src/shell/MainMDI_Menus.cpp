// The menu tree of the main window.
#include "shell/MainMDI.h"

#include <QAction>
#include <QMenu>

namespace shell {

void MainMDI::createMenus() {
    MeEUndo = new QAction(QStringLiteral("元に戻す"), this);
    MeEUndo->setObjectName("MeEUndo");
    MeEUndo->setEnabled(false);
    connect(MeEUndo, &QAction::triggered, this, [this] { m_module1.UndoRestore(); });

    MeRight1 = new QMenu(QStringLiteral("右クリック1"), this);
    MeRight1->setObjectName("MeRight1");
}

} // namespace shell
