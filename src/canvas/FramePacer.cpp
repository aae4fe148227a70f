/*
 * Gathers dirty rectangles into one region and hands it to the widget's update once a refresh
 * interval has passed since the last handover, either straight from add or through a single-shot
 * timer.
 */
#include "canvas/FramePacer.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

namespace canvas {

FramePacer::FramePacer(QWidget& widget) : m_widget(widget) {
    m_frame.setSingleShot(true);
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &FramePacer::flush);
}

std::chrono::nanoseconds FramePacer::frameInterval() const {
    const QScreen* screen = m_widget.screen();
    const double hertz = screen ? screen->refreshRate() : 0.0;
    const bool known = std::isfinite(hertz) && hertz >= 1.0;
    return std::chrono::nanoseconds(std::int64_t(1e9 / (known ? hertz : 60.0)));
}

void FramePacer::add(const QRect& rect) {
    if (rect.isEmpty())
        return;
    m_pending += rect;
    if (m_frame.isActive())
        return;
    const auto interval = frameInterval();
    // Without an earlier repaint a full interval counts as gone, so the first rectangle goes out
    // at once.
    const auto since = m_sinceRepaint.isValid()
                           ? std::chrono::nanoseconds(m_sinceRepaint.nsecsElapsed())
                           : interval;
    if (since >= interval) {
        flush();
        return;
    }
    // The timer counts whole milliseconds: round up, so a frame is never cut short.
    m_frame.start(std::chrono::ceil<std::chrono::milliseconds>(interval - since));
}

void FramePacer::flush() {
    // A direct flush can come while the timer runs; left running, it would cut the next frame
    // short.
    m_frame.stop();
    if (m_pending.isEmpty())
        return;
    m_widget.update(m_pending);
    m_pending = QRegion();
    m_sinceRepaint.start();
}

} // namespace canvas
