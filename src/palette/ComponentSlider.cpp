#include "palette/ComponentSlider.h"

namespace palette {

ComponentSlider::ComponentSlider(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    // The scroll bar runs downwards, so its value is the distance from the top.
    setRange(0, Top);
    setSingleStep(1);
    setPageStep(1);
    setComponent(0);
    connect(this, &QScrollBar::sliderMoved, this,
            [this](int position) { emit componentDragged(Top - position); });
}

} // namespace palette
