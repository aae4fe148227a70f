#include "canvas/PictureBox.h"

#include "engine/MouseButtons.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace canvas {

PictureBox::PictureBox(engine::StrokeCycle& strokes, QWidget* parent)
    : QWidget(parent), m_strokes(strokes) {
    setObjectName("Picture1");
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("キャンバス"));
}

void PictureBox::refresh() {
    if (size() != m_surface.pixelSize())
        resize(m_surface.pixelSize());
    m_frames.add(m_surface.takeDirty());
    m_frames.flush();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    for (const QRect& r : event->region())
        p.drawImage(r.topLeft(), m_surface.view(), r);
}

QPointF PictureBox::unitsOf(const QMouseEvent* event) const {
    return m_surface.toUnits(event->position());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPointF at = unitsOf(event);
    if (event->button() == Qt::LeftButton) {
        if (m_leftDown)
            endLeftStroke(); // the last stroke's release never came
        m_leftDown = true;
    }
    m_strokes.mouseDown(engine::buttonCode(event->button()), m_surface, float(at.x()),
                        float(at.y()), event->globalPosition().toPoint());
    if (event->button() == Qt::RightButton)
        recoverLeftRelease(); // the context menu had the pointer until now
    refresh();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    // A modal window took the left release: the stroke ended there, before this move.
    const bool ended = m_leftDown && !(event->buttons() & Qt::LeftButton);
    if (ended)
        endLeftStroke();
    const QPointF at = unitsOf(event);
    m_strokes.mouseMove(m_surface, float(at.x()), float(at.y()));
    // The end of a stroke paints what waits for the frame, as its release does.
    if (ended || size() != m_surface.pixelSize())
        refresh();
    else
        m_frames.add(m_surface.takeDirty());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        endLeftStroke();
    else
        m_strokes.mouseUp(engine::buttonCode(event->button()));
    refresh();
}

QPoint PictureBox::keyboardMenuPoint() const {
    const QRect onView = rect() & QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size());
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    return underMouse() && onView.contains(pointer) ? pointer : onView.center();
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        QWidget::keyPressEvent(event);
        return;
    }
    // As a right press at that point: the menu, and the end of a stroke under way.
    const QPoint at = keyboardMenuPoint();
    const QPointF units = m_surface.toUnits(at);
    m_strokes.mouseDown(engine::RightButton, m_surface, float(units.x()), float(units.y()),
                        mapToGlobal(at));
    recoverLeftRelease();
    refresh();
}

// X11 sends the menu key as a context-menu event besides the key press; the key
// press alone opens the menu, once, as on every platform. A right press opened it
// already.
void PictureBox::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void PictureBox::endLeftStroke() {
    m_leftDown = false;
    if (mouseGrabber() == this)
        releaseMouse();
    m_strokes.mouseUp(engine::LeftButton);
}

void PictureBox::recoverLeftRelease() {
    if (!m_leftDown)
        return;
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        grabMouse();
    else
        endLeftStroke();
}

} // namespace canvas
