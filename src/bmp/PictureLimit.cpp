#include "bmp/PictureLimit.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace bmp {
namespace {

std::optional<std::int64_t> number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    return value;
}

// The number after `key` on the line of a "key value" file that starts with it
// (/proc/meminfo, memory.stat).
std::optional<std::int64_t> keyedNumber(const std::string& path, std::string_view key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
            (line[key.size()] == ' ' || line[key.size()] == '\t')) {
            const std::size_t start = line.find_first_not_of(" \t", key.size());
            return start == std::string::npos ? std::nullopt
                                              : number(std::string_view(line).substr(start));
        }
    }
    return std::nullopt;
}

// The first line of a file as a number; nullopt for "max" and the like.
std::optional<std::int64_t> fileNumber(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    return std::getline(file, line) ? number(line) : std::nullopt;
}

std::optional<std::int64_t> systemAvailable() {
    if (const auto kib = keyedNumber("/proc/meminfo", "MemAvailable:"))
        return *kib * 1024;
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return std::int64_t(pages) * pageSize;
    return std::nullopt;
}

// The files of one control group version that say how much memory a group may
// use and uses, and what of its use is file cache it can drop.
struct GroupFiles {
    std::string root;
    std::string limit;
    std::string usage;
    std::string droppableCacheKey; // in memory.stat
};

const GroupFiles Version2{"/sys/fs/cgroup", "memory.max", "memory.current", "inactive_file"};
const GroupFiles Version1{"/sys/fs/cgroup/memory", "memory.limit_in_bytes", "memory.usage_in_bytes",
                          "total_inactive_file"};

// The least room any group from `path` up to the root leaves under its limit.
std::optional<std::int64_t> groupRoom(const GroupFiles& files, std::string path) {
    std::optional<std::int64_t> room;
    while (true) {
        const std::string folder = files.root + path + (path.ends_with('/') ? "" : "/");
        const auto limit = fileNumber(folder + files.limit);
        const auto usage = fileNumber(folder + files.usage);
        if (limit && usage) {
            const std::int64_t dropped =
                keyedNumber(folder + "memory.stat", files.droppableCacheKey).value_or(0);
            const std::int64_t left = *limit - std::max<std::int64_t>(0, *usage - dropped);
            room = std::min(room.value_or(left), left);
        }
        if (path.empty() || path == "/")
            return room;
        path.erase(path.find_last_of('/'));
    }
}

// The room the memory limits of this process's control groups leave, from the
// lines of /proc/self/cgroup: "0::PATH" for the unified hierarchy, and
// "ID:...memory...:PATH" for a memory controller of the first version.
std::optional<std::int64_t> controlGroupRoom() {
    std::ifstream file("/proc/self/cgroup");
    std::string line;
    std::optional<std::int64_t> room;
    while (std::getline(file, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        std::optional<std::int64_t> left;
        if (line.compare(0, first, "0") == 0 && controllers.empty())
            left = groupRoom(Version2, path);
        else if (("," + controllers + ",").find(",memory,") != std::string::npos)
            left = groupRoom(Version1, path);
        if (left)
            room = std::min(room.value_or(*left), *left);
    }
    return room;
}

} // namespace

std::int64_t availableMemory() {
    const std::optional<std::int64_t> system = systemAvailable();
    const std::optional<std::int64_t> group = controlGroupRoom();
    std::int64_t available = system.value_or(group.value_or(0));
    if (group)
        available = std::min(available, *group);
    return std::max<std::int64_t>(0, available);
}

} // namespace bmp
