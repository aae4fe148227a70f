#include "palette/ColorBox.h"

#include "engine/MouseButtons.h"

#include <QMouseEvent>
#include <QPainter>

namespace palette {

ColorBox::ColorBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void ColorBox::setColor(engine::Color color) {
    m_color = color;
    update();
}

void ColorBox::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(contentsRect(), m_color.resolve());
    }
    QFrame::paintEvent(event);
}

void ColorBox::mousePressEvent(QMouseEvent* event) {
    emit pressed(engine::buttonCode(event->button()), event->globalPosition().toPoint());
}

} // namespace palette
