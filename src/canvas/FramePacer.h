#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRegion>
#include <QTimer>
#include <chrono>

class QWidget;

namespace canvas {

// Paces the repaints of a widget to the display's frames. Rectangles handed in
// between two frames are collected and repainted together, so the widget paints
// at most once a frame however fast they come; the first one after a quiet frame
// is repainted at once, and none waits longer than one frame.
class FramePacer : public QObject {
  public:
    explicit FramePacer(QWidget& widget);

    // Repaints `rect` of the widget at the next frame.
    void add(const QRect& rect);
    // Repaints everything pending now.
    void flush();
    bool hasPending() const { return !m_pending.isEmpty(); }

    // One refresh of the widget's screen; 60 Hz where the screen does not say.
    std::chrono::nanoseconds frameInterval() const;

  private:
    QWidget& m_widget;
    QRegion m_pending;
    QTimer m_frame;
    QElapsedTimer m_sinceRepaint; // invalid until the first repaint
};

} // namespace canvas
