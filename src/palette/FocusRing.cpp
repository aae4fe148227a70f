#include "palette/FocusRing.h"

#include <QPainter>
#include <QRect>
#include <QWidget>

namespace palette {

bool showsFocus(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paintFocusRing(QPainter& painter, const QRect& edge) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle's right and bottom lines one pixel out.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(edge.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(edge.adjusted(1, 1, -2, -2));
    painter.restore();
}

} // namespace palette
