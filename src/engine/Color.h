#pragma once

#include <QColor>
#include <QtGlobal>

namespace engine {

// A colour as the program hands it around: either a 24-bit RGB value with red in
// the low byte (red + 256 * green + 65536 * blue), or a reference to a system
// colour (top byte 0x80, low byte the system colour's index). A reference stays a
// reference until it is drawn; resolve() looks it up in the application palette.
class Color {
  public:
    static constexpr std::uint32_t SystemFlag = 0x80000000u;

    // System colour indices the program uses.
    enum System : std::uint8_t {
        WindowBackground = 5,
        MenuText = 7,
        ActiveCaptionText = 9,
        ActiveBorder = 10,
        AppWorkspace = 12,
    };

    constexpr Color() = default;
    static constexpr Color rgb(int r, int g, int b) {
        return Color(std::uint32_t(r & 0xff) | std::uint32_t(g & 0xff) << 8 |
                     std::uint32_t(b & 0xff) << 16);
    }
    static constexpr Color system(std::uint8_t index) { return Color(SystemFlag | index); }

    constexpr std::uint32_t value() const { return m_value; }
    constexpr bool isSystem() const { return (m_value & 0xff000000u) == SystemFlag; }
    constexpr std::uint8_t systemIndex() const { return std::uint8_t(m_value & 0xff); }

    // The colour to draw with. RGB values map straight through; a system
    // reference takes its colour from the current application palette.
    QColor resolve() const;

    friend constexpr bool operator==(Color, Color) = default;

  private:
    constexpr explicit Color(std::uint32_t value) : m_value(value) {}
    std::uint32_t m_value = 0;
};

} // namespace engine
