#include "bmp/MappedFile.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bmp {
namespace {

// The mapping a guarded read is running over, for the bus-error handler. Only
// the user-interface thread reads files, one at a time.
struct GuardedRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    std::uintptr_t pageMask = 0;
    volatile sig_atomic_t lost = 0;
    struct sigaction previous {};
};
GuardedRange g_range;

// A read of a mapped page whose file part was cut off raises SIGBUS. Inside the
// guarded range, a page of zeros takes the lost page's place and the read goes
// on; anywhere else the previous disposition is put back, so the fault, raised
// again, is handled as it would have been.
void onBusError(int, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (address >= g_range.begin && address < g_range.end) {
        void* page = reinterpret_cast<void*>(address & g_range.pageMask);
        if (mmap(page, ~g_range.pageMask + 1, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                 -1, 0) != MAP_FAILED) {
            g_range.lost = 1;
            return;
        }
    }
    sigaction(SIGBUS, &g_range.previous, nullptr);
}

} // namespace

MappedFile::MappedFile(const QString& path, std::int64_t maxBytes) {
    if (path.isEmpty())
        return;
    const QByteArray name = QFile::encodeName(path);
    // Looking before opening keeps devices, FIFOs and sockets from being opened
    // at all; the second look, on the opened file, catches a swap in between.
    struct stat before {};
    if (stat(name.constData(), &before) != 0 || !S_ISREG(before.st_mode) || before.st_size <= 0)
        return;
    if (before.st_size > maxBytes) {
        m_tooLarge = true;
        return;
    }
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == before.st_ino &&
        opened.st_dev == before.st_dev && opened.st_size > 0 && opened.st_size <= maxBytes) {
        const auto size = std::size_t(opened.st_size);
        void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            madvise(data, size, MADV_SEQUENTIAL);
            m_data = static_cast<const std::uint8_t*>(data);
            m_size = size;
        }
    }
    close(fd);
}

MappedFile::~MappedFile() {
    if (m_data)
        munmap(const_cast<std::uint8_t*>(m_data), m_size);
}

bool MappedFile::guardedRead(const std::function<void(std::span<const std::uint8_t>)>& read) const {
    if (!m_data)
        return false;
    g_range.begin = reinterpret_cast<std::uintptr_t>(m_data);
    g_range.end = g_range.begin + m_size;
    g_range.pageMask = ~(std::uintptr_t(sysconf(_SC_PAGESIZE)) - 1);
    g_range.lost = 0;
    struct sigaction guard {};
    guard.sa_sigaction = onBusError;
    guard.sa_flags = SA_SIGINFO;
    sigemptyset(&guard.sa_mask);
    sigaction(SIGBUS, &guard, &g_range.previous);

    read(bytes());

    sigaction(SIGBUS, &g_range.previous, nullptr);
    g_range.begin = g_range.end = 0;
    return g_range.lost == 0;
}

} // namespace bmp
