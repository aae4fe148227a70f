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
    static constexpr quint32 SystemFlag = 0x80000000u;

    // System colour indices the program uses.
    enum System : quint8 {
        WindowBackground = 5,
        MenuText = 7,
        ActiveCaptionText = 9,
        ActiveBorder = 10,
        AppWorkspace = 12,
    };

    constexpr Color() = default;
    static constexpr Color rgb(int r, int g, int b) {
        return Color(quint32(r & 0xff) | quint32(g & 0xff) << 8 | quint32(b & 0xff) << 16);
    }
    static constexpr Color system(quint8 index) { return Color(SystemFlag | index); }

    constexpr quint32 value() const { return m_value; }
    constexpr bool isSystem() const { return (m_value & 0xff000000u) == SystemFlag; }
    constexpr quint8 systemIndex() const { return quint8(m_value & 0xff); }

    // The colour to draw with. RGB values map straight through; a system
    // reference takes its colour from the current application palette.
    QColor resolve() const;

    friend constexpr bool operator==(Color, Color) = default;

  private:
    constexpr explicit Color(quint32 value) : m_value(value) {}
    quint32 m_value = 0;
};

} // namespace engine
