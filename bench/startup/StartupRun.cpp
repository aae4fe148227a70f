/*
 * Runs one start of a command: forks and executes it, has the watch wait for its first mapped
 * window, lets it settle, reads its memory from /proc and ends it. The child stays unreaped until
 * that last step, so its pid cannot pass to another process while it is watched, read or
 * signalled.
 */
#include "StartupRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

namespace bench {

namespace {

pid_t launch(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        // A failed exec ends the child here, so the parent's wait sees an ended process instead of
        // running to the deadline.
        _exit(127);
    }
    return pid;
}

// VmRSS of a live process in MiB; nullopt once it has gone.
std::optional<double> residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string key; status >> key;) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024;
        }
        status.ignore(1 << 20, '\n');
    }
    // An ended but unreaped child still has a status file, but one without a VmRSS line.
    return std::nullopt;
}

void end(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

} // namespace

std::optional<StartupSample> measureStartup(MapWatch& watch,
                                            const std::vector<std::string>& command, int settleMs) {
    const auto start = StartupClock::now();
    const pid_t pid = launch(command);
    if (pid < 0) {
        std::perror("bench_startup: fork");
        return std::nullopt;
    }
    const auto mapped = watch.firstMapOf(pid, start + std::chrono::seconds(20));
    if (!mapped) {
        std::fprintf(stderr, "bench_startup: %s showed no window\n", command[0].c_str());
        end(pid);
        return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const std::optional<double> rss = residentMiB(pid);
    end(pid);
    // Tested only after the call to end, so that the child is reaped on this path too.
    if (!rss) {
        std::fprintf(stderr, "bench_startup: %s ended by itself\n", command[0].c_str());
        return std::nullopt;
    }
    return StartupSample{std::chrono::duration<double>(*mapped - start).count(), *rss};
}

} // namespace bench
