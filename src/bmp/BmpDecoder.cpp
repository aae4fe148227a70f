#include "bmp/BmpDecoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#define VELTRANE_X86 1
#include <immintrin.h>
#endif

namespace bmp {
namespace {

constexpr std::size_t FileHeaderSize = 14;
// Offset of the bit-field masks: right after the 40 bytes every Windows header
// shares, whether they sit inside a longer header or follow a short one.
constexpr std::size_t MaskOffset = FileHeaderSize + 40;
// Writers that leave out the padding of the last row may still count it in the
// file-size and image-size fields, so those may exceed the file by this much.
constexpr std::size_t RowPaddingSlack = 3;
// 64-bit pixels hold signed fixed-point values with 13 fraction bits.
constexpr std::uint32_t FixedOne = 1u << 13;

enum Compression : std::uint32_t {
    Uncompressed = 0,
    RunLength8 = 1,
    RunLength4 = 2,
    BitFieldMasks = 3,     // Huffman 1D in an OS/2 2.x header
    JpegOrRunLength24 = 4, // RLE24 in an OS/2 2.x header
    Png = 5,
    AlphaBitFieldMasks = 6,
};

std::uint16_t u16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::int32_t i32(const std::uint8_t* p) {
    return std::int32_t(u32(p));
}

constexpr std::uint32_t opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xff000000u | red << 16 | green << 8 | blue;
}

// A value of 0..max brought to 0..255, rounded to nearest.
constexpr std::uint32_t scaleTo8(std::uint32_t value, std::uint32_t max) {
    return std::uint32_t((std::uint64_t(value) * 255 + max / 2) / max);
}

// 8-bit sRGB values of linear-light 64-bit channel values 0..FixedOne.
const std::vector<std::uint8_t>& linearToSrgb() {
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> values(FixedOne + 1);
        for (std::uint32_t i = 0; i <= FixedOne; ++i) {
            const double linear = double(i) / FixedOne;
            const double encoded =
                linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
            values[i] = std::uint8_t(std::lround(std::clamp(encoded, 0.0, 1.0) * 255));
        }
        return values;
    }();
    return table;
}

#if VELTRANE_X86
bool hasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Four pixels from the low twelve bytes of `bytes`, stored opaque at `out`.
__attribute__((target("ssse3"))) void storeFourPixels(std::uint32_t* out, __m128i bytes) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_or_si128(_mm_shuffle_epi8(bytes, spread), alpha));
}

// Blue, green, red bytes to opaque 0xAARRGGBB words, sixteen pixels (48
// bytes, read exactly) at a time; returns how many pixels it converted.
__attribute__((target("ssse3"))) int expandRgb24Ssse3(const std::uint8_t* src, std::uint32_t* out,
                                                      int width) {
    int x = 0;
    for (; x + 16 <= width; x += 16, src += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32));
        storeFourPixels(out + x, a);
        storeFourPixels(out + x + 4, _mm_alignr_epi8(b, a, 12));
        storeFourPixels(out + x + 8, _mm_alignr_epi8(c, b, 8));
        storeFourPixels(out + x + 12, _mm_srli_si128(c, 4));
    }
    return x;
}
#endif

// True for a mask of one run of set bits, and for zero.
constexpr bool contiguous(std::uint32_t mask) {
    const std::uint32_t run = mask == 0 ? 0 : mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0;
}

std::uint32_t clampFixed(std::uint16_t raw) {
    const auto value = std::int16_t(raw);
    return value <= 0 ? 0 : std::min(std::uint32_t(value), FixedOne);
}

} // namespace

BmpDecoder::BmpDecoder(std::span<const std::uint8_t> file, std::int64_t memoryBytes)
    : m_file(file), m_memoryBytes(memoryBytes) {
    if (!parse()) {
        m_width = 0;
        m_height = 0;
    }
}

bool BmpDecoder::fail(std::string reason) {
    m_error = std::move(reason);
    return false;
}

bool BmpDecoder::parse() {
    const std::size_t size = m_file.size();
    const std::uint8_t* file = m_file.data();
    if (size < FileHeaderSize + 4)
        return fail("too short for a BMP file");
    if (file[0] != 'B' || file[1] != 'M')
        return fail("not a BMP file");
    if (u32(file + 2) > size + RowPaddingSlack)
        return fail("file is shorter than its header says");

    const std::uint32_t headerSize = u32(file + FileHeaderSize);
    const bool os2v1 = headerSize == 12;
    const bool os2v2 = headerSize == 16 || headerSize == 64;
    const bool windows = headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                         headerSize == 108 || headerSize == 124;
    if (!os2v1 && !os2v2 && !windows)
        return fail("unknown header size");
    if (FileHeaderSize + headerSize > size)
        return fail("header is cut short");

    const std::uint8_t* header = file + FileHeaderSize;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint32_t compression = Uncompressed;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    if (os2v1) {
        width = u16(header + 4);
        height = u16(header + 6);
        planes = u16(header + 8);
        m_bitsPerPixel = u16(header + 10);
    } else {
        width = i32(header + 4);
        height = i32(header + 8);
        planes = u16(header + 12);
        m_bitsPerPixel = u16(header + 14);
        if (headerSize >= 40) {
            compression = u32(header + 16);
            imageSize = u32(header + 20);
            colorsUsed = u32(header + 32);
        }
    }

    if (planes != 1)
        return fail("plane count is not 1");
    if (height < 0) {
        m_topDown = true;
        height = -height;
    }
    if (width <= 0 || height == 0)
        return fail("image has no pixels");
    if (!sidesAllowed(width, height))
        return fail("image is larger than the program takes: at most " +
                    std::to_string(MaxImageSide) + " pixels a side");
    if (!imageSizeAllowed(width, height, m_memoryBytes))
        return fail("image is larger than the memory free for it: " + std::to_string(width) +
                    " x " + std::to_string(height) + " pixels need " +
                    std::to_string(pictureCost(width, height) >> 20) + " MiB, " +
                    std::to_string(std::max<std::int64_t>(0, m_memoryBytes) >> 20) +
                    " MiB are free");
    m_width = int(width);
    m_height = int(height);

    if (!chooseLayout(compression, os2v2))
        return false;
    const bool runLength =
        m_layout == Layout::Rle4 || m_layout == Layout::Rle8 || m_layout == Layout::Rle24;
    if (runLength && m_topDown)
        return fail("RLE data cannot be stored top-down");

    // Pixel density is metadata only and never a reason to refuse a file.
    std::size_t maskBytes = 0;
    if (m_layout == Layout::BitFields && !readMasks(headerSize, compression, maskBytes))
        return false;

    const std::size_t paletteStart = FileHeaderSize + headerSize + maskBytes;
    m_dataOffset = u32(file + 10);
    if (m_dataOffset < paletteStart || m_dataOffset > size)
        return fail("pixel data offset lies outside the file");
    if (!readPalette(paletteStart, os2v1 ? 3 : 4, colorsUsed))
        return false;
    if (m_layout == Layout::Rgba64)
        m_hasAlpha = true;
    return checkPixelData(imageSize);
}

// Picks how the pixels are stored from the compression and depth. An OS/2 2.x
// header gives compressions 3 and 4 other meanings than a Windows one.
bool BmpDecoder::chooseLayout(std::uint32_t compression, bool os2v2) {
    const int bits = m_bitsPerPixel;
    switch (compression) {
    case Uncompressed:
        if (bits == 1 || bits == 2 || bits == 4 || bits == 8)
            m_layout = Layout::Palette;
        else if (bits == 16 || bits == 32)
            m_layout = Layout::BitFields;
        else if (bits == 24)
            m_layout = Layout::Rgb24;
        else if (bits == 64)
            m_layout = Layout::Rgba64;
        else
            return fail("unsupported bit depth");
        break;
    case RunLength8:
        if (bits != 8)
            return fail("RLE8 data needs 8 bits a pixel");
        m_layout = Layout::Rle8;
        break;
    case RunLength4:
        if (bits != 4)
            return fail("RLE4 data needs 4 bits a pixel");
        m_layout = Layout::Rle4;
        break;
    case BitFieldMasks:
    case AlphaBitFieldMasks:
        if (os2v2)
            return fail("Huffman-compressed data is not supported");
        if (bits != 16 && bits != 32)
            return fail("bit fields need 16 or 32 bits a pixel");
        m_layout = Layout::BitFields;
        break;
    case JpegOrRunLength24:
        if (!os2v2)
            return fail("embedded JPEG data is not supported");
        if (bits != 24)
            return fail("RLE24 data needs 24 bits a pixel");
        m_layout = Layout::Rle24;
        break;
    case Png:
        return fail("embedded PNG data is not supported");
    default:
        return fail("unsupported compression");
    }
    return true;
}

bool BmpDecoder::readMasks(std::size_t headerSize, std::uint32_t compression,
                           std::size_t& maskBytes) {
    const std::uint32_t pixelBits = m_bitsPerPixel == 32 ? 0xffffffffu : (1u << m_bitsPerPixel) - 1;
    std::array<std::uint32_t, 4> masks{};
    if (compression == Uncompressed) {
        if (m_bitsPerPixel == 16)
            masks = {0x7c00, 0x03e0, 0x001f, 0};
        else
            masks = {0xff0000, 0xff00, 0xff, 0};
        // Headers with an alpha mask give it meaning without bit fields too; one
        // that is absent, zero, broken or overlaps the colours leaves the pixels opaque.
        if (headerSize >= 56) {
            const std::uint32_t alpha = u32(m_file.data() + MaskOffset + 12);
            if ((alpha & (masks[0] | masks[1] | masks[2] | ~pixelBits)) == 0 && contiguous(alpha))
                masks[3] = alpha;
        }
    } else {
        const std::size_t wanted = compression == AlphaBitFieldMasks ? 4 : 3;
        const std::size_t inHeader = headerSize >= 56 ? 4 : headerSize >= 52 ? 3 : 0;
        maskBytes = wanted > inHeader ? (wanted - inHeader) * 4 : 0;
        if (FileHeaderSize + headerSize + maskBytes > m_file.size())
            return fail("bit fields are cut short");
        const std::size_t count = std::max(wanted, inHeader);
        for (std::size_t i = 0; i < count; ++i)
            masks[i] = u32(m_file.data() + MaskOffset + 4 * i);
    }

    for (std::size_t i = 0; i < masks.size(); ++i) {
        const std::uint32_t mask = masks[i];
        if (mask & ~pixelBits)
            return fail("bit field lies outside the pixel");
        Channel& channel = m_channels[i];
        channel = Channel{};
        if (mask == 0)
            continue;
        channel.mask = mask;
        channel.shift = std::countr_zero(mask);
        channel.max = mask >> channel.shift;
        if (!contiguous(mask))
            return fail("bit field is not contiguous");
    }
    if (masks[0] == 0 && masks[1] == 0 && masks[2] == 0)
        return fail("no colour bit fields");
    m_hasAlpha = masks[3] != 0;
    return true;
}

bool BmpDecoder::readPalette(std::size_t start, std::size_t entrySize, std::uint32_t declared) {
    if (m_layout != Layout::Palette && m_layout != Layout::Rle4 && m_layout != Layout::Rle8)
        return true;

    // The pixel offset bounds the palette: a declared count that runs past it
    // is cut to what fits. A palette may list more colours than the depth can
    // name; the extra ones are never used. Without a declared count the file
    // holds as many as fit.
    const std::size_t room = (m_dataOffset - start) / entrySize;
    const std::size_t full = std::size_t(1) << m_bitsPerPixel;
    const std::size_t listed = declared != 0 ? std::min<std::size_t>(declared, room) : room;
    m_paletteSize = int(std::min(listed, full));
    if (m_paletteSize == 0)
        return fail("palette is empty");
    for (int i = 0; i < m_paletteSize; ++i) {
        const std::uint8_t* entry = m_file.data() + start + std::size_t(i) * entrySize;
        m_palette[i] = opaque(entry[2], entry[1], entry[0]);
    }
    // A pixel that names a colour beyond the palette shows black, as most
    // readers show it; m_palette covers every index the depth can name.
    std::fill(m_palette.begin() + m_paletteSize, m_palette.end(), opaque(0, 0, 0));
    return true;
}

bool BmpDecoder::checkPixelData(std::uint32_t imageSize) {
    const std::size_t available = m_file.size() - m_dataOffset;
    m_rowBytes = (std::size_t(m_width) * m_bitsPerPixel + 31) / 32 * 4;
    if (m_layout != Layout::Rle4 && m_layout != Layout::Rle8 && m_layout != Layout::Rle24) {
        // The rows alone say where uncompressed pixels end, and writers get the
        // image-size field wrong, so it is not read. Every row but the last must
        // be whole; the last needs only its pixels.
        const std::size_t lastRow = (std::size_t(m_width) * m_bitsPerPixel + 7) / 8;
        m_dataSize = m_rowBytes * std::size_t(m_height - 1) + lastRow;
        if (m_dataSize > available)
            return fail("pixel data is cut short");
        return true;
    }

    if (imageSize > available + RowPaddingSlack)
        return fail("file is shorter than its image size says");
    m_dataSize = imageSize != 0 ? std::min<std::size_t>(imageSize, available) : available;
    return walkRle([](int, int, std::uint32_t) {});
}

// Walks the RLE stream, calling put(x, y, value) for every pixel it sets, with y
// counted from the bottom row and value a palette index (RLE4, RLE8) or an
// opaque colour (RLE24). Every position handed to put lies inside the image.
// A run may go on into the padding of its row as stored uncompressed, as
// writers that encode whole stored rows leave it; it is cut at the row's end.
template <typename Put> bool BmpDecoder::walkRle(Put&& put) {
    const std::uint8_t* data = m_file.data() + m_dataOffset;
    const std::size_t size = m_dataSize;
    const int width = m_width;
    const int height = m_height;
    const auto storedWidth = std::uint32_t(m_rowBytes * 8 / std::size_t(m_bitsPerPixel));
    const Layout layout = m_layout;
    std::size_t pos = 0;
    int x = 0;
    int y = 0;
    bool skipped = false;
    const auto complete = [&] { return y >= height || (y == height - 1 && x == width); };
    const auto fits = [&](std::uint32_t count) {
        return y < height && count <= std::uint32_t(width - x);
    };

    while (true) {
        if (size - pos < 2) {
            // A stream may stop without its end marker once every pixel is set.
            if (!complete())
                return fail("RLE data ends early");
            break;
        }
        const std::uint32_t first = data[pos];
        const std::uint32_t second = data[pos + 1];
        pos += 2;

        if (first > 0) { // a run of `first` pixels of one value (two for RLE4)
            if (y >= height || first > storedWidth - std::uint32_t(x))
                return fail("RLE run overruns the image");
            const std::uint32_t count = std::min(first, std::uint32_t(width - x));
            if (layout == Layout::Rle24) {
                if (size - pos < 2)
                    return fail("RLE data ends early");
                const std::uint32_t colour = opaque(data[pos + 1], data[pos], second);
                pos += 2;
                for (std::uint32_t i = 0; i < count; ++i)
                    put(x++, y, colour);
            } else if (layout == Layout::Rle8) {
                for (std::uint32_t i = 0; i < count; ++i)
                    put(x++, y, second);
            } else {
                for (std::uint32_t i = 0; i < count; ++i)
                    put(x++, y, (i & 1) ? (second & 15) : (second >> 4));
            }
        } else if (second == 0) { // end of line
            if (y >= height)
                return fail("RLE data runs past the last row");
            if (x < width)
                skipped = true;
            x = 0;
            ++y;
        } else if (second == 1) { // end of bitmap
            if (!complete())
                skipped = true;
            break;
        } else if (second == 2) { // move right and up
            if (size - pos < 2)
                return fail("RLE data ends early");
            const std::uint32_t dx = data[pos];
            const std::uint32_t dy = data[pos + 1];
            pos += 2;
            if (dx > std::uint32_t(width - x) || dy > std::uint32_t(height - y))
                return fail("RLE move leaves the image");
            if (dx != 0 || dy != 0)
                skipped = true;
            x += int(dx);
            y += int(dy);
        } else { // `second` literal pixels, padded to an even byte count
            const std::uint32_t count = second;
            std::size_t bytes = layout == Layout::Rle24  ? std::size_t(count) * 3
                                : layout == Layout::Rle8 ? count
                                                         : (count + 1) / 2;
            bytes += bytes & 1;
            if (size - pos < bytes)
                return fail("RLE data ends early");
            if (!fits(count))
                return fail("RLE literal overruns the image");
            const std::uint8_t* literal = data + pos;
            for (std::uint32_t i = 0; i < count; ++i) {
                std::uint32_t value;
                if (layout == Layout::Rle24)
                    value = opaque(literal[3 * i + 2], literal[3 * i + 1], literal[3 * i]);
                else if (layout == Layout::Rle8)
                    value = literal[i];
                else
                    value = (i & 1) ? (literal[i / 2] & 15) : (literal[i / 2] >> 4);
                put(x++, y, value);
            }
            pos += bytes;
        }
    }
    if (skipped)
        m_hasAlpha = true;
    return true;
}

std::uint32_t* BmpDecoder::outputRow(std::uint32_t* pixels, std::size_t stride, int fileRow) const {
    const int y = m_topDown ? fileRow : m_height - 1 - fileRow;
    return pixels + std::size_t(y) * stride;
}

bool BmpDecoder::decode(std::uint32_t* pixels, std::size_t stride) {
    if (!isValid())
        return false;
    switch (m_layout) {
    case Layout::Palette:
        decodePalette(pixels, stride);
        return true;
    case Layout::BitFields:
        decodeBitFields(pixels, stride);
        return true;
    case Layout::Rgb24:
        decodeRgb24(pixels, stride);
        return true;
    case Layout::Rgba64:
        decodeRgba64(pixels, stride);
        return true;
    case Layout::Rle4:
    case Layout::Rle8:
    case Layout::Rle24: {
        for (int y = 0; y < m_height; ++y)
            std::fill_n(pixels + std::size_t(y) * stride, m_width, 0u);
        const bool indexed = m_layout != Layout::Rle24;
        return walkRle([&](int x, int y, std::uint32_t value) {
            outputRow(pixels, stride, y)[x] = indexed ? m_palette[value] : value;
        });
    }
    }
    return false;
}

void BmpDecoder::decodePalette(std::uint32_t* pixels, std::size_t stride) const {
    const std::uint8_t* data = m_file.data() + m_dataOffset;
    const int bits = m_bitsPerPixel;
    const std::uint32_t indexMask = (1u << bits) - 1;
    for (int row = 0; row < m_height; ++row) {
        const std::uint8_t* src = data + std::size_t(row) * m_rowBytes;
        std::uint32_t* out = outputRow(pixels, stride, row);
        if (bits == 8) {
            for (int x = 0; x < m_width; ++x)
                out[x] = m_palette[src[x]];
            continue;
        }
        for (int x = 0; x < m_width; ++src) {
            const std::uint32_t byte = *src;
            for (int shift = 8 - bits; shift >= 0 && x < m_width; shift -= bits, ++x)
                out[x] = m_palette[(byte >> shift) & indexMask];
        }
    }
}

void BmpDecoder::decodeBitFields(std::uint32_t* pixels, std::size_t stride) const {
    const std::uint8_t* data = m_file.data() + m_dataOffset;
    const Channel& red = m_channels[0];
    const Channel& green = m_channels[1];
    const Channel& blue = m_channels[2];
    const Channel& alpha = m_channels[3];
    const auto convert = [&](std::uint32_t value) {
        const auto channel = [value](const Channel& c, std::uint32_t absent) {
            const std::uint32_t bits = (value & c.mask) >> c.shift;
            return c.max == 0 ? absent : c.max == 255 ? bits : scaleTo8(bits, c.max);
        };
        return channel(alpha, 255) << 24 | channel(red, 0) << 16 | channel(green, 0) << 8 |
               channel(blue, 0);
    };

    if (m_bitsPerPixel == 16) {
        std::vector<std::uint32_t> colours(1 << 16);
        for (std::uint32_t value = 0; value < colours.size(); ++value)
            colours[value] = convert(value);
        for (int row = 0; row < m_height; ++row) {
            const std::uint8_t* src = data + std::size_t(row) * m_rowBytes;
            std::uint32_t* out = outputRow(pixels, stride, row);
            for (int x = 0; x < m_width; ++x)
                out[x] = colours[u16(src + 2 * x)];
        }
        return;
    }

    const bool standardColours = red.mask == 0xff0000 && green.mask == 0xff00 && blue.mask == 0xff;
    const bool standardAlpha = alpha.mask == 0 || alpha.mask == 0xff000000u;
    const std::uint32_t forcedAlpha = alpha.mask == 0 ? 0xff000000u : 0;
    for (int row = 0; row < m_height; ++row) {
        const std::uint8_t* src = data + std::size_t(row) * m_rowBytes;
        std::uint32_t* out = outputRow(pixels, stride, row);
        if (standardColours && standardAlpha) {
            for (int x = 0; x < m_width; ++x)
                out[x] = u32(src + 4 * x) | forcedAlpha;
        } else {
            for (int x = 0; x < m_width; ++x)
                out[x] = convert(u32(src + 4 * x));
        }
    }
}

void BmpDecoder::decodeRgb24(std::uint32_t* pixels, std::size_t stride) const {
    const std::uint8_t* data = m_file.data() + m_dataOffset;
    for (int row = 0; row < m_height; ++row) {
        const std::uint8_t* src = data + std::size_t(row) * m_rowBytes;
        std::uint32_t* out = outputRow(pixels, stride, row);
        int x = 0;
#if VELTRANE_X86
        if (hasSsse3()) {
            x = expandRgb24Ssse3(src, out, m_width);
            src += 3 * std::size_t(x);
        }
#endif
        if constexpr (std::endian::native == std::endian::little) {
            // Four pixels at a time, from one 64-bit and one 32-bit load.
            for (; x + 4 <= m_width; x += 4, src += 12) {
                std::uint64_t low;
                std::uint32_t high;
                std::memcpy(&low, src, 8);
                std::memcpy(&high, src + 8, 4);
                out[x] = 0xff000000u | std::uint32_t(low);
                out[x + 1] = 0xff000000u | std::uint32_t(low >> 24);
                out[x + 2] = 0xff000000u | std::uint32_t(low >> 48) | high << 16;
                out[x + 3] = 0xff000000u | high >> 8;
            }
        }
        for (; x < m_width; ++x, src += 3)
            out[x] = opaque(src[2], src[1], src[0]);
    }
}

// 64-bit pixels: blue, green, red, alpha, each a signed 2.13 fixed-point value;
// colours are linear light, brought to sRGB here.
void BmpDecoder::decodeRgba64(std::uint32_t* pixels, std::size_t stride) const {
    const std::uint8_t* data = m_file.data() + m_dataOffset;
    const std::vector<std::uint8_t>& srgb = linearToSrgb();
    for (int row = 0; row < m_height; ++row) {
        const std::uint8_t* src = data + std::size_t(row) * m_rowBytes;
        std::uint32_t* out = outputRow(pixels, stride, row);
        for (int x = 0; x < m_width; ++x, src += 8) {
            const std::uint32_t blue = srgb[clampFixed(u16(src))];
            const std::uint32_t green = srgb[clampFixed(u16(src + 2))];
            const std::uint32_t red = srgb[clampFixed(u16(src + 4))];
            const std::uint32_t alpha = scaleTo8(clampFixed(u16(src + 6)), FixedOne);
            out[x] = alpha << 24 | red << 16 | green << 8 | blue;
        }
    }
}

} // namespace bmp
