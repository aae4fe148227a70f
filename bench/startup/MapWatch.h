#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

struct xcb_connection_t;

namespace bench {

using StartupClock = std::chrono::steady_clock;

// Watches the X server of $DISPLAY for top-level windows being mapped: every
// window mapped as a child of the root window is reported with the process
// its _NET_WM_PID names.
class MapWatch {
  public:
    // Connects and starts watching; ends the program when there is no server.
    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // When the first top-level window of process `pid` was mapped: the moment
    // its MapNotify arrived. nullopt when `deadline` passes first or the
    // process ends.
    std::optional<StartupClock::time_point> firstMapOf(pid_t pid,
                                                       StartupClock::time_point deadline);

  private:
    std::optional<pid_t> pidOf(unsigned window);
    bool hasEnded(pid_t pid) const;

    xcb_connection_t* m_connection = nullptr;
    unsigned m_pidAtom = 0;
};

} // namespace bench
