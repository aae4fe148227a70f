"""Copy offers the pattern as geometry to other Wayland programs: under Weston,
wl-paste lists image/svg+xml beside the bitmaps, reads the same document File >
書き出し writes, and rsvg-convert renders it like the bitmap of the same copy.

The program is driven as in wayland_e2e.py: strokes are real pointer drags in
Weston's window, commands run through their accessible actions after one real
click has given the program a fresh input serial for its clipboard write."""

import os
import subprocess
import sys
import tempfile

from atspi_app import expect, file_pixels, main, wait_until
from export_e2e import expect_alike
from program_ui import line_points, menu_item
from wayland_e2e import WORKSPACE, canvas_size
from weston_desktop import OUTPUT, WestonDesktop

# Points of Weston's output well inside the canvas of the maximised main window
# (its accessible extents are relative to the window, whose place Weston keeps).
STROKE_LEFT, STROKE_RIGHT = 320, 820
STROKE_ROWS = (200, 400, 600)
PATTERN_BRUSHES = ("星形ブラシ", "円ブラシ", "線ブラシ")


def away(app):
    """Takes the pointer off Weston's output, so that its cursor leaves the screenshots."""
    app.x.xdotool("mousemove", OUTPUT[0] + 100, OUTPUT[1] + 100)


def drawn_and_still(app, box, before):
    """The screenshot of `box` once it differs from `before` and holds still."""
    def probe():
        shot = app.screenshot(box)
        app.settle(0.5)
        return shot != before and shot == app.screenshot(box)
    wait_until(probe, "the stroke on the screen", timeout=30)


def draw_pattern(app):
    """Stars, circles and lines, each a real drag across the canvas, each waited
    for on the screen: the commands that follow reach the program by another way
    than the pointer's events and may overtake them."""
    for brush, y in zip(PATTERN_BRUSHES, STROKE_ROWS):
        app.act(app.find("push button", brush))
        app.settle()
        box = (STROKE_LEFT - 60, y - 60, STROKE_RIGHT - STROKE_LEFT + 120, 120)
        away(app)
        before = app.screenshot(box)
        # Entering from outside Weston's window lets Weston see the pointer arrive.
        app.desktop.point_at(STROKE_LEFT, y)
        app.drag(line_points(STROKE_LEFT, y, STROKE_RIGHT, y, 10))
        away(app)
        drawn_and_still(app, box, before)


def export_svg(app, path):
    """File > 書き出し to `path`, the name given through the dialog's field."""
    app.act(menu_item(app, "ファイル", "書き出し"))
    dialog = app.find("dialog", "書き出し", timeout=20)
    field = wait_until(lambda: app.find_all("text", within=dialog, showing=True),
                       "the dialog's file name field")[0]
    editable = field.queryEditableText()
    editable.deleteText(0, len(app.text(field)))
    editable.insertText(0, path, len(path))
    wait_until(lambda: app.text(field) == path, f"the field to hold {path!r}")
    app.act(app.find("push button", "保存(S)", within=dialog))
    wait_until(lambda: not app.find_all("dialog", showing=True), "the dialog to close", timeout=20)
    wait_until(lambda: os.path.exists(path), f"{path} to be written", timeout=20)


def copy_of_the_pattern(app):
    draw_pattern(app)
    home = os.path.realpath(app.desktop.home)
    exported = os.path.join(home, "pattern.svg")
    export_svg(app, exported)
    with open(exported, "rb") as f:
        document = f.read()
    expect(b"<svg" in document, "pattern.svg is no SVG document")

    width, height = canvas_size(app)
    app.desktop.click(*WORKSPACE)
    app.settle(1)
    app.act(menu_item(app, "編集", "コピー"))
    offered = wait_until(lambda: "image/svg+xml" in (types := app.desktop.offered_types())
                         and types, "image/svg+xml on the clipboard", timeout=20)
    for bitmap in ("image/png", "image/bmp"):
        expect(bitmap in offered, f"the copy offers no {bitmap} beside the SVG: {offered}")
    status, copied = app.desktop.paste("image/svg+xml")
    expect(status == 0, "wl-paste -t image/svg+xml failed")
    expect(copied == document, "the copied SVG is not the exported one")

    status, png = app.desktop.paste("image/png")
    expect(status == 0, "wl-paste -t image/png failed")
    with tempfile.TemporaryDirectory() as work:
        bitmap, rendered, svg = (os.path.join(work, name)
                                 for name in ("copy.png", "svg.png", "copy.svg"))
        for path, data in ((bitmap, png), (svg, copied)):
            with open(path, "wb") as f:
                f.write(data)
        copied_bitmap = file_pixels(bitmap)
        expect(copied_bitmap[:2] == (width, height),
               f"the copied bitmap is {copied_bitmap[:2]}, the canvas {width} x {height}")
        subprocess.run(["rsvg-convert", "-o", rendered, svg], check=True, capture_output=True)
        expect_alike(file_pixels(rendered), copied_bitmap,
                     "the copied SVG rendered by rsvg-convert")


CASES = {
    "copy_of_the_pattern": copy_of_the_pattern,
}

if __name__ == "__main__":
    sys.exit(main(CASES, desktop_class=WestonDesktop))
