#include "document/SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace document {
namespace {

// The mode a new file gets when it replaces none: what the umask leaves of 0666.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

SaveFile::SaveFile(const QString& path) : m_target(path) {
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        m_target = info.canonicalFilePath();
}

SaveFile::~SaveFile() {
    discard();
}

bool SaveFile::fail(int error) {
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
    return false;
}

void SaveFile::discard() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
    if (isOpen())
        QIODevice::close();
}

bool SaveFile::open() {
    if (m_target.isEmpty())
        return fail(ENOENT);
    const QFileInfo info(m_target);
    QByteArray name = QFile::encodeName(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    m_fd = fd;
    m_temporary = name;
    struct stat existing {};
    const QByteArray target = QFile::encodeName(m_target);
    const mode_t mode =
        ::stat(target.constData(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode();
    if (fchmod(fd, mode) != 0) {
        fail(errno);
        discard();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SaveFile::writeData(const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = ::write(m_fd, data + done, std::size_t(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        // A short write is retried: the next one says why the disk took no more.
        if (written <= 0) {
            fail(written < 0 ? errno : EIO);
            return done > 0 ? done : -1;
        }
        done += written;
    }
    return done;
}

bool SaveFile::commit() {
    if (m_fd < 0 || m_error != 0) {
        discard();
        return fail(EIO);
    }
    const bool flushed = fdatasync(m_fd) == 0 || fail(errno);
    const bool closed = ::close(m_fd) == 0 || fail(errno);
    m_fd = -1;
    const QByteArray target = QFile::encodeName(m_target);
    if (!flushed || !closed || ::rename(m_temporary.constData(), target.constData()) != 0) {
        fail(errno); // keeps the flush's or the close's reason when they failed
        discard();
        return false;
    }
    m_temporary.clear();
    QIODevice::close();
    return true;
}

} // namespace document
