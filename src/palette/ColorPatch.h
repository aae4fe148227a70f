#pragma once

#include "engine/Color.h"

#include <QFrame>
#include <optional>

class QKeyEvent;

namespace palette {

// A box whose background colour is a colour value, the base of the colour boxes
// MainColor and SubColor and of the swatches. A system colour reference is kept
// as it is and resolved only for showing. Reports presses of any mouse button;
// it takes the focus by Tab or a click, and each kind of patch names the keys
// that stand for a button.
class ColorPatch : public QFrame {
    Q_OBJECT
  public:
    explicit ColorPatch(QWidget* parent = nullptr);

    engine::Color color() const { return m_color; }
    // Also tells assistive tools the new colour, as the patch's description.
    void setColor(engine::Color color);

    // A press of `button` in the middle of the patch: what a key or an
    // assistive tool's action does, through the same signal as the mouse.
    void press(int button);

  signals:
    // `button`: 1 left, 2 right, 4 middle, 0 any other; `screenPos`: where the
    // press happened, in global coordinates.
    void pressed(int button, QPoint screenPos);

  protected:
    // The mouse-button code a key press stands for on this patch, if any.
    virtual std::optional<int> buttonForKey(const QKeyEvent& key) const = 0;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The click is the patch's: its release goes no further.
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    engine::Color m_color;
};

} // namespace palette
