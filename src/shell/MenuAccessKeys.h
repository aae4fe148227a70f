#pragma once

#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace shell {

// The menu bar's keys for keyboard users, whose captions carry no access-key
// letters: Alt with a menu's letter opens that menu, also over a text field,
// which never sees the letter; F10 opens the bar's first menu, or closes the
// one that is open. Keys of other windows (a dialog, a message box) are left alone.
class MenuAccessKeys : public QObject {
  public:
    using AccessKey = std::pair<Qt::Key, QMenu*>; // a letter and its menu
    MenuAccessKeys(QMenuBar* bar, std::vector<AccessKey> keys, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether a key sent to `receiver` is the main window's: one of its widgets
    // has the focus, or one of the bar's menus is open.
    bool reachesTheBar(QObject* receiver) const;
    QAction* firstMenu() const;

    QPointer<QMenuBar> m_bar;
    std::vector<AccessKey> m_keys;
};

} // namespace shell
