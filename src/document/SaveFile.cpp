#include "document/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace document {
namespace {

// Tries at hidden names before a save gives up on finding a free one.
constexpr int TemporaryNameAttempts = 100;

// The mode a new file gets when it replaces none: what the umask leaves of 0666.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes all of `data` at `offset`: 0, or the errno of why not. A short
// write is retried; the next one says why the disk took no more.
int writeAllAt(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        size -= std::size_t(written);
        offset += written;
    }
    return 0;
}

// The name of an open file under /proc, which is how a file without a name
// gets one.
QByteArray descriptorPath(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// A new file without a name in `folder`, or -1 with errno set: EOPNOTSUPP
// where the file system makes none or /proc is not there to name it later.
int openUnnamed(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Kernels without unnamed files take the request for a folder's opening.
        if (errno == EISDIR)
            errno = EOPNOTSUPP;
        return -1;
    }
    if (::access(descriptorPath(fd).constData(), F_OK) != 0) {
        ::close(fd);
        errno = EOPNOTSUPP;
        return -1;
    }
    return fd;
}

// A hidden name in `folder`, short enough beside a target of any length.
QByteArray hiddenName(const QByteArray& folder) {
    return folder + "/.veltrane-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// Gives the new file the old one's owner and group: false where the program may not.
bool keepOwner(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    return (made.st_uid == old.st_uid && made.st_gid == old.st_gid) ||
           ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

bool refusedByPermission(int error) {
    return error == EACCES || error == EPERM;
}

} // namespace

SaveFile::SaveFile(const QString& path) {
    if (path.isEmpty())
        return;
    QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath());
    m_target = QFile::encodeName(info.absoluteFilePath());
    m_folder = QFile::encodeName(info.absolutePath());
}

SaveFile::~SaveFile() {
    discard();
}

bool SaveFile::fail(int error) {
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
    return false;
}

bool SaveFile::refuse(SaveRefusal refusal) {
    m_refusal = refusal;
    return false;
}

void SaveFile::discard() {
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
    m_unnamed = false;
    m_inPlace = false;
    m_inPlaceBytes.clear();
    m_written = 0;
    if (isOpen())
        QIODevice::close();
}

bool SaveFile::open() {
    if (m_target.isEmpty())
        return fail(ENOENT);
    struct stat existing {};
    m_existed = ::stat(m_target.constData(), &existing) == 0;
    if (!m_existed) {
        if (errno != ENOENT)
            return fail(errno);
        if (!createNewFile() || (!m_unnamed && ::fchmod(m_fd, newFileMode()) != 0)) {
            fail(errno);
            discard();
            return false;
        }
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    if (S_ISDIR(existing.st_mode))
        return fail(EISDIR);
    if (!S_ISREG(existing.st_mode))
        return refuse(SaveRefusal::NotARegularFile);
    // What the user may not do with the file the program does not do either,
    // though the folder would let it put a new file there.
    if (::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
        return refusedByPermission(errno) ? refuse(SaveRefusal::WriteProtected) : fail(errno);
    return openReplacing(existing);
}

bool SaveFile::createNewFile() {
    const int unnamed = openUnnamed(m_folder);
    if (unnamed >= 0) {
        m_fd = unnamed;
        m_unnamed = true;
        return true;
    }
    if (errno != EOPNOTSUPP)
        return false;
    QByteArray name = m_folder + "/.veltrane-XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    m_fd = fd;
    m_temporary = name;
    return true;
}

bool SaveFile::openReplacing(const struct stat& existing) {
    // A rename would part the file's other names from the new picture.
    if (existing.st_nlink > 1)
        return openInPlace();
    if (!createNewFile())
        return refusedByPermission(errno) ? openInPlace() : fail(errno);
    if (!keepOwner(m_fd, existing)) {
        discard();
        return openInPlace();
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(m_fd, existing.st_mode & 07777) != 0) {
        fail(errno);
        discard();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool SaveFile::openInPlace() {
    // Without waiting, should a FIFO have taken the file's place meanwhile.
    const int fd = ::open(m_target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    m_fd = fd;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        fail(errno);
        discard();
        return false;
    }
    if (!S_ISREG(opened.st_mode)) {
        discard();
        return refuse(SaveRefusal::NotARegularFile);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_inPlace = true;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SaveFile::writeData(const char* data, qint64 size) {
    if (m_inPlace) {
        m_inPlaceBytes.append(data, size);
        return size;
    }
    if (const int error = writeAllAt(m_fd, data, std::size_t(size), m_written)) {
        fail(error);
        return -1;
    }
    m_written += size;
    return size;
}

bool SaveFile::commit() {
    if (m_fd < 0 || m_error != 0) {
        discard();
        return fail(EIO);
    }
    const bool done = m_inPlace ? commitInPlace() : commitReplacing();
    discard();
    return done;
}

bool SaveFile::commitInPlace() {
    const qsizetype size = m_inPlaceBytes.size();
    // Refused before the first byte: the old picture stays whole where the
    // picture would outgrow the process's file size limit or the disk.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(size) > limit.rlim_cur)
        return fail(EFBIG);
    if (size > 0 && ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return fail(errno);
    if (const int error = writeAllAt(m_fd, m_inPlaceBytes.constData(), std::size_t(size), 0))
        return fail(error);
    if (::ftruncate(m_fd, size) != 0 || ::fsync(m_fd) != 0)
        return fail(errno);
    return ::close(std::exchange(m_fd, -1)) == 0 || fail(errno);
}

bool SaveFile::commitReplacing() {
    if (::fsync(m_fd) != 0 || (m_unnamed && !giveName()))
        return fail(errno);
    if (::close(std::exchange(m_fd, -1)) != 0)
        return fail(errno);
    if (!m_temporary.isEmpty()) {
        if (::rename(m_temporary.constData(), m_target.constData()) != 0)
            return fail(errno);
        m_temporary.clear();
    }
    return flushFolder();
}

// A file new to the folder takes the target's name at once. Over an existing
// one it takes a hidden name first, as no name can be given over another;
// commit() then renames it over the target.
bool SaveFile::giveName() {
    const QByteArray self = descriptorPath(m_fd);
    if (!m_existed) {
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_target.constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        const QByteArray name = hiddenName(m_folder);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
            0) {
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The folder's entries go to the disk too, so that the new name outlives a
// power cut. A folder the user may not read cannot be flushed.
bool SaveFile::flushFolder() {
    const int fd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL || fail(errno);
    ::close(fd);
    return flushed;
}

bool saveThrough(const QString& path, const std::function<bool(QIODevice&)>& write,
                 QString* reason) {
    SaveFile file(path);
    if (file.open() && write(file) && file.commit())
        return true;
    *reason =
        file.refusal() ? saveRefusalReason(*file.refusal()) : saveFailureReason(file.systemError());
    return false;
}

} // namespace document
