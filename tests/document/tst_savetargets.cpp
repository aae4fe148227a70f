// Saves onto targets of every kind a user meets: what each save leaves of the
// file (its contents, inode, names, mode and owner) and of its folder. Cases
// that need another user run in a child process with the ids of "nobody"
// when the test runs as root.
#include "../support/HangWatchdog.h"
#include "ScriptedSeams.h"
#include "bmp/BmpFile.h"
#include "document/FileCommands.h"
#include "document/SaveFailure.h"
#include "document/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using document::FileCommands;
using document::SaveRefusal;
using document::saveRefusalReason;

namespace {

// Set while a test plays a file system that makes no unnamed files.
bool g_noUnnamedFiles = false;
int g_unnamedRefused = 0;

} // namespace

// Every open goes on to the kernel, but for the unnamed files a test plays a
// file system without.
extern "C" int open(const char* path, int flags, ...) {
    int mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, int);
        va_end(arguments);
    }
    if (g_noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        ++g_unnamedRefused;
        errno = EOPNOTSUPP;
        return -1;
    }
    return int(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

namespace {

// Between the messages a child process hands back.
const QChar Separator(0x1f);

struct Ids {
    uid_t uid;
    gid_t gid;
};

std::optional<Ids> unprivilegedUser() {
    const passwd* user = getpwnam("nobody");
    if (!user)
        return std::nullopt;
    return Ids{user->pw_uid, user->pw_gid};
}

bool own(const QString& path, Ids ids) {
    return lchown(QFile::encodeName(path).constData(), ids.uid, ids.gid) == 0;
}

bool setMode(const QString& path, mode_t mode) {
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// A message of a failed save is Japanese through and through, but for the path.
bool japaneseBesidesPath(const QString& message, const QString& path) {
    return !QString(message).remove(path).contains(QRegularExpression("[A-Za-z]"));
}

// A 30 x 20 blue picture, the old file's.
void writeOldPicture(const QString& path) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(bmp::writeBmp(picture, f));
}

// What a save may change of the file a name stands for, read through a link.
struct FileState {
    QByteArray bytes;
    ino_t inode = 0;
    nlink_t links = 0;
    mode_t permissions = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool isLink = false;

    static FileState of(const QString& path) {
        FileState state;
        const QByteArray name = QFile::encodeName(path);
        struct stat file {};
        struct stat named {};
        if (stat(name.constData(), &file) != 0 || lstat(name.constData(), &named) != 0)
            return state;
        state.bytes = contents(path);
        state.inode = file.st_ino;
        state.links = file.st_nlink;
        state.permissions = file.st_mode & 07777;
        state.owner = file.st_uid;
        state.group = file.st_gid;
        state.isLink = S_ISLNK(named.st_mode);
        return state;
    }
};

// The program's Save, with a 60 x 40 canvas whose picture differs from the
// old file's.
struct Saver {
    CanvasFixture canvas;
    ScriptedDialog dialog;
    RecordingMessages messages;
    FileCommands commands{canvas, dialog, messages};

    Saver() { canvas.stroke(5); }
    QByteArray picture() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        bmp::writeBmp(canvas.surface.image(), buffer);
        return buffer.data();
    }
    QStringList save(const QString& path) {
        commands.FileName = path;
        commands.save();
        return messages.texts;
    }
};

// Runs `body` in a child process, with the ids of `who` when given, and
// returns the text it hands back; a text starting "child:" when it could not.
QString inChild(const std::function<QString()>& body, std::optional<Ids> who = std::nullopt) {
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("child: no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        QString said;
        if (who && (setgroups(1, &who->gid) != 0 || setgid(who->gid) != 0 || setuid(who->uid) != 0))
            said = QStringLiteral("child: cannot take the user's ids");
        else
            said = body();
        const QByteArray bytes = said.toUtf8();
        [[maybe_unused]] const auto written =
            write(channel[1], bytes.constData(), std::size_t(bytes.size()));
        _exit(0);
    }
    close(channel[1]);
    QByteArray heard;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            heard.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    close(channel[0]);
    if (child < 0)
        return QStringLiteral("child: cannot fork");
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return QStringLiteral("child: ended by a signal");
    return QString::fromUtf8(heard);
}

// Runs `body` with a small file system of its own on `folder`, in a mount
// namespace of its own: call it in a child process. A text starting "skip:"
// where the system allows neither.
QString inPrivateMount(const QString& folder, const std::function<QString()>& body) {
    const QByteArray where = QFile::encodeName(folder);
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr))
        return QStringLiteral("skip: no mount namespace of its own (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (mount("veltrane-test", where.constData(), "tmpfs", 0, "size=1m") != 0)
        return QStringLiteral("skip: cannot mount a tmpfs (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return body();
}

// Makes something at `path` that is no regular file.
bool makeSpecial(const QString& kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (kind == "fifo")
        return mkfifo(name.constData(), 0666) == 0;
    if (kind == "device") // what /dev/null is: writing into it would harm nothing
        return mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (kind == "socket") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || std::size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return bound;
    }
    return false;
}

// What `path` names, and what else its folder holds.
QString describe(const QString& path) {
    struct stat thing {};
    QString kind = QStringLiteral("nothing");
    if (lstat(QFile::encodeName(path).constData(), &thing) == 0) {
        if (S_ISFIFO(thing.st_mode))
            kind = QStringLiteral("fifo");
        else if (S_ISSOCK(thing.st_mode))
            kind = QStringLiteral("socket");
        else if (S_ISCHR(thing.st_mode))
            kind =
                QStringLiteral("device %1:%2").arg(major(thing.st_rdev)).arg(minor(thing.st_rdev));
        else
            kind = QStringLiteral("another kind");
    }
    return kind + QStringLiteral(" among ") + entries(QFileInfo(path).path()).join(u',');
}

// Saves a 400 x 400 canvas, about 480 KB as BMP, under a file size limit of
// 64 KB; restores the limit.
QStringList saveOverTheSizeLimit(Saver& saver, const QString& path) {
    saver.canvas.surface.setPixelSize(QSize(400, 400));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const QStringList messages = saver.save(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return messages;
}

// A temporary folder that another user may enter, holding the folder `work`.
struct Folder {
    QTemporaryDir base;
    QString work = base.filePath(QStringLiteral("work"));

    Folder() {
        setMode(base.path(), 0755);
        QDir().mkdir(work);
    }
    // Lets the folder be removed again, whatever a test made of it.
    ~Folder() { setMode(work, 0755); }
};

// The rows of a table twice: on a file system with unnamed files and on one
// without, where the save falls back on a short hidden name.
template <typename AddRows> void bothFileSystems(AddRows addRows) {
    for (const bool unnamed : {true, false})
        addRows(unnamed, unnamed ? QString() : QStringLiteral(", without unnamed files"));
}

} // namespace

class TestSaveTargets : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { g_noUnnamedFiles = false; }

    // Save writes over the file the name stands for as the user may: what the
    // user may not write stays as it was and the user reads why; a file that
    // cannot be replaced by a rename without losing its other names, its
    // owner or its group is written in place; otherwise it is replaced, with
    // its mode, owner and group. Nothing is left beside it.
    void saveKeepsWhatTheTargetIs_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("unprivileged"); // saved by a user without root's rights
        QTest::addColumn<bool>("unnamedFiles");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("sameInode");
        QTest::addColumn<QString>("reason"); // what the user reads, if anything
        const QString none;
        const QString protectedFile = saveRefusalReason(SaveRefusal::WriteProtected);
        bothFileSystems([&](bool unnamed, const QString& suffix) {
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString::fromUtf8(name) + suffix));
            };
            row("ordinary file, mode 0640")
                << "ordinary" << false << unnamed << true << false << none;
            row("write-protected file, mode 0444, non-root")
                << "read-only file" << true << unnamed << false << true << protectedFile;
            row("writable file in a folder that takes no new entries, non-root")
                << "locked folder" << true << unnamed << true << true << none;
            row("file with two names") << "two names" << false << unnamed << true << true << none;
            row("another user's file, saved by root")
                << "other owner" << false << unnamed << true << false << none;
            row("another user's file, writable through its group, non-root")
                << "group writable" << true << unnamed << true << true << none;
            row("link to a file") << "link" << false << unnamed << true << false << none;
        });
    }
    void saveKeepsWhatTheTargetIs() {
        QFETCH(QString, target);
        QFETCH(bool, unprivileged);
        QFETCH(bool, unnamedFiles);
        QFETCH(bool, written);
        QFETCH(bool, sameInode);
        QFETCH(QString, reason);
        const bool root = geteuid() == 0;
        const std::optional<Ids> nobody = unprivilegedUser();
        if ((target == "other owner" || target == "group writable") && !(root && nobody))
            QSKIP("needs root and the user nobody, to give the file to another user");
        // Root saves as nobody; anyone else is without root's rights already.
        const std::optional<Ids> saver = unprivileged && root ? nobody : std::nullopt;
        if (unprivileged && root && !nobody)
            QSKIP("needs the user nobody, to save without root's rights");

        Folder folder;
        QString path = folder.work + QStringLiteral("/a.bmp");
        writeOldPicture(path);
        if (target == "ordinary") {
            QVERIFY(setMode(path, 0640));
        } else if (target == "read-only file") {
            QVERIFY(setMode(path, 0444));
            if (saver)
                QVERIFY(own(path, *saver) && own(folder.work, *saver));
        } else if (target == "locked folder") {
            if (saver)
                QVERIFY(own(path, *saver)); // the folder stays root's
            else
                QVERIFY(setMode(folder.work, 0555));
        } else if (target == "two names") {
            QVERIFY(link(QFile::encodeName(path).constData(),
                         QFile::encodeName(folder.work + "/b.bmp").constData()) == 0);
        } else if (target == "other owner") {
            QVERIFY(own(path, *nobody));
        } else if (target == "group writable") {
            QVERIFY(own(path, Ids{0, nobody->gid}) && setMode(path, 0664));
            QVERIFY(own(folder.work, *saver));
        } else if (target == "link") {
            QVERIFY(QFile::rename(path, folder.work + "/picture.bmp"));
            QVERIFY(QFile::link(QStringLiteral("picture.bmp"), path));
        }
        const FileState before = FileState::of(path);
        const QStringList entriesBefore = entries(folder.work);
        QVERIFY(!before.bytes.isEmpty());

        g_noUnnamedFiles = !unnamedFiles;
        g_unnamedRefused = 0;
        Saver s;
        const QStringList messages =
            saver ? inChild([&] { return s.save(path).join(Separator); }, saver)
                        .split(Separator, Qt::SkipEmptyParts)
                  : s.save(path);
        g_noUnnamedFiles = false;

        const FileState after = FileState::of(path);
        QCOMPARE(after.bytes, written ? s.picture() : before.bytes);
        QCOMPARE(after.inode == before.inode, sameInode);
        QCOMPARE(after.links, before.links);
        QCOMPARE(after.permissions, before.permissions);
        QCOMPARE(after.owner, before.owner);
        QCOMPARE(after.group, before.group);
        QCOMPARE(after.isLink, before.isLink);
        QCOMPARE(entries(folder.work), entriesBefore);
        if (reason.isEmpty()) {
            QCOMPARE(messages, QStringList());
        } else {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages.first().contains(reason), qPrintable(messages.first()));
            QVERIFY2(messages.first().contains(path), qPrintable(messages.first()));
            QVERIFY2(japaneseBesidesPath(messages.first(), path), qPrintable(messages.first()));
        }
        // A replacement without unnamed files went through a hidden name.
        if (!unnamedFiles && !sameInode && !saver)
            QVERIFY(g_unnamedRefused > 0);
    }

    // A device node, a FIFO or a socket is never written over or replaced:
    // the save says why and returns at once.
    void nonRegularTargetIsRefusedAndLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("left"); // what the name stands for afterwards
        QTest::newRow("fifo") << "fifo"
                              << "fifo";
        QTest::newRow("socket") << "socket"
                                << "socket";
        QTest::newRow("device node, as root in a private mount") << "device"
                                                                 << "device 1:3";
    }
    void nonRegularTargetIsRefusedAndLeftAlone() {
        QFETCH(QString, kind);
        QFETCH(QString, left);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.bmp"));
        // Makes the thing, saves over it and tells what is there afterwards,
        // then what the user read.
        const auto saveOverIt = [&]() -> QString {
            if (!makeSpecial(kind, path))
                return QStringLiteral("skip: cannot make a %1 here (%2)")
                    .arg(kind, QString::fromLocal8Bit(std::strerror(errno)));
            Saver s;
            const QStringList messages = s.save(path);
            return (QStringList(describe(path)) + messages).join(Separator);
        };
        QString outcome;
        if (kind == "device") {
            if (geteuid() != 0)
                QSKIP("only root makes device nodes");
            outcome = inChild([&] { return inPrivateMount(dir.path(), saveOverIt); });
        } else {
            HangWatchdog watchdog;
            outcome = saveOverIt();
        }
        if (outcome.startsWith(QStringLiteral("skip: ")))
            QSKIP(qPrintable(outcome));
        const QStringList parts = outcome.split(Separator);
        QCOMPARE(parts.first(), left + QStringLiteral(" among x.bmp"));
        QCOMPARE(parts.size(), 2);
        QVERIFY2(parts[1].contains(saveRefusalReason(SaveRefusal::NotARegularFile)),
                 qPrintable(parts[1]));
        QVERIFY2(parts[1].contains(path), qPrintable(parts[1]));
        QVERIFY2(japaneseBesidesPath(parts[1], path), qPrintable(parts[1]));
    }

    // A save killed halfway through its writing, as by a crash, leaves the
    // folder as it was: the old file whole, or no file, and nothing else.
    void killedSaveLeavesOnlyTheOldFile_data() {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("replacing a file") << true;
        QTest::newRow("a new file") << false;
    }
    void killedSaveLeavesOnlyTheOldFile() {
        QFETCH(bool, replacing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.bmp"));
        if (replacing)
            writeOldPicture(path);
        const QByteArray old = contents(path);
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Writes the first 64 MB of a large picture, says so and waits to be killed.
            close(ready[0]);
            document::SaveFile file(path);
            const QByteArray part(64 << 20, '\x5a');
            const char said = file.open() && file.write(part) == part.size() ? 'w' : 'f';
            [[maybe_unused]] const auto written = write(ready[1], &said, 1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char said = 0;
        while (read(ready[0], &said, 1) < 0 && errno == EINTR) {
        }
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        QCOMPARE(said, 'w');
        QCOMPARE(entries(dir.path()), replacing ? QStringList({"a.bmp"}) : QStringList());
        QCOMPARE(contents(path), old);
    }

    // The longest names the system allows save like any other, new or over
    // an old file: nothing the save adds to a name makes it too long.
    void longNameSaves_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes"); // of the name on the disk
        QTest::addColumn<bool>("replacing");
        QTest::addColumn<bool>("unnamedFiles");
        const QString picture(QChar(0x7d75)); // 絵, three bytes in UTF-8
        const QString of250 = picture.repeated(82) + QStringLiteral(".bmp");
        const QString of255 = picture.repeated(83) + QStringLiteral("xy.bmp");
        bothFileSystems([&](bool unnamed, const QString& suffix) {
            for (const bool replacing : {false, true}) {
                const QString how = replacing ? QStringLiteral(", over an old file") : QString();
                QTest::newRow(qPrintable("250 bytes" + how + suffix))
                    << of250 << 250 << replacing << unnamed;
                QTest::newRow(qPrintable("255 bytes" + how + suffix))
                    << of255 << 255 << replacing << unnamed;
            }
        });
    }
    void longNameSaves() {
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QFETCH(bool, replacing);
        QFETCH(bool, unnamedFiles);
        QCOMPARE(QFile::encodeName(name).size(), bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (replacing)
            writeOldPicture(path);

        g_noUnnamedFiles = !unnamedFiles;
        g_unnamedRefused = 0;
        Saver s;
        const QStringList messages = s.save(path);
        g_noUnnamedFiles = false;
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        QCOMPARE(contents(path), s.picture());
        QCOMPARE(entries(dir.path()), QStringList({name}));
        QCOMPARE(g_unnamedRefused > 0, !unnamedFiles);
    }

    // A save that fails halfway leaves the old file whole and nothing beside
    // it, whichever way it writes.
    void failedSaveLeavesTheOldFileAlone_data() {
        QTest::addColumn<bool>("twoNames"); // so written in place
        QTest::addColumn<bool>("unnamedFiles");
        bothFileSystems([](bool unnamed, const QString& suffix) {
            QTest::newRow(qPrintable("replacing" + suffix)) << false << unnamed;
            QTest::newRow(qPrintable("in place" + suffix)) << true << unnamed;
        });
    }
    void failedSaveLeavesTheOldFileAlone() {
        QFETCH(bool, twoNames);
        QFETCH(bool, unnamedFiles);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.bmp"));
        writeOldPicture(path);
        if (twoNames)
            QVERIFY(link(QFile::encodeName(path).constData(),
                         QFile::encodeName(dir.filePath("b.bmp")).constData()) == 0);
        const FileState before = FileState::of(path);
        const QStringList entriesBefore = entries(dir.path());

        g_noUnnamedFiles = !unnamedFiles;
        Saver s;
        const QStringList messages = saveOverTheSizeLimit(s, path);
        g_noUnnamedFiles = false;
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(document::saveFailureReason(EFBIG)),
                 qPrintable(messages.first()));
        const FileState after = FileState::of(path);
        QCOMPARE(after.bytes, before.bytes);
        QCOMPARE(after.inode, before.inode);
        QCOMPARE(entries(dir.path()), entriesBefore);
    }
};

QTEST_MAIN(TestSaveTargets)
#include "tst_savetargets.moc"
