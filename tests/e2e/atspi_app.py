"""The real program under a private desktop: its own X server, session bus and
accessibility bus, so a test finds controls as an assistive technology does
(by role and accessible name) and drives them with the real pointer and keys.

One Python process can follow only one accessibility bus, so every case runs
in a process of its own: a case file calls `main(CASES)`, and the command line
names the case and the program (`case_file.py <case> <program>`).
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xsession import XSession, die_with_parent, parse_ppm

PRIVATE_CUPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                            "private-cups.sh")


class CaseFailed(Exception):
    pass


def expect(condition, message):
    """Ends the case with `message` when `condition` is false."""
    if not condition:
        raise CaseFailed(message)


def wait_until(probe, what, timeout=10, interval=0.1):
    """Polls `probe` until it returns something true and returns that; fails
    the case with `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CaseFailed(f"timed out waiting for {what}")
        time.sleep(interval)


class Desktop:
    """Xvfb, a session bus and the accessibility bus launcher, each in a
    process group of its own, all ended by close()."""

    def __init__(self, width=1280, height=1024):
        self.home = tempfile.mkdtemp(prefix="veltrane-e2e.")
        self.helpers = []
        self.x = XSession(width, height)
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(self.x.env, HOME=self.home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        NO_AT_BRIDGE="0", GTK_A11Y="atspi")
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.x.env = self.env
        self._start_session_bus()
        self._start_accessibility_bus()

    def _spawn(self, command, **kwargs):
        process = subprocess.Popen(command, env=self.env, start_new_session=True,
                                   preexec_fn=die_with_parent, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kwargs)
        self.helpers.append(process)
        return process

    def _start_session_bus(self):
        read_fd, write_fd = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                     f"--address=unix:path={self.home}/session-bus",
                     f"--print-address={write_fd}"], pass_fds=(write_fd,))
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"])

        def address():
            found = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True)
            return found.returncode == 0 and found.stdout.strip()

        self.env["AT_SPI_BUS_ADDRESS"] = wait_until(address, "the accessibility bus")

        def registry():
            # The first call starts the registry through bus activation.
            return subprocess.run(
                ["dbus-send", "--bus=" + self.env["AT_SPI_BUS_ADDRESS"], "--print-reply",
                 "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                 "org.a11y.atspi.Accessible.GetChildren"],
                env=self.env, capture_output=True).returncode == 0

        wait_until(registry, "the accessibility registry")

    def program_env(self):
        """The environment the program runs in: this desktop's display and buses."""
        return dict(self.env)

    def show_program(self, window):
        """Shows the program's main window as a window manager would: at the
        origin, filling the screen, focused. Returns its X window id."""
        top = self.x.wait_for_window(window)
        self.x.maximise(top)
        self.x.xdotool("windowfocus", "--sync", top)
        return top

    def start(self, program, *args, printer=True):
        """Starts the program with its accessibility bridge always on, and with
        a default printer of its own, or none with printer=False, on a private
        print server (tests/support/private-cups.sh) where one can run. Where
        none can, the program sees the machine's printers, or no print server
        at all with printer=False."""
        env = dict(self.program_env(), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1")
        # Qt 6.4 given the address in its environment connects before its bridge
        # listens and never registers the application; asked on the session bus,
        # it does.
        env.pop("AT_SPI_BUS_ADDRESS")
        env.pop("QT_QPA_PLATFORM", None)
        command = [os.path.abspath(program), *args]
        if os.geteuid() == 0 and (shutil.which("cupsd") or os.path.exists("/usr/sbin/cupsd")):
            # The wrapper gives its command a home of its own; the program keeps
            # this desktop's.
            command = [PRIVATE_CUPS, *([] if printer else ["--no-queue"]), "--",
                       "env", f"HOME={self.home}", *command]
        elif not printer:
            env["CUPS_SERVER"] = os.path.join(self.home, "no-print-server")
        self.log = os.path.join(self.home, "program.log")
        with open(self.log, "wb") as log:
            return subprocess.Popen(command, env=env, cwd=self.home,
                                    start_new_session=True, preexec_fn=die_with_parent,
                                    stdout=log, stderr=subprocess.STDOUT)

    def close(self):
        for process in reversed(self.helpers):
            end_group(process)
        self.x.close()
        shutil.rmtree(self.home, ignore_errors=True)


def file_pixels(path):
    """The picture in an image file (any format ImageMagick reads) as
    (width, height, rows of (r, g, b))."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                          check=True).stdout
    return parse_ppm(data)


def end_group(process):
    """Ends a process this harness started, and what it started in turn."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait(timeout=5)


class App:
    """The program under test, seen through its accessibility tree and driven
    with xdotool. `x` is the XSession (screenshots, windows, raw xdotool)."""

    def __init__(self, desktop, process, name, main_window):
        self.main_window = main_window  # the X window id of the program's main window
        # The environment names this desktop's buses, so pyatspi follows them.
        os.environ.update(desktop.env)
        import pyatspi
        self.atspi = pyatspi
        self.desktop = desktop
        self.x = desktop.x
        self.process = process
        self.root = wait_until(lambda: self._find_application(name),
                               f"the application {name!r} on the accessibility bus", timeout=30)

    def _find_application(self, name):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        return None

    # Finding controls.

    def find_all(self, role=None, name=None, within=None, showing=None):
        """Every accessible below `within` (default: the whole program) with
        the role (a name such as "push button") and the accessible name given."""
        top = within or self.root

        def matches(node):
            if role is not None and node.getRoleName() != role:
                return False
            if name is not None and node.name != name:
                return False
            if showing is not None:
                return node.getState().contains(self.atspi.STATE_SHOWING) == showing
            return True

        from gi.repository import GLib

        found = []
        stack = [top]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            try:
                if node is not top and matches(node):
                    found.append(node)
                children = [node.getChildAtIndex(i) for i in reversed(range(node.childCount))]
            except GLib.GError:
                # Gone while the tree was walked: the program was still
                # making or closing windows. Whoever waits looks again.
                continue
            stack.extend(children)
        return found

    def find(self, role=None, name=None, within=None, showing=True, timeout=10):
        """The first shown accessible with that role and name, waited for."""
        def probe():
            hits = self.find_all(role, name, within, showing)
            return hits[0] if hits else None

        return wait_until(probe, f"a {role or 'control'} named {name!r}", timeout)

    def window(self, title, timeout=10):
        """A window (top level or child window) by its caption."""
        def probe():
            for role in ("frame", "window", "dialog", "internal frame"):
                hits = self.find_all(role, title, showing=True)
                if hits:
                    return hits[0]
            return None

        return wait_until(probe, f"a window titled {title!r}", timeout)

    # Reading controls.

    def extents(self, node):
        """(x, y, width, height) of a control on the screen."""
        box = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def centre(self, node):
        x, y, w, h = self.extents(node)
        return x + w // 2, y + h // 2

    def text(self, node):
        """The text of a field, or the current text of a drop-down box."""
        try:
            t = node.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return node.name

    def has_state(self, node, state):
        return node.getState().contains(state)

    def enabled(self, node):
        return self.has_state(node, self.atspi.STATE_ENABLED)

    def checked(self, node):
        return self.has_state(node, self.atspi.STATE_CHECKED)

    # Acting on controls.

    def click(self, node, button=1, dx=None, dy=None):
        """A real click with the pointer: at the control's centre, or at
        (dx, dy) from its top left corner."""
        x, y, w, h = self.extents(node)
        self.x.xdotool("mousemove", x + (w // 2 if dx is None else dx),
                       y + (h // 2 if dy is None else dy))
        self.x.xdotool("click", button)

    def act(self, node, action=0):
        """Runs the control's accessible action (press, toggle...) without
        waiting for it to finish: an action that opens a modal dialog or menu
        answers only when that closes."""
        from gi.repository import Gio, GLib
        connection = self._bus_connection()
        message = Gio.DBusMessage.new_method_call(
            node.app.bus_name, node.path, "org.a11y.atspi.Action", "DoAction")
        message.set_body(GLib.Variant("(i)", (action,)))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        connection.send_message(message, Gio.DBusSendMessageFlags.NONE)
        connection.flush_sync(None)

    def actions(self, node):
        """The control's accessible actions as (name, description, key
        binding), in the order `act` numbers them. Asked on the bus directly:
        pyatspi asks Qt 6.4 for localised names, which it does not answer."""
        from gi.repository import Gio, GLib
        reply = self._bus_connection().call_sync(
            node.app.bus_name, node.path, "org.a11y.atspi.Action", "GetActions", None,
            GLib.VariantType("(a(sss))"), Gio.DBusCallFlags.NONE, 5000, None)
        return [tuple(action) for action in reply.unpack()[0]]

    def _bus_connection(self):
        if not hasattr(self, "_connection"):
            from gi.repository import Gio
            self._connection = Gio.DBusConnection.new_for_address_sync(
                self.desktop.env["AT_SPI_BUS_ADDRESS"],
                Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        return self._connection

    def focus(self, node):
        """Gives the keyboard focus to a control inside the active window."""
        node.queryComponent().grabFocus()

    def focus_window(self, node):
        """Raises and focuses the top-level window that shows `node` (a
        dialog, say), as a window manager would on a click."""
        self.x.xdotool("mousemove", *self.centre(node))
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.x.env,
                               capture_output=True, text=True, check=True).stdout
        window = dict(line.split("=", 1) for line in where.split())["WINDOW"]
        self.x.xdotool("windowraise", window)
        self.x.xdotool("windowfocus", "--sync", window)

    def type_text(self, node, text):
        """Replaces a field's text as a user would: a click into it, select
        all, delete, then `text`. ASCII text is typed key by key. Other text
        (full-width digits, kana, kanji) reaches a field from the input method
        as one committed string, so it is committed through the field's
        editable text: xdotool could only fake such keys by remapping a spare
        key for a moment, and on a loaded machine the program reads that key
        before or after the remapping and gets another character."""
        self.click(node)
        self.x.xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
        wait_until(lambda: self.text(node) == "", "the field to empty", timeout=3)
        if text.isascii():
            self.x.xdotool("type", "--delay", "20", text)
        else:
            node.queryEditableText().insertText(0, text, len(text))
        wait_until(lambda: self.text(node) == text, f"the field to hold {text!r}", timeout=3)

    def key(self, *keys):
        self.x.xdotool("key", "--delay", "30", *keys)

    def drag(self, points, button=1, pause=0.03):
        """Presses at the first point, moves through the rest and releases,
        then waits until the screen around the drag holds still: on a loaded
        machine the program may still be drawing the last moves."""
        self.x.xdotool("mousemove", *points[0])
        self.x.xdotool("mousedown", button)
        for point in points[1:]:
            time.sleep(pause)
            self.x.xdotool("mousemove", *point)
        time.sleep(pause)
        self.x.xdotool("mouseup", button)
        self.hold_still(points)

    def hold_still(self, points, margin=60, timeout=3):
        """Waits, at most `timeout` seconds, until two screenshots 0.1 s apart
        of the box around `points` grown by `margin` are the same."""
        xs, ys = [x for x, _ in points], [y for _, y in points]
        left, top = max(min(xs) - margin, 0), max(min(ys) - margin, 0)
        box = (left, top, max(xs) + margin - left, max(ys) + margin - top)
        deadline = time.monotonic() + timeout
        last = self.screenshot(box)
        while time.monotonic() < deadline:
            time.sleep(0.1)
            shot = self.screenshot(box)
            if shot == last:
                return
            last = shot

    def menu(self, *path):
        """Opens a menu of the menu bar with a real click and clicks through
        the items of `path`."""
        bar = self.find("menu bar")
        node = self.find("menu item", path[0], within=bar)
        self.click(node)
        for item in path[1:]:
            node = self.find(None, item, within=node)
            self.click(node)

    # The screen.

    def screenshot(self, box=None):
        """The screen, or the (x, y, width, height) box of it, as rows of
        (r, g, b) tuples."""
        return self.x.screenshot(box)[2]

    def region(self, node):
        """The pixels a control shows, as rows of (r, g, b)."""
        return self.screenshot(self.extents(node))

    def alive(self):
        return self.process.poll() is None

    def settle(self, seconds=0.3):
        """Gives the program time to handle the events sent so far."""
        time.sleep(seconds)


def run_case(case, program, name="Veltrane", window="Veltrane", timeout=100,
             desktop_class=Desktop):
    """Runs `case(app)` against a fresh instance of the program on a fresh
    desktop, the main window moved to the origin, filling the screen and
    focused (no window manager runs). Returns an exit status."""
    def overdue(*_):
        raise CaseFailed(f"the case did not end within {timeout} s")

    signal.signal(signal.SIGALRM, overdue)
    signal.alarm(timeout)
    # A case may name a desktop of its own (a Wayland one, say) as `desktop`.
    desktop = getattr(case, "desktop", desktop_class)()
    process = None
    try:
        # A case may give the program arguments, made in the desktop's home (the
        # program's working folder) before it starts.
        arguments = getattr(case, "arguments", lambda home: [])(desktop.home)
        # A case marked `printer = False` runs without a default printer.
        process = desktop.start(program, *arguments, printer=getattr(case, "printer", True))
        app = App(desktop, process, name, desktop.show_program(window))
        case(app)
        # A case marked `ends_the_program` checks the ending itself.
        if not getattr(case, "ends_the_program", False):
            expect(app.alive(), "the program ended during the case")
        print("ok")
        return 0
    except CaseFailed as failure:
        print("FAIL:", failure)
        return 1
    finally:
        signal.alarm(0)
        if process is not None:
            end_group(process)
            with open(desktop.log, errors="replace") as log:
                output = log.read()
            if output.strip():
                print("program output:\n" + output[-4000:], file=sys.stderr)
        desktop.close()


def main(cases, desktop_class=Desktop):
    """Command line of a case file: `<case> <program>`, or `--list`."""
    if sys.argv[1:] == ["--list"]:
        print("\n".join(cases))
        return 0
    if len(sys.argv) != 3 or sys.argv[1] not in cases:
        print(f"usage: {sys.argv[0]} <{'|'.join(cases)}> <program>", file=sys.stderr)
        return 2
    return run_case(cases[sys.argv[1]], sys.argv[2], desktop_class=desktop_class)
