#pragma once

namespace engine::fill {

// How a circle's interior is filled, numbered as the brush panel lists them. The
// hatches repeat every 8 pixels from the image's top left.
enum Style : int {
    Solid = 0,
    Transparent = 1,
    HorizontalLines = 2,
    VerticalLines = 3,
    DiagonalDown = 4, // top left to bottom right
    DiagonalUp = 5,   // bottom left to top right
    Cross = 6,
    DiagonalCross = 7,
};

} // namespace engine::fill
