#pragma once

#include <QScrollBar>

namespace palette {

// A vertical slider for one colour component: 255 at the top, 0 at the bottom,
// one step per arrow click or click in the track. Only dragging the thumb reports
// a component; arrows, track clicks, the keyboard and setComponent() only move it.
class ComponentSlider : public QScrollBar {
    Q_OBJECT
  public:
    explicit ComponentSlider(QWidget* parent = nullptr);

    int component() const { return Top - value(); }
    void setComponent(int component) { setValue(Top - component); }

  signals:
    void componentDragged(int component);

  private:
    static constexpr int Top = 255;
};

} // namespace palette
