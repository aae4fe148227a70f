// libFuzzer entry for the BMP decoder: any input must be refused or decoded
// without reading or writing outside its buffers, and a picture without alpha
// must come out fully opaque.
#include "bmp/BmpDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bmp::BmpDecoder decoder({data, size});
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
