#pragma once

#include <cstdint>

namespace bmp {

// The largest picture the program takes in, from a file or from the clipboard.
// Its sides are bounded by the painter, its pixel count by the memory the
// machine has for it at the time it is taken in.

// QPainter paints on an image only within 32767 pixels of its corner (Qt's
// raster coordinate limit), and every picture becomes the canvas's.
inline constexpr std::int64_t MaxImageSide = 32767;

// A picture the program holds costs its 32-bit pixels this many times over: the
// canvas's background picture, its persistent image and the two undo snapshots.
inline constexpr std::int64_t PictureCopies = 4;

// The memory a width x height picture costs once taken in.
constexpr std::int64_t pictureCost(std::int64_t width, std::int64_t height) {
    return width * height * 4 * PictureCopies;
}

constexpr bool sidesAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide;
}

// True when the sides are allowed and the picture's cost fits in memoryBytes.
constexpr bool imageSizeAllowed(std::int64_t width, std::int64_t height, std::int64_t memoryBytes) {
    return sidesAllowed(width, height) && pictureCost(width, height) <= memoryBytes;
}

// The memory a new picture may use now: what the system reports available
// (MemAvailable: free memory and the caches it can drop), within the room the
// memory limits of the process's control groups leave.
std::int64_t availableMemory();

} // namespace bmp
