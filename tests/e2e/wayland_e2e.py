"""The real program as a native Wayland client under Weston: its windows in
the accessibility tree, its menu commands through their accessible actions,
and the clipboard shared with other Wayland programs (wl-copy, wl-paste).

A Wayland compositor honours a clipboard write only with a fresh input serial,
and an accessible action is no input: the clipboard cases first give the
program one real click on the empty workspace."""

import struct
import subprocess
import sys
import zlib

from atspi_app import App, expect, main, wait_until
from program_ui import menu_item
from weston_desktop import WestonDesktop

# A point of Weston's output inside the main window's empty workspace, right of
# and below the panels and the canvas (the main window is maximised).
WORKSPACE = (1000, 700)


def png_size(data):
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", "the clipboard's image/png is no PNG")
    return struct.unpack(">II", data[16:24])


def canvas_size(app):
    """The size of the drawing surface on screen, as the accessibility tree reports it."""
    picture = app.find("filler", "キャンバス")
    return app.extents(picture)[2:]


def window_and_panels_in_the_tree(app):
    app.window("Veltrane")
    for caption in ("パレット", "ブラシ", "キャンバス"):
        app.find("frame", caption)


def new_canvas_through_its_action(app):
    app.act(menu_item(app, "ファイル", "5000×5000"))
    canvas = app.find("frame", "キャンバス")
    # The 5000-twip canvas window is 333 pixels square at 96 dpi.
    wait_until(lambda: app.extents(canvas)[2:] == (333, 333), "a canvas window of 333 x 333")


def copy_reaches_other_programs(app):
    width, height = canvas_size(app)
    app.desktop.click(*WORKSPACE)
    app.settle(1)
    app.act(menu_item(app, "編集", "コピー"))
    wait_until(lambda: "image/png" in app.desktop.offered_types(), "image/png on the clipboard")
    status, png = app.desktop.paste("image/png")
    expect(status == 0, "wl-paste -t image/png failed")
    copied = png_size(png)
    expect(copied == (width, height), f"copied {copied}, the canvas is {width} x {height}")


def changed_box(before, after):
    """(left, top, right, bottom) of the pixels that differ between two
    screenshots of the same size, or None."""
    rows = [y for y, (a, b) in enumerate(zip(before, after)) if a != b]
    if not rows:
        return None
    columns = [x for y in rows for x, (a, b) in enumerate(zip(before[y], after[y])) if a != b]
    return min(columns), rows[0], max(columns), rows[-1]


def canvas_menu_opens_at_the_press(app):
    """A Wayland program learns where the pointer is only from its events; the
    menu comes up at the press's corner all the same."""
    press = (600, 400)  # inside the canvas of the maximised main window
    app.desktop.point_at(*press)
    app.settle()
    # Around the press, away from the panel's clock and the window's caption.
    around = (press[0] - 200, press[1] - 200, 500, 400)
    before = app.screenshot(around)
    app.desktop.x.xdotool("click", 3)
    box = wait_until(lambda: changed_box(before, app.screenshot(around)), "the canvas menu")
    app.key("Escape")
    left, top = box[0] + around[0], box[1] + around[1]
    expect(abs(left - press[0]) <= 3 and abs(top - press[1]) <= 3,
           f"the menu opened at ({left}, {top}), the press was at {press}")


def picture(format):
    """A 40 x 30 picture in `format` (png, bmp): red with a blue top left quarter."""
    return subprocess.run(["convert", "-size", "40x30", "xc:#ff0000", "-fill", "#0000ff",
                           "-draw", "rectangle 0,0 19,14", "-depth", "8", f"{format}:-"],
                          capture_output=True, check=True).stdout


def ppm_of(data):
    return subprocess.run(["convert", "-", "-depth", "8", "ppm:-"], input=data,
                          capture_output=True, check=True).stdout


def paste_takes(format, mime_type):
    def case(app):
        offered = picture(format)
        app.desktop.copy(offered, mime_type)
        app.desktop.click(*WORKSPACE)
        app.settle(1)
        app.act(menu_item(app, "編集", "貼り付け"))
        wait_until(lambda: canvas_size(app) == (40, 30), "the canvas to take the 40 x 30 picture")
        # The picture itself, read back through Copy.
        app.act(menu_item(app, "編集", "コピー"))
        wait_until(lambda: app.desktop.paste("image/png")[1][:4] == b"\x89PNG",
                   "the pasted picture copied back")
        expect(ppm_of(app.desktop.paste("image/png")[1]) == ppm_of(offered),
               "the canvas does not show the offered picture")
    return case


def viewer_follows_the_clipboard(app):
    """The viewer started from the File menu shows what other programs put on
    the clipboard while it has the focus, as Wayland lets a program see it."""
    app.desktop.copy("前の文字".encode(), "text/plain;charset=utf-8")
    app.desktop.click(*WORKSPACE)
    app.settle(1)
    app.act(menu_item(app, "ファイル", "クリップボードを起動"))
    viewer = App(app.desktop, None, "veltrane-clipview", None)
    # Text and no picture: the command emptied the clipboard before the viewer started.
    viewer.find("label", "クリップボードは空です")
    expect(not app.desktop.offered_types(), "the clipboard still holds the text")
    app.desktop.copy("二行目まで\nある文字".encode(), "text/plain;charset=utf-8")
    text = viewer.find("text")
    wait_until(lambda: viewer.text(text) == "二行目まで\nある文字", "the viewer to show the text")
    app.desktop.copy(picture("png"), "image/png")
    image = viewer.find("image")
    expect(viewer.extents(image)[2:] == (40, 30), "the viewer shows no 40 x 30 picture")


def png_claiming(width, height):
    """A PNG whose header claims width x height and that holds no pixels."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", b"") +
            chunk(b"IEND", b""))


def viewer_leaves_a_picture_it_cannot_take(app):
    """Another program's picture stays on the clipboard when the viewer starts,
    also one far over the size the program takes, which it cannot show."""
    app.desktop.copy(png_claiming(100000, 100000), "image/png")
    app.desktop.click(*WORKSPACE)
    app.settle(1)
    app.act(menu_item(app, "ファイル", "クリップボードを起動"))
    viewer = App(app.desktop, None, "veltrane-clipview", None)
    viewer.find("label", "クリップボードは空です")
    app.settle(1)
    expect("image/png" in app.desktop.offered_types(), "the viewer command emptied the clipboard")


def exit_ends_with_status_0(app):
    app.act(menu_item(app, "ファイル", "終了"))
    try:
        status = app.process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        status = None
    expect(status is not None, "the program did not end")
    expect(status == 0, f"the program ended with status {status}")


exit_ends_with_status_0.ends_the_program = True

CASES = {
    "panels": window_and_panels_in_the_tree,
    "new_canvas": new_canvas_through_its_action,
    "canvas_menu": canvas_menu_opens_at_the_press,
    "copy": copy_reaches_other_programs,
    "paste_png": paste_takes("png", "image/png"),
    "paste_bmp": paste_takes("bmp", "image/bmp"),
    "viewer": viewer_follows_the_clipboard,
    "viewer_keeps_picture": viewer_leaves_a_picture_it_cannot_take,
    "exit": exit_ends_with_status_0,
}

if __name__ == "__main__":
    sys.exit(main(CASES, desktop_class=WestonDesktop))
