// The real printer adapter against a private CUPS server (see
// tests/support/private-cups.sh): its cups-pdf queue turns the page into a
// PDF file, which poppler renders back to pixels at 96 per inch; the same queue
// refusing jobs, and stopped.

#include "TestImages.h"
#include "platform/Printer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

// Waits until the queue has finished its jobs and cups-pdf has written its
// files; returns them.
QStringList finishedPdfFiles(const QString& outputDir) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        const QStringList files = QDir(outputDir).entryList({"*.pdf"}, QDir::Files);
        if (!files.isEmpty() && output("lpstat", {"-o"}).trimmed().isEmpty())
            return files;
        QTest::qWait(200);
    }
    return {};
}

int largestChannelDifference(QRgb a, QRgb b) {
    return qMax(qAbs(qRed(a) - qRed(b)),
                qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

bool isWhite(QRgb pixel) {
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

} // namespace

class TestPrinter : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void printsImageAtItsSizeAtTopLeft();
    void reportsFailureWithoutPrinter();
    void reportsFailureOfQueueThatPrintsNothing();
};

void TestPrinter::initTestCase() {
    // Never print on the machine's own printers.
    if (qEnvironmentVariableIsEmpty("VELTRANE_PDF_OUT"))
        QSKIP("runs only on the private CUPS server of tests/support/private-cups.sh");
}

void TestPrinter::printsImageAtItsSizeAtTopLeft() {
    const QPrinterInfo destination = QPrinterInfo::defaultPrinter();
    QCOMPARE(destination.printerName(), QString("veltrane-pdf"));
    // The corner of what the printer can print on, not of Qt's default margins.
    const QPageLayout layout = QPrinter(destination).pageLayout();
    const QMarginsF margins = layout.minimumMargins() * (96.0 / 72.0);
    QCOMPARE(layout.units(), QPageLayout::Point);
    const QPoint printableTopLeft(qRound(margins.left()), qRound(margins.top()));
    const QImage picture = distinctPixelsImage(150, 90);

    QVERIFY(platform::SystemPrinter().printImage(picture, "tiger-stripes.bmp"));

    const QString outputDir = qEnvironmentVariable("VELTRANE_PDF_OUT");
    const QStringList files = finishedPdfFiles(outputDir);
    QCOMPARE(files.size(), 1);
    const QString pdf = outputDir + '/' + files.first();
    const QString info = QString::fromLatin1(output("pdfinfo", {pdf}));
    const QRegularExpression onePage("^Pages:\\s+1$", QRegularExpression::MultilineOption);
    QVERIFY(onePage.match(info).hasMatch());
    // The job's title reaches the printed document (cups-pdf writes it in brackets).
    const QRegularExpression titled("^Title:\\s+\\(?tiger-stripes\\.bmp\\)?$",
                                    QRegularExpression::MultilineOption);
    QVERIFY2(titled.match(info).hasMatch(), qPrintable(info));
    // Rendered at four times 96 per inch, each picture pixel is a 4 x 4 block
    // whose centre is sampled: the PDF chain's sub-pixel rounding cannot
    // move a sample into the neighbouring pixel.
    constexpr int zoom = 4;
    const QPoint beyond = printableTopLeft + QPoint(picture.width(), picture.height());
    QTemporaryDir renderDir;
    const QString pngBase = renderDir.filePath("page");
    QCOMPARE(QProcess::execute("pdftoppm",
                               {"-r", QString::number(96 * zoom), "-png", "-singlefile", "-x", "0",
                                "-y", "0", "-W", QString::number((beyond.x() + 2) * zoom), "-H",
                                QString::number((beyond.y() + 2) * zoom), pdf, pngBase}),
             0);
    const QImage page(pngBase + ".png");
    QVERIFY(!page.isNull());
    const auto pageAt = [&](int x, int y) {
        return page.pixel((printableTopLeft + QPoint(x, y)) * zoom + QPoint(zoom / 2, zoom / 2));
    };

    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int difference = largestChannelDifference(pageAt(x, y), picture.pixel(x, y));
            if (difference > worst) {
                worst = difference;
                worstAt = QPoint(x, y);
            }
        }
    }
    qInfo("largest channel difference on the page: %d", worst);
    QVERIFY2(worst <= 8, qPrintable(QString("the page differs by %1 at picture pixel %2,%3")
                                        .arg(worst)
                                        .arg(worstAt.x())
                                        .arg(worstAt.y())));
    // Nothing beyond the picture's own size.
    for (int x = 0; x <= picture.width(); ++x)
        QVERIFY(isWhite(pageAt(x, picture.height())));
    for (int y = 0; y <= picture.height(); ++y)
        QVERIFY(isWhite(pageAt(picture.width(), y)));
}

void TestPrinter::reportsFailureWithoutPrinter() {
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    QVERIFY(!platform::SystemPrinter().printImage(distinctPixelsImage(20, 20), "picture"));
}

// A queue that refuses new jobs, or takes them but prints none: the page is
// not printed, and no job is left waiting in the queue either.
void TestPrinter::reportsFailureOfQueueThatPrintsNothing() {
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QString("veltrane-pdf"));

    QVERIFY(!platform::SystemPrinter().printImage(distinctPixelsImage(20, 20), "picture"));

    QCOMPARE(output("lpstat", {"-o"}).trimmed(), QByteArray());
    QTest::qWait(500);
    QVERIFY(QDir(qEnvironmentVariable("VELTRANE_PDF_OUT")).isEmpty());
}

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
