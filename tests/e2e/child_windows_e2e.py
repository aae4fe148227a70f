"""The child windows are fixed tool windows: a small caption with a close box
and nothing else. No icon or menu at the caption's left, and no key closes
them."""

import sys

from atspi_app import expect, main
from program_ui import canvas, choose_brush, expect_ink, line_points

WINDOWS = {"palette": "パレット", "brushes": "ブラシ", "canvas": "キャンバス"}


def caption_of(app, title):
    """The window and its caption band (x, y, width, height) on the screen:
    from the window's top to its client area."""
    window = app.window(title)
    x, y, width, _ = app.extents(window)
    client_top = app.extents(window.getChildAtIndex(0))[1]
    return window, (x, y, width, client_top - y)


def no_menu_at_the_caption_left(title):
    def case(app):
        _, (x, y, _, height) = caption_of(app, title)
        # The caption's left end shows the caption's own colour, row by row, and
        # at most the start of a dark title drawn over it: nothing lighter, as the
        # program's icon with its white and yellow would be.
        band = app.screenshot((x + 4, y + 4, 20, height - 6))
        lighter = [j for j, row in enumerate(band) if any(
            any(c > b + 2 for c, b in zip(pixel, max(set(row), key=row.count))) for pixel in row)]
        expect(not lighter, f"something is drawn at the caption's left, rows {lighter[:5]}")
        below = (x, y + height, 200, 150)
        before = app.screenshot(below)
        app.x.xdotool("mousemove", x + 12, y + height // 2)
        app.x.xdotool("click", 1)
        app.settle(0.5)
        expect(app.screenshot(below) == before, "a click at the caption's left opened a menu")
        app.key("Escape")
        app.x.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        app.settle(0.5)
        app.window(title, timeout=2)

    return case


def key_leaves_the_window(title, key):
    def case(app):
        choose_brush(app, 0)
        _, left, top = canvas(app)
        points = line_points(left + 100, top + 150, left + 300, top + 150, 10)
        app.drag(points)
        window, (x, y, width, height) = caption_of(app, title)
        app.click(window, dx=width // 3, dy=height // 2)  # activates it
        app.settle()
        app.key(key)
        app.settle(0.5)
        app.window(title, timeout=2)
        expect_ink(app.screenshot(), points[1:], "the picture after " + key)

    return case


CASES = {f"no_menu_{name}": no_menu_at_the_caption_left(title) for name, title in WINDOWS.items()}
CASES.update({f"ctrl_w_{name}": key_leaves_the_window(title, "ctrl+w")
              for name, title in WINDOWS.items()})

if __name__ == "__main__":
    sys.exit(main(CASES))
