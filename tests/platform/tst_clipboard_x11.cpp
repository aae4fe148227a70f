// The real clipboard and the clipboard viewer on a private X server (see
// tests/support/private-xvfb.sh), against another program: xclip.

#include "TestImages.h"
#include "platform/Clipboard.h"
#include "platform/ImageMime.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Runs a program to its end while this process goes on answering the X
// server: it may own the clipboard the program asks for.
QByteArray outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(program, arguments);
    if (!process.waitForStarted() || !finished.wait(20000))
        return QByteArray();
    return process.readAllStandardOutput();
}

QByteArray xclipOutput(const QStringList& arguments) {
    return outputOf("xclip", QStringList{"-selection", "clipboard"} + arguments);
}

QImage screenshot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Whether `picture` appears somewhere on `screen`, pixel for pixel.
bool shows(const QImage& screen, const QImage& picture) {
    const QRgb corner = picture.pixel(0, 0);
    for (int top = 0; top + picture.height() <= screen.height(); ++top) {
        for (int left = 0; left + picture.width() <= screen.width(); ++left) {
            if (screen.pixel(left, top) != corner)
                continue;
            if (screen.copy(left, top, picture.width(), picture.height()) == picture)
                return true;
        }
    }
    return false;
}

// Copies `image` and waits until the X server holds it as the clipboard's.
// A user's copy is dated by the key or click that asked for it; this process
// has no input, so Qt dates it by the last event it has seen, which may be
// older than another program's taking of the clipboard, and the server refuses
// a copy dated before that. The copy is made again until an event as new has
// arrived, as it does soon after the other program took the clipboard.
bool copied(const QImage& image, const platform::SvgSource& svg = {}) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return QTest::qWaitFor(
        [&] {
            platform::SystemClipboard().putImage(image, svg);
            return qobject_cast<const platform::ImageMime*>(clipboard->mimeData()) != nullptr;
        },
        10000);
}

// A small SVG document as a copy offers it.
const QByteArray SquareSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\">"
                             "<rect x=\"8\" y=\"8\" width=\"16\" height=\"16\"/></svg>";

QImage solidImage(QRgb colour, QRgb markColour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 24; ++x)
            image.setPixel(x, y, markColour);
    }
    return image;
}

} // namespace

class TestClipboardX11 : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup();

    void copyIsOfferedAsPngAndBmp();
    void copyOffersTheSvgMadeOnRequest();
    void copyIsReadByAnotherProgram_data();
    void copyIsReadByAnotherProgram();
    void pasteTakesImageOfAnotherProgram_data();
    void pasteTakesImageOfAnotherProgram();
    void textOfAnotherProgramIsNoBitmap();
    void pictureOfAnotherProgramIsABitmapUnread_data();
    void pictureOfAnotherProgramIsABitmapUnread();

    void viewerShowsClipboardAndFollowsIt();
    void viewerLeavesAnotherProgramOwner();

  private:
    // Starts xclip offering `bytes` as `target` until it is stopped or loses
    // the clipboard, and waits until the clipboard is its.
    bool offerFromAnotherProgram(const QByteArray& bytes, const QString& target,
                                 const QString& seenAs);
    bool startViewer();

    QTemporaryDir m_files;
    std::unique_ptr<QProcess> m_offering;
    std::unique_ptr<QProcess> m_viewer;
};

void TestClipboardX11::initTestCase() {
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("runs only on the private X server of tests/support/private-xvfb.sh");
}

void TestClipboardX11::cleanup() {
    for (auto* process : {m_offering.get(), m_viewer.get()}) {
        if (process) {
            process->kill();
            process->waitForFinished();
        }
    }
    m_offering.reset();
    m_viewer.reset();
    platform::SystemClipboard().clear();
}

bool TestClipboardX11::offerFromAnotherProgram(const QByteArray& bytes, const QString& target,
                                               const QString& seenAs) {
    const QString path = m_files.filePath("offered");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    m_offering = std::make_unique<QProcess>();
    m_offering->start("xclip", {"-selection", "clipboard", "-i", "-quiet", "-t", target, path});
    if (!m_offering->waitForStarted())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    return QTest::qWaitFor(
        [&] {
            const QMimeData* content = clipboard->mimeData();
            return !clipboard->ownsClipboard() && content && content->formats().contains(seenAs);
        },
        10000);
}

bool TestClipboardX11::startViewer() {
    m_viewer = std::make_unique<QProcess>();
    m_viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    m_viewer->start(VELTRANE_CLIPVIEW, QStringList());
    return m_viewer->waitForStarted();
}

void TestClipboardX11::copyIsOfferedAsPngAndBmp() {
    QVERIFY(copied(distinctPixelsImage(40, 30)));

    const QList<QByteArray> targets = xclipOutput({"-t", "TARGETS", "-o"}).split('\n');
    QVERIFY2(targets.contains("image/png"), targets.join(' '));
    QVERIFY2(targets.contains("image/bmp"), targets.join(' '));
}

void TestClipboardX11::copyOffersTheSvgMadeOnRequest() {
    int made = 0;
    const QImage picture = distinctPixelsImage(40, 30);
    QVERIFY(copied(picture, [&made] {
        ++made;
        return SquareSvg;
    }));
    QCOMPARE(made, 0);

    const QList<QByteArray> targets = xclipOutput({"-t", "TARGETS", "-o"}).split('\n');
    QVERIFY2(targets.contains("image/svg+xml"), targets.join(' '));
    QVERIFY2(targets.contains("image/png"), targets.join(' '));
    QCOMPARE(xclipOutput({"-t", "image/svg+xml", "-o"}), SquareSvg);
    QCOMPARE(xclipOutput({"-t", "image/svg+xml", "-o"}), SquareSvg);
    QCOMPARE(made, 1);
    // The bitmap is still the picture.
    QCOMPARE(QImage::fromData(xclipOutput({"-t", "image/png", "-o"}))
                 .convertToFormat(QImage::Format_RGB32),
             picture);
}

void TestClipboardX11::copyIsReadByAnotherProgram_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("png") << "image/png";
    QTest::newRow("bmp") << "image/bmp";
}

void TestClipboardX11::copyIsReadByAnotherProgram() {
    QFETCH(QString, target);
    const QImage picture = distinctPixelsImage(40, 30);
    QVERIFY(copied(picture));

    const QImage read = QImage::fromData(xclipOutput({"-t", target, "-o"}));

    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture);
}

void TestClipboardX11::pasteTakesImageOfAnotherProgram_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QImage>("offered");
    QTest::addColumn<bool>("taken");
    QTest::newRow("png") << "image/png" << distinctPixelsImage(45, 28) << true;
    QTest::newRow("bmp") << "image/bmp" << distinctPixelsImage(45, 28) << true;
    QTest::newRow("png over the size limit") << "image/png" << blankMonoImage(32768, 2) << false;
}

void TestClipboardX11::pasteTakesImageOfAnotherProgram() {
    QFETCH(QString, target);
    QFETCH(QImage, offered);
    QFETCH(bool, taken);
    const QByteArray format = target == "image/png" ? "PNG" : "BMP";
    QVERIFY(offerFromAnotherProgram(encoded(offered, format), target, target));
    platform::SystemClipboard clipboard;

    // A picture is a bitmap on the clipboard, also one the program cannot take.
    QVERIFY(clipboard.hasBitmap());
    if (taken)
        QCOMPARE(clipboard.image().convertToFormat(QImage::Format_RGB32), offered);
    else
        QVERIFY(clipboard.image().isNull());
}

void TestClipboardX11::textOfAnotherProgramIsNoBitmap() {
    QVERIFY(offerFromAnotherProgram("絵ではない文字", "UTF8_STRING", "text/plain"));
    platform::SystemClipboard clipboard;

    QVERIFY(!clipboard.hasBitmap());
    QVERIFY(clipboard.image().isNull());
}

// What the clipboard viewer command asks before it empties the clipboard: a
// picture another program offers is a bitmap whether or not the program can
// take it, and asking neither fetches nor takes it from its owner.
void TestClipboardX11::pictureOfAnotherProgramIsABitmapUnread_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("seenAs");
    QTest::newRow("9000 x 9000 png") << encoded(blankMonoImage(9000, 9000), "PNG") << "image/png"
                                     << "image/png";
    QTest::newRow("png over the size limit")
        << encoded(blankMonoImage(32768, 2), "PNG") << "image/png"
        << "image/png";
    QTest::newRow("png that does not decode")
        << QByteArray("\x89PNG\r\n\x1a\n and no more") << "image/png"
        << "image/png";
    QTest::newRow("X11 PIXMAP") << QByteArray(4, '\0') << "PIXMAP"
                                << "image/ppm";
    QTest::newRow("X11 BITMAP") << QByteArray(4, '\0') << "BITMAP"
                                << "BITMAP";
}

void TestClipboardX11::pictureOfAnotherProgramIsABitmapUnread() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, target);
    QFETCH(QString, seenAs);
    QVERIFY(offerFromAnotherProgram(bytes, target, seenAs));
    // xclip counts the requests for its data it has served; it waits for the
    // first one (the list of its targets is no such request).
    QByteArray told;
    QVERIFY(QTest::qWaitFor(
        [&] {
            told += m_offering->readAllStandardError();
            return told.contains("request number 1\n");
        },
        5000));
    platform::SystemClipboard clipboard;

    QVERIFY(clipboard.hasBitmap());

    QTest::qWait(200);
    QCOMPARE(m_offering->readAllStandardError(), QByteArray());
    QCOMPARE(m_offering->state(), QProcess::Running);
    QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());
}

void TestClipboardX11::viewerShowsClipboardAndFollowsIt() {
    const QImage first = solidImage(qRgb(255, 0, 255), qRgb(0, 128, 0));
    const QImage second = solidImage(qRgb(0, 255, 255), qRgb(128, 0, 0));
    // Offered beside an SVG document, the viewer still shows the bitmap.
    QVERIFY(copied(first, [] { return SquareSvg; }));

    QVERIFY(startViewer());
    QTRY_VERIFY_WITH_TIMEOUT(shows(screenshot(), first), 15000);
    QCOMPARE(QString::fromUtf8(outputOf("xdotool", {"getwindowfocus", "getwindowname"}).trimmed()),
             QString("クリップボード"));

    QVERIFY(copied(second));
    QTRY_VERIFY_WITH_TIMEOUT(shows(screenshot(), second), 15000);
    QVERIFY(!shows(screenshot(), first));

    QGuiApplication::clipboard()->setText("テキスト");
    QTRY_VERIFY_WITH_TIMEOUT(!shows(screenshot(), second), 15000);

    QCOMPARE(m_viewer->state(), QProcess::Running);
    QVERIFY(QGuiApplication::clipboard()->ownsClipboard());
}

void TestClipboardX11::viewerLeavesAnotherProgramOwner() {
    const QImage picture = solidImage(qRgb(255, 255, 0), qRgb(0, 0, 255));
    QVERIFY(offerFromAnotherProgram(encoded(picture, "PNG"), "image/png", "image/png"));

    QVERIFY(startViewer());
    QTRY_VERIFY_WITH_TIMEOUT(shows(screenshot(), picture), 15000);
    QTest::qWait(500);

    // xclip ends as soon as another client takes the clipboard from it.
    QCOMPARE(m_offering->state(), QProcess::Running);
    QCOMPARE(m_viewer->state(), QProcess::Running);
}

QTEST_MAIN(TestClipboardX11)
#include "tst_clipboard_x11.moc"
