/*
 * Listens on one X connection for windows mapped directly under the root window and matches each
 * to a process through a window property. The constructor subscribes to the root's events and
 * looks up the property's atom, which later lookups rely on. A wait drains the queued events
 * first, then checks for a lost connection, an ended process and the deadline, and only then
 * sleeps on the connection's descriptor.
 */
#include "MapWatch.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace bench {

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

} // namespace

MapWatch::MapWatch() {
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        std::fprintf(stderr, "bench_startup: no X server on DISPLAY (run it through "
                             "tests/support/private-xvfb.sh)\n");
        std::exit(2);
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, screens.data->root, XCB_CW_EVENT_MASK, &events);
    const char name[] = "_NET_WM_PID";
    XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr));
    m_pidAtom = atom ? atom->atom : std::uint32_t(XCB_ATOM_NONE);
    xcb_flush(m_connection);
}

MapWatch::~MapWatch() {
    xcb_disconnect(m_connection);
}

std::optional<pid_t> MapWatch::pidOf(unsigned window) {
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // The length is in bytes: one 32-bit value gives 4, while a window without the property gives
    // 0.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    std::uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
    return pid_t(pid);
}

bool MapWatch::hasEnded(pid_t pid) const {
    // Left unreaped: its caller ends and reaps it.
    siginfo_t info{};
    // With WNOHANG, waitid also returns 0 while the child still runs; si_pid then stays 0, so the
    // comparison tells the two apart.
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

std::optional<StartupClock::time_point> MapWatch::firstMapOf(pid_t pid,
                                                             StartupClock::time_point deadline) {
    const int fd = xcb_get_file_descriptor(m_connection);
    for (;;) {
        while (xcb_generic_event_t* raw = xcb_poll_for_event(m_connection)) {
            // Taken before pidOf, whose round trip to the server would otherwise add to the
            // measured time.
            const auto arrived = StartupClock::now();
            const std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(raw);
            // The top bit only marks events sent by a client: 0x93 and 0x13 are both MapNotify.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(raw);
            if (pidOf(map->window) == pid)
                return arrived;
        }
        if (xcb_connection_has_error(m_connection) || hasEnded(pid))
            return std::nullopt;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - StartupClock::now());
        if (left.count() <= 0)
            return std::nullopt;
        // Short waits, so that a process that ended is seen soon.
        pollfd wait{fd, POLLIN, 0};
        // With 3000 ms left this waits at most 50, with 20 left at most 20.
        poll(&wait, 1, int(std::min<long>(left.count(), 50)));
    }
}

} // namespace bench
