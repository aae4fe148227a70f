#pragma once

#include "bmp/PictureLimit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace bmp {

// Decodes a BMP file held in memory, without any toolkit.
//
// The constructor checks the headers, the palette and every size against the
// file and the picture limit (PictureLimit.h) for memoryBytes, and walks
// compressed pixel data once, so a file it accepts can be decoded without
// reading outside it; nothing is allocated on the way. Accepted: OS/2 1.x and
// 2.x headers, Windows headers of 40, 52, 56, 108 and 124 bytes; 1, 2, 4 and
// 8-bit palettes, 16 and 32-bit pixels (default layouts and bit fields of any
// width, scaled to 8 bits), 24 and 64-bit pixels; RLE4, RLE8 and OS/2 RLE24;
// bottom-up and top-down rows. Embedded JPEG or PNG, Huffman
// and CMYK data are refused, as are truncated and inconsistent files. Slips
// other readers forgive are forgiven: size fields that count the last row's
// missing padding, an image-size field of uncompressed pixels that is not the
// size of their rows, RLE runs that go on into a row's padding (cut at the
// row's end), a palette count larger than the room before the pixels, odd
// pixel densities, palette indices beyond the palette (shown black).
//
// Pixels come out as 0xAARRGGBB words, top row first. Without hasAlpha() every
// alpha is 0xff. Pixels an RLE stream skips come out fully transparent (zero).
class BmpDecoder {
  public:
    BmpDecoder(std::span<const std::uint8_t> file, std::int64_t memoryBytes);

    bool isValid() const { return m_error.empty(); }
    // Why the file was refused; empty while it is valid.
    const std::string& error() const { return m_error; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    // True when alpha carries meaning: an alpha bit field or a header's alpha
    // mask, 64-bit pixels, or an RLE stream that leaves pixels out.
    bool hasAlpha() const { return m_hasAlpha; }

    // Writes height() rows of width() pixels, row y at pixels + y * stride.
    // Returns false for an invalid decoder, or for an RLE stream that no longer
    // holds together because its bytes changed since the decoder checked them.
    bool decode(std::uint32_t* pixels, std::size_t stride);

  private:
    enum class Layout { Palette, BitFields, Rgb24, Rgba64, Rle4, Rle8, Rle24 };

    // One colour channel of a bit-field layout.
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        std::uint32_t max = 0; // mask >> shift; 0 when the channel is absent
    };

    bool fail(std::string reason);
    bool parse();
    bool chooseLayout(std::uint32_t compression, bool os2v2);
    bool readMasks(std::size_t headerSize, std::uint32_t compression, std::size_t& maskBytes);
    bool readPalette(std::size_t start, std::size_t entrySize, std::uint32_t declared);
    bool checkPixelData(std::uint32_t imageSize);

    template <typename Put> bool walkRle(Put&& put);

    void decodePalette(std::uint32_t* pixels, std::size_t stride) const;
    void decodeBitFields(std::uint32_t* pixels, std::size_t stride) const;
    void decodeRgb24(std::uint32_t* pixels, std::size_t stride) const;
    void decodeRgba64(std::uint32_t* pixels, std::size_t stride) const;
    std::uint32_t* outputRow(std::uint32_t* pixels, std::size_t stride, int fileRow) const;

    std::span<const std::uint8_t> m_file;
    std::int64_t m_memoryBytes;
    std::string m_error;
    int m_width = 0;
    int m_height = 0;
    bool m_topDown = false;
    bool m_hasAlpha = false;
    int m_bitsPerPixel = 0;
    Layout m_layout = Layout::Palette;
    std::array<Channel, 4> m_channels{}; // red, green, blue, alpha
    std::array<std::uint32_t, 256> m_palette{};
    int m_paletteSize = 0;
    std::size_t m_dataOffset = 0;
    std::size_t m_dataSize = 0;
    std::size_t m_rowBytes = 0; // a row as stored uncompressed, padding included
};

} // namespace bmp
