// The clipboard adapter in one process: decoding what other programs offer,
// the size limits, telling a picture from other content, and the program's own
// image coming back.

#include "TestImages.h"
#include "bmp/PictureLimit.h"
#include "platform/Clipboard.h"
#include "platform/OfferedImage.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>
#include <QtTest>

namespace {

// Bitwise CRC-32 as PNG defines it: the register starts as all ones, bits go in lowest first, and
// the result is inverted. For the four bytes "IEND" it gives 0xae426082, the value that closes
// every PNG file.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        // The cast matters where char is signed: 0x89 would widen to 0xffffff89 and disturb the
        // upper 24 bits of the register.
        crc ^= std::uint8_t(byte);
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is mixed in only when the bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG integers have their highest byte first: 100000 is 0x000186a0 and becomes 00 01 86 a0.
void appendBigEndian(QByteArray& bytes, std::uint32_t value) {
    char field[4];
    qToBigEndian(value, field);
    bytes.append(field, 4);
}

// BMP fields have their lowest byte first: 40000 is 0x9c40 and becomes 40 9c 00 00 with a `size`
// of 4. `size` may be at most 4, as a 32-bit value cannot be shifted by 32 or more; with a smaller
// one the higher bytes are dropped.
void appendLittleEndian(QByteArray& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// `typeAndData` must begin with the four-letter chunk type. The length field counts the data
// alone, hence the - 4, while the checksum covers type and data. A bare "IEND" thus gets length 0.
void appendPngChunk(QByteArray& png, const QByteArray& typeAndData) {
    appendBigEndian(png, std::uint32_t(typeAndData.size() - 4));
    png.append(typeAndData);
    appendBigEndian(png, crc32(typeAndData));
}

// A PNG that claims a size in its header and has no pixel data at all.
QByteArray pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    QByteArray ihdr("IHDR");
    appendBigEndian(ihdr, width);
    appendBigEndian(ihdr, height);
    // The length is given because the bytes contain zeros, at the first of which a plain C string
    // would end. With the two sizes they make the 13 data bytes of an IHDR chunk.
    ihdr.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendPngChunk(png, ihdr);
    appendPngChunk(png, "IDAT");
    appendPngChunk(png, "IEND");
    return png;
}

// A 24-bit BMP that claims a size in its header and has no pixel data at all.
QByteArray bmpHeaderOnly(std::uint32_t width, std::uint32_t height) {
    QByteArray bmp("BM");
    // 14 bytes of file header and 40 of info header. With no palette, the pixel data would start
    // at the same offset, 54.
    appendLittleEndian(bmp, 54, 4); // file size
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, 54, 4); // pixel data offset
    appendLittleEndian(bmp, 40, 4); // info header size
    appendLittleEndian(bmp, width, 4);
    appendLittleEndian(bmp, height, 4);
    appendLittleEndian(bmp, 1, 2);  // planes
    appendLittleEndian(bmp, 24, 2); // bits per pixel
    // The fields so far fill 16 of the info header's 40 bytes; these six fill the other 24. Zero
    // in the first of them, the compression, means plain uncompressed rows.
    for (int i = 0; i < 6; ++i)
        appendLittleEndian(bmp, 0, 4);
    return bmp;
}

// QImage's == is false for images of different formats, and a decoder picks its format from the
// file. Decoded pictures are brought to the format of distinctPixelsImage before they are
// compared.
QImage rgb32(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A slot ending in _data fills the rows with which Qt Test runs the slot of the same name. The
// tests up to offersImage work on a QMimeData of their own; the later ones share the process's one
// clipboard, so each puts its own content there before it asks anything.
class TestClipboard : public QObject {
    Q_OBJECT

  private slots:
    void decodesEachOfferedFormat_data();
    void decodesEachOfferedFormat();
    void prefersPngToOtherFormats();
    void skipsFormatThatDoesNotDecode();
    void refusesImagesOverLimits_data();
    void refusesImagesOverLimits();
    void findsNoImageInOtherContent_data();
    void findsNoImageInOtherContent();

    void offersImage_data();
    void offersImage();

    void ownImageComesBackUnchanged();
    void ownImageOverLimitsIsABitmapNotTaken();
    void clipboardWithoutImageHasNoBitmap_data();
    void clipboardWithoutImageHasNoBitmap();
    void pictureThatCannotBeTakenIsABitmap_data();
    void pictureThatCannotBeTakenIsABitmap();
};

// The offered name and the name of Qt's writer are separate columns, since one file format can be
// offered under several MIME names.
void TestClipboard::decodesEachOfferedFormat_data() {
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("fileFormat");
    QTest::newRow("png") << "image/png" << QByteArray("PNG");
    QTest::newRow("bmp") << "image/bmp" << QByteArray("BMP");
    QTest::newRow("bmp, older name") << "image/x-ms-bmp" << QByteArray("BMP");
    QTest::newRow("another readable format") << "image/x-portable-pixmap" << QByteArray("PPM");
}

void TestClipboard::decodesEachOfferedFormat() {
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, fileFormat);
    const QImage picture = distinctPixelsImage(37, 23);
    QMimeData offered;
    offered.setData(mimeType, encoded(picture, fileFormat));

    QCOMPARE(rgb32(platform::decodeOfferedImage(offered)), picture);
}

// The sizes are swapped, so the result tells which format was decoded. The BMP is added first, so
// the PNG cannot win merely by being first in the list.
void TestClipboard::prefersPngToOtherFormats() {
    const QImage inPng = distinctPixelsImage(20, 10);
    const QImage inBmp = distinctPixelsImage(10, 20);
    QMimeData offered;
    offered.setData("image/bmp", encoded(inBmp, "BMP"));
    offered.setData("image/png", encoded(inPng, "PNG"));

    QCOMPARE(rgb32(platform::decodeOfferedImage(offered)), inPng);
}

void TestClipboard::skipsFormatThatDoesNotDecode() {
    const QImage picture = distinctPixelsImage(16, 9);
    QMimeData offered;
    // The signature is right, so the data passes for a PNG at first sight and fails only later. As
    // PNG is preferred, the BMP is reached only if that failure does not end the search.
    offered.setData("image/png", QByteArray("\x89PNG\r\n\x1a\n garbage", 17));
    offered.setData("image/bmp", encoded(picture, "BMP"));

    QCOMPARE(rgb32(platform::decodeOfferedImage(offered)), picture);
}

void TestClipboard::refusesImagesOverLimits_data() {
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QSize>("acceptedSize");
    const QSize refused(0, 0); // the size of a null image
    // 32767 is the longest side accepted. The other side is one pixel, so only the side's length
    // can decide here and in the next two rows.
    QTest::newRow("width at limit") << encoded(blankMonoImage(32767, 1), "PNG") << QSize(32767, 1);
    QTest::newRow("width over") << encoded(blankMonoImage(32768, 1), "PNG") << refused;
    QTest::newRow("height over") << encoded(blankMonoImage(1, 32768), "PNG") << refused;
    // No fixed bound on the pixel count: the memory free for the picture decides.
    const bool machineHoldsIt = bmp::imageSizeAllowed(9000, 9000, bmp::availableMemory());
    // 81,000,000 pixels at four bytes each are 324,000,000 bytes, about 309 MiB, with both sides
    // well under 32767. The expected size follows the machine's available memory when the rows are
    // built.
    QTest::newRow("9000 x 9000, over 256 MiB of pixels")
        << encoded(blankMonoImage(9000, 9000), "PNG")
        << (machineHoldsIt ? QSize(9000, 9000) : refused);
    // A file of 57 bytes claims 10,000,000,000 pixels, more than a 32-bit count can hold.
    QTest::newRow("header alone claims a huge png") << pngHeaderOnly(100000, 100000) << refused;
}

void TestClipboard::refusesImagesOverLimits() {
    QFETCH(QByteArray, png);
    QFETCH(QSize, acceptedSize);
    QMimeData offered;
    offered.setData("image/png", png);

    QCOMPARE(platform::decodeOfferedImage(offered).size(), acceptedSize);
}

void TestClipboard::findsNoImageInOtherContent_data() {
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray png = encoded(distinctPixelsImage(40, 30), "PNG");
    QTest::newRow("text only") << "text/plain" << QByteArray("絵ではありません");
    QTest::newRow("nothing in the png") << "image/png" << QByteArray();
    // The header and its size survive the cut, so the failure comes in the pixel data; a half-read
    // picture must not count as one.
    QTest::newRow("png cut in half") << "image/png" << png.left(png.size() / 2);
    QTest::newRow("bmp header alone, huge") << "image/bmp" << bmpHeaderOnly(40000, 10);
    // 20 x 10 is within the limits, so only the missing pixels can make this fail, unlike the
    // 40000 wide one above.
    QTest::newRow("bmp header alone, small") << "image/bmp" << bmpHeaderOnly(20, 10);
}

void TestClipboard::findsNoImageInOtherContent() {
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, bytes);
    QMimeData offered;
    offered.setData(mimeType, bytes);

    QVERIFY(platform::decodeOfferedImage(offered).isNull());
}

// A picture format offered is a picture, whatever its data: nothing is decoded.
void TestClipboard::offersImage_data() {
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<bool>("picture");
    QTest::newRow("png") << QStringList{"image/png"} << true;
    QTest::newRow("bmp beside text") << QStringList{"text/plain", "image/bmp"} << true;
    QTest::newRow("a format Qt cannot read") << QStringList{"image/x-unknown-paint"} << true;
    QTest::newRow("X11 PIXMAP, as Qt names it") << QStringList{"image/ppm"} << true;
    // This name lacks the "image/" prefix, so a test of the prefix alone would miss it.
    QTest::newRow("X11 BITMAP") << QStringList{"BITMAP"} << true;
    QTest::newRow("upper case") << QStringList{"IMAGE/PNG"} << true;
    QTest::newRow("text") << QStringList{"text/plain", "text/html"} << false;
    QTest::newRow("file names") << QStringList{"text/uri-list"} << false;
    QTest::newRow("nothing") << QStringList{} << false;
}

void TestClipboard::offersImage() {
    QFETCH(QStringList, formats);
    QFETCH(bool, picture);
    QMimeData offered;
    // Every format carries the same useless bytes, so the answer can come only from the names.
    for (const QString& format : formats)
        offered.setData(format, QByteArray("not decodable"));

    QCOMPARE(platform::offersImage(offered), picture);
}

void TestClipboard::ownImageComesBackUnchanged() {
    const QImage picture = distinctPixelsImage(33, 21);
    platform::SystemClipboard clipboard;
    clipboard.putImage(picture, {});

    QVERIFY(clipboard.hasBitmap());
    // Compared without rgb32: the program's own image must keep its format as well as its pixels.
    QCOMPARE(clipboard.image(), picture);
}

void TestClipboard::ownImageOverLimitsIsABitmapNotTaken() {
    platform::SystemClipboard clipboard;
    // One pixel over the longest side. Putting the image is not refused; the limit shows only when
    // it is taken back.
    clipboard.putImage(blankMonoImage(32768, 1), {});

    QVERIFY(clipboard.hasBitmap());
    QVERIFY(clipboard.image().isNull());
}

void TestClipboard::clipboardWithoutImageHasNoBitmap_data() {
    QTest::addColumn<bool>("thenText");
    QTest::newRow("cleared") << false;
    QTest::newRow("text put over the image") << true;
}

void TestClipboard::clipboardWithoutImageHasNoBitmap() {
    QFETCH(bool, thenText);
    platform::SystemClipboard clipboard;
    // An image goes in first, so that the empty answers below come from what follows and not from
    // a clipboard that was empty all along.
    clipboard.putImage(distinctPixelsImage(8, 8), {});
    clipboard.clear();
    // The text is set through Qt directly, so SystemClipboard has to notice a change it did not
    // make itself.
    if (thenText)
        QGuiApplication::clipboard()->setText("テキスト");

    QVERIFY(!clipboard.hasBitmap());
    QVERIFY(clipboard.image().isNull());
}

// Another program's picture that the program cannot take is a bitmap all the
// same: the clipboard viewer command leaves it there.
void TestClipboard::pictureThatCannotBeTakenIsABitmap_data() {
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("png over the size limit") << "image/png" << pngHeaderOnly(100000, 100000);
    QTest::newRow("png that does not decode") << "image/png" << QByteArray("\x89PNG garbage");
    QTest::newRow("bmp over the size limit") << "image/bmp" << bmpHeaderOnly(40000, 10);
    QTest::newRow("format Qt cannot read") << "image/x-unknown-paint" << QByteArray("pixels");
}

void TestClipboard::pictureThatCannotBeTakenIsABitmap() {
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, bytes);
    // Allocated with new and not deleted here, because QClipboard::setMimeData takes ownership; an
    // object on the stack would be deleted twice.
    auto* offered = new QMimeData;
    offered->setData(mimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(offered);
    platform::SystemClipboard clipboard;

    QVERIFY(clipboard.hasBitmap());
    QVERIFY(clipboard.image().isNull());
}

// The class is declared in a .cpp file, so moc's code for it has to be included below, after the
// declaration.
QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
