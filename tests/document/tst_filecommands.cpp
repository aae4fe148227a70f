#include "ScriptedSeams.h"
#include "bmp/BmpFile.h"
#include "document/FileCommands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using document::FileCommands;

namespace {

struct Files {
    CanvasFixture canvas;
    ScriptedDialog dialog;
    RecordingMessages messages;
    FileCommands commands{canvas, dialog, messages};
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    QImage read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? bmp::readBmp(f.readAll()) : QImage();
    }
    void writePicture(const QString& name, QColor colour, QSize size = QSize(30, 20)) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(bmp::writeBmp(img, f));
    }
};

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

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
        QVERIFY(f.commands.FileName.isEmpty());
        QCOMPARE(f.canvas.form.PicNow->picture().size(), QSize(60, 40)); // no snapshot
        QVERIFY(f.messages.texts.isEmpty());
    }

    void openThenSaveAsksProposingTheOpenedFile() {
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        const QByteArray before = contents(f.path("b.bmp"));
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
        const QByteArray b = contents(f.path("b.bmp"));
        f.commands.save();
        QCOMPARE(contents(f.path("b.bmp")), b);
        const QImage a = f.read("a.bmp");
        QCOMPARE(a.size(), QSize(30, 20));
        QCOMPARE(a.pixel(10, 2), qRgb(255, 0, 0));
        QCOMPARE(a.pixel(10, 10), qRgb(0, 0, 255));
    }

    void cancelledSaveAsKeepsFileNameAndWritesNothing() {
        Files f;
        f.dialog.answers = {f.path("a.bmp"), QString()};
        f.commands.saveAs();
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
        QTest::newRow("truncated bmp") << QByteArray("BM\x40\x00\x00\x00", 6) << true;
        QTest::newRow("missing") << QByteArray() << false;
    }
    void openOfWhatIsNoPictureChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        Files f;
        if (exists) {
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
        notes.write("BM, but only text");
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

        f.commands.save(); // cancelled
        QCOMPARE(f.dialog.shown, QStringList({"save"}));
        QCOMPARE(f.dialog.proposed, QStringList({f.path(name)}));
    }

    void cancelledOpenLeavesCanvas() {
        Files f;
        f.writePicture("b.bmp", Qt::blue);
        f.dialog.answers = {f.path("b.bmp"), QString()};
        f.commands.open();
        f.canvas.stroke(5);
        const QImage before = f.canvas.surface.image();
        f.commands.open();
        QCOMPARE(f.canvas.surface.image(), before);
    }

    void saveIntoMissingFolderTellsAndKeepsFileName() {
        Files f;
        f.dialog.answers = {f.path("a.bmp")};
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
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        f.commands.saveAs();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QCOMPARE(contents(f.path("a.bmp")), old);
        QCOMPARE(f.messages.titles, QStringList({"Veltrane"}));
        QVERIFY(f.messages.texts.first().contains("a.bmp"));
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList({"a.bmp"}));
        // Once there is room again the same Save works.
        f.commands.save();
        QCOMPARE(f.read("a.bmp").size(), QSize(400, 400));
    }
};

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
