#include "toolwindow/ToolWindow.h"

#include "toolwindow/ToolWindowStyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

namespace toolwindow {

ToolWindow::ToolWindow(const char* objectName, Closing closing, QWidget* parent)
    : QMdiSubWindow(parent) {
    setObjectName(objectName);
    if (closing == Closing::DeleteOnClose)
        setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The caption has nothing but the close box: no system menu at its left,
    // nor the menu's keys (Ctrl+W closes).
    setSystemMenu(nullptr);
    setStyle(&captionStyle());
}

ToolWindowStyle& ToolWindow::captionStyle() {
    static QPointer<ToolWindowStyle> style;
    if (!style) {
        style = new ToolWindowStyle;
        style->setParent(qApp); // outlives every window, goes with the application
    }
    return *style;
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
