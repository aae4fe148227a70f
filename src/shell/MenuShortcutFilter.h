#pragma once

#include <QObject>

class QMenuBar;

namespace shell {

// Lets the menu bar's shortcuts win over a focused text field: Ctrl+C, Ctrl+V,
// Ctrl+X and Ctrl+Z act on the canvas whichever child window is active. A
// disabled item's key is left to the field.
class MenuShortcutFilter : public QObject {
  public:
    MenuShortcutFilter(QMenuBar* bar, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMenuBar* m_bar;
};

} // namespace shell
