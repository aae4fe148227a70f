"""File > 書き出し through the real window: the dialog of its own proposes the
current file's name as SVG; the SVG rasterised by rsvg-convert and the PDF by
pdftoppm look like the saved BMP, without the stroke taken back by Undo; the PNG
is the BMP pixel for pixel; the current file and what Save does stay as they were."""

import os
import subprocess
import sys
import tempfile

from atspi_app import expect, file_pixels, main, wait_until
from program_ui import canvas, choose_brush, line_points, undo


def inked(pixel):
    return sum(pixel) < 600


def drag(app, brush, y, x0=80, x1=420):
    choose_brush(app, brush)
    _, left, top = canvas(app)
    app.drag(line_points(left + x0, top + y, left + x1, top + y, 8))
    app.settle()


def draw_pattern(app):
    """Stars, circles and lines: the figures the brushes compute."""
    drag(app, 4, 120)
    drag(app, 2, 260)
    drag(app, 0, 380)


def export_dialog(app):
    """Opens File > 書き出し; returns the dialog and the name it proposes."""
    app.menu("ファイル", "書き出し")
    dialog = app.find("dialog", "書き出し")
    fields = wait_until(lambda: [app.text(n) for n in app.find_all("text", within=dialog,
                                                                    showing=True)],
                        "the dialog's file name field")
    app.focus_window(dialog)
    return dialog, fields[0]


def confirm(app, path=None):
    """Types `path` over the proposed name (keeps it when None) and confirms."""
    if path is not None:
        app.key("ctrl+a")
        app.x.xdotool("type", "--delay", "10", path)
    app.key("Return")
    wait_until(lambda: not app.find_all("dialog", showing=True), "the dialog to close")
    app.settle(1)


def save_as(app, path):
    app.menu("ファイル", "名前を付けて保存")
    app.focus_window(app.find("dialog", None))
    confirm(app, path)


def within_one(rows, x, y):
    height, width = len(rows), len(rows[0])
    return any(inked(rows[j][i]) for j in range(max(0, y - 1), min(height, y + 2))
               for i in range(max(0, x - 1), min(width, x + 2)))


def expect_alike(rendered, saved, what):
    """At least 97 % of each picture's ink lies within one pixel of the other's."""
    width, height, pixels = saved
    expect((rendered[0], rendered[1]) == (width, height),
           f"{what} is {rendered[0]}x{rendered[1]}, the BMP {width}x{height}")
    for first, second, direction in ((pixels, rendered[2], "the BMP's ink"),
                                     (rendered[2], pixels, f"the ink of {what}")):
        ink = [(x, y) for y in range(height) for x in range(width) if inked(first[y][x])]
        expect(len(ink) > 500, f"{direction}: only {len(ink)} pixels")
        missed = [p for p in ink if not within_one(second, *p)]
        expect(len(missed) <= 0.03 * len(ink),
               f"{direction}: {len(missed)} of {len(ink)} pixels unmatched, e.g. {missed[:5]}")


def rendered_pixels(command, output):
    subprocess.run(command, check=True, capture_output=True)
    return file_pixels(output)


def svg_of_the_current_file(app):
    home = os.path.realpath(app.desktop.home)
    bmp = os.path.join(home, "pattern.bmp")
    draw_pattern(app)
    save_as(app, bmp)
    expect(os.path.exists(bmp), "Save As wrote no file")
    # A stroke taken back: in no export.
    drag(app, 0, 200, 60, 500)
    undo(app)
    app.key("ctrl+s")
    app.settle(1)
    expect(not app.find_all("dialog", showing=True), "Save asked for a name")
    saved = file_pixels(bmp)

    _, proposed = export_dialog(app)
    expect(os.path.basename(proposed) == "pattern.svg", f"the dialog proposed {proposed!r}")
    confirm(app)
    svg = os.path.join(home, "pattern.svg")
    expect(os.path.exists(svg), "no pattern.svg")
    with open(svg, "rb") as f:
        expect(b"<svg" in f.read(), "pattern.svg is no SVG document")
    with tempfile.TemporaryDirectory() as work:
        png = os.path.join(work, "svg.png")
        expect_alike(rendered_pixels(["rsvg-convert", "-o", png, svg], png), saved,
                     "the SVG rendered by rsvg-convert")

    # Edit > コピー offers the same document beside the bitmap.
    app.menu("編集", "コピー")
    app.settle(0.5)
    clipboard = ["xclip", "-selection", "clipboard", "-o", "-t"]
    targets = subprocess.run(clipboard + ["TARGETS"], env=app.x.env, capture_output=True,
                             text=True).stdout.split()
    expect("image/svg+xml" in targets and "image/png" in targets,
           f"the copy offers {targets}")
    copied = subprocess.run(clipboard + ["image/svg+xml"], env=app.x.env, capture_output=True,
                            check=True).stdout
    with open(svg, "rb") as f:
        expect(copied == f.read(), "the copied SVG is not the exported one")

    # Save still writes the BMP to the current file.
    drag(app, 0, 440)
    app.key("ctrl+s")
    app.settle(1)
    expect(not app.find_all("dialog", showing=True), "Save asked for a name after the export")
    with open(bmp, "rb") as f:
        expect(f.read(2) == b"BM", "Save wrote no BMP after the export")
    expect(file_pixels(bmp)[2] != saved[2], "Save did not write the new stroke to pattern.bmp")
    expect(sorted(os.listdir(home)).count("pattern.svg") == 1, "files beside the export")


def pdf_and_png_without_a_file(app):
    home = os.path.realpath(app.desktop.home)
    draw_pattern(app)
    _, proposed = export_dialog(app)
    expect(proposed == "", f"with no current file the dialog proposed {proposed!r}")
    pdf = os.path.join(home, "pattern.pdf")
    confirm(app, pdf)
    export_dialog(app)
    png = os.path.join(home, "pattern.png")
    confirm(app, png)
    bmp = os.path.join(home, "pattern.bmp")
    # No current file yet: Save asks for one, proposing nothing of the exports.
    app.menu("ファイル", "上書き保存")
    dialog = app.find("dialog", None)
    name = app.text(app.find_all("text", within=dialog, showing=True)[0])
    expect(name == "", f"Save proposed {name!r} after the exports")
    app.focus_window(dialog)
    confirm(app, bmp)
    saved = file_pixels(bmp)

    expect(file_pixels(png) == saved, "the PNG is not the saved BMP pixel for pixel")
    with open(pdf, "rb") as f:
        expect(f.read(5) == b"%PDF-", "pattern.pdf is no PDF")
    with tempfile.TemporaryDirectory() as work:
        base = os.path.join(work, "page")
        expect_alike(rendered_pixels(["pdftoppm", "-r", "96", "-png", "-singlefile", pdf, base],
                                     base + ".png"), saved, "the PDF rendered by pdftoppm")


CASES = {
    "svg_of_the_current_file": svg_of_the_current_file,
    "pdf_and_png_without_a_file": pdf_and_png_without_a_file,
}

if __name__ == "__main__":
    sys.exit(main(CASES))
