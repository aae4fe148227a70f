/*
 * Opens and closes the bar's menus from key presses seen across the whole application. eventFilter
 * first asks reachesTheBar, which also rules out a deleted bar, and then matches the key. A match
 * returns true, so the focused widget never gets the key; everything else passes on.
 */
#include "shell/MenuAccessKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace shell {

MenuAccessKeys::MenuAccessKeys(QMenuBar* bar, std::vector<AccessKey> keys, QObject* parent)
    : QObject(parent), m_bar(bar), m_keys(std::move(keys)) {}

bool MenuAccessKeys::reachesTheBar(QObject* receiver) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !m_bar)
        return false;
    // An open menu of the bar has the keys while it shows.
    return widget->window() == m_bar->window() ||
           (qobject_cast<QMenu*>(widget) && m_bar->activeAction());
}

QAction* MenuAccessKeys::firstMenu() const {
    // The bar also holds the pop-up menus as invisible actions, which F10 must skip.
    for (QAction* action : m_bar->actions())
        if (action->isVisible() && action->menu())
            return action;
    return nullptr;
}

bool MenuAccessKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !reachesTheBar(watched))
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must match exactly, so Alt+Shift+F is not taken.
    if (key->modifiers() == Qt::AltModifier) {
        for (const auto& [letter, menu] : m_keys)
            if (key->key() == letter) {
                m_bar->setActiveAction(menu->menuAction());
                return true;
            }
    } else if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F10) {
        // A null action closes the open menu.
        m_bar->setActiveAction(m_bar->activeAction() ? nullptr : firstMenu());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell
