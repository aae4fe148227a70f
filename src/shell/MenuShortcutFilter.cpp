/*
 * Catches ShortcutOverride, which Qt sends to the focused widget before it tries the shortcuts. If
 * an enabled menu item has exactly that key, the event is swallowed, the widget cannot accept it,
 * and Qt goes on to trigger the item.
 */
#include "shell/MenuShortcutFilter.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace shell {

namespace {

// Searches submenus depth first. An action that carries a submenu is not compared itself, only the
// items below it.
bool anyEnabledItemHas(const QList<QAction*>& actions, const QKeySequence& key) {
    for (QAction* a : actions) {
        if (QMenu* sub = a->menu()) {
            if (anyEnabledItemHas(sub->actions(), key))
                return true;
        } else if (a->isEnabled() && !a->shortcut().isEmpty() &&
                   a->shortcut().matches(key) == QKeySequence::ExactMatch) {
            return true;
        }
    }
    return false;
}

} // namespace

MenuShortcutFilter::MenuShortcutFilter(QMenuBar* bar, QObject* parent)
    : QObject(parent), m_bar(bar) {}

bool MenuShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence sequence(key->keyCombination());
        // Not delivering the override keeps the field from claiming the key.
        if (anyEnabledItemHas(m_bar->actions(), sequence))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell
