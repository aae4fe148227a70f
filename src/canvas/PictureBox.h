#pragma once

#include "canvas/FramePacer.h"
#include "engine/DrawingSurface.h"
#include "engine/StrokeCycle.h"

#include <QWidget>

namespace canvas {

// Picture1: shows the drawing surface's persistent image at its own size and hands
// mouse presses, moves and releases, in surface units, to the stroke cycle. What
// the moves of a stroke draw is repainted once a display frame; everything else,
// the release included, is repainted at once. It takes the keyboard focus, so the
// menu key and Shift+F10 open the canvas menu as a right press there does.
class PictureBox : public QWidget {
  public:
    PictureBox(engine::StrokeCycle& strokes, QWidget* parent = nullptr);

    engine::DrawingSurface& surface() { return m_surface; }
    // Follows the surface's size and repaints what was drawn since the last call,
    // and what is waiting for the next frame, at once.
    void refresh();
    // One display frame, the pace of a stroke's repaints.
    std::chrono::nanoseconds frameInterval() const { return m_frames.frameInterval(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QPointF unitsOf(const QMouseEvent* event) const;
    // Where a menu asked for from the keyboard opens: at the pointer while it is
    // over the part of the surface on view, else at that part's centre.
    QPoint keyboardMenuPoint() const;
    // The left release as the stroke cycle sees it, also when the release
    // itself went elsewhere.
    void endLeftStroke();
    // After a pop-up that took the pointer during a left drag: ends the stroke if
    // the button came up meanwhile, or holds the pointer so its release comes here.
    void recoverLeftRelease();

    engine::StrokeCycle& m_strokes;
    engine::DrawingSurface m_surface;
    bool m_leftDown = false; // a left press came here, its release not yet
    FramePacer m_frames{*this};
};

} // namespace canvas
