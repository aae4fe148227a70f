// libFuzzer entry for the BMP decoder: any input must be refused or decoded
// without reading or writing outside its buffers, and a picture without alpha
// must come out fully opaque.
#include "bmp/BmpDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Memory for pictures of up to 256 MiB of pixels: one decoded picture stays well
// within the run's 2 GiB.
constexpr std::int64_t MemoryBytes = bmp::PictureCopies * (std::int64_t(256) << 20);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bmp::BmpDecoder decoder({data, size}, MemoryBytes);
    if (!decoder.isValid())
        return 0;
    const std::size_t width = std::size_t(decoder.width());
    std::vector<std::uint32_t> pixels(width * std::size_t(decoder.height()));
    if (!decoder.decode(pixels.data(), width) || decoder.hasAlpha())
        return 0;
    for (std::uint32_t pixel : pixels)
        if (pixel >> 24 != 0xff)
            __builtin_trap();
    return 0;
}
