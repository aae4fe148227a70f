/*
 * Turns the menu keystrokes into a button code, which ColorPatch uses both to claim the key from
 * window shortcuts and to emit the press.
 */
#include "palette/ColorBox.h"

#include "engine/MouseButtons.h"

#include <QKeyEvent>

namespace palette {

std::optional<int> ColorBox::buttonForKey(const QKeyEvent& key) const {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if ((key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier))
        return engine::RightButton;
    return std::nullopt;
}

} // namespace palette
