#pragma once

#include <csignal>
#include <unistd.h>

// Ends the test with a message when what it guards has not returned after a
// long while: an open that blocks on a FIFO would otherwise hang the run.
// Not a time budget: only a step that never returns trips it.
class HangWatchdog {
  public:
    HangWatchdog() {
        std::signal(SIGALRM, [](int) {
            const char message[] = "FAIL: the guarded step did not return\n";
            [[maybe_unused]] auto written = ::write(2, message, sizeof message - 1);
            _exit(1);
        });
        alarm(30);
    }
    ~HangWatchdog() { alarm(0); }
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;
};
