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
#include <QtMath>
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

bool isDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// A page that shows `picture` at its own size, as a background picture is drawn.
platform::CanvasPage picturePage(const QImage& picture) {
    return {picture.size(), [picture](QPainter& painter) { painter.drawImage(0, 0, picture); }};
}

// The one page the queue printed, rendered at `dotsPerInch` from the top left
// of the paper over `inches`; null when there is none.
QImage printedPage(int dotsPerInch, QSizeF inches, const QString& renderDir) {
    const QString outputDir = qEnvironmentVariable("VELTRANE_PDF_OUT");
    const QStringList files = finishedPdfFiles(outputDir);
    if (files.size() != 1)
        return QImage();
    const QString pngBase = renderDir + "/page";
    if (QProcess::execute("pdftoppm",
                          {"-r", QString::number(dotsPerInch), "-png", "-singlefile", "-x", "0",
                           "-y", "0", "-W", QString::number(qCeil(inches.width() * dotsPerInch)),
                           "-H", QString::number(qCeil(inches.height() * dotsPerInch)),
                           outputDir + '/' + files.first(), pngBase}) != 0)
        return QImage();
    return QImage(pngBase + ".png");
}

} // namespace

class TestPrinter : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void printsImageAtItsSizeAtTopLeft();
    void printsFiguresSharpAtThePrintersResolution();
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

    QVERIFY(platform::SystemPrinter().printPage(picturePage(picture), "tiger-stripes.bmp"));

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

// What a page draws reaches the printer at its resolution, not at the canvas's:
// rendered at 600 dots per inch, a thin slanting line's edge climbs a dot at a
// time, where a 96-per-inch bitmap would climb in steps of over six dots.
void TestPrinter::printsFiguresSharpAtThePrintersResolution() {
    const QPageLayout layout = QPrinter(QPrinterInfo::defaultPrinter()).pageLayout();
    const QMarginsF margins = layout.minimumMargins() / 72.0; // inches
    const QSize canvas(100, 40);
    const QLineF slant(2, 2, 92, 32);
    const platform::CanvasPage page{canvas, [&](QPainter& painter) {
                                        painter.fillRect(QRect(QPoint(0, 0), canvas), Qt::white);
                                        painter.setPen(QPen(Qt::black, 1));
                                        painter.drawLine(slant);
                                    }};
    QVERIFY(platform::SystemPrinter().printPage(page, "slant"));

    constexpr int Dots = 600;
    QTemporaryDir renderDir;
    const QSizeF inches(margins.left() + canvas.width() / 96.0 + 0.1,
                        margins.top() + canvas.height() / 96.0 + 0.1);
    const QImage printed = printedPage(Dots, inches, renderDir.path());
    QVERIFY(!printed.isNull());
    const QPointF origin(margins.left() * Dots, margins.top() * Dots);
    const double dotsPerPixel = Dots / 96.0;
    // The line's top edge and thickness in each column along its middle.
    int previousTop = -1;
    int largestStep = 0;
    int thickest = 0;
    for (int x = qRound(origin.x() + 20 * dotsPerPixel); x < origin.x() + 70 * dotsPerPixel; ++x) {
        int top = -1;
        int thickness = 0;
        for (int y = qRound(origin.y()); y < qRound(origin.y() + canvas.height() * dotsPerPixel);
             ++y) {
            if (!isDark(printed.pixel(x, y)))
                continue;
            if (top < 0)
                top = y;
            ++thickness;
        }
        QVERIFY2(top >= 0, qPrintable(QString("no line in column %1").arg(x)));
        if (previousTop >= 0)
            largestStep = qMax(largestStep, qAbs(top - previousTop));
        previousTop = top;
        thickest = qMax(thickest, thickness);
    }
    qInfo("largest step of the edge: %d dots, thickest column: %d dots", largestStep, thickest);
    QVERIFY(largestStep <= 2);
    QVERIFY(thickest <= 9);
    // Where it is on the page: the canvas's corner at the printable area's.
    const QPointF start = origin + slant.p1() * dotsPerPixel;
    QVERIFY(isDark(printed.pixel(qRound(start.x() + 3), qRound(start.y() + 1))));
}

void TestPrinter::reportsFailureWithoutPrinter() {
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    QVERIFY(
        !platform::SystemPrinter().printPage(picturePage(distinctPixelsImage(20, 20)), "picture"));
}

// A queue that refuses new jobs, or takes them but prints none: the page is
// not printed, and no job is left waiting in the queue either.
void TestPrinter::reportsFailureOfQueueThatPrintsNothing() {
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QString("veltrane-pdf"));

    QVERIFY(
        !platform::SystemPrinter().printPage(picturePage(distinctPixelsImage(20, 20)), "picture"));

    QCOMPARE(output("lpstat", {"-o"}).trimmed(), QByteArray());
    QTest::qWait(500);
    QVERIFY(QDir(qEnvironmentVariable("VELTRANE_PDF_OUT")).isEmpty());
}

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
