#pragma once

#include <QScrollBar>

namespace palette {

// A vertical slider for one colour component: 255 at the top, 0 at the bottom,
// one step per arrow click or click in the track. Only dragging the thumb reports
// a component; arrows, track clicks, the keyboard (Up and Down step as the
// arrows do), setComponent() and stepUp()/stepDown() only move it.
class ComponentSlider : public QScrollBar {
    Q_OBJECT
  public:
    static constexpr int Top = 255;

    explicit ComponentSlider(QWidget* parent = nullptr);

    int component() const { return Top - value(); }
    void setComponent(int component) { setValue(Top - component); }

    // A click on the upper or the lower arrow: one step towards 255 or 0.
    void stepUp() { triggerAction(SliderSingleStepSub); }
    void stepDown() { triggerAction(SliderSingleStepAdd); }

  signals:
    void componentDragged(int component);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace palette
