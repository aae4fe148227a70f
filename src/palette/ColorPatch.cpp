#include "palette/ColorPatch.h"

#include "engine/MouseButtons.h"
#include "palette/FocusRing.h"
#include "palette/PaletteAccessible.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace palette {

ColorPatch::ColorPatch(QWidget* parent) : QFrame(parent) {
    installPaletteAccessibles();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
}

void ColorPatch::setColor(engine::Color color) {
    m_color = color;
    setAccessibleDescription(colorDescription(color));
    update();
}

void ColorPatch::press(int button) {
    emit pressed(button, mapToGlobal(rect().center()));
}

bool ColorPatch::event(QEvent* event) {
    // The patch's keys are its own even where a shortcut of the window uses them.
    if (event->type() == QEvent::ShortcutOverride &&
        buttonForKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void ColorPatch::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(contentsRect(), m_color.resolve());
        if (showsFocus(*this))
            paintFocusRing(p, contentsRect().marginsRemoved({1, 1, 1, 1}));
    }
    QFrame::paintEvent(event);
}

void ColorPatch::mousePressEvent(QMouseEvent* event) {
    emit pressed(engine::buttonCode(event->button()), event->globalPosition().toPoint());
}

void ColorPatch::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<int> button = buttonForKey(*event))
        press(*button);
    else
        QFrame::keyPressEvent(event);
}

void ColorPatch::contextMenuEvent(QContextMenuEvent* event) {
    // Some window systems turn the Menu key into a context-menu request besides
    // the key press; the key press alone acts, so the request is dropped here.
    // A request of the mouse goes on as before: the press has done its work.
    if (event->reason() == QContextMenuEvent::Keyboard)
        event->accept();
    else
        QFrame::contextMenuEvent(event);
}

} // namespace palette
