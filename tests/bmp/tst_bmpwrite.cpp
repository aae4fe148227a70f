/*
 * Checks the BMP writer by encoding small pictures to memory and looking at the bytes that come
 * out. One test compares a whole file with a hand-written one. A data-driven test writes pictures
 * of several formats and decodes them again with two readers, comparing each result with an opaque
 * copy of the source. The last test covers a null picture and a device that cannot be written.
 */
#include "bmp/BmpFile.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

namespace {

// An empty result stands for a refused write, so callers need no separate flag: their size or
// content comparison fails on it.
QByteArray written(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return bmp::writeBmp(image, buffer) ? bytes : QByteArray();
}

// The seed fixes the noise, so a failing row fails the same way on each run. Alpha is random too,
// which gives the ARGB32 row partly transparent pixels to lose.
QImage noisyImage(int width, int height, QImage::Format format, std::uint32_t seed) {
    QImage image(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate());
    return image.convertToFormat(format);
}

// What a 24-bit file keeps of an image: its colours, fully opaque.
QImage opaqueCopy(const QImage& image) {
    // Converting first resolves palette indices to colours and gives four bytes a pixel, which the
    // QRgb cast below relies on.
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            row[x] |= 0xff000000u;
    }
    return copy.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestBmpWrite : public QObject {
    Q_OBJECT

  private slots:
    void exactBytes();
    void roundTrip_data();
    void roundTrip();
    void refusesWhatItCannotWrite();
};

// A 3 x 2 picture: the whole file, byte by byte.
void TestBmpWrite::exactBytes() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, 0xff102030); // top row
    image.setPixel(1, 0, 0xff405060);
    image.setPixel(2, 0, 0xff708090);
    image.setPixel(0, 1, 0xffa0b0c0); // bottom row
    image.setPixel(1, 1, 0xffd0e0f0);
    image.setPixel(2, 1, 0xff010203);

    // Three pixels take 9 bytes, padded to 12, so two rows make 24 and the file 54 + 24 = 78, or
    // 4e in hex.
    const QByteArray expected =
        QByteArray::fromHex("424d"
                            "4e000000"
                            "00000000"
                            "36000000" // file header: 78 bytes, pixels at 54
                            "28000000"
                            "03000000"
                            "02000000"
                            "0100"
                            "1800" // 40-byte header, 3 x 2, bottom-up, 24 bits
                            "00000000"
                            "18000000"
                            "c40e0000"
                            "c40e0000" // uncompressed, 24 pixel bytes, 96 DPI
                            "00000000"
                            "00000000" // no palette
                            "c0b0a0"
                            "f0e0d0"
                            "030201"
                            "000000" // bottom row, blue first, padded to 12
                            "302010"
                            "605040"
                            "908070"
                            "000000"); // top row
    QCOMPARE(written(image).toHex(), expected.toHex());
}

// Odd widths exercise every row padding; the tall image spans several write
// chunks. Both this program's reader and Qt's read the file back.
void TestBmpWrite::roundTrip_data() {
    QTest::addColumn<QImage>("image");
    for (int width = 1; width <= 5; ++width)
        QTest::addRow("RGB32 width %d", width)
            << noisyImage(width, 3, QImage::Format_RGB32, std::uint32_t(width));
    QTest::newRow("1001 x 700, several chunks") << noisyImage(1001, 700, QImage::Format_RGB32, 7);
    QTest::newRow("ARGB32 drops alpha") << noisyImage(7, 5, QImage::Format_ARGB32, 8);
    QTest::newRow("RGB888") << noisyImage(9, 4, QImage::Format_RGB888, 9);
    // Indexed8 pixels are palette indices, so the writer has to look up their colours to fill a
    // 24-bit file.
    QTest::newRow("Indexed8")
        << noisyImage(6, 6, QImage::Format_RGB32, 10).convertToFormat(QImage::Format_Indexed8);
}

void TestBmpWrite::roundTrip() {
    QFETCH(QImage, image);
    const QByteArray bytes = written(image);
    // Rounds a row up to a multiple of 4: width 1 gives 3 bytes and then 4, width 5 gives 15 and
    // then 16.
    const qsizetype rowBytes = (image.width() * 3 + 3) / 4 * 4;
    // Runs before the size field is read, because a failed comparison leaves the test and an empty
    // result has no bytes at offset 2.
    QCOMPARE(bytes.size(), 54 + rowBytes * image.height());
    QCOMPARE(qFromLittleEndian<std::uint32_t>(bytes.constData() + 2), std::uint32_t(bytes.size()));

    const QImage expected = opaqueCopy(image);
    QString reason;
    QImage ours = bmp::readBmp(bytes, &reason);
    QVERIFY2(!ours.isNull(), qPrintable(reason));
    QCOMPARE(ours.format(), QImage::Format_RGB32);
    QCOMPARE(ours, expected);
    // The canvas paints on the picture it opened.
    QPainter(&ours).fillRect(0, 0, 1, 1, Qt::red);
    // The temporary painter is destroyed at the end of its statement, so the fill is finished
    // here. The last pixel must keep its value; with at least three rows in every picture it is
    // never the painted one.
    QCOMPARE(ours.pixel(0, 0), 0xffff0000u);
    QCOMPARE(ours.pixel(ours.width() - 1, ours.height() - 1),
             expected.pixel(ours.width() - 1, ours.height() - 1));

    // A second, independent reader catches a mistake that the program's writer and reader share.
    const QImage qts = QImage::fromData(bytes, "BMP");
    QVERIFY(!qts.isNull());
    QCOMPARE(qts.convertToFormat(QImage::Format_RGB32), expected);
}

void TestBmpWrite::refusesWhatItCannotWrite() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(!bmp::writeBmp(QImage(), buffer));
    QVERIFY(bytes.isEmpty());

    QBuffer readOnly(&bytes);
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    // Must precede the write: it expects the warning Qt prints for writing to a read-only device,
    // and the test fails if none appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ReadOnly device"));
    QVERIFY(!bmp::writeBmp(QImage(2, 2, QImage::Format_RGB32), readOnly));
}

QTEST_GUILESS_MAIN(TestBmpWrite)
#include "tst_bmpwrite.moc"
