"""`veltrane FILE` through the window: the picture is on the canvas as the
program comes up, Open and Save propose that file as if it had been confirmed
in the dialog (Save still asks: only Save As names the current file); a file it
cannot read leaves a fresh canvas, no message box and one line on standard
error. The file is named relative to the program's working folder."""

import os
import subprocess
import sys

from atspi_app import expect, main, wait_until
from program_ui import menu_item

GREEN, MAGENTA, WHITE = (12, 90, 48), (200, 30, 160), (255, 255, 255)
PICTURE = "絵.bmp"


def with_picture(home):
    """A 200 x 120 picture, green on the left half, magenta on the right."""
    subprocess.run(["convert", "-size", "200x120", "xc:#0c5a30", "-fill", "#c81ea0",
                    "-draw", "rectangle 100,0 199,119", "BMP3:" + os.path.join(home, PICTURE)],
                   check=True)
    return [PICTURE]


def with_text_file(home):
    with open(os.path.join(home, "notes.bmp"), "w") as notes:
        notes.write("BM, but only text\n")
    return ["notes.bmp"]


def proposed_file(app, command):
    """Runs a File menu command that opens the file dialog and returns the
    dialog's folder and file name; the dialog is then cancelled."""
    app.act(menu_item(app, "ファイル", command))
    dialog = app.find("dialog", None)
    fields = wait_until(lambda: [app.text(n) for n in app.find_all("text", within=dialog,
                                                                    showing=True)],
                        "the dialog's file name field")
    folder = app.text(app.find("combo box", None, within=dialog))
    app.focus_window(dialog)
    app.key("Escape")
    wait_until(lambda: not app.find_all("dialog", showing=True), "the dialog to close")
    return folder, fields[0]


def named_picture_comes_up(app):
    canvas = app.find("filler", "キャンバス")
    expect(app.extents(canvas)[2:] == (200, 120),
           f"the canvas is {app.extents(canvas)[2:]}, not the picture's 200 x 120")
    expected = [[GREEN] * 100 + [MAGENTA] * 100 for _ in range(120)]
    wait_until(lambda: app.region(canvas) == expected, "the picture on the canvas")
    home = os.path.realpath(app.desktop.home)
    picture = os.path.join(home, PICTURE)
    before = open(picture, "rb").read()

    for command in ("開く", "上書き保存"):
        folder, name = proposed_file(app, command)
        expect((os.path.realpath(folder), name) == (home, PICTURE),
               f"{command} proposed {name!r} in {folder!r}")
    expect(open(picture, "rb").read() == before, "the cancelled Save wrote the picture")
    expect(app.region(canvas) == expected, "a cancelled dialog changed the canvas")


named_picture_comes_up.arguments = with_picture


def unreadable_file_leaves_a_fresh_canvas(app):
    canvas = app.find("filler", "キャンバス")
    width, height = app.extents(canvas)[2:]
    expect(width > 300 and height > 300, f"the canvas is only {width} x {height}")
    rows = app.region(canvas)
    expect(all(pixel == WHITE for row in rows[::25] for pixel in row), "the canvas is not blank")
    expect(not app.find_all("dialog", showing=True), "a dialog or message box came up")
    with open(app.desktop.log, errors="replace") as log:
        told = [line for line in log.read().splitlines() if line.startswith("veltrane:")]
    expect(len(told) == 1 and "notes.bmp" in told[0],
           f"expected one line about notes.bmp on standard error, got {told}")


unreadable_file_leaves_a_fresh_canvas.arguments = with_text_file

CASES = {
    "picture": named_picture_comes_up,
    "unreadable": unreadable_file_leaves_a_fresh_canvas,
}

if __name__ == "__main__":
    sys.exit(main(CASES))
