#pragma once

#include "engine/Color.h"

#include <QtGlobal>
#include <array>

namespace palette {

// The palette's shared state: the 16-entry colour table that start-up fills, the
// components last taken from a swatch or a slider, and the button of the last
// swatch press. It outlives the palette panel; a new panel starts from it.
struct PaletteState {
    std::array<std::int16_t, 16> PalR{};
    std::array<std::int16_t, 16> PalG{};
    std::array<std::uint8_t, 16> PalB{};

    std::int16_t CurR = 0;
    std::int16_t CurG = 0;
    std::int16_t CurB = 0;

    // 1 left, 2 right, 4 middle; 0 before the first press. 1 edits the main
    // colour, every other value the sub colour.
    std::uint8_t ColorTarget = 0;
};

// Fills the colour table with the program's sixteen colours.
void fillPaletteTable(PaletteState& state);

// The colour a swatch is painted with: the table's colour, except that swatch 7
// shows 192, 192, 192 while its table entry is 196, 196, 196.
engine::Color swatchColor(int index);

} // namespace palette
