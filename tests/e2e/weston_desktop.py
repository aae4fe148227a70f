"""The private desktop as a Wayland session: a Weston compositor on the
desktop's own X server, and the program its native Wayland client.

Weston runs on its x11 backend, in one window of the private Xvfb: its headless
backend has no seat, hence no clipboard. The program is given no X display,
only Weston's socket. Real input reaches it through Weston's window, so xdotool
on the Xvfb still stands in for the user.
"""

import os
import subprocess

from atspi_app import Desktop, wait_until

OUTPUT = (1024, 768)  # Weston's output, a window at the origin of the larger X screen


class WestonDesktop(Desktop):
    def __init__(self):
        super().__init__()
        try:
            self._start_weston()
        except BaseException:
            self.close()
            raise

    def _start_weston(self):
        self.wayland = "wayland-veltrane"
        width, height = OUTPUT
        self.weston = self._spawn(
            ["weston", "--backend=x11-backend.so", "--no-config", f"--socket={self.wayland}",
             f"--width={width}", f"--height={height}", "--idle-time=0"])
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], self.wayland)
        wait_until(lambda: os.path.exists(socket) or self.weston.poll() is not None,
                   "Weston's socket", timeout=20)
        if self.weston.poll() is not None:
            raise RuntimeError("weston did not start")
        self.window = wait_until(self._weston_window, "Weston's window")
        # Helpers started from now on (wl-copy, wl-paste) talk to Weston.
        self.env["WAYLAND_DISPLAY"] = self.wayland

    def _weston_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "weston"],
                               env=self.env, capture_output=True, text=True)
        return found.returncode == 0 and found.stdout.split()[0]

    def program_env(self):
        env = dict(self.env, XDG_SESSION_TYPE="wayland")
        env.pop("DISPLAY")
        return env

    def show_program(self, window):
        # Weston's shell shows the main window maximised and focused itself.
        return self.window

    def point_at(self, x, y):
        """Puts the pointer at (x, y) of Weston's output, coming in from outside
        Weston's window so that Weston sees it enter."""
        self.x.xdotool("mousemove", OUTPUT[0] + 100, OUTPUT[1] + 100)
        self.x.xdotool("mousemove", x, y)

    def click(self, x, y, button=1):
        """A real click at (x, y) of Weston's output."""
        self.point_at(x, y)
        self.x.xdotool("click", button)

    def paste(self, mime_type):
        """What a Wayland program gets from the clipboard in `mime_type`:
        (exit status, bytes)."""
        got = subprocess.run(["wl-paste", "--no-newline", "-t", mime_type],
                             env=self.env, capture_output=True, timeout=10)
        return got.returncode, got.stdout

    def offered_types(self):
        got = subprocess.run(["wl-paste", "--list-types"], env=self.env,
                             capture_output=True, text=True, timeout=10)
        return got.stdout.split() if got.returncode == 0 else []

    def copy(self, data, mime_type):
        """Puts `data` on the clipboard as another Wayland program would; that
        program keeps serving it until the desktop closes."""
        offer = self._spawn(["wl-copy", "--foreground", "-t", mime_type], stdin=subprocess.PIPE)
        offer.stdin.write(data)
        offer.stdin.close()
        wait_until(lambda: mime_type in self.offered_types(), f"{mime_type} on the clipboard")
