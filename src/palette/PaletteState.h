#pragma once

#include "engine/Color.h"

#include <QtGlobal>
#include <array>

namespace palette {

// The palette's shared state: the 16-entry colour table that start-up fills, the
// components last taken from a swatch or a slider, and the button of the last
// swatch press. It outlives the palette panel; a new panel starts from it.
struct PaletteState {
    std::array<qint16, 16> PalR{};
    std::array<qint16, 16> PalG{};
    std::array<quint8, 16> PalB{};

    qint16 CurR = 0;
    qint16 CurG = 0;
    qint16 CurB = 0;

    // 1 left, 2 right, 4 middle; 0 before the first press. 1 edits the main
    // colour, every other value the sub colour.
    quint8 ColorTarget = 0;
};

// Fills the colour table with the program's sixteen colours.
void fillPaletteTable(PaletteState& state);

// The colour a swatch is painted with: the table's colour, except that swatch 7
// shows 192, 192, 192 while its table entry is 196, 196, 196.
engine::Color swatchColor(int index);

} // namespace palette
