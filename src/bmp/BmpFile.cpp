#include "bmp/BmpFile.h"

#include "bmp/BmpDecoder.h"
#include "bmp/MappedFile.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace bmp {
namespace {

constexpr std::size_t HeadersSize = 14 + 40;
constexpr std::uint32_t PixelsPerMetre = 3780; // 96 DPI
// Rows are converted into a buffer of about this size before each write.
constexpr std::size_t ChunkBytes = 256 * 1024;
constexpr std::size_t HugePageBytes = std::size_t(2) << 20;

// Asks the kernel to back the whole 2 MiB pages inside [begin, begin + bytes)
// with huge pages. A canvas-sized picture is tens of MiB, and faulting that in
// 4 KiB at a time costs more than converting its pixels.
void adviseHugePages(void* begin, std::size_t bytes) {
#ifdef __linux__
    const auto first =
        (reinterpret_cast<std::uintptr_t>(begin) + HugePageBytes - 1) & ~(HugePageBytes - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(HugePageBytes - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}

// An uninitialised 32-bit image; a large one on huge-page boundaries.
QImage newImage(int width, int height, QImage::Format format) {
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (bytes < HugePageBytes)
        return QImage(width, height, format);
    const std::size_t rounded = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    void* memory = std::aligned_alloc(HugePageBytes, rounded);
    if (!memory)
        return QImage();
    adviseHugePages(memory, rounded);
    return QImage(
        static_cast<uchar*>(memory), width, height, qsizetype(width) * 4, format,
        [](void* pixels) { std::free(pixels); }, memory);
}

// Gives an in-memory target room for the whole file at once, in huge pages.
void prepareBuffer(QBuffer& buffer, std::int64_t bytes) {
    QByteArray& target = buffer.buffer();
    const std::int64_t end = buffer.pos() + bytes;
    if (end > target.capacity())
        target.reserve(end);
    adviseHugePages(target.data() + target.size(), std::size_t(target.capacity() - target.size()));
}

// Stores a row of 0xAARRGGBB pixels as blue, green, red bytes.
void packRow(const QRgb* src, std::size_t width, std::uint8_t* dst) {
    std::size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four pixels at a time, as one 64-bit and one 32-bit store.
        for (; x + 4 <= width; x += 4, dst += 12) {
            const std::uint64_t low = std::uint64_t(src[x] & 0xffffff) |
                                      std::uint64_t(src[x + 1] & 0xffffff) << 24 |
                                      std::uint64_t(src[x + 2]) << 48;
            const std::uint32_t high = (src[x + 2] >> 16 & 0xff) | src[x + 3] << 8;
            std::memcpy(dst, &low, 8);
            std::memcpy(dst + 8, &high, 4);
        }
    }
    for (; x < width; ++x, dst += 3) {
        const QRgb pixel = src[x];
        dst[0] = std::uint8_t(pixel);
        dst[1] = std::uint8_t(pixel >> 8);
        dst[2] = std::uint8_t(pixel >> 16);
    }
}

void put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

std::array<std::uint8_t, HeadersSize> headers(std::uint32_t width, std::uint32_t height,
                                              std::uint32_t pixelBytes) {
    std::array<std::uint8_t, HeadersSize> h{};
    h[0] = 'B';
    h[1] = 'M';
    put32(&h[2], std::uint32_t(HeadersSize) + pixelBytes);
    put32(&h[10], HeadersSize);
    put32(&h[14], 40);
    put32(&h[18], width);
    put32(&h[22], height); // positive: bottom row first
    put16(&h[26], 1);      // planes
    put16(&h[28], 24);     // bits a pixel, no compression
    put32(&h[34], pixelBytes);
    put32(&h[38], PixelsPerMetre);
    put32(&h[42], PixelsPerMetre);
    return h;
}

QImage refuse(QString* reason, const QString& why) {
    if (reason)
        *reason = why;
    return QImage();
}

QImage decodeBmp(std::span<const std::uint8_t> file, QString* reason) {
    BmpDecoder decoder(file, availableMemory());
    if (!decoder.isValid())
        return refuse(reason, QString::fromStdString(decoder.error()));

    QImage image = newImage(decoder.width(), decoder.height(),
                            decoder.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return refuse(reason, QStringLiteral("not enough memory for the image"));
    // The file is mapped, not copied: another program may rewrite it between the
    // check and the decoding, and a stream that no longer holds together then
    // fails here rather than showing half a picture.
    if (!decoder.decode(reinterpret_cast<std::uint32_t*>(image.bits()),
                        std::size_t(image.bytesPerLine()) / 4))
        return refuse(reason, QStringLiteral("the file changed while it was read"));
    return image;
}

} // namespace

QImage readBmp(const QByteArray& bytes, QString* reason) {
    return decodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               std::size_t(bytes.size())),
                     reason);
}

QImage readBmpFile(const QString& path, QString* reason) {
    const MappedFile file(path, MaxBmpFileBytes);
    if (file.tooLarge())
        return refuse(reason,
                      QStringLiteral("the file is larger than any picture the program takes"));
    if (!file.isOpen())
        return refuse(reason, QStringLiteral("not a readable regular file"));
    QImage image;
    if (!file.guardedRead(
            [&](std::span<const std::uint8_t> bytes) { image = decodeBmp(bytes, reason); }))
        return refuse(reason, QStringLiteral("the file shrank while it was read"));
    return image;
}

bool writeBmp(const QImage& image, QIODevice& out) {
    if (image.isNull())
        return false;
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage source =
        direct ? image
               : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                               : QImage::Format_RGB32);
    if (source.isNull())
        return false;

    const std::size_t width = std::size_t(source.width());
    const std::size_t height = std::size_t(source.height());
    const std::size_t rowBytes = (width * 3 + 3) & ~std::size_t(3);
    const std::size_t pixelBytes = rowBytes * height;
    if (pixelBytes > std::numeric_limits<std::uint32_t>::max() - HeadersSize)
        return false;

    const auto head =
        headers(std::uint32_t(width), std::uint32_t(height), std::uint32_t(pixelBytes));
    if (out.write(reinterpret_cast<const char*>(head.data()), std::int64_t(head.size())) !=
        std::int64_t(head.size()))
        return false;
    if (auto* buffer = qobject_cast<QBuffer*>(&out))
        prepareBuffer(*buffer, std::int64_t(pixelBytes));

    // The buffer starts zeroed and only the pixel bytes of each row are
    // overwritten, so the row padding stays zero.
    const std::size_t rowsPerChunk = std::max<std::size_t>(1, ChunkBytes / rowBytes);
    std::vector<std::uint8_t> chunk(rowsPerChunk * rowBytes);
    std::size_t rowsLeft = height;
    while (rowsLeft > 0) {
        const std::size_t rows = std::min(rowsPerChunk, rowsLeft);
        for (std::size_t i = 0; i < rows; ++i) {
            const int y = int(rowsLeft - 1 - i);
            packRow(reinterpret_cast<const QRgb*>(source.constScanLine(y)), width,
                    chunk.data() + i * rowBytes);
        }
        const std::int64_t bytes = std::int64_t(rows * rowBytes);
        if (out.write(reinterpret_cast<const char*>(chunk.data()), bytes) != bytes)
            return false;
        rowsLeft -= rows;
    }
    return true;
}

} // namespace bmp
