"""The real program's command line: `veltrane FILE` comes up with the picture on
the canvas and File > Open proposing that file; a file it cannot read leaves a
fresh canvas and one line on standard error; --help, --version and a misuse
answer as GNU programs do.

    command_line_e2e.py <picture|unreadable|options> <program> <version>
"""

import os
import subprocess
import sys
import tempfile
import time

from drag_e2e import widest_white_run
from xsession import run_check

GREEN, MAGENTA = (12, 90, 48), (200, 30, 160)


def picture_rows(rows):
    """(top, left, height) of the test picture on the screen: rows of 100 green
    then 100 magenta pixels; None when it is not shown."""
    found = []
    for y, row in enumerate(rows):
        for x in range(len(row) - 200):
            if row[x] == GREEN and row[x + 99] == GREEN and row[x + 100] == MAGENTA \
                    and row[x + 199] == MAGENTA and (x == 0 or row[x - 1] != GREEN):
                if all(p == GREEN for p in row[x:x + 100]) and \
                        all(p == MAGENTA for p in row[x + 100:x + 200]):
                    found.append((y, x))
                break
    if not found:
        return None
    return found[0][0], found[0][1], len(found)


def region(rows, top, left):
    return [row[left:left + 200] for row in rows[top:top + 120]]


def check_picture(x, app, path):
    window = x.wait_for_window("Veltrane")
    x.maximise(window)
    time.sleep(0.5)
    _, _, shot = x.screenshot()
    where = picture_rows(shot)
    if where is None or where[2] != 120:
        print(f"FAIL: the 200 x 120 picture is not on the screen: {where}")
        return 1
    top, left, _ = where
    original = region(shot, top, left)

    # A stroke across the picture, then File > Open confirmed as proposed.
    x.xdotool("mousemove", left + 20, top + 60)
    x.xdotool("mousedown", 1)
    for step in range(1, 9):
        time.sleep(0.05)
        x.xdotool("mousemove", left + 20 + 20 * step, top + 60)
    x.xdotool("mouseup", 1)
    time.sleep(0.3)
    _, _, shot = x.screenshot()
    if region(shot, top, left) == original:
        print("FAIL: the stroke left the picture as it was")
        return 1
    x.xdotool("windowfocus", "--sync", window)
    x.xdotool("key", "ctrl+o")
    time.sleep(1.5)
    x.xdotool("key", "Return")
    time.sleep(0.7)
    _, _, shot = x.screenshot()
    if region(shot, top, left) != original:
        print(f"FAIL: Open with the proposed name did not bring {path} back")
        return 1
    print("the named picture came up, and Open proposed it")
    return 0


def check_unreadable(x, app, path):
    window = x.wait_for_window("Veltrane")
    x.maximise(window)
    time.sleep(0.5)
    _, _, shot = x.screenshot()
    _, left, right = widest_white_run(shot)
    if right - left < 300:
        print("FAIL: no fresh canvas on the screen")
        return 1
    if app.poll() is not None:
        print("FAIL: the program ended")
        return 1
    app.terminate()
    app.wait(timeout=10)
    told = [line for line in app.stderr.read().decode().splitlines()
            if line.startswith("veltrane:")]
    if len(told) != 1 or "notes.bmp" not in told[0]:
        print(f"FAIL: expected one line about notes.bmp on standard error, got {told}")
        return 1
    print("fresh canvas;", told[0])
    return 0


def check_options(program, version):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    cases = [  # arguments, exit status, stdout starts with, stderr ends with
        (["--help"], 0, "Usage: veltrane [FILE]\n", ""),
        (["--version"], 0, f"veltrane {version}\n", ""),
        (["--version", "--bogus"], 0, f"veltrane {version}\n", ""),
        (["--bogus"], 2, "", "Usage: veltrane [--help] [--version] [FILE]\n"),
        (["a.bmp", "b.bmp"], 2, "", "Usage: veltrane [--help] [--version] [FILE]\n"),
        (["-platform", "offscreen"], 2, "", "Usage: veltrane [--help] [--version] [FILE]\n"),
    ]
    failed = 0
    for arguments, status, out, err in cases:
        run = subprocess.run([program, *arguments], env=env, capture_output=True, text=True,
                             timeout=30)
        if run.returncode != status or not run.stdout.startswith(out) or \
                not run.stderr.endswith(err) or (status == 0 and run.stderr) or \
                (status != 0 and (run.stdout or run.stderr.count("\n") != 2)):
            print(f"FAIL: {arguments}: status {run.returncode}, "
                  f"stdout {run.stdout!r}, stderr {run.stderr!r}")
            failed = 1
    return failed


def main(case, program, version):
    if case == "options":
        return check_options(program, version)
    with tempfile.TemporaryDirectory() as folder:
        if case == "picture":
            path = os.path.join(folder, "絵.bmp")
            subprocess.run(["convert", "-size", "200x120", "xc:#0c5a30", "-fill", "#c81ea0",
                            "-draw", "rectangle 100,0 199,119", "BMP3:" + path], check=True)
            return run_check(lambda x, app: check_picture(x, app, path), program, path)
        path = os.path.join(folder, "notes.bmp")
        with open(path, "w") as notes:
            notes.write("BM, but only text\n")
        return run_check(lambda x, app: check_unreadable(x, app, path), program, path)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
