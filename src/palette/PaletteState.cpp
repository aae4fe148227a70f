/*
 * Holds one constant table, which is copied into the shared state for presses and read directly
 * for painting, so swatches can be painted before the state is filled.
 */
#include "palette/PaletteState.h"

namespace palette {

namespace {

struct Rgb {
    std::int16_t r, g, b;
};

constexpr std::array<Rgb, 16> Table{{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {196, 196, 196},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

constexpr int LightGreySwatch = 7;

} // namespace

void fillPaletteTable(PaletteState& state) {
    for (size_t i = 0; i < Table.size(); ++i) {
        state.PalR[i] = Table[i].r;
        state.PalG[i] = Table[i].g;
        // Blue is kept in 8 bits; the table's largest value, 255, still fits.
        state.PalB[i] = std::uint8_t(Table[i].b);
    }
}

// The index must be 0 to 15, as the table is read without a range check.
engine::Color swatchColor(int index) {
    if (index == LightGreySwatch)
        return engine::Color::rgb(192, 192, 192);
    const Rgb& c = Table[size_t(index)];
    return engine::Color::rgb(c.r, c.g, c.b);
}

} // namespace palette
