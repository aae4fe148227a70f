#include "toolwindow/ToolWindow.h"

#include <QCloseEvent>

namespace toolwindow {

ToolWindow::ToolWindow(const char* objectName, Closing closing, QWidget* parent)
    : QMdiSubWindow(parent) {
    setObjectName(objectName);
    if (closing == Closing::DeleteOnClose)
        setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

bool ToolWindow::event(QEvent* event) {
    const bool handled = QMdiSubWindow::event(event);
    if (event->type() == QEvent::ParentChange && widget())
        fitFrame();
    return handled;
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    emit unloaded();
    Unload();
    QMdiSubWindow::closeEvent(event);
}

} // namespace toolwindow
