#include "bmp/BmpFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <QtTest>

namespace {

QString suitePath(const QString& relative = {}) {
    return qEnvironmentVariable("VELTRANE_TESTDATA") + QStringLiteral("/bmpsuite/") + relative;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The suite's map from each BMP (relative to the suite) to its reference
// renderings (relative to ref/), several when a reader may choose.
QHash<QString, QStringList> referenceMap() {
    QHash<QString, QStringList> map;
    const QList<QByteArray> lines = fileBytes(suitePath("ref/REFERENCE-MAP.tsv")).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> columns = lines[i].trimmed().split('\t');
        if (columns.size() == 2)
            map.insert(QString::fromUtf8(columns[0]),
                       QString::fromUtf8(columns[1]).split(' ', Qt::SkipEmptyParts));
    }
    return map;
}

bool pixelsMatch(QRgb a, QRgb b, int tolerance) {
    if (qAlpha(a) == 0 && qAlpha(b) == 0)
        return true;
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAbs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// The first pixel where two pictures differ by more than `tolerance` in a
// channel, or an empty text when they match. Two fully transparent pixels match
// whatever their colour channels hold.
QString firstDifference(const QImage& actual, const QImage& expected, int tolerance = 0) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowE = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (pixelsMatch(rowA[x], rowE[x], tolerance))
                continue;
            return QStringLiteral("pixel (%1,%2) is #%3, expected #%4")
                .arg(x)
                .arg(y)
                .arg(rowA[x], 8, 16, QChar('0'))
                .arg(rowE[x], 8, 16, QChar('0'));
        }
    }
    return {};
}

// Questionable files the program refuses: compressions it does not read.
const QStringList RefusedQuestionable = {
    QStringLiteral("q/pal1huffmsb.bmp"), // Huffman 1D
    QStringLiteral("q/rgb24jpeg.bmp"),
    QStringLiteral("q/rgb24png.bmp"),
};

// Bad files whose pixels are all there, with a slip other readers forgive: each
// shows the good file it was made from. The bad palette indices show black.
const QHash<QString, QString> ForgivenBad = {
    {QStringLiteral("b/baddens1.bmp"), QStringLiteral("g/pal1.bmp")},
    {QStringLiteral("b/baddens2.bmp"), QStringLiteral("g/pal1.bmp")},
    {QStringLiteral("b/badbitssize.bmp"), QStringLiteral("g/pal1.bmp")}, // image size nonsense
    {QStringLiteral("b/badpalettesize.bmp"), QStringLiteral("g/pal8.bmp")},
    {QStringLiteral("b/pal8badindex.bmp"), QString()},
};

// Files stored at more than 8 bits a channel that were quantised from the same
// source as their 8-bit reference, but separately: for a few values the source
// lay within a hair of an 8-bit midpoint, so scaling to the nearest 8-bit value
// lands one level beside the reference there.
const QStringList WideChannelFiles = {
    QStringLiteral("q/rgb32-111110.bmp"),
    QStringLiteral("q/rgba64.bmp"),
};

} // namespace

class TestBmpSuite : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void suiteFile_data();
    void suiteFile();
    void truncatedFile_data();
    void truncatedFile();

  private:
    QHash<QString, QStringList> m_references;
};

void TestBmpSuite::initTestCase() {
    QVERIFY2(QDir(suitePath("g")).exists(), "VELTRANE_TESTDATA must name the test data folder");
    m_references = referenceMap();
    QVERIFY(!m_references.isEmpty());
}

// Every good file opens; every questionable one opens unless it is one the
// program refuses by choice; a bad file opens only where the suite gives a
// reference for it or its slip is forgiven (above). What opens must match one of its references
// exactly (within one level for the few wide-channel files above).
void TestBmpSuite::suiteFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<int>("tolerance");
    for (const QString folder : {"g", "q", "b"}) {
        const QStringList names =
            QDir(suitePath(folder)).entryList({"*.bmp"}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            const QString file = folder + '/' + name;
            const bool forgiven = ForgivenBad.contains(file);
            QStringList references;
            for (const QString& reference : m_references.value(forgiven ? ForgivenBad[file] : file))
                if (QFile::exists(suitePath("ref/" + reference)))
                    references << suitePath("ref/" + reference);
            const bool opens = folder == "g" ||
                               (folder == "q" && !RefusedQuestionable.contains(file)) ||
                               (folder == "b" && (forgiven || !references.isEmpty()));
            const int tolerance = WideChannelFiles.contains(file) ? 1 : 0;
            QTest::newRow(qPrintable(file)) << file << opens << references << tolerance;
        }
    }
}

void TestBmpSuite::suiteFile() {
    QFETCH(QString, file);
    QFETCH(bool, opens);
    QFETCH(QStringList, references);
    QFETCH(int, tolerance);

    const QByteArray bytes = fileBytes(suitePath(file));
    QVERIFY(!bytes.isEmpty());
    QString reason;
    const QImage image = bmp::readBmp(bytes, &reason);

    if (!opens) {
        QVERIFY2(image.isNull(), "the file should be refused");
        QVERIFY(!reason.isEmpty());
        return;
    }
    QVERIFY2(!image.isNull(), qPrintable("refused: " + reason));
    if (references.isEmpty() && ForgivenBad.contains(file))
        return;
    QVERIFY2(!references.isEmpty(), "no reference rendering to compare with");
    QStringList differences;
    for (const QString& reference : references) {
        const QImage expected(reference);
        QVERIFY2(!expected.isNull(), qPrintable("cannot read " + reference));
        const QString difference = firstDifference(image, expected, tolerance);
        if (difference.isEmpty())
            return;
        differences << QFileInfo(reference).fileName() + ": " + difference;
    }
    QFAIL(qPrintable(differences.join("; ")));
}

// Every cut-short copy of a file is refused, or (for RLE, whose stream may stop
// once every pixel is set) gives the whole file's picture. The header's file
// size and image size are patched to the cut length first, so only the bounds
// on the palette and pixel data can catch the cut.
void TestBmpSuite::truncatedFile_data() {
    QTest::addColumn<QString>("file");
    for (const char* file : {"g/pal1.bmp", "g/pal4rle.bmp", "g/pal8.bmp", "g/pal8os2.bmp",
                             "g/pal8rle.bmp", "g/rgb16-565.bmp", "g/rgb24.bmp", "q/rgb24rle24.bmp",
                             "q/rgba32-1.bmp", "q/pal4rletrns.bmp"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void TestBmpSuite::truncatedFile() {
    QFETCH(QString, file);
    const QByteArray whole = fileBytes(suitePath(file));
    const QImage complete = bmp::readBmp(whole);
    QVERIFY(!complete.isNull());
    const bool windowsHeader = whole.size() > 18 && std::uint8_t(whole[14]) >= 40;

    for (qsizetype length = 0; length < whole.size(); ++length) {
        QByteArray cut = whole.left(length);
        if (length >= 6)
            qToLittleEndian<std::uint32_t>(std::uint32_t(length), cut.data() + 2);
        if (length >= 38 && windowsHeader)
            qToLittleEndian<std::uint32_t>(0, cut.data() + 34);
        const QImage image = bmp::readBmp(cut);
        if (image.isNull())
            continue;
        const QString difference = firstDifference(image, complete);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QString("cut at %1 bytes opened: %2").arg(length).arg(difference)));
    }
}

QTEST_GUILESS_MAIN(TestBmpSuite)
#include "tst_bmpsuite.moc"
