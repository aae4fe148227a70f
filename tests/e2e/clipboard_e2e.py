"""The real program and the real X clipboard on a private X server: Ctrl+C
offers the canvas to other programs as image/png, and Ctrl+V pastes an image
another program offers."""

import subprocess
import sys
import time

from drag_e2e import widest_white_run
from xsession import parse_ppm, run_check


def png_to_rows(png, env):
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                         capture_output=True, check=True, env=env).stdout
    return parse_ppm(ppm)


def check(x, app):
    window = x.wait_for_window("Veltrane")
    x.maximise(window)
    time.sleep(0.5)
    _, _, shot = x.screenshot()
    top, left, right = widest_white_run(shot)
    cx, cy = (left + right) // 2, top + 120
    x.xdotool("mousemove", cx, cy)
    x.xdotool("mousedown", 1)
    for step in range(1, 8):
        time.sleep(0.05)
        x.xdotool("mousemove", cx + 15 * step, cy + 8 * step)
    x.xdotool("mouseup", 1)
    time.sleep(0.3)
    _, _, shot = x.screenshot()

    x.xdotool("windowfocus", "--sync", window)
    x.xdotool("key", "ctrl+c")
    time.sleep(0.5)
    targets = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"],
                             env=x.env, capture_output=True, text=True).stdout.split()
    for wanted in ("image/png", "image/bmp"):
        if wanted not in targets:
            print(f"FAIL: the clipboard offers no {wanted}: {targets}")
            return 1
    png = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                         env=x.env, capture_output=True, check=True).stdout
    width, height, copied = png_to_rows(png, x.env)
    mismatches = sum(1 for j in range(0, 200) for i in range(0, width)
                     if copied[j][i] != shot[top + j][left + i])
    if width != right - left or mismatches:
        print(f"FAIL: copied {width}x{height}, {mismatches} pixels differ from the canvas")
        return 1

    # Another program offers a picture; Ctrl+V puts it on the canvas.
    picture = subprocess.run(
        ["convert", "-size", "40x30", "xc:#ff0000", "-fill", "#0000ff",
         "-draw", "rectangle 0,0 19,14", "png:-"], capture_output=True, check=True).stdout
    offer = subprocess.Popen(["xclip", "-selection", "clipboard", "-t", "image/png", "-i"],
                             env=x.env, stdin=subprocess.PIPE)
    offer.communicate(picture)
    time.sleep(0.3)
    x.xdotool("key", "ctrl+v")
    time.sleep(0.5)
    _, _, shot = x.screenshot()
    checks = {(5, 5): (0, 0, 255), (30, 5): (255, 0, 0), (5, 25): (255, 0, 0)}
    for (i, j), colour in checks.items():
        if shot[top + j][left + i] != colour:
            print(f"FAIL: pasted pixel ({i}, {j}) is {shot[top + j][left + i]}")
            return 1
    if app.poll() is not None:
        print("FAIL: the program ended")
        return 1
    print("copy offered the canvas; paste took the offered picture")
    return 0


if __name__ == "__main__":
    sys.exit(run_check(check, sys.argv[1]))
