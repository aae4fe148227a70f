"""The real program under a private X server: a drag with the real pointer
stamps figures that show on the canvas."""

import sys
import time

from xsession import run_check

WHITE = (255, 255, 255)


def widest_white_run(rows):
    """(y, x0, x1) of the longest run of white pixels: the empty canvas."""
    best = (0, 0, 0)
    for y, row in enumerate(rows):
        x = 0
        while x < len(row):
            if row[x] == WHITE:
                start = x
                while x < len(row) and row[x] == WHITE:
                    x += 1
                if x - start > best[2] - best[1]:
                    best = (y, start, x)
            else:
                x += 1
    return best


def check(x, app):
    x.maximise(x.wait_for_window("Veltrane"))
    time.sleep(0.5)
    _, _, before = x.screenshot()
    y, x0, x1 = widest_white_run(before)
    if x1 - x0 < 300:
        print("FAIL: no canvas found on screen")
        return 1
    # A drag across the middle of the canvas, with short pauses between moves.
    cx, cy = (x0 + x1) // 2, y + 150
    x.xdotool("mousemove", cx - 100, cy)
    x.xdotool("mousedown", 1)
    for step in range(1, 11):
        time.sleep(0.05)
        x.xdotool("mousemove", cx - 100 + 20 * step, cy + 5 * step)
    x.xdotool("mouseup", 1)
    time.sleep(0.5)
    _, _, after = x.screenshot()
    changed = sum(1 for yy in range(cy - 60, cy + 110) for xx in range(cx - 110, cx + 110)
                  if before[yy][xx] != after[yy][xx])
    if app.poll() is not None:
        print("FAIL: the program ended:", app.stderr.read().decode(errors="replace"))
        return 1
    if changed < 50:
        print(f"FAIL: the drag changed only {changed} pixels")
        return 1
    print(f"drag changed {changed} pixels on the canvas")
    return 0


if __name__ == "__main__":
    sys.exit(run_check(check, sys.argv[1]))
