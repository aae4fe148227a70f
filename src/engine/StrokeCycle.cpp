/*
 * Keeps a stroke's state in the shared DrawState: a left press sets Drawing, moves reach the brush
 * only while it is set, and a left release clears it.
 */
#include "engine/StrokeCycle.h"

#include "engine/BrushParam.h"
#include "engine/FontLayer.h"

namespace engine {

void StrokeCycle::mouseDown(int button, DrawingSurface& surface, float x, float y,
                            QPoint screenPos) {
    if (button == LeftButton) {
        surface.setDrawWidth(m_state.PenWidth);
        m_state.Drawing = true;
        const Brush* brush = brushOf(m_state.BrushType);
        if (!brush)
            return;
        BrushContext context{m_state, surface, m_host, m_random};
        brush->press(context, x, y);
        // Written after press() so that the brush's press step still finds the previous anchor; X1
        // keeps x as passed, while Y1 is rounded.
        if (brush->setsAnchor()) {
            m_state.X1 = x;
            m_state.Y1 = roundHalfEven(y);
        }
    } else if (button == RightButton) {
        m_host.showCanvasMenu(screenPos);
        m_state.Drawing = false;
    }
}

void StrokeCycle::mouseMove(DrawingSurface& surface, float x, float y) {
    if (!m_state.Drawing)
        return;
    if (const Brush* brush = brushOf(m_state.BrushType)) {
        BrushContext context{m_state, surface, m_host, m_random};
        brush->move(context, x, y);
    }
}

void StrokeCycle::mouseUp(int button) {
    if (button != LeftButton)
        return;
    m_state.Drawing = false;
    m_host.undoSnapshot();
    // Resetting the handle keeps the next release from deleting the same font twice.
    if (m_state.TextFont != NoFont) {
        DeleteObject(m_state.TextFont);
        m_state.TextFont = NoFont;
    }
}

} // namespace engine
