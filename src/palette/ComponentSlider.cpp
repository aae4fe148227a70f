#include "palette/ComponentSlider.h"

#include "palette/FocusRing.h"
#include "palette/PaletteAccessible.h"

#include <QPainter>

namespace palette {

ComponentSlider::ComponentSlider(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    installPaletteAccessibles();
    // The scroll bar runs downwards, so its value is the distance from the top.
    setRange(0, Top);
    setSingleStep(1);
    setPageStep(1);
    setComponent(0);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::sliderMoved, this,
            [this](int position) { emit componentDragged(Top - position); });
}

void ComponentSlider::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (showsFocus(*this)) {
        QPainter p(this);
        paintFocusRing(p, rect());
    }
}

} // namespace palette
