/*
 * Turns a key and its modifiers into the button code that ColorPatch claims and emits.
 */
#include "palette/Swatch.h"

#include "engine/MouseButtons.h"

#include <QKeyEvent>

namespace palette {

std::optional<int> Swatch::buttonForKey(const QKeyEvent& key) const {
    if (key.key() != Qt::Key_Space && key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return std::nullopt;
    // The keypad's Enter carries the keypad flag, which would otherwise match neither case below.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier)
        return engine::LeftButton;
    if (modifiers == Qt::ShiftModifier)
        return engine::RightButton;
    return std::nullopt;
}

} // namespace palette
