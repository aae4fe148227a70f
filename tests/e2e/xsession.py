"""A private X server for end-to-end tests: Xvfb on a display of its own,
screenshots as pixel arrays, and the real pointer driven with xdotool."""

import ctypes
import os
import signal
import subprocess
import time


def die_with_parent():
    """For preexec_fn: the child gets SIGTERM when the test process ends, even
    when a time limit kills the test before it can clean up."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class XSession:
    def __init__(self, width=1280, height=1024):
        read_fd, write_fd = os.pipe()
        self.server = subprocess.Popen(
            # -noreset: the server would reset when its first client leaves, and a
            # program connecting at that moment would fail.
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self, *command):
        return subprocess.Popen(list(command), env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE)


    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def wait_for_window(self, name, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                                   env=self.env, capture_output=True, text=True)
            if found.returncode == 0 and found.stdout.strip():
                return found.stdout.split()[0]
            time.sleep(0.2)
        raise TimeoutError(f"no window named {name!r}")

    def maximise(self, window):
        """What a window manager does for a maximised window; this server runs none."""
        self.xdotool("windowmove", window, 0, 0)
        self.xdotool("windowsize", window, "100%", "100%")
        time.sleep(0.5)

    def screenshot(self, box=None):
        """The whole screen, or its (x, y, width, height) box, as (width,
        height, rows of (r, g, b) tuples)."""
        crop = ["-crop", "{2}x{3}+{0}+{1}".format(*box)] if box else []
        data = subprocess.run(["import", "-window", "root", *crop, "-depth", "8", "ppm:-"],
                              env=self.env, capture_output=True, check=True).stdout
        return parse_ppm(data)


def parse_ppm(data):
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    assert fields[0] == b"P6" and fields[3] == b"255", "unexpected screenshot format"
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos:pos + width * height * 3]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def run_check(check, program):
    """Runs `check(x, app)` with the program started on a private X server and
    ended afterwards; the exit status of a test script."""
    with XSession() as x:
        app = x.start(program)
        try:
            return check(x, app)
        finally:
            app.terminate()
            app.wait(timeout=10)
