/*
 * Saves onto a small tmpfs that is either too full or read-only, to get ENOSPC and EROFS from the
 * kernel itself. Each test mounts a disk, saves a small picture, makes the next save impossible
 * and then checks the message and the bytes of the old file. Mounting needs privileges, so the
 * tests are skipped where it is refused.
 */
#include "ScriptedSeams.h"
#include "bmp/BmpFile.h"
#include "document/FileCommands.h"
#include "document/SaveFailure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

using document::FileCommands;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small file system of its own, mounted on a temporary folder for the test.
class SmallDisk {
  public:
    explicit SmallDisk(const char* options) {
        const QByteArray where = QFile::encodeName(m_dir.path());
        // A refused mount is remembered with its reason instead of failing, so the test can skip
        // and say why.
        if (mount("veltrane-test", where.constData(), "tmpfs", 0, options) == 0)
            m_mounted = true;
        else
            m_why = QString::fromLocal8Bit(std::strerror(errno));
    }
    // This body runs before m_dir is destroyed, so the disk is gone when the folder is removed.
    // MNT_DETACH lets go of it even while something on it is still in use.
    ~SmallDisk() {
        if (m_mounted)
            umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString whyNot() const { return "cannot mount a small tmpfs here (" + m_why + ")"; }
    // A remount changes the flags of the disk already there and keeps its files; source and type
    // play no part, hence the nulls.
    bool makeReadOnly() {
        return mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr,
                     MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Hidden names are listed as well, so a temporary file left under a dotted name would show up.
    QStringList files() const {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

  private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

struct Commands {
    CanvasFixture canvas;
    ScriptedDialog dialog;
    RecordingMessages messages;
    FileCommands commands{canvas, dialog, messages};

    // Saves the 60 x 40 canvas, the old file's picture.
    void saveSmall(const QString& path) {
        // Confirming the path also sets FileName, so a later plain Save goes to the same file.
        dialog.answers = {path};
        commands.saveAs();
    }
};

} // namespace

// Saves onto file systems that fail: the user reads the real reason, and the
// file saved before stays as it was.
class TestSaveDisk : public QObject {
    Q_OBJECT
  private slots:
    // A file with a second name is written in place: the room for the new
    // picture is asked for before its first byte.
    void fullDiskSaysSoAndKeepsTheOldFile_data() {
        QTest::addColumn<bool>("secondName");
        QTest::newRow("replaced") << false;
        QTest::newRow("written in place") << true;
    }
    void fullDiskSaysSoAndKeepsTheOldFile() {
        QFETCH(bool, secondName);
        // The first picture needs about 7 KB and fits in 64 KB; the 400 x 400 one needs about 480
        // KB and cannot.
        SmallDisk disk("size=64k");
        if (!disk.mounted())
            QSKIP(qPrintable(disk.whyNot()));
        Commands c;
        c.saveSmall(disk.path("a.bmp"));
        QVERIFY(c.messages.texts.isEmpty());
        // A hard link gives the file its second name; replacing it by a rename would leave b.bmp
        // with the old picture.
        if (secondName)
            QCOMPARE(link(QFile::encodeName(disk.path("a.bmp")).constData(),
                          QFile::encodeName(disk.path("b.bmp")).constData()),
                     0);
        const QByteArray old = contents(disk.path("a.bmp"));

        c.canvas.surface.setPixelSize(QSize(400, 400)); // about 480 KB as BMP
        c.commands.save();
        QCOMPARE(c.messages.texts.size(), 1);
        QVERIFY2(c.messages.texts.first().contains(document::saveFailureReason(ENOSPC)),
                 qPrintable(c.messages.texts.first()));
        // For the file written in place this holds only if nothing was cut or overwritten before
        // the lack of room was found.
        QCOMPARE(contents(disk.path("a.bmp")), old);
        QCOMPARE(disk.files(),
                 secondName ? QStringList({"a.bmp", "b.bmp"}) : QStringList({"a.bmp"}));
    }

    void readOnlyFileSystemSaysSoAndKeepsTheOldFile() {
        // One megabyte is ample for the canvas, so the read-only state is the one cause left for a
        // failure.
        SmallDisk disk("size=1m");
        if (!disk.mounted())
            QSKIP(qPrintable(disk.whyNot()));
        Commands c;
        c.saveSmall(disk.path("a.bmp"));
        const QByteArray old = contents(disk.path("a.bmp"));
        // A missing file reads as empty too, and comparing empty with empty later would prove
        // nothing.
        QVERIFY(!old.isEmpty());
        QVERIFY(disk.makeReadOnly());

        // The stroke makes the new picture differ from the saved one, so a write that got through
        // would be seen.
        c.canvas.stroke(7);
        c.commands.save();
        QCOMPARE(c.messages.texts.size(), 1);
        QVERIFY2(c.messages.texts.first().contains(document::saveFailureReason(EROFS)),
                 qPrintable(c.messages.texts.first()));
        QCOMPARE(contents(disk.path("a.bmp")), old);
    }
};

QTEST_MAIN(TestSaveDisk)
#include "tst_savedisk.moc"
