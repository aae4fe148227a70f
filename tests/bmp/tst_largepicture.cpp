// Pictures sized to the machine: a large one opens from its file whenever the
// memory free for it holds it, and one beyond that is refused with the reason.

#include "bmp/BmpFile.h"
#include "bmp/PictureLimit.h"

#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <vector>

namespace {

constexpr std::int64_t MiB = std::int64_t(1) << 20;

void put16(char* at, std::uint16_t value) {
    qToLittleEndian(value, at);
}

void put32(char* at, std::uint32_t value) {
    qToLittleEndian(value, at);
}

// The headers of a bottom-up BMP with a Windows info header and no palette.
QByteArray headers(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel,
                   std::uint32_t compression, std::uint32_t pixelBytes) {
    QByteArray h(54, '\0');
    h[0] = 'B';
    h[1] = 'M';
    put32(h.data() + 2, 54 + pixelBytes);
    put32(h.data() + 10, 54);
    put32(h.data() + 14, 40);
    put32(h.data() + 18, std::uint32_t(width));
    put32(h.data() + 22, std::uint32_t(height));
    put16(h.data() + 26, 1);
    put16(h.data() + 28, bitsPerPixel);
    put32(h.data() + 30, compression);
    put32(h.data() + 34, pixelBytes);
    return h;
}

// The pixel the test picture has at (x, y), y from the top.
QRgb testPixel(int x, int y) {
    return qRgb((x + y) & 0xff, y & 0xff, x & 0xff);
}

// Writes a 24-bit picture of testPixel, row by row, bottom row first.
bool writeLargePicture(const QString& path, int width, int height) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    if (file.write(headers(width, height, 24, 0, std::uint32_t(rowBytes * height))) != 54)
        return false;
    std::vector<char> row(rowBytes, '\0');
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = testPixel(x, y);
            row[3 * x] = char(qBlue(pixel));
            row[3 * x + 1] = char(qGreen(pixel));
            row[3 * x + 2] = char(qRed(pixel));
        }
        if (file.write(row.data(), qint64(rowBytes)) != qint64(rowBytes))
            return false;
    }
    return file.flush();
}

// The first pixel that is not testPixel, or an empty text.
QString firstWrongPixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != testPixel(x, y))
                return QStringLiteral("pixel (%1,%2) is #%3").arg(x).arg(y).arg(row[x], 8, 16);
        }
    }
    return {};
}

QString memoryShortage(std::int64_t width, std::int64_t height) {
    return QStringLiteral("a %1 x %2 picture costs %3 MiB, this machine has %4 MiB free for it")
        .arg(width)
        .arg(height)
        .arg(bmp::pictureCost(width, height) / MiB)
        .arg(bmp::availableMemory() / MiB);
}

} // namespace

class TestLargePicture : public QObject {
    Q_OBJECT

  private slots:
    void opensWhatTheMachineHolds_data();
    void opensWhatTheMachineHolds();
    void namesWhyAPictureIsTooLarge_data();
    void namesWhyAPictureIsTooLarge();
};

void TestLargePicture::opensWhatTheMachineHolds_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("10000 x 10000, 286 MiB of pixel data") << 10000 << 10000;
    QTest::newRow("16384 x 16384, 768 MiB of pixel data") << 16384 << 16384;
}

void TestLargePicture::opensWhatTheMachineHolds() {
    QFETCH(int, width);
    QFETCH(int, height);
    QTemporaryDir dir;
    const std::int64_t fileBytes = std::int64_t(width) * 3 * height + 54;
    if (QStorageInfo(dir.path()).bytesAvailable() < fileBytes + 256 * MiB)
        QSKIP(qPrintable(QStringLiteral("%1 has no room for a file of %2 MiB")
                             .arg(dir.path())
                             .arg(fileBytes / MiB)));
    if (!bmp::imageSizeAllowed(width, height, bmp::availableMemory()))
        QSKIP(qPrintable(memoryShortage(width, height)));
    const QString path = dir.filePath("large.bmp");
    QVERIFY(writeLargePicture(path, width, height));

    QString reason;
    const QImage image = bmp::readBmpFile(path, &reason);

    // Other programs may have taken the memory since the look above.
    if (image.isNull() && reason.contains("memory free"))
        QSKIP(qPrintable(reason));
    QVERIFY2(!image.isNull(), qPrintable(reason));
    QCOMPARE(image.size(), QSize(width, height));
    QCOMPARE(image.hasAlphaChannel(), false);
    const QString wrong = firstWrongPixel(image);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The reason readBmpFile gives is what `veltrane FILE` tells on the terminal.
// A tiny RLE file may claim any size.
void TestLargePicture::namesWhyAPictureIsTooLarge_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a side over the limit") << 32768 << 1 << "at most 32767 pixels a side";
    QTest::newRow("more than the memory free") << 32767 << 32767 << "MiB are free";
}

void TestLargePicture::namesWhyAPictureIsTooLarge() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, reason);
    if (bmp::imageSizeAllowed(width, height, bmp::availableMemory()))
        QSKIP(qPrintable(QStringLiteral("this machine holds even a %1 x %2 picture: %3")
                             .arg(width)
                             .arg(height)
                             .arg(memoryShortage(width, height))));
    QTemporaryDir dir;
    const QString path = dir.filePath("claims.bmp");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray bytes = headers(width, height, 8, 1, 2) + QByteArray(4, '\0') + // one colour
                       QByteArray::fromHex("0001");                            // end of picture
    put32(bytes.data() + 2, std::uint32_t(bytes.size()));
    put32(bytes.data() + 10, 58);
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    QString told;
    QVERIFY(bmp::readBmpFile(path, &told).isNull());

    QVERIFY2(told.contains(reason), qPrintable(told));
}

QTEST_GUILESS_MAIN(TestLargePicture)
#include "tst_largepicture.moc"
