"""The palette with the keyboard alone and through the accessibility tree. Each
case starts with the focus on swatch 0 (given through the tree) and goes on
with keys: Tab walks the swatches, the colour boxes and the sliders and then
leaves the panel; Space and Shift+Space on a swatch set the main and the sub
colour, the arrow keys step a slider, the Menu key and Shift+F10 open a colour
box's menu. Each control offers those as accessible actions, and the sliders
report the colour components."""

import sys

from atspi_app import CaseFailed, expect, main, wait_until
from program_ui import canvas

PALETTE = "パレット"
SWATCHES = [f"パレットの色 {i}" for i in range(16)]
SLIDERS = ["赤 (R)", "緑 (G)", "青 (B)"]
TAB_ORDER = SWATCHES + ["メインカラー", "サブカラー"] + SLIDERS


def focused_in(app, window):
    """The control below `window` that has the keyboard focus, or None."""
    for node in app.find_all(within=window):
        if app.has_state(node, app.atspi.STATE_FOCUSED):
            return node
    return None


def enter_palette(app):
    """Gives swatch 0 the focus through the accessibility tree, as a screen
    reader's "focus this" does; the palette comes to the front. Returns the
    palette and the swatch."""
    palette = app.window(PALETTE)
    first = app.find(None, SWATCHES[0], within=palette)
    app.focus(first)
    wait_until(lambda: focused_name(app, palette) == SWATCHES[0], "swatch 0 to take the focus")
    return palette, first


def focused_name(app, palette):
    node = focused_in(app, palette)
    return node.name if node is not None else None


def move_focus(app, palette, key):
    """Presses `key` and waits until the focus has moved; returns the name of
    the palette control that has it now, None when it left the palette."""
    before = focused_name(app, palette)
    app.key(key)
    try:
        wait_until(lambda: focused_name(app, palette) != before, f"{key} to move the focus",
                   timeout=3)
    except CaseFailed:
        pass
    return focused_name(app, palette)


def tab_to(app, palette, name, backwards=False):
    """Presses Tab (Shift+Tab) until the palette control `name` has the focus."""
    for _ in range(len(TAB_ORDER)):
        if focused_name(app, palette) == name:
            return focused_in(app, palette)
        move_focus(app, palette, "shift+Tab" if backwards else "Tab")
    raise CaseFailed(f"Tab never reached {name!r}")


def pixel_at(app, x, y):
    return app.screenshot((x, y, 1, 1))[0][0]


def shown_colour(app, name):
    """The colour a swatch or colour box shows, at its middle."""
    return pixel_at(app, *app.centre(app.find(None, name)))


def expect_shown(app, name, colour):
    wait_until(lambda: shown_colour(app, name) == colour,
               f"{name} to show {colour} (it shows {shown_colour(app, name)})", timeout=3)


def slider_values(app):
    return [round(app.find(None, name).queryValue().currentValue) for name in SLIDERS]


def expect_values(app, values, after):
    wait_until(lambda: slider_values(app) == values,
               f"the sliders to report {values} after {after} (they report {slider_values(app)})",
               timeout=3)


def shows_focus_ring(app, node):
    """Whether the control's middle row, near its left edge, has a black pixel
    with a white one just inside it: the palette's focus mark."""
    x, y, w, h = app.extents(node)
    row = app.screenshot((x, y + h // 2, 6, 1))[0]
    return any(row[i] == (0, 0, 0) and row[i + 1] == (255, 255, 255) for i in range(5))


def canvas_colour(app):
    _, left, top = canvas(app)
    return pixel_at(app, left + 40, top + 40)


def expect_canvas(app, colour, after):
    wait_until(lambda: canvas_colour(app) == colour,
               f"the canvas to show {colour} after {after} (it shows {canvas_colour(app)})",
               timeout=3)


def colour_box_menu(app, what):
    """The colour box's menu that `what` opened, read in the tree."""
    menu = app.find("popup menu", None)
    items = [item.name for item in app.find_all("menu item", within=menu, showing=True)]
    expect(items == ["背景色にする"], f"{what} opened a menu of {items}")
    return menu


def choose_background(app):
    """背景色にする of the open menu, with the keyboard."""
    app.key("Down", "Return")
    wait_until(lambda: not app.find_all("popup menu", None, showing=True), "the menu to close")


def background_by_menu_keys(app, palette, box, keys):
    """Opens the colour box's menu with `keys` and chooses 背景色にする with the
    keyboard; the menu opens at the box."""
    node = tab_to(app, palette, box)
    app.key(keys)
    menu = colour_box_menu(app, f"{keys} on {box}")
    bx, by = app.centre(node)
    mx, my, _, _ = app.extents(menu)
    expect(abs(mx - bx) <= 2 and abs(my - by) <= 2,
           f"the menu of {box} opened at {mx}, {my}, not at the box's middle {bx}, {by}")
    choose_background(app)


def tab_walks_the_panel_and_leaves(app):
    palette, first = enter_palette(app)
    expect(first.getRoleName() == "push button", f"swatch 0 is a {first.getRoleName()}")
    walked = [first.name]
    red = None
    for _ in TAB_ORDER[1:]:
        walked.append(move_focus(app, palette, "Tab"))
        # The focused swatch is marked on screen, and only while it has the focus.
        if walked[-1] == SWATCHES[12]:
            red = focused_in(app, palette)
            expect(shows_focus_ring(app, red), "swatch 12 with the focus shows no focus mark")
        elif red is not None and walked[-1] == SWATCHES[13]:
            expect(not shows_focus_ring(app, red), "swatch 12 keeps its mark without the focus")
    expect(walked == TAB_ORDER, f"Tab walks the palette as {walked}")

    expect(move_focus(app, palette, "Tab") is None, "Tab on the blue slider stays in the palette")
    elsewhere = [(node.getRoleName(), node.name) for node in app.find_all()
                 if app.has_state(node, app.atspi.STATE_FOCUSED)
                 and node.getRoleName() not in ("frame", "internal frame")]
    expect(elsewhere, "Tab on the blue slider left the focus on no control")
    print("Tab out of the palette goes to", elsewhere)


def main_and_sub_colour_by_keys(app):
    palette, _ = enter_palette(app)
    tab_to(app, palette, SWATCHES[12])
    app.key("space")
    expect_shown(app, "メインカラー", (255, 0, 0))
    expect_shown(app, "サブカラー", (255, 255, 255))
    values = slider_values(app)
    expect(values == [255, 0, 0], f"after swatch 12 the sliders report {values}, not 255, 0, 0")

    tab_to(app, palette, SWATCHES[10], backwards=True)
    app.key("shift+space")
    expect_shown(app, "サブカラー", (0, 255, 0))
    expect_shown(app, "メインカラー", (255, 0, 0))
    values = slider_values(app)
    expect(values == [0, 255, 0], f"after swatch 10 the sliders report {values}, not 0, 255, 0")

    # Swatch 7 shows 192 grey and gives 196.
    tab_to(app, palette, SWATCHES[7], backwards=True)
    app.key("Return")
    expect_shown(app, "メインカラー", (196, 196, 196))
    expect(shown_colour(app, SWATCHES[7]) == (192, 192, 192), "swatch 7 does not show 192 grey")


def slider_steps_by_arrow_keys(app):
    palette, _ = enter_palette(app)
    tab_to(app, palette, SWATCHES[12])
    app.key("space")
    expect_shown(app, "メインカラー", (255, 0, 0))
    green = tab_to(app, palette, SLIDERS[1])
    before = app.region(green)
    app.key(*["Up"] * 30)
    expect_values(app, [255, 30, 0], "30 × Up")
    expect(app.region(green) != before, "30 × Up left the green thumb where it was")
    app.key(*["Down"] * 10)
    expect_values(app, [255, 20, 0], "10 × Down")
    # A step is a move of the slider, not of the colour: only a drag of the thumb is.
    expect_shown(app, "メインカラー", (255, 0, 0))


def colour_box_menus_by_keys(app):
    palette, _ = enter_palette(app)
    tab_to(app, palette, SWATCHES[12])
    app.key("space")
    background_by_menu_keys(app, palette, "メインカラー", "Menu")
    expect_canvas(app, (255, 0, 0), "the main colour's menu")

    tab_to(app, palette, SWATCHES[10], backwards=True)
    app.key("shift+space")
    background_by_menu_keys(app, palette, "サブカラー", "shift+F10")
    expect_canvas(app, (0, 255, 0), "the sub colour's menu")


def sliders_report_components(app):
    """Pressed with the mouse, as before: the sliders report the swatch's colour
    components, 255 with the thumb at the top, not the thumbs' distance from it."""
    palette = app.window(PALETTE)
    app.click(palette, dx=app.extents(palette)[2] // 3, dy=8)  # its caption: to the front
    values = slider_values(app)
    expect(values == [0, 0, 0], f"at start the sliders report {values}, not 0, 0, 0")
    app.click(app.find(None, SWATCHES[12]))
    wait_until(lambda: shown_colour(app, "メインカラー") == (255, 0, 0), "a red main colour")
    values = slider_values(app)
    expect(values == [255, 0, 0], f"after swatch 12 the sliders report {values}, not 255, 0, 0")
    red_slider = app.find(None, SLIDERS[0])
    x, y, w, _ = app.extents(red_slider)
    green_slider = app.find(None, SLIDERS[1])
    gx, gy, gw, _ = app.extents(green_slider)
    # The red thumb at the top: the track just below the upper arrow differs
    # from the green slider's, whose thumb is at the bottom.
    expect(app.screenshot((x, y + w + 4, w, 1)) != app.screenshot((gx, gy + gw + 4, gw, 1)),
           "the red thumb is not at the top")
    app.click(app.find(None, SWATCHES[14]), button=3)
    wait_until(lambda: shown_colour(app, "サブカラー") == (255, 255, 0), "a yellow sub colour")
    values = slider_values(app)
    expect(values == [255, 255, 0], f"after swatch 14 the sliders report {values}")


def accessible_actions(app):
    enter_palette(app)  # in front, for the colours on the screen
    blue = app.find("push button", SWATCHES[9])
    expect(blue.description == "赤 0、緑 0、青 255", f"swatch 9 is described {blue.description!r}")
    actions = app.actions(blue)
    expect([a[0] for a in actions] == ["Press", "サブカラーにする", "SetFocus"],
           f"a swatch offers {actions}")
    expect(actions[0][1] == "メインカラーにする", f"a swatch's press is described {actions[0]}")
    app.act(blue, 0)
    expect_shown(app, "メインカラー", (0, 0, 255))
    main_box = app.find("image", "メインカラー")
    wait_until(lambda: main_box.description == "赤 0、緑 0、青 255",
               f"the main colour to be described as blue, not {main_box.description!r}")

    cyan = app.find("push button", SWATCHES[11])
    app.act(cyan, 1)
    expect_shown(app, "サブカラー", (0, 255, 255))
    expect_shown(app, "メインカラー", (0, 0, 255))
    expect(slider_values(app) == [0, 255, 255], f"the sliders report {slider_values(app)}")

    red = app.find("slider", SLIDERS[0])
    value = red.queryValue()
    expect((value.minimumValue, value.maximumValue) == (0, 255),
           f"the red slider runs {value.minimumValue} to {value.maximumValue}")
    names = [a[0] for a in app.actions(red)]
    expect("Increase" in names and "Decrease" in names, f"a slider offers {names}")
    app.act(red, names.index("Increase"))
    expect_values(app, [1, 255, 255], "Increase on the red slider")
    expect_shown(app, "サブカラー", (0, 255, 255))

    sub_box = app.find("image", "サブカラー")
    names = [a[0] for a in app.actions(sub_box)]
    expect(names[0] == "ShowMenu", f"a colour box offers {names}")
    app.act(sub_box, 0)
    colour_box_menu(app, "ShowMenu on the sub colour")
    choose_background(app)
    expect_canvas(app, (0, 255, 255), "the sub colour's menu")


CASES = {
    "tab_order": tab_walks_the_panel_and_leaves,
    "swatch_keys": main_and_sub_colour_by_keys,
    "slider_keys": slider_steps_by_arrow_keys,
    "colour_box_menu_keys": colour_box_menus_by_keys,
    "slider_values": sliders_report_components,
    "accessible_actions": accessible_actions,
}

if __name__ == "__main__":
    sys.exit(main(CASES))
