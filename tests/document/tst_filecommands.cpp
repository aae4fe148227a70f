/*
 * Drives Open, Save and Save As on real files in a temporary folder, with a scripted dialog for
 * the answers and a recorder for the messages. A test sets up files and answers, runs a command,
 * then compares canvas, disk, FileName and messages with what they should be. Opening replaces the
 * canvas but leaves FileName alone, and an open that fails is silent; a save that fails gives one
 * message and spares the old file. The madvise defined here stands in for the library's, so that a
 * test can shorten a file between its mapping and its reading.
 */
#include "../support/HangWatchdog.h"
#include "ScriptedSeams.h"
#include "bmp/BmpFile.h"
#include "document/FileCommands.h"
#include "document/SaveFailure.h"

#include <QDataStream>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

using document::FileCommands;

namespace {

// The file to cut down to its headers once Open has mapped it, or none.
QString g_cutShortOnceMapped;

} // namespace

// Open maps the file and then tells the kernel it will be read in order; the
// file cut short at that moment is one that shrinks under the read, after its
// headers have been checked. Every call goes on to the kernel.
extern "C" int madvise(void* address, size_t length, int advice) noexcept {
    // The name is cleared as it is taken, so the cut happens once, and an empty name afterwards
    // proves that the mapping was reached. The 14 + 40 = 54 bytes left are the two headers; every
    // pixel is gone.
    if (advice == MADV_SEQUENTIAL && !g_cutShortOnceMapped.isEmpty())
        QFile::resize(std::exchange(g_cutShortOnceMapped, QString()), 14 + 40);
    // The raw system call is needed because calling madvise by name here would call this function
    // again.
    return int(syscall(SYS_madvise, address, length, advice));
}

namespace {

// One user session with its own folder. The order of the members matters: commands is built from
// the canvas, dialog and messages declared before it, and is destroyed before they are.
struct Files {
    CanvasFixture canvas;
    ScriptedDialog dialog;
    RecordingMessages messages;
    FileCommands commands{canvas, dialog, messages};
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    // A file that cannot be opened gives a null image, which differs in size from any real
    // picture, so a comparison with it fails.
    QImage read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? bmp::readBmp(f.readAll()) : QImage();
    }
    // The default 30 x 20 differs from the 60 x 40 canvas, so the size alone tells whether a
    // picture was opened. A failed check in here leaves this helper, not the test that called it.
    void writePicture(const QString& name, QColor colour, QSize size = QSize(30, 20)) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(bmp::writeBmp(img, f));
    }
};

// Makes a hostile thing at `path`: each is something Open must leave alone.
bool makeHostile(const QString& kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Opening a FIFO for reading in the ordinary blocking way waits for a writer, and none ever
    // comes.
    if (kind == "fifo")
        return mkfifo(name.constData(), 0600) == 0;
    if (kind == "directory")
        return QDir().mkdir(path);
    // The link leads to a device that never reaches its end, so reading it to the end would not
    // finish.
    if (kind == "device")
        return QFile::link("/dev/zero", path);
    if (kind == "dangling link")
        return QFile::link(path + ".gone", path);
    if (kind == "socket") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The name must leave room for a closing zero byte, which the zeroed address supplies:
        // with a 108-byte sun_path, 107 bytes fit and 108 are refused.
        if (fd < 0 || std::size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           listen(fd, 1) == 0;
        return bound; // left open, listening, until the test ends
    }
    // Growing the file by resize leaves a hole that takes almost no disk space, while its reported
    // size is one byte over the bound. The leading BM makes it look like a bitmap at first sight.
    if (kind == "sparse file over the bound") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("BM") == 2 &&
               file.resize(bmp::MaxBmpFileBytes + 1);
    }
    // An unknown kind fails the caller's check instead of testing a path where nothing was made.
    return false;
}

// The message of a failed save with its path taken out: what is left must be
// Japanese through and through.
bool hasLatinBesidesPath(const QString& message, const QString& path) {
    // Works on a copy because remove edits in place. The path has to go first, as the temporary
    // folder's own name has Latin letters in it.
    return QString(message)
        .remove(QDir::toNativeSeparators(path))
        .contains(QRegularExpression("[A-Za-z]"));
}

// An RLE8 picture of `size` whose first run is longer than a row.
QByteArray overrunningRle(QSize size) {
    // The pair ff 00 repeats colour 0 for 255 pixels, and 00 01 ends the bitmap. In a picture 100
    // pixels wide the run goes 155 pixels past the row.
    const QByteArray runs = QByteArray::fromHex("ff00"
                                                "0001"); // 255 pixels, end
    // Headers of 14 and 40 bytes and two 4-byte colours put the pixel data at 62; with the 4 bytes
    // of runs the file is 66 bytes long.
    const std::uint32_t dataOffset = 14 + 40 + 2 * 4;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, and BMP fields are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    // Raw writing adds no length before the bytes, as streaming a QByteArray would.
    out.writeRawData("BM", 2);
    out << std::uint32_t(dataOffset + runs.size()) << std::uint32_t(0) << dataOffset;
    // These fields agree with the data that follows, so the headers give no cause for refusal and
    // the fault shows up only when the runs are decoded.
    out << std::uint32_t(40) << std::int32_t(size.width()) << std::int32_t(size.height())
        << std::uint16_t(1) << std::uint16_t(8) << std::uint32_t(1) << std::uint32_t(runs.size())
        << std::uint32_t(3780) << std::uint32_t(3780) << std::uint32_t(2) << std::uint32_t(0);
    // Little-endian order turns 0x00ff0000 into the bytes 00 00 ff 00, which the colour table
    // reads as blue, green, red and a filler: red.
    out << std::uint32_t(0x00ff0000) << std::uint32_t(0x0000ff00); // red, green
    out.writeRawData(runs.constData(), int(runs.size()));
    return bytes;
}

// A missing file and an empty one both give an empty array; where the difference matters the tests
// ask QFile::exists.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Tests that
// touch files build their own Files, so no file, answer or FileName carries over to the next row.
class TestFileCommands : public QObject {
    Q_OBJECT
  private slots:
    void filterTurnsIntoToolkitForm_data() {
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QString>("toolkit");
        QTest::newRow("bmp") << "ビットマップ (*.bmp)|*.bmp|"
                             << "ビットマップ (*.bmp)";
        QTest::newRow("no trailing bar") << "ビットマップ (*.bmp)|*.bmp"
                                         << "ビットマップ (*.bmp)";
        // Semicolons between patterns become spaces and pairs are joined by two semicolons. "All"
        // gains its pattern in brackets, while the bitmap labels above already end in theirs and
        // must not get it twice.
        QTest::newRow("pattern added") << "Pictures|*.bmp;*.dib|All|*.*|"
                                       << "Pictures (*.bmp *.dib);;All (*.*)";
    }
    void filterTurnsIntoToolkitForm() {
        QFETCH(QString, pairs);
        QFETCH(QString, toolkit);
        QCOMPARE(platform::toolkitFilter(pairs), toolkit);
    }

    void saveWithoutFileNameAsksForOne() {
        Files f;
        f.dialog.answers = {f.path("a.bmp")};
        f.canvas.stroke(5);
        f.commands.save();
        QCOMPARE(f.dialog.shown, QStringList({"save"}));
        QCOMPARE(f.commands.FileName, f.path("a.bmp"));
        // QImage equality also compares the pixel format, so the canvas image is converted to the
        // format the file is read back in.
        QCOMPARE(f.read("a.bmp"), f.canvas.surface.image().convertToFormat(QImage::Format_RGB32));
        f.commands.save(); // now without a dialog
        QCOMPARE(f.dialog.shown.size(), 1);
    }

    void openReplacesCanvasWithoutSnapshotOrFileName() {
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        f.canvas.stroke(5);
        f.dialog.answers = {f.path("b.bmp")};
        f.commands.open();
        QCOMPARE(f.canvas.surface.pixelSize(), QSize(30, 20));
        QCOMPARE(f.canvas.surface.image().pixel(3, 3), qRgb(0, 0, 255));
        // FileName stays empty because opening does not choose a file to save to; the next Save
        // has to ask.
        QVERIFY(f.commands.FileName.isEmpty());
        QCOMPARE(f.canvas.form.PicNow->picture().size(), QSize(60, 40)); // no snapshot
        QVERIFY(f.messages.texts.isEmpty());
    }

    // A second Open of the same size never writes into the first picture's
    // pixels, whether or not something else still holds them.
    void secondOpenLeavesHeldPicturesAlone_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("first picture held elsewhere") << true;
        QTest::newRow("first picture held by the canvas only") << false;
    }
    void secondOpenLeavesHeldPicturesAlone() {
        QFETCH(bool, held);
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        f.writePicture("g.bmp", Qt::green);
        f.commands.openNamed(f.path("b.bmp"));
        // QImage copies share their pixels until one of them is written to. Holding a copy here
        // makes the old pixels visible to the test; the other row leaves the canvas as their sole
        // holder, where reusing the memory would be tempting.
        const QImage first = held ? f.canvas.surface.picture() : QImage();
        f.commands.openNamed(f.path("g.bmp"));
        QCOMPARE(f.canvas.surface.image().pixel(3, 3), qRgb(0, 255, 0));
        QCOMPARE(f.canvas.surface.picture().pixel(3, 3), qRgb(0, 255, 0));
        if (held)
            QCOMPARE(first.pixel(3, 3), qRgb(0, 0, 255));
        // The surface keeps two images: the one drawn on and the background picture. If they
        // shared pixels after an open, the red line on row 3 would appear in both.
        f.canvas.stroke(3); // a red line on the image, none on the picture
        QCOMPARE(f.canvas.surface.image().pixel(10, 3), qRgb(255, 0, 0));
        QCOMPARE(f.canvas.surface.picture().pixel(10, 3), qRgb(0, 255, 0));
    }

    void openThenSaveAsksProposingTheOpenedFile() {
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        const QByteArray before = contents(f.path("b.bmp"));
        // Answers are used up in order, one for each dialog; the empty one stands for a cancelled
        // dialog.
        f.dialog.answers = {f.path("b.bmp"), QString()};
        f.commands.open();
        f.canvas.stroke(3);
        f.commands.save();
        QCOMPARE(f.dialog.shown, QStringList({"open", "save"}));
        QCOMPARE(f.dialog.proposed.last(), f.path("b.bmp"));
        QCOMPARE(contents(f.path("b.bmp")), before); // cancelled: not written
    }

    void saveAfterSaveAsAndOpenWritesTheSavedAsFile() {
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        f.dialog.answers = {f.path("a.bmp"), f.path("b.bmp")};
        f.commands.saveAs();
        f.commands.open();
        f.canvas.stroke(2);
        // Taken after the open and before the save, so a save that went to the opened file would
        // show as a difference.
        const QByteArray b = contents(f.path("b.bmp"));
        f.commands.save();
        QCOMPARE(contents(f.path("b.bmp")), b);
        const QImage a = f.read("a.bmp");
        QCOMPARE(a.size(), QSize(30, 20));
        // Row 2 carries the new stroke and row 10 the blue of the opened picture: a.bmp received
        // the canvas as it is now, under the name given to Save As earlier.
        QCOMPARE(a.pixel(10, 2), qRgb(255, 0, 0));
        QCOMPARE(a.pixel(10, 10), qRgb(0, 0, 255));
    }

    void cancelledSaveAsKeepsFileNameAndWritesNothing() {
        Files f;
        f.dialog.answers = {f.path("a.bmp"), QString()};
        f.commands.saveAs();
        // With the file gone, a write by the cancelled second Save As would bring it back and be
        // noticed.
        QFile::remove(f.path("a.bmp"));
        f.commands.saveAs();
        QCOMPARE(f.commands.FileName, f.path("a.bmp"));
        QVERIFY(!QFile::exists(f.path("a.bmp")));
    }

    void nameWithoutExtensionIsUsedAsTyped() {
        Files f;
        f.dialog.answers = {f.path("picture")};
        f.commands.saveAs();
        QCOMPARE(f.commands.FileName, f.path("picture"));
        QVERIFY(contents(f.path("picture")).startsWith("BM"));
        QVERIFY(!QFile::exists(f.path("picture.bmp")));
    }

    void openOfWhatIsNoPictureChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        QTest::newRow("text") << QByteArray("hello, world") << true;
        QTest::newRow("empty") << QByteArray() << true;
        // The explicit length is needed because the literal holds zero bytes; without it the array
        // would end after three. Six bytes stop in the middle of the 14-byte file header.
        QTest::newRow("truncated bmp") << QByteArray("BM\x40\x00\x00\x00", 6) << true;
        QTest::newRow("missing") << QByteArray() << false;
    }
    void openOfWhatIsNoPictureChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        Files f;
        if (exists) {
            // The file is closed at the end of this block, which puts its bytes on the disk before
            // Open looks for them.
            QFile file(f.path("x.bmp"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        f.canvas.stroke(5);
        const QImage before = f.canvas.surface.image();
        f.dialog.answers = {f.path("x.bmp")};
        f.commands.open();
        QCOMPARE(f.canvas.surface.image(), before);
        QVERIFY(f.messages.texts.isEmpty());
    }

    // A file of the shown picture's size and format that fails only once its
    // pixels are being read leaves both images of the canvas as they were:
    // setting the background colour still brings the picture back.
    void failedOpenKeepsTheBackgroundPicture_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("run overrunning the picture") << "overrun";
        QTest::newRow("file cut short under the read") << "cut short";
    }
    void failedOpenKeepsTheBackgroundPicture() {
        QFETCH(QString, failure);
        // At 3 bytes a pixel this makes a file of about 30,000 bytes, several 4 KB pages. After
        // the cut the first page still reads, with zeros past the end, but touching a later page
        // raises SIGBUS. A 30 x 20 picture of under 2 KB would sit wholly in the first page and
        // not fail.
        const QSize size(100, 100); // pixels beyond the first page of the file
        Files f;
        f.writePicture("b.bmp", Qt::blue, size);
        if (failure == "overrun") {
            QFile file(f.path("x.bmp"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(overrunningRle(size));
        } else {
            f.writePicture("x.bmp", Qt::green, size);
        }
        QVERIFY(f.commands.openNamed(f.path("b.bmp")));
        f.canvas.stroke(5);
        const QImage before = f.canvas.surface.image();
        // Set only after b.bmp has been opened: its mapping would otherwise trigger the cut, and
        // x.bmp would already be short when its headers are checked.
        if (failure == "cut short")
            g_cutShortOnceMapped = f.path("x.bmp");

        QVERIFY(!f.commands.openNamed(f.path("x.bmp")));
        QVERIFY(g_cutShortOnceMapped.isEmpty()); // cut after the mapping, if at all
        QCOMPARE(f.canvas.surface.image(), before);
        QCOMPARE(f.canvas.surface.picture(), f.read("b.bmp"));
        // Setting the background colour draws the image anew from the picture, so the red stroke
        // on row 5 gives way to blue, provided the failed read left the picture whole.
        f.canvas.surface.setBackColor(engine::Color::rgb(255, 255, 255));
        QCOMPARE(f.canvas.surface.image().pixel(10, 5), qRgb(0, 0, 255));
    }

    // A file named at start-up opens as if confirmed in the dialog: the next
    // dialog proposes it, whether or not it could be read.
    void openNamedActsAsAConfirmedOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readable");
        QTest::newRow("picture") << "b.bmp" << true;
        QTest::newRow("no picture") << "notes.txt" << false;
        QTest::newRow("missing") << "missing.bmp" << false;
    }
    void openNamedActsAsAConfirmedOpen() {
        QFETCH(QString, name);
        QFETCH(bool, readable);
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        QFile notes(f.path("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        // The text begins with the bitmap signature, so a check of the first two bytes alone would
        // accept it.
        notes.write("BM, but only text");
        // Closed by hand because the object lives to the end of the test, and text still in its
        // buffer would be missing from the disk.
        notes.close();
        f.canvas.stroke(5);
        const QImage before = f.canvas.surface.image();

        QCOMPARE(f.commands.openNamed(f.path(name)), readable);
        if (readable) {
            QCOMPARE(f.canvas.surface.pixelSize(), QSize(30, 20));
            QCOMPARE(f.canvas.surface.image().pixel(3, 3), qRgb(0, 0, 255));
        } else {
            QCOMPARE(f.canvas.surface.image(), before);
        }
        QVERIFY(f.commands.FileName.isEmpty());
        QCOMPARE(f.canvas.form.PicNow->picture().size(), QSize(60, 40)); // no snapshot
        QVERIFY(f.messages.texts.isEmpty());

        // No answer was scripted, so the dialog counts as cancelled; it still records which path
        // it was offered.
        f.commands.save(); // cancelled
        QCOMPARE(f.dialog.shown, QStringList({"save"}));
        QCOMPARE(f.dialog.proposed, QStringList({f.path(name)}));
    }

    // Only regular files are read: whatever else the path names, Open returns
    // at once with the canvas unchanged and says nothing.
    void openOfHostilePathChangesNothing_data() {
        QTest::addColumn<QString>("kind");
        // Each text is both the name of the row and the kind handed to makeHostile, so the two
        // have to match letter for letter.
        for (const char* kind : {"fifo", "directory", "device", "socket", "dangling link",
                                 "sparse file over the bound"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void openOfHostilePathChangesNothing() {
        QFETCH(QString, kind);
        Files f;
        QVERIFY(makeHostile(kind, f.path("x.bmp")));
        f.canvas.stroke(5);
        const QImage before = f.canvas.surface.image();
        f.dialog.answers = {f.path("x.bmp")};
        {
            // The watchdog covers just the open, the one step that could block for ever on a FIFO
            // or device.
            HangWatchdog watchdog;
            f.commands.open();
        }
        QCOMPARE(f.canvas.surface.image(), before);
        QVERIFY(f.messages.texts.isEmpty());
    }

    void openOfFileRemovedAfterTheDialogChangesNothing() {
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        f.canvas.stroke(5);
        const QImage before = f.canvas.surface.image();
        f.dialog.answers = {f.path("b.bmp")};
        // Runs between the user's answer and the read, which makes the race with another program
        // happen at the same point on every run.
        f.dialog.afterConfirm = [&] { QFile::remove(f.path("b.bmp")); };
        f.commands.open();
        QCOMPARE(f.canvas.surface.image(), before);
        QVERIFY(f.messages.texts.isEmpty());
    }

    // The same rules hold without the dialog; a link to a picture is followed.
    void openNamedReadsThroughLinks() {
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        QVERIFY(QFile::link(f.path("b.bmp"), f.path("link.bmp")));
        f.commands.openNamed(f.path("link.bmp"));
        QCOMPARE(f.canvas.surface.pixelSize(), QSize(30, 20));
        QCOMPARE(f.canvas.surface.image().pixel(3, 3), qRgb(0, 0, 255));
    }

    void cancelledOpenLeavesCanvas() {
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        f.dialog.answers = {f.path("b.bmp"), QString()};
        f.commands.open();
        // Drawn after the first open, so that loading b.bmp again on cancel would wipe the line
        // and be caught.
        f.canvas.stroke(5);
        const QImage before = f.canvas.surface.image();
        f.commands.open();
        QCOMPARE(f.canvas.surface.image(), before);
    }

    // Each reason the system gives maps to one Japanese sentence of its kind.
    void failureReasonIsJapanese_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("sentence");
        // The sentences are written out here instead of being taken from the function under test,
        // so a change of wording there fails the table.
        const QString full = "ディスクの空き容量が足りません。";
        const QString denied = "この場所に保存する権限がありません。";
        const QString readOnly = "読み取り専用のファイルシステムには保存できません。";
        const QString missing = "保存先のフォルダーが見つかりません。";
        const QString busy = "ファイルがほかのプログラムで使用中です。";
        const QString general = "画像を書き込めませんでした。";
        QTest::newRow("disk full") << ENOSPC << full;
        QTest::newRow("quota") << EDQUOT << full;
        QTest::newRow("access") << EACCES << denied;
        QTest::newRow("not permitted") << EPERM << denied;
        QTest::newRow("read-only") << EROFS << readOnly;
        QTest::newRow("no folder") << ENOENT << missing;
        QTest::newRow("not a folder") << ENOTDIR << missing;
        QTest::newRow("text busy") << ETXTBSY << busy;
        QTest::newRow("busy") << EBUSY << busy;
        QTest::newRow("input/output") << EIO << general;
        QTest::newRow("file too large") << EFBIG << general;
        // Zero means that the system gave no error number, and it has to end in the general
        // sentence too.
        QTest::newRow("no reason") << 0 << general;
    }
    void failureReasonIsJapanese() {
        QFETCH(int, error);
        QFETCH(QString, sentence);
        QCOMPARE(document::saveFailureReason(error), sentence);
    }

    void eachKindOfFailureHasItsOwnSentence() {
        // A set drops duplicates, so a size of 6 means that no two of these reasons share a
        // sentence.
        const QSet<QString> sentences{
            document::saveFailureReason(ENOSPC), document::saveFailureReason(EACCES),
            document::saveFailureReason(EROFS),  document::saveFailureReason(ENOENT),
            document::saveFailureReason(EBUSY),  document::saveFailureReason(EIO)};
        QCOMPARE(sentences.size(), 6);
    }

    // Real failures, through Save: the message names the path as given and
    // the reason in Japanese, with no Latin-script word besides the path.
    void failedSaveSaysWhy_data() {
        QTest::addColumn<QString>("target"); // relative to the temporary folder
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("missing folder") << "no/such/folder/a.bmp"
                                        << "" << document::saveFailureReason(ENOENT);
        // A file where a folder should be gives ENOTDIR, which reads to the user like a folder
        // that is missing.
        QTest::newRow("folder is a file") << "file.bmp/a.bmp"
                                          << "file" << document::saveFailureReason(ENOTDIR);
        QTest::newRow("folder not writable") << "locked/a.bmp"
                                             << "locked" << document::saveFailureReason(EACCES);
        QTest::newRow("name of a folder") << "folder.bmp"
                                          << "folder" << document::saveFailureReason(EISDIR);
    }
    void failedSaveSaysWhy() {
        QFETCH(QString, target);
        QFETCH(QString, setUp);
        QFETCH(QString, sentence);
        Files f;
        if (setUp == "file")
            f.writePicture("file.bmp", Qt::blue);
        if (setUp == "folder")
            QVERIFY(QDir(f.dir.path()).mkdir("folder.bmp"));
        if (setUp == "locked") {
            // Root may write into a folder whatever its mode, so the save would succeed and there
            // would be no message to check.
            if (geteuid() == 0)
                QSKIP("permissions do not hold for root");
            QVERIFY(QDir(f.dir.path()).mkdir("locked"));
            // Read and execute let the owner enter the folder and look names up, but not create an
            // entry in it.
            QVERIFY(QFile::setPermissions(f.path("locked"), QFile::ReadOwner | QFile::ExeOwner));
        }
        // Setting FileName directly takes Save straight to the target without a dialog.
        f.commands.FileName = f.path(target);
        f.commands.save();
        QCOMPARE(f.messages.texts.size(), 1);
        const QString message = f.messages.texts.first();
        QVERIFY2(message.contains(QDir::toNativeSeparators(f.path(target))), qPrintable(message));
        QVERIFY2(message.contains(sentence), qPrintable(message));
        QVERIFY2(!hasLatinBesidesPath(message, f.path(target)), qPrintable(message));
        QCOMPARE(f.commands.FileName, f.path(target));
    }

    void saveIntoMissingFolderTellsAndKeepsFileName() {
        Files f;
        f.dialog.answers = {f.path("a.bmp")};
        // This save succeeds silently, so the single title expected below belongs to the second
        // one.
        f.commands.saveAs();
        f.commands.FileName = f.path("no/such/folder/a.bmp");
        f.commands.save();
        QCOMPARE(f.messages.titles, QStringList({"Veltrane"}));
        QVERIFY(f.messages.texts.first().contains("no/such/folder/a.bmp"));
        QCOMPARE(f.commands.FileName, f.path("no/such/folder/a.bmp"));
    }

    // A disk that fills up halfway through the write: the old file stays whole.
    void failedWriteLeavesTheOldFileIntact() {
        Files f;
        f.writePicture("a.bmp", Qt::blue);
        const QByteArray old = contents(f.path("a.bmp"));
        f.canvas.surface.setPixelSize(QSize(400, 400)); // about 480 KB as BMP
        f.dialog.answers = {f.path("a.bmp")};

        rlimit saved{};
        // The limit holds for the whole process, so the old value is kept to be put back before
        // the checks.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process. Once it is ignored, the write past the limit fails
        // with EFBIG, which the save can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit goes down, to 65,536 bytes against a picture of about 480,000. A
        // lowered hard limit could not be raised again without privileges.
        small.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        f.commands.saveAs();
        // Both settings are restored before the first comparison, because a failing QCOMPARE
        // returns at once and would leave the limit on later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QCOMPARE(contents(f.path("a.bmp")), old);
        QCOMPARE(f.messages.titles, QStringList({"Veltrane"}));
        QVERIFY(f.messages.texts.first().contains("a.bmp"));
        QVERIFY(f.messages.texts.first().contains(document::saveFailureReason(EFBIG)));
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList({"a.bmp"}));
        // Once there is room again the same Save works.
        f.commands.save();
        // No answer is left for a dialog, so this success also shows that the name confirmed
        // before the failure was kept.
        QCOMPARE(f.read("a.bmp").size(), QSize(400, 400));
    }
};

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
