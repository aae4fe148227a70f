#pragma once

#include "engine/Color.h"

#include <QFrame>

namespace palette {

// A box whose background colour is a colour value: the colour boxes MainColor and
// SubColor and the swatches. A system colour reference is kept as it is and
// resolved only for showing. Reports presses of any mouse button.
class ColorBox : public QFrame {
    Q_OBJECT
  public:
    explicit ColorBox(QWidget* parent = nullptr);

    engine::Color color() const { return m_color; }
    void setColor(engine::Color color);

  signals:
    // `button`: 1 left, 2 right, 4 middle, 0 any other; `screenPos`: where the
    // press happened, in global coordinates.
    void pressed(int button, QPoint screenPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The click is the box's: its release goes no further.
    void mouseReleaseEvent(QMouseEvent*) override {}

  private:
    engine::Color m_color;
};

} // namespace palette
