"""The program's own controls as the end-to-end cases find and use them."""

from atspi_app import expect

BRUSHES = ["線ブラシ", "扇形の線ブラシ", "円ブラシ", "多角形ブラシ", "星形ブラシ", "文字ブラシ"]


def dark(pixel):
    return sum(pixel) < 200


def canvas(app):
    """The drawing surface: its accessible and its (x, y) on the screen."""
    surface = app.find("filler", "キャンバス")
    x, y, _, _ = app.extents(surface)
    return surface, x, y


def menu_item(app, menu, item):
    """The item of a menu bar menu, found whether or not the menu is open."""
    bar = app.find("menu bar")
    top = app.find("menu item", menu, within=bar)
    return app.find("menu item", item, within=top, showing=None)


def choose_brush(app, number):
    app.click(app.find("push button", BRUSHES[number]))
    app.settle()


def field(app, name):
    return app.find("text", name)


def undo_enabled(app):
    """Whether Edit > 元に戻す is enabled, read from the open menu."""
    app.menu("編集")
    enabled = app.enabled(app.find("menu item", "元に戻す"))
    app.key("Escape")
    app.settle()
    return enabled


def undo(app):
    app.menu("編集", "元に戻す")
    app.settle()


def line_points(x0, y0, x1, y1, steps):
    """`steps` + 1 points from (x0, y0) to (x1, y1), ends included."""
    return [(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps) for i in range(steps + 1)]


def inked(shot, point, near=1):
    """Whether the screenshot `shot` is dark at (x, y) or within `near` pixels:
    a pointer position and the pixel a figure puts there may differ by one."""
    x, y = point
    return any(dark(shot[y + j][x + i]) for j in range(-near, near + 1)
               for i in range(-near, near + 1))


def expect_ink(shot, points, what, near=1):
    light = [p for p in points if not inked(shot, p, near)]
    expect(not light, f"{what}: no ink at {light[:5]}")


def expect_no_ink(shot, points, what, near=1):
    dirty = [p for p in points if inked(shot, p, near)]
    expect(not dirty, f"{what}: ink at {dirty[:5]}")
