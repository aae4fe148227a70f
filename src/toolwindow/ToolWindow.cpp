#include "toolwindow/ToolWindow.h"

#include "toolwindow/ToolWindowStyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>
#include <QScopedValueRollback>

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

bool ToolWindow::atFocusEdge(bool next) const {
    QWidget* const focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return false;
    // The window's controls that take the focus by Tab, in their order: they
    // follow the window in the focus chain.
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w != this && isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isVisibleTo(this) && w->isEnabled()) {
            if (!first)
                first = w;
            last = w;
        }
    }
    return focus == (next ? last : first);
}

bool ToolWindow::focusNextPrevChild(bool next) {
    // The workspace moves the focus into a window it activates through here too;
    // that move stays inside the window.
    static bool handingOn = false;
    QMdiArea* const area = mdiArea();
    if (handingOn || !area || !atFocusEdge(next))
        return QMdiSubWindow::focusNextPrevChild(next);
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    const qsizetype self = windows.indexOf(this);
    for (qsizetype n = 1; n < windows.size(); ++n) {
        QMdiSubWindow* const neighbour =
            windows[(self + (next ? n : windows.size() - n)) % windows.size()];
        if (neighbour->isVisible() && !neighbour->isMinimized()) {
            // The window takes the reason on to its first (last) control.
            const QScopedValueRollback<bool> guard(handingOn, true);
            neighbour->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QMdiSubWindow::focusNextPrevChild(next);
}

} // namespace toolwindow
