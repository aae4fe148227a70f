"""Whole strokes of every brush through the real window, with the default
settings of the brush panel: a drag with the real pointer leaves the figures
on the screen where the brush puts them. Sizes are in twips after a brush
button is clicked: the default length and radius of 500 are 33 px."""

import os
import sys

from atspi_app import expect, file_pixels, main
from program_ui import (canvas, choose_brush, dark, expect_ink, expect_no_ink, line_points, undo,
                        undo_enabled)

HALF = 16  # half of a 500 twips line
RADIUS = 33


def drag_on_canvas(app, brush):
    """Chooses `brush` and drags across the canvas from left to right; returns
    the pointer positions of the drag (press point first) and the screen after."""
    choose_brush(app, brush)
    _, left, top = canvas(app)
    points = line_points(left + 100, top + 150, left + 300, top + 150, 10)
    app.drag(points)
    app.settle()
    return points, app.screenshot()


def first_edge(anchor):
    """Points on the first edge of a polygon of tilt 0: it leaves the anchor to
    the right."""
    x, y = anchor
    return [(x + 6, y), (x + 16, y), (x + 26, y)]


def line_brush(app):
    points, shot = drag_on_canvas(app, 0)
    # Tilt 90: a vertical line centred on every move.
    expect_ink(shot, [(x, y + dy) for x, y in points[1:] for dy in (-HALF + 3, 0, HALF - 3)],
               "vertical lines at the moves")


def fan_brush(app):
    choose_brush(app, 1)
    _, left, top = canvas(app)
    press = (left + 100, top + 100)
    ends = [(left + 300, top + 100 + 20 * i) for i in range(6)]
    app.drag([press, *ends])
    app.settle()
    shot = app.screenshot()
    for end in ends:
        expect_ink(shot, line_points(*press, *end, 4)[1:-1], f"the fan line to {end}")


def circle_brush(app):
    points, shot = drag_on_canvas(app, 2)
    x, y = points[-1]
    expect_ink(shot, [(x + RADIUS, y), (x, y - RADIUS), (x, y + RADIUS)], "the last circle")
    # The one before ends 13 px right of this centre, under this circle's fill.
    expect(not dark(shot[y][x + RADIUS - 20]), "the last circle is not filled")


def polygon_brush(app):
    points, shot = drag_on_canvas(app, 3)
    expect_ink(shot, first_edge(points[0]), "the first pentagon's first edge")
    # A pentagon of tilt 0 turns upwards: nothing below its first edge.
    x, y = points[0]
    expect(not dark(shot[y + 10][x + 16]), "ink below the pentagon")


def star_brush(app):
    points, shot = drag_on_canvas(app, 4)
    expect_ink(shot, first_edge(points[0]), "the first star's first edge")
    # Ctrl+S on a fresh run asks for a name; the file holds what the canvas shows.
    path = os.path.join(app.desktop.home, "star.bmp")
    app.key("ctrl+s")
    dialog = app.find("dialog", None)
    app.focus_window(dialog)
    app.x.xdotool("type", "--delay", "10", path)
    app.key("Return")
    app.settle(1)
    expect(os.path.exists(path), "Save wrote no file")
    width, height, saved = file_pixels(path)
    surface, left, top = canvas(app)
    _, _, shown_width, shown_height = app.extents(surface)
    expect((width, height) == (shown_width, shown_height),
           f"saved {width}x{height}, the canvas shows {shown_width}x{shown_height}")
    shown = app.screenshot((left, top, width, height))
    differing = [(i, j) for j in range(height) for i in range(width) if saved[j][i] != shown[j][i]]
    expect(not differing, f"the saved picture differs from the screen at {differing[:5]}")


def text_brush(app):
    points, shot = drag_on_canvas(app, 5)
    x, y = points[0]
    # Written once, from the press point to the right.
    expect(any(dark(shot[j][i]) for j in range(y, y + 30) for i in range(x, x + 30)),
           "no text at the press point")
    expect(not any(dark(shot[j][i]) for j in range(y - 5, y + 40) for i in range(x - 40, x - 3)),
           "ink left of the press point")
    expect(undo_enabled(app), "the release took no undo snapshot")


def open_context_menu(app):
    app.x.xdotool("click", 3)
    app.settle()
    app.key("Escape")


def open_file_dialog(app):
    app.key("ctrl+o")
    dialog = app.find("dialog", None)
    app.x.xdotool("mouseup", 1)  # released while the dialog is up
    app.focus_window(dialog)
    app.key("Escape")
    app.settle()


def interrupted_stroke(opener, release_outside):
    """A stroke during which `opener` shows a modal window that takes the
    pointer: the left release still ends the stroke and records the undo
    snapshot, and no move after it draws."""
    def case(app):
        choose_brush(app, 0)
        _, left, top = canvas(app)
        first, second, third = (line_points(left + 100, top + y, left + 300, top + y, 10)
                                for y in (100, 250, 400))
        app.drag(first)
        app.settle()
        app.x.xdotool("mousemove", *second[0])
        app.x.xdotool("mousedown", 1)
        for point in second[1:6]:
            app.x.xdotool("mousemove", *point)
            app.settle(0.03)
        opener(app)
        for point in second[6:]:
            app.x.xdotool("mousemove", *point)
            app.settle(0.03)
        if release_outside:
            app.x.xdotool("mousemove", left + 300, top + 800)  # the workspace below the canvas
        app.x.xdotool("mouseup", 1)
        app.settle()
        # Undo at once: it takes away the interrupted stroke only.
        undo(app)
        shot = app.screenshot()
        expect_ink(shot, first[1:], "Undo took away the stroke before")
        expect_no_ink(shot, second[1:6], "Undo left the interrupted stroke")
        for point in third:
            app.x.xdotool("mousemove", *point)
            app.settle(0.03)
        app.settle()
        shot = app.screenshot()
        expect_no_ink(shot, [(x, y + dy) for x, y in third for dy in (-8, 0, 8)],
                      "moves after the release")

    return case


CASES = {
    "line": line_brush,
    "fan": fan_brush,
    "circle": circle_brush,
    "polygon": polygon_brush,
    "star_and_save": star_brush,
    "text": text_brush,
    "menu_during_drag": interrupted_stroke(open_context_menu, release_outside=False),
    "menu_during_drag_released_outside": interrupted_stroke(open_context_menu,
                                                            release_outside=True),
    "dialog_during_drag": interrupted_stroke(open_file_dialog, release_outside=False),
}

if __name__ == "__main__":
    sys.exit(main(CASES))
