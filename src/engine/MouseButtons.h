#pragma once

#include <Qt>

namespace engine {

// The mouse-button codes the canvas and the colour boxes report.
enum MouseButton { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// The code of a toolkit mouse button; 0 for any other button.
inline int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return LeftButton;
    case Qt::RightButton:
        return RightButton;
    case Qt::MiddleButton:
        return MiddleButton;
    default:
        return 0;
    }
}

} // namespace engine
