/*
 * Tests the BMP reader on small files built byte by byte in memory. bmpFile puts together headers,
 * palette and pixels, the helpers around it make typical pictures, and patched overwrites a single
 * field to make variants. The tests send these through bmp::readBmp or a BmpDecoder and compare
 * the result with pixels worked out by hand, or expect a refusal with a reason. One test reads a
 * sample picture instead and needs VELTRANE_TESTDATA to name the folder that holds it.
 */
#include "bmp/BmpDecoder.h"
#include "bmp/BmpFile.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <array>
#include <vector>

using bmp::BmpDecoder;

namespace {

constexpr std::int64_t GiB = std::int64_t(1) << 30;
// More memory than any picture the program takes costs.
constexpr std::int64_t PlentyOfMemory = std::int64_t(1) << 40;

BmpDecoder decoderOf(const QByteArray& file, std::int64_t memoryBytes = PlentyOfMemory) {
    // The span points into the caller's array without copying it, so the array must outlive any
    // decoding. rleChangedAfterTheCheckFails relies on this sharing to change the bytes under the
    // decoder.
    return BmpDecoder(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                std::size_t(file.size())),
                      memoryBytes);
}

void append16(QByteArray& bytes, std::uint16_t value) {
    // Low byte first, as BMP stores numbers: 0x1234 becomes 34 12.
    bytes.append(char(value & 0xff)).append(char(value >> 8));
}

void append32(QByteArray& bytes, std::uint32_t value) {
    // The low half goes first, which makes the four bytes little-endian as a whole.
    append16(bytes, std::uint16_t(value));
    append16(bytes, std::uint16_t(value >> 16));
}

// Describes the info header that bmpFile writes. The defaults give one 24-bit pixel without
// compression, so a test sets just the fields it is about.
struct Header {
    int size = 40; // 40 or 56 (bit-field masks inside)
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha
};

// A BMP file with a Windows info header, then the palette and pixel bytes as given.
QByteArray bmpFile(const Header& h, const QByteArray& palette, const QByteArray& pixels) {
    QByteArray info;
    // The fields up to the important-colour count take 40 bytes, and the offset constants below
    // depend on their order.
    append32(info, std::uint32_t(h.size));
    append32(info, std::uint32_t(h.width));
    append32(info, std::uint32_t(h.height));
    append16(info, 1);
    append16(info, h.bitsPerPixel);
    append32(info, h.compression);
    append32(info, 0);    // image size: left to the reader
    append32(info, 2835); // pixels per metre
    append32(info, 2835);
    // A palette entry takes four bytes, so the 12 bytes of three colours count as 3.
    append32(info, std::uint32_t(palette.size() / 4)); // colours used
    append32(info, 0);
    // The masks fill bytes 40 to 55, so a 40-byte header has no room for them.
    if (h.size >= 56)
        for (std::uint32_t mask : h.masks)
            append32(info, mask);
    // Headers of 108 and 124 bytes get zeros after the masks; those of 40 and 56 already have
    // their full length.
    info.resize(h.size, '\0');

    QByteArray file("BM");
    // The file header is 14 bytes: the two letters and three 32-bit fields. With a 40-byte info
    // header and three colours the pixels start at 66.
    const std::uint32_t offset = 14 + std::uint32_t(info.size() + palette.size());
    append32(file, offset + std::uint32_t(pixels.size()));
    append32(file, 0);
    append32(file, offset);
    return file + info + palette + pixels;
}

// An RLE8 picture with a palette of red, green and blue (indices 0, 1, 2).
QByteArray rle8File(std::int32_t width, std::int32_t height, const QByteArray& stream) {
    // Entries are stored as blue, green, red and an unused byte, so 0000ff00 is red.
    const QByteArray palette = QByteArray::fromHex("0000ff00"
                                                   "00ff0000"
                                                   "ff000000");
    // Compression 1 is RLE8.
    return bmpFile({40, width, height, 8, 1, {}}, palette, stream);
}

QByteArray patched(QByteArray file, int offset, std::uint32_t value) {
    // The file is taken by value, so the caller's copy stays as it was. Four bytes are always
    // overwritten, and they must lie within the file.
    qToLittleEndian<std::uint32_t>(value, file.data() + offset);
    return file;
}

// Offsets in a file with a Windows info header.
constexpr int FileSizeField = 2;
// The 14 bytes of the file header plus the field's place in the info header, here 20.
constexpr int ImageSizeField = 34;
// Two neighbouring fields, horizontal then vertical; the second is at this offset plus 4.
constexpr int DensityFields = 38;
constexpr int ColoursUsedField = 46;
// Exists in headers of 56 bytes and more. In a file with a 40-byte header this offset falls into
// the palette or the pixels.
constexpr int AlphaMaskField = 66;

// 3 x 2 pictures with hand-picked pixels, bottom row first in the file.
QByteArray palette8File() {
    const QByteArray palette = QByteArray::fromHex("0000ff00"
                                                   "00ff0000"
                                                   "ff000000");
    // Three indices and one padding byte a row: red, green, blue at the bottom and blue, green,
    // red at the top.
    return bmpFile({40, 3, 2, 8, 0, {}}, palette, QByteArray::fromHex("000102 00 020100 00"));
}

QByteArray rgb24File() {
    // Pixels are stored as blue, green, red, so 102030 reads as 0xff302010. Nine bytes of pixels
    // are padded to twelve a row, which gives the image size of 24 set below.
    const QByteArray rows = QByteArray::fromHex("0000ff 00ff00 ff0000 000000"
                                                "ffffff 808080 102030 000000");
    return patched(bmpFile({40, 3, 2, 24, 0, {}}, {}, rows), ImageSizeField, 24);
}

// 2 x 1, 32 bits a pixel without bit fields, alpha bytes that differ.
QByteArray rgba32File(int headerSize) {
    // Red with a fourth byte of 0x80, then green with 0. Read as alpha these are half clear and
    // fully clear; ignored, both pixels are opaque.
    return bmpFile({headerSize, 2, 1, 32, 0, {}}, {}, QByteArray::fromHex("0000ff80 00ff0000"));
}

QImage argb(const QImage& image) {
    // QImage's comparison takes images of different formats as different, so both sides must have
    // the same one.
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool hasClearPixel(const QImage& image) {
    // Partly clear counts too: an alpha of 0x80 is enough.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return true;
    return false;
}

QImage pixelsOf(int width, int height, const QList<QRgb>& topRowFirst) {
    // The new image's pixels are uninitialised, so the list must hold width times height colours.
    QImage image(width, height, QImage::Format_ARGB32);
    // With a width of 3, entry 4 lands at x 1, y 1.
    for (int i = 0; i < topRowFirst.size(); ++i)
        image.setPixel(i % width, i / width, topRowFirst[i]);
    return image;
}

// A picture written as rows of letters, top row first: R, G, B for the three
// palette colours, K for black, '.' for a transparent pixel.
QString pictureText(const QImage& image) {
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Alpha is tested first, so a clear pixel is '.' whatever its colour. A colour outside
            // the alphabet shows as '?', which no expected picture contains.
            row += qAlpha(pixel) == 0     ? '.'
                   : pixel == 0xffff0000u ? 'R'
                   : pixel == 0xff00ff00u ? 'G'
                   : pixel == 0xff0000ffu ? 'B'
                   : pixel == 0xff000000u ? 'K'
                                          : '?';
        }
        rows << row;
    }
    // Rows are parted by a space: "GGBB RRRR" has the top row first.
    return rows.join(' ');
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is no test itself: it
// fills the table for its namesake, which then runs once for each row.
class TestBmpDecoder : public QObject {
    Q_OBJECT

  private slots:
    void sizeLimit_data();
    void sizeLimit();
    void refusesOversizedHeader_data();
    void refusesOversizedHeader();
    void rle8Stream_data();
    void rle8Stream();
    void rle8RunsThroughStoredRows();
    void bitFieldScaling_data();
    void bitFieldScaling();
    void honoursStride();
    void rleChangedAfterTheCheckFails();
    void headerVariant_data();
    void headerVariant();
};

// A picture costs 16 bytes a pixel (its 32-bit pixels four times over) and its
// sides reach 32767 pixels, whatever the memory.
void TestBmpDecoder::sizeLimit_data() {
    QTest::addColumn<std::int64_t>("width");
    QTest::addColumn<std::int64_t>("height");
    QTest::addColumn<std::int64_t>("memory");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("widest") << std::int64_t(32767) << std::int64_t(1) << PlentyOfMemory << true;
    QTest::newRow("too wide") << std::int64_t(32768) << std::int64_t(1) << PlentyOfMemory << false;
    QTest::newRow("too tall") << std::int64_t(1) << std::int64_t(32768) << PlentyOfMemory << false;
    // About 1.07 billion pixels at 16 bytes need just under 16 GiB, well within the memory given,
    // so the side limit alone decides.
    QTest::newRow("largest") << std::int64_t(32767) << std::int64_t(32767) << PlentyOfMemory
                             << true;
    // 2^28 pixels at 16 bytes are exactly 4 GiB: a need equal to the memory is allowed, one byte
    // less is not.
    QTest::newRow("16384 x 16384 in 4 GiB")
        << std::int64_t(16384) << std::int64_t(16384) << 4 * GiB << true;
    QTest::newRow("16384 x 16384 in a byte less")
        << std::int64_t(16384) << std::int64_t(16384) << 4 * GiB - 1 << false;
    // The need is 1,600,000,000 bytes; 1.5 GiB is 1,610,612,736 and 1 GiB is 1,073,741,824.
    QTest::newRow("10000 x 10000 in 1.5 GiB")
        << std::int64_t(10000) << std::int64_t(10000) << 3 * GiB / 2 << true;
    QTest::newRow("10000 x 10000 in 1 GiB")
        << std::int64_t(10000) << std::int64_t(10000) << GiB << false;
    // Even a single pixel needs its 16 bytes.
    QTest::newRow("no memory") << std::int64_t(1) << std::int64_t(1) << std::int64_t(0) << false;
    QTest::newRow("empty") << std::int64_t(0) << std::int64_t(5) << PlentyOfMemory << false;
    QTest::newRow("negative") << std::int64_t(-4) << std::int64_t(5) << PlentyOfMemory << false;
}

void TestBmpDecoder::sizeLimit() {
    QFETCH(std::int64_t, width);
    QFETCH(std::int64_t, height);
    QFETCH(std::int64_t, memory);
    QFETCH(bool, allowed);
    QCOMPARE(bmp::imageSizeAllowed(width, height, memory), allowed);
}

// A tiny RLE file can claim any size; the header check must refuse it before
// anything is allocated, and accept sizes within the limit. The reason names
// what the picture is larger than.
void TestBmpDecoder::refusesOversizedHeader_data() {
    QTest::addColumn<std::int32_t>("width");
    QTest::addColumn<std::int32_t>("height");
    QTest::addColumn<std::int64_t>("memory");
    QTest::addColumn<QString>("refusal"); // empty: valid
    QTest::newRow("32767 x 1") << 32767 << 1 << PlentyOfMemory << QString();
    QTest::newRow("32768 x 1") << 32768 << 1 << PlentyOfMemory << "at most 32767 pixels a side";
    QTest::newRow("16384 x 16384 in 4 GiB") << 16384 << 16384 << 4 * GiB << QString();
    // Both figures in the message are checked: 2^28 pixels at 16 bytes are 4096 MiB, and the 3 GiB
    // given are 3072 MiB.
    QTest::newRow("16384 x 16384 in 3 GiB")
        << 16384 << 16384 << 3 * GiB << "16384 x 16384 pixels need 4096 MiB, 3072 MiB are free";
    QTest::newRow("65535 x 65535") << 65535 << 65535 << PlentyOfMemory << "32767 pixels a side";
}

void TestBmpDecoder::refusesOversizedHeader() {
    QFETCH(std::int32_t, width);
    QFETCH(std::int32_t, height);
    QFETCH(std::int64_t, memory);
    QFETCH(QString, refusal);
    const BmpDecoder decoder =
        decoderOf(rle8File(width, height, QByteArray::fromHex("0001")), memory);
    QCOMPARE(decoder.isValid(), refusal.isEmpty());
    if (!refusal.isEmpty()) {
        const QString error = QString::fromStdString(decoder.error());
        // Matched by parts, so the wording around them may change without breaking the test.
        QVERIFY2(error.contains("larger") && error.contains(refusal), qPrintable(error));
    }
}

// RLE8 semantics on a 4 x 2 picture, whose rows have no padding, and on a 5 x 2
// one, whose rows are stored in 8 bytes: runs, padded literals, moves, early
// ends, runs that go on into a row's padding, and every way a stream can try
// to leave the picture or its palette.
void TestBmpDecoder::rle8Stream_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("picture"); // empty: refused

    // A pair is a run length and a palette index, 0000 ends a row and 0001 ends the picture. Rows
    // come bottom first in the stream but top first in the expected text: 0400 is the RRRR at the
    // end, 0201 0202 the GGBB in front.
    QTest::newRow("runs") << 4 << QByteArray::fromHex("0400 0000 0201 0202 0001") << "GGBB RRRR";
    // 0003 announces three literal indices, and the 00 after them only keeps the stream at an even
    // length. The 0100 that follows adds the R.
    QTest::newRow("padded literal")
        << 4 << QByteArray::fromHex("0003 010201 00 0100 0000 0402 0001") << "BBBB GBGR";
    // 0002 moves by the next two bytes, right and up: from x 1 after the G, 2 to the right and 1
    // up lands on the top row's last pixel. The pixels passed over stay clear.
    QTest::newRow("move") << 4 << QByteArray::fromHex("0101 00020201 0102 0001") << "...B G...";
    QTest::newRow("early end of line")
        << 4 << QByteArray::fromHex("0200 0000 0401 0001") << "GGGG RR..";
    QTest::newRow("early end of picture") << 4 << QByteArray::fromHex("0400 0001") << ".... RRRR";
    // Both rows are complete, so the missing 0001 is forgiven; the next case stops with half a row
    // unset and is refused.
    QTest::newRow("no end marker once full")
        << 4 << QByteArray::fromHex("0400 0000 0401") << "GGGG RRRR";
    QTest::newRow("ends midway") << 4 << QByteArray::fromHex("0400 0000 0201") << QString();
    QTest::newRow("run past row end") << 4 << QByteArray::fromHex("0500 0001") << QString();
    QTest::newRow("literal past row end")
        << 4 << QByteArray::fromHex("0005 0000000000 00 0001") << QString();
    // Four indices announced, two bytes left.
    QTest::newRow("literal cut short") << 4 << QByteArray::fromHex("0004 0000") << QString();
    // Five to the right is beyond a width of 4, even with no pixel drawn there.
    QTest::newRow("move past the right") << 4 << QByteArray::fromHex("0002 0500 0001") << QString();
    QTest::newRow("move past the top") << 4 << QByteArray::fromHex("0002 0003 0001") << QString();
    // After two complete rows another end of row leads above the picture, where the run of one
    // pixel has nowhere to go.
    QTest::newRow("row past the top")
        << 4 << QByteArray::fromHex("0400 0000 0401 0000 0100 0001") << QString();
    // The palette has indices 0 to 2, so 3 lies just outside.
    QTest::newRow("index beyond palette shows black")
        << 4 << QByteArray::fromHex("0403 0000 0401 0001") << "GGGG KKKK";

    // The run of 8 covers the five pixels and the three bytes of padding. In the top row 3 and 5
    // also make 8, of which two B are visible.
    QTest::newRow("run into the padding, cut at the row's end")
        << 5 << QByteArray::fromHex("0800 0000 0301 0502 0001") << "GGGBB RRRRR";
    // The five pixels are complete before 0302 begins, so its blue shows nowhere.
    QTest::newRow("run within the padding alone")
        << 5 << QByteArray::fromHex("0500 0302 0000 0501 0001") << "GGGGG RRRRR";
    // Nine is one more than the stored row holds.
    QTest::newRow("run past the padding")
        << 5 << QByteArray::fromHex("0900 0000 0501 0001") << QString();
    // Both rows are filled to the end of their padding, and the last run then starts in a third
    // row.
    QTest::newRow("run into the padding past the last row")
        << 5 << QByteArray::fromHex("0800 0000 0801 0000 0102 0001") << QString();
    // Six literals on a row of five are refused, although a run of the same length may go on into
    // the padding.
    QTest::newRow("literal into the padding")
        << 5 << QByteArray::fromHex("0006 000000000000 0000 0501 0001") << QString();
}

void TestBmpDecoder::rle8Stream() {
    QFETCH(int, width);
    QFETCH(QByteArray, stream);
    QFETCH(QString, picture);
    QString reason;
    // The height is always 2, and the palette is the one of rle8File.
    const QImage image = bmp::readBmp(rle8File(width, 2, stream), &reason);
    if (picture.isEmpty()) {
        QVERIFY2(image.isNull(), qPrintable(pictureText(image)));
        QVERIFY(!reason.isEmpty());
        return;
    }
    QVERIFY2(!image.isNull(), qPrintable(reason));
    QCOMPARE(pictureText(image), picture);
    // The image has an alpha channel exactly when the stream left pixels unset.
    QCOMPARE(image.hasAlphaChannel(), picture.contains('.'));
}

// A picture as a writer leaves it that encodes each stored row, padding
// included, in runs alone: the last run of a row goes on into the padding when
// the row ends in the padding's colour, or covers the padding alone. 25 x 22
// pixels, rows of 28 bytes.
void TestBmpDecoder::rle8RunsThroughStoredRows() {
    constexpr int Width = 25;
    constexpr int Height = 22;
    constexpr int StoredWidth = 28;
    const QList<QRgb> palette{0xffff0000, 0xff00ff00, 0xff0000ff}; // red, green, blue
    // Gives the palette index of a visible pixel, with rows counted from the bottom as in the
    // file. In row 4 x 0 to 3 are green and the rest red, so its last run covers 21 pixels and 3
    // bytes of padding.
    const auto index = [](int x, int fileRow) {
        switch (fileRow % 3) {
        case 0:
            return 0; // red, one run of 28
        case 1:
            return x < fileRow ? 1 : 0; // green, then red on into the padding
        default:
            return x < 12 ? 2 : 1; // blue, green, then the padding's own run
        }
    };
    QByteArray stream;
    for (int fileRow = 0; fileRow < Height; ++fileRow) {
        for (int x = 0; x < StoredWidth;) {
            // The padding is index 0, red. It extends a row that ends in red and makes a run of
            // its own after one that ends in green.
            const int value = x < Width ? index(x, fileRow) : 0;
            int run = 1;
            while (x + run < StoredWidth &&
                   (x + run < Width ? index(x + run, fileRow) : 0) == value)
                ++run;
            // A run is at most 28 long, so its length fits the single byte.
            stream.append(char(run)).append(char(value));
            x += run;
        }
        // Written after the top row as well, so the stream steps past the picture before its end
        // marker. That must be accepted, as nothing is drawn there.
        stream.append(QByteArray::fromHex("0000"));
    }
    stream.append(QByteArray::fromHex("0001"));
    QImage expected(Width, Height, QImage::Format_ARGB32);
    for (int fileRow = 0; fileRow < Height; ++fileRow)
        for (int x = 0; x < Width; ++x)
            expected.setPixel(x, Height - 1 - fileRow, palette[index(x, fileRow)]);

    QString reason;
    const QImage image = bmp::readBmp(rle8File(Width, Height, stream), &reason);

    QVERIFY2(!image.isNull(), qPrintable(reason));
    QCOMPARE(argb(image), expected);
    QVERIFY(!image.hasAlphaChannel());
}

// Channels of any width are scaled to 8 bits as value * 255 / max, rounded.
void TestBmpDecoder::bitFieldScaling_data() {
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<std::uint32_t>("compression");
    QTest::addColumn<QList<std::uint32_t>>("masks");
    QTest::addColumn<std::uint32_t>("pixel");
    QTest::addColumn<std::uint32_t>("argb");

    const QList<std::uint32_t> none;
    QTest::newRow("555 white") << 16 << 0u << none << 0x7fffu << 0xffffffffu;
    QTest::newRow("555 red") << 16 << 0u << none << 0x7c00u << 0xffff0000u;
    // 1 of 31 scales to 8.2, so 8 in each channel.
    QTest::newRow("555 ones") << 16 << 0u << none << 0x0421u << 0xff080808u;
    // Bit 15 belongs to no channel and must not change the colour.
    QTest::newRow("555 top bit unused") << 16 << 0u << none << 0xffffu << 0xffffffffu;
    const QList<std::uint32_t> m565{0xf800, 0x07e0, 0x001f, 0};
    QTest::newRow("565 white") << 16 << 3u << m565 << 0xffffu << 0xffffffffu;
    // Green has six bits here, so 1 of 63 gives 4.
    QTest::newRow("565 green one") << 16 << 3u << m565 << 0x0020u << 0xff000400u;
    const QList<std::uint32_t> m1555{0x7c00, 0x03e0, 0x001f, 0x8000};
    QTest::newRow("1555 opaque black") << 16 << 3u << m1555 << 0x8000u << 0xff000000u;
    // Clear pixels keep their colour: alpha is 0, yet the channels stay at ff.
    QTest::newRow("1555 clear white") << 16 << 3u << m1555 << 0x7fffu << 0x00ffffffu;
    const QList<std::uint32_t> m2_10{0x3ff00000, 0x000ffc00, 0x000003ff, 0xc0000000};
    // Alpha 2 of 3 is 170, or aa; red 512 of 1023 is 127.6 and rounds to 80 in hex; green is 0 and
    // blue is full.
    QTest::newRow("10-bit half, alpha 2 of 3")
        << 32 << 3u << m2_10 << (2u << 30 | 512u << 20 | 1023u) << 0xaa8000ffu;
    const QList<std::uint32_t> m32{0xffffffff, 0, 0, 0};
    // The value times 255 does not fit 32 bits. The result lies just above 127.5 and rounds to
    // 128. The empty green and blue masks give 0.
    QTest::newRow("32-bit channel half") << 32 << 3u << m32 << 0x80000000u << 0xff800000u;
    QTest::newRow("32-bit channel full") << 32 << 3u << m32 << 0xffffffffu << 0xffff0000u;
    const QList<std::uint32_t> m1{0x1, 0x6, 0x38, 0};
    // Red 1 of 1 is ff, green 1 of 3 is 55 and blue 3 of 7 is 109.3, or 6d. With no alpha mask the
    // pixel is opaque.
    QTest::newRow("1, 2, 3-bit channels")
        << 16 << 3u << m1 << (1u | 1u << 1 | 3u << 3) << 0xffff556du;
}

void TestBmpDecoder::bitFieldScaling() {
    QFETCH(int, bitsPerPixel);
    QFETCH(std::uint32_t, compression);
    QFETCH(QList<std::uint32_t>, masks);
    QFETCH(std::uint32_t, pixel);
    QFETCH(std::uint32_t, argb);

    Header header;
    // Without masks the 40-byte header leaves the reader to its default layout for 16 bits.
    header.size = masks.isEmpty() ? 40 : 56;
    header.bitsPerPixel = std::uint16_t(bitsPerPixel);
    header.compression = compression;
    for (qsizetype i = 0; i < masks.size(); ++i)
        header.masks[i] = masks[i];
    QByteArray pixels;
    // Rows are padded to four bytes, so a 16-bit pixel is written with two zero bytes after it.
    append32(pixels, bitsPerPixel == 16 ? (pixel & 0xffff) : pixel);

    QString reason;
    const QImage image = bmp::readBmp(bmpFile(header, {}, pixels), &reason);
    QVERIFY2(!image.isNull(), qPrintable(reason));
    // Compared as hexadecimal text, so a failure shows the channels readably.
    QCOMPARE(QString::number(image.pixel(0, 0), 16), QString::number(argb, 16));
}

// Rows land stride words apart and nothing between them is touched.
void TestBmpDecoder::honoursStride() {
    QFile file(qEnvironmentVariable("VELTRANE_TESTDATA") + "/bmpsuite/g/pal8w125.bmp");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The picture readBmp gives serves as the reference for decoding straight into a buffer.
    const QImage expected = bmp::readBmp(bytes);
    QVERIFY(!expected.isNull());

    BmpDecoder decoder = decoderOf(bytes);
    QVERIFY(decoder.isValid());
    constexpr std::uint32_t Untouched = 0x12345678;
    // Three spare words after each row, filled with a marker that must survive.
    const std::size_t stride = std::size_t(decoder.width()) + 3;
    std::vector<std::uint32_t> pixels(stride * std::size_t(decoder.height()), Untouched);
    QVERIFY(decoder.decode(pixels.data(), stride));
    for (int y = 0; y < decoder.height(); ++y) {
        const std::uint32_t* row = pixels.data() + std::size_t(y) * stride;
        for (int x = 0; x < decoder.width(); ++x)
            QCOMPARE(row[x], expected.pixel(x, y));
        for (std::size_t x = std::size_t(decoder.width()); x < stride; ++x)
            QCOMPARE(row[x], Untouched);
    }
}

// The decoder reads the bytes it was given twice, to check and to decode; a
// stream rewritten in between (a mapped file another program changes) must not
// pass for a whole picture.
void TestBmpDecoder::rleChangedAfterTheCheckFails() {
    QByteArray file = rle8File(4, 2, QByteArray::fromHex("0400 0000 0401 0001"));
    BmpDecoder decoder = decoderOf(file);
    QVERIFY(decoder.isValid());
    std::vector<std::uint32_t> pixels(8);
    // Succeeds on the unchanged bytes, so the failure below can come from nothing but the change.
    QVERIFY(decoder.decode(pixels.data(), 4));
    // The stream's last four bytes are 04 01 00 01, so this is the second run's length. The array
    // has no other owner, so the write happens in place, in the bytes the decoder's span points
    // to.
    file[file.size() - 4] = char(5); // the second run now passes the row's end
    QVERIFY(!decoder.decode(pixels.data(), 4));
}

// Valid files with one field patched or their end cut: what other readers
// forgive opens with the pixels the file holds; what is truly broken is refused.
void TestBmpDecoder::headerVariant_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("expected"); // null: refused

    const QByteArray pal8 = palette8File();
    // Listed top row first, the reverse of the order in the file.
    const QImage pal8Picture = pixelsOf(3, 2,
                                        {0xff0000ff, 0xff00ff00, 0xffff0000, //
                                         0xffff0000, 0xff00ff00, 0xff0000ff});
    const QByteArray rgb24 = rgb24File();
    const QImage rgb24Picture = pixelsOf(3, 2,
                                         {0xffffffff, 0xff808080, 0xff302010, //
                                          0xffff0000, 0xff00ff00, 0xff0000ff});
    const QImage opaquePair = pixelsOf(2, 1, {0xffff0000, 0xff00ff00});
    // The fourth byte of each pixel taken as alpha: 80 for red, 00 for green.
    const QImage clearPair = pixelsOf(2, 1, {0x80ff0000, 0x0000ff00});

    QTest::newRow("palette as written") << pal8 << pal8Picture;
    QTest::newRow("24-bit as written") << rgb24 << rgb24Picture;
    QTest::newRow("V5 alpha mask")
        << patched(rgba32File(124), AlphaMaskField, 0xff000000) << clearPair;
    QTest::newRow("V4 alpha mask")
        << patched(rgba32File(108), AlphaMaskField, 0xff000000) << clearPair;
    QTest::newRow("V5 without alpha mask") << rgba32File(124) << opaquePair;
    // This mask also covers the bits of red, so it is ignored and the pixels are opaque.
    QTest::newRow("V5 alpha mask over the colours")
        << patched(rgba32File(124), AlphaMaskField, 0xffff0000) << opaquePair;
    QTest::newRow("info header has no alpha mask") << rgba32File(40) << opaquePair;
    // The file ends with the top row's three padding bytes. Without them its pixels are still
    // whole; a fourth byte less cuts into the last pixel.
    QTest::newRow("last row's padding missing") << rgb24.chopped(3) << rgb24Picture;
    QTest::newRow("last row's pixels cut") << rgb24.chopped(4) << QImage();
    QTest::newRow("file size a padding too large")
        << patched(rgb24, FileSizeField, std::uint32_t(rgb24.size() + 3)) << rgb24Picture;
    QTest::newRow("file size far too large")
        << patched(rgb24, FileSizeField, 0x7ddddddd) << QImage();
    QTest::newRow("image size a padding too large")
        << patched(rgb24, ImageSizeField, 27) << rgb24Picture;
    // Without compression the rows' length follows from width and depth, so a wrong image size
    // does no harm.
    QTest::newRow("image size far too large")
        << patched(rgb24, ImageSizeField, 0x7eeeeeee) << rgb24Picture;
    QTest::newRow("image size far too large, palette")
        << patched(pal8, ImageSizeField, 0x7eeeeeee) << pal8Picture;
    QTest::newRow("image size far too small") << patched(rgb24, ImageSizeField, 1) << rgb24Picture;
    // The exaggerated size must not hide that pixels are missing.
    QTest::newRow("image size far too large, last row's pixels cut")
        << patched(rgb24, ImageSizeField, 0x7eeeeeee).chopped(4) << QImage();
    const QByteArray rle8 = rle8File(4, 2, QByteArray::fromHex("0400 0000 0401 0001"));
    // An RLE stream's length cannot be worked out from the picture's size, and here a size past
    // the file is refused.
    QTest::newRow("RLE image size past the file")
        << patched(rle8, ImageSizeField, 0x7eeeeeee) << QImage();
    QTest::newRow("palette count past the pixels")
        << patched(pal8, ColoursUsedField, 0x12341234) << pal8Picture;
    // The densities are 1 and 10000; the pixels must come out unchanged, with no scaling to match.
    QTest::newRow("density ratio 1:10000")
        << patched(patched(pal8, DensityFields, 1), DensityFields + 4, 10000) << pal8Picture;
    // Read as a signed number this is the smallest 32-bit value.
    QTest::newRow("negative density") << patched(rgb24, DensityFields, 0x80000000) << rgb24Picture;
    QByteArray badIndex = pal8;
    badIndex[badIndex.size() - 4] = char(200); // the top row's first pixel
    QImage badIndexPicture = pal8Picture;
    badIndexPicture.setPixel(0, 0, 0xff000000);
    QTest::newRow("index beyond palette shows black") << badIndex << badIndexPicture;
    // Offset 10 holds where the pixels start, after the two letters and two 32-bit fields. Here it
    // points one byte past the end.
    QTest::newRow("pixel offset past the file")
        << patched(pal8, 10, std::uint32_t(pal8.size() + 1)) << QImage();
    // Offset 18 is the width, four bytes into the info header.
    QTest::newRow("width impossible") << patched(pal8, 18, 0x7fffffff) << QImage();
}

void TestBmpDecoder::headerVariant() {
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);
    QString reason;
    const QImage image = bmp::readBmp(file, &reason);
    if (expected.isNull()) {
        QVERIFY2(image.isNull(), "the file should be refused");
        // A refusal must come with a reason to show the user.
        QVERIFY(!reason.isEmpty());
        return;
    }
    QVERIFY2(!image.isNull(), qPrintable(reason));
    QCOMPARE(argb(image), expected);
    // An alpha channel is reported just when some pixel needs it, so a file with an ignored alpha
    // mask must give an image without one.
    QCOMPARE(image.hasAlphaChannel(), hasClearPixel(expected));
}

// Starts a core application without a GUI, so the tests run without a display; QImage does not
// need one.
QTEST_GUILESS_MAIN(TestBmpDecoder)
#include "tst_bmpdecoder.moc"
