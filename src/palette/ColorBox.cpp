#include "palette/ColorBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace palette {

namespace {

int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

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
    emit pressed(buttonCode(event->button()));
}

} // namespace palette
