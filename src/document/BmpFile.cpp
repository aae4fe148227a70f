/*
 * Reads BMP bytes into a QImage and writes a QImage as an uncompressed 24-bit BMP. Reading lets
 * BmpDecoder judge the bytes first, then has it fill an image of the size it reports. Writing
 * brings the image to a 32-bit format, sends the headers, then the rows from the bottom up in
 * chunks; alpha is dropped on the way.
 */
#include "document/BmpFile.h"

#include "document/BmpDecoder.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace document {
namespace {

constexpr std::size_t kHeadersSize = 14 + 40;
constexpr std::uint32_t kPixelsPerMetre = 3780; // 96 DPI
// Rows are converted into a buffer of about this size before each write.
constexpr std::size_t kChunkBytes = 256 * 1024;

// Stores the low 16 bits in little-endian order, whatever the host's byte order. Higher bits are
// dropped, which put32 relies on.
void put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

// The 14-byte file header followed by the 40-byte info header. Fields not set here stay zero,
// which for the compression field means none.
std::array<std::uint8_t, kHeadersSize> headers(std::uint32_t width, std::uint32_t height,
                                               std::uint32_t pixelBytes) {
    std::array<std::uint8_t, kHeadersSize> h{};
    h[0] = 'B';
    h[1] = 'M';
    put32(&h[2], std::uint32_t(kHeadersSize) + pixelBytes);
    put32(&h[10], kHeadersSize);
    put32(&h[14], 40);
    put32(&h[18], width);
    put32(&h[22], height); // positive: bottom row first
    put16(&h[26], 1);      // planes
    put16(&h[28], 24);     // bits a pixel, no compression
    put32(&h[34], pixelBytes);
    put32(&h[38], kPixelsPerMetre);
    put32(&h[42], kPixelsPerMetre);
    return h;
}

} // namespace

QImage readBmp(const QByteArray& bytes, QString* reason) {
    const auto refuse = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return QImage();
    };
    BmpDecoder decoder(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 std::size_t(bytes.size())));
    if (!decoder.isValid())
        return refuse(QString::fromStdString(decoder.error()));

    QImage image(decoder.width(), decoder.height(),
                 decoder.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return refuse(QStringLiteral("not enough memory for the image"));
    // The decoder's stride counts 32-bit pixels, not bytes, hence the division by 4.
    if (!decoder.decode(reinterpret_cast<std::uint32_t*>(image.bits()),
                        std::size_t(image.bytesPerLine()) / 4))
        return refuse(QString::fromStdString(decoder.error()));
    return image;
}

bool writeBmp(const QImage& image, QIODevice& out) {
    if (image.isNull())
        return false;
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // Both direct formats keep a pixel as a QRgb, which the row loop below reads as it stands;
    // others, premultiplied ones included, are converted first.
    const QImage source =
        direct ? image
               : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                               : QImage::Format_RGB32);
    if (source.isNull())
        return false;

    const std::size_t width = std::size_t(source.width());
    const std::size_t height = std::size_t(source.height());
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const std::size_t rowBytes = (width * 3 + 3) & ~std::size_t(3);
    const std::size_t pixelBytes = rowBytes * height;
    // The file size field has 32 bits and counts the headers too, so the sum of both must fit.
    if (pixelBytes > std::numeric_limits<std::uint32_t>::max() - kHeadersSize)
        return false;

    const auto head =
        headers(std::uint32_t(width), std::uint32_t(height), std::uint32_t(pixelBytes));
    if (out.write(reinterpret_cast<const char*>(head.data()), qint64(head.size())) !=
        qint64(head.size()))
        return false;

    // The buffer starts zeroed and only the pixel bytes of each row are
    // overwritten, so the row padding stays zero.
    const std::size_t rowsPerChunk = std::max<std::size_t>(1, kChunkBytes / rowBytes);
    std::vector<std::uint8_t> chunk(rowsPerChunk * rowBytes);
    std::size_t rowsLeft = height;
    while (rowsLeft > 0) {
        const std::size_t rows = std::min(rowsPerChunk, rowsLeft);
        for (std::size_t i = 0; i < rows; ++i) {
            // Counts down from the last row: with a height of 10 and 4 rows a chunk, the first
            // chunk takes y 9 to 6 and the next 5 to 2.
            const int y = int(rowsLeft - 1 - i);
            const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            std::uint8_t* dst = chunk.data() + i * rowBytes;
            for (std::size_t x = 0; x < width; ++x, dst += 3) {
                const QRgb pixel = src[x];
                // BMP stores blue, green, red; a QRgb holds blue in its lowest byte.
                dst[0] = std::uint8_t(pixel);
                dst[1] = std::uint8_t(pixel >> 8);
                dst[2] = std::uint8_t(pixel >> 16);
            }
        }
        const qint64 bytes = qint64(rows * rowBytes);
        if (out.write(reinterpret_cast<const char*>(chunk.data()), bytes) != bytes)
            return false;
        rowsLeft -= rows;
    }
    return true;
}

} // namespace document
