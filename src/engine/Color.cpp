/*
 * Turns a stored colour into a drawable QColor, asking the application palette at each call for
 * system references.
 */
#include "engine/Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace engine {

namespace {

// An index without a case of its own falls back to the window text role.
QPalette::ColorRole roleOf(std::uint8_t index) {
    switch (index) {
    case Color::WindowBackground:
        return QPalette::Base;
    case Color::ActiveCaptionText:
        return QPalette::HighlightedText;
    case Color::ActiveBorder:
        return QPalette::Window;
    case Color::AppWorkspace:
        return QPalette::Dark;
    case Color::MenuText:
    default:
        return QPalette::WindowText;
    }
}

} // namespace

QColor Color::resolve() const {
    if (isSystem())
        return QGuiApplication::palette().color(QPalette::Active, roleOf(systemIndex()));
    // 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(m_value & 0xff), int(m_value >> 8 & 0xff), int(m_value >> 16 & 0xff));
}

} // namespace engine
