"""The real program at 96 dots per inch: the panels stand side by side at the
pixel positions of their layout, and every pop-up menu can be found, read and
chosen through the accessibility tree, as the menu bar's menus can."""

import sys

from atspi_app import expect, main, wait_until

# Outer widths in pixels: palette client 1005 twips + 4 px borders, brush panel
# client 2340 twips + borders, canvas 10000 twips.
PANELS = [("パレット", 75), ("ブラシ", 164), ("キャンバス", 667)]


def panels_stand_side_by_side(app):
    boxes = [app.extents(app.window(title)) for title, _ in PANELS]
    left, top = boxes[0][0], boxes[0][1]
    x = left
    for (title, width), box in zip(PANELS, boxes):
        print(f"{title}: x = {box[0] - left}, y = {box[1] - top}, width = {box[2]}")
        expect(box[0] == x and box[1] == top,
               f"{title} stands at {box[0] - left}, {box[1] - top}, not at {x - left}, 0")
        expect(box[2] == width, f"{title} is {box[2]} px wide, not {width}")
        x += width


def pop_up(app, node):
    """A right click on `node`; the menu it opens, found in the tree."""
    app.click(node, button=3)
    return app.find("popup menu", None)


def items_of(app, menu):
    return [(item.name, app.enabled(item)) for item in app.find_all("menu item", within=menu)
            if app.has_state(item, app.atspi.STATE_SHOWING)]


def choose(app, menu, name):
    """Chooses an item with the real pointer; the menu closes."""
    app.click(app.find("menu item", name, within=menu))
    wait_until(lambda: not app.find_all("popup menu", None, showing=True), "the menu to close")
    app.settle()


def pixel_in(app, node, dx, dy):
    x, y, _, _ = app.extents(node)
    return app.screenshot((x + dx, y + dy, 1, 1))[0][0]


def canvas_menu(app):
    surface = app.find("filler", "キャンバス")
    menu = pop_up(app, surface)
    expect(items_of(app, menu) == [("クリア", True), ("切り取り", True), ("コピー", True),
                                   ("貼り付け", True)],
           f"the canvas menu reads {items_of(app, menu)}")
    choose(app, menu, "コピー")


def colour_box_menu(box, swatch, colour):
    """The colour box's menu makes the colour the canvas background; `swatch`
    pressed first (with the button that sets that box) gives it `colour`."""
    def case(app):
        button = 1 if box == "メインカラー" else 3
        app.click(app.find(None, f"パレットの色 {swatch}"), button=button)
        app.settle()
        menu = pop_up(app, app.find(None, box))
        expect(items_of(app, menu) == [("背景色にする", True)],
               f"the menu of {box} reads {items_of(app, menu)}")
        choose(app, menu, "背景色にする")
        surface = app.find("filler", "キャンバス")
        shown = pixel_in(app, surface, 40, 40)
        expect(shown == colour, f"the canvas shows {shown} after the menu, not {colour}")
    return case


CASES = {
    "panel_layout": panels_stand_side_by_side,
    "canvas_menu": canvas_menu,
    "main_colour_menu": colour_box_menu("メインカラー", 12, (255, 0, 0)),
    "sub_colour_menu": colour_box_menu("サブカラー", 10, (0, 255, 0)),
}

if __name__ == "__main__":
    sys.exit(main(CASES))
