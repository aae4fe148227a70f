"""The main window with the keyboard alone, files dropped onto it, its captions
on the screen and its layout without a printer: Alt with a menu's letter and
F10 open the menus and type nothing into a field; the keyboard starts on the
brush panel; the menu key and Shift+F10 open the canvas menu; Open and Save
from their shortcuts; a BMP dragged from another program opens, anything else
is refused; every child window's caption shows its whole title, on X11, scaled,
and on Wayland; with no printer the brush panel comes up down the cascade."""

import os
import subprocess
import sys
import time

from atspi_app import CaseFailed, Desktop, end_group, expect, file_pixels, main, wait_until
from program_ui import canvas, expect_ink, expect_no_ink, line_points
from weston_desktop import WestonDesktop
from xsession import die_with_parent

GREEN, MAGENTA = (12, 90, 48), (200, 30, 160)
# The drag source's fill (tests/shell/file_drag_source.cpp).
SOURCE_FILL = (31, 173, 109)
CAPTIONS = ["パレット", "ブラシ", "キャンバス"]


# The keyboard focus.

def focused(app):
    """The control that has the keyboard focus, or None: the innermost of the
    accessibles that say they have it (the window around it says so too)."""
    hits = [node for node in app.find_all() if app.has_state(node, app.atspi.STATE_FOCUSED)]
    return hits[-1] if hits else None


def focused_name(app):
    node = focused(app)
    return node.name if node is not None else None


def wait_focus(app, name, after):
    wait_until(lambda: focused_name(app) == name,
               f"{name!r} to have the focus after {after} (it is on {focused_name(app)!r})",
               timeout=5)


def ctrl_tab_to(app, name):
    """Ctrl held and Tab pressed once, twice..., as the workspace orders its
    windows most recently used first, until the control `name` has the focus."""
    for presses in range(1, 5):
        app.x.xdotool("keydown", "ctrl")
        app.key(*["Tab"] * presses)
        app.x.xdotool("keyup", "ctrl")
        try:
            wait_focus(app, name, "Ctrl+Tab")
            return
        except CaseFailed:
            pass
    raise CaseFailed(f"Ctrl+Tab never gave {name!r} the focus")


def item_showing(app, name):
    """Whether a menu item `name` is on the screen: its menu is open."""
    return any(app.has_state(item, app.atspi.STATE_SHOWING)
               for item in app.find_all("menu item", name))


# The screen.

def find_on_screen(app, colour, size=(20, 20), beside=None):
    """The top left corner of the first `size` block of `colour` on the screen,
    with the pixel at the offset and of the colour `beside` gives, if given."""
    width, height, rows = app.x.screenshot()
    for y in range(0, height - size[1], 4):
        for x in range(0, width - size[0], 4):
            if rows[y][x] == colour and all(rows[y + j][x + i] == colour
                                            for j in range(size[1]) for i in range(size[0])):
                while x > 0 and rows[y][x - 1] == colour:
                    x -= 1
                while y > 0 and rows[y - 1][x] == colour:
                    y -= 1
                if beside is None:
                    return x, y
                (dx, dy), other = beside
                if 0 <= y + dy < height and 0 <= x + dx < width and rows[y + dy][x + dx] == other:
                    return x, y
    return None


def screen_mapping(app):
    """A function from an accessible's (x, y, width, height) to where it is on
    the screen. The program tells its own units: on a scaled desktop a part of
    the screen's pixels, and on Wayland positions in its main window, whose
    place only the compositor knows; that is found from the colour boxes, the
    main one black and the sub one white from the start."""
    scale = getattr(app.desktop, "scale", 1)
    dx = dy = 0
    if isinstance(app.desktop, WestonDesktop):
        x, y, width, height = app.extents(app.find(None, "メインカラー"))
        sub_x, sub_y, _, _ = app.extents(app.find(None, "サブカラー"))
        beside = ((sub_x - x + 4, sub_y - y + 4), (255, 255, 255))
        corner = wait_until(
            lambda: find_on_screen(app, (0, 0, 0), (width - 4, height - 4), beside),
            # Under load the compositor may draw the window late.
            "the colour boxes on the screen", timeout=30)
        dx, dy = corner[0] - x, corner[1] - y
    return lambda box: (box[0] * scale + dx, box[1] * scale + dy, box[2] * scale,
                        box[3] * scale)


# Menus from the keyboard.

MENU_KEYS = [("alt+f", "開く"), ("alt+e", "元に戻す"), ("alt+v", "キャンバス")]


def access_keys_open_the_menus(app):
    bar = app.find("menu bar")
    menus = [bar.getChildAtIndex(i) for i in range(bar.childCount)]
    captions = [menu.name for menu in menus if app.has_state(menu, app.atspi.STATE_SHOWING)]
    expect(captions == ["ファイル", "編集", "表示"], f"the menu bar reads {captions}")
    # The focus put on the tilt field ("90") as a screen reader's "focus this"
    # puts it, its text selected with the keys; the keys alone from here.
    tilt = app.find("text", "線の傾き 値1")
    app.focus(tilt)
    wait_focus(app, "線の傾き 値1", "the screen reader's focus")
    app.key("ctrl+a")
    for keys, item in MENU_KEYS:
        app.key(keys)
        wait_until(lambda: item_showing(app, item), f"{keys} to open the menu with {item!r}")
        expect(app.text(tilt) == "90", f"{keys} typed into the field: {app.text(tilt)!r}")
        # Escape closes the menu and leaves the focus on the bar; a second
        # Escape gives it back to the field.
        app.key("Escape")
        wait_until(lambda: not item_showing(app, item), f"Escape to close the menu of {item!r}")
        app.key("Escape")
        wait_focus(app, "線の傾き 値1", "Escape")
        expect(app.text(tilt) == "90", f"the field holds {app.text(tilt)!r} after {keys}")

    # One menu's letter while another is open moves there.
    app.key("alt+f")
    wait_until(lambda: item_showing(app, "開く"), "Alt+F to open the File menu")
    app.key("alt+v")
    wait_until(lambda: item_showing(app, "キャンバス") and not item_showing(app, "開く"),
               "Alt+V to go over to the View menu")
    app.key("Escape", "Escape")
    wait_focus(app, "線の傾き 値1", "Escape")

    # F10 opens the first menu and closes it again.
    app.key("F10")
    wait_until(lambda: item_showing(app, "開く"), "F10 to open the File menu")
    app.key("F10")
    wait_until(lambda: not item_showing(app, "開く"), "F10 to close the File menu")
    wait_focus(app, "線の傾き 値1", "F10")
    expect(app.text(tilt) == "90", f"the field holds {app.text(tilt)!r} after F10")

    # A command chosen with the keys alone: View, its first item, hides the palette.
    app.key("alt+v", "Down", "Return")
    wait_until(lambda: not app.find_all("frame", "パレット", showing=True),
               "View > パレット to hide the palette")


def caption_band(app, title, to_screen=lambda box: box):
    """(x, y, width, height) of a child window's caption on the screen, left of
    its close box and inside its frame."""
    window = app.window(title)
    x, y, width, _ = app.extents(window)
    height = app.extents(window.getChildAtIndex(0))[1] - y
    return to_screen((x + 6, y + 4, width - height - 8, height - 6))


def band_colour(app, title):
    x, y, width, height = caption_band(app, title)
    row = app.screenshot((x, y + height // 2, width, 1))[0]
    return max(set(row), key=row.count)


def keyboard_starts_on_the_brush_panel(app):
    wait_focus(app, "線ブラシ", "start-up")
    expect(focused(app).getRoleName() == "push button", "the focus is not on a push button")
    # The brush panel's caption is the active one on the screen.
    colours = {title: band_colour(app, title) for title in CAPTIONS}
    expect(colours["ブラシ"] != colours["パレット"] == colours["キャンバス"],
           f"the captions show {colours}: the brush panel's is not the active one")
    app.key("Tab")
    wait_focus(app, "扇形の線ブラシ", "Tab")
    app.key("shift+Tab")
    wait_focus(app, "線ブラシ", "Shift+Tab")


# The canvas menu from the keyboard.

def popup_corner(app):
    menu = app.find("popup menu", None)
    x, y, _, _ = app.extents(menu)
    return menu, (x, y)


def canvas_menu_from_the_keys(app):
    surface, left, top = canvas(app)
    _, _, width, height = app.extents(surface)
    points = line_points(left + 100, top + 150, left + 300, top + 150, 10)
    app.drag(points)
    expect_ink(app.screenshot(), points[1:], "the stroke")
    # The pointer away over the empty workspace, the focus in another window;
    # the keys alone from here.
    app.x.xdotool("mousemove", left + width + 100, top + height - 50)
    app.key("ctrl+Tab")
    wait_until(lambda: focused_name(app) not in (None, "キャンバス"), "Ctrl+Tab to leave the canvas")
    ctrl_tab_to(app, "キャンバス")
    app.key("Menu")
    menu, corner = popup_corner(app)
    middle = (left + (width - 1) // 2, top + (height - 1) // 2)
    expect(abs(corner[0] - middle[0]) <= 2 and abs(corner[1] - middle[1]) <= 2,
           f"the menu key opened the menu at {corner}, not the canvas's middle {middle}")
    items = [item.name for item in app.find_all("menu item", within=menu, showing=True)]
    expect(items == ["クリア", "切り取り", "コピー", "貼り付け"], f"the canvas menu reads {items}")
    app.key("Down", "Return")
    wait_until(lambda: not app.find_all("popup menu", None, showing=True), "the menu to close")
    app.hold_still(points)
    expect_no_ink(app.screenshot(), points[1:], "the canvas after クリア")

    # With the pointer over the canvas, Shift+F10 opens the menu there.
    pointer = (left + 200, top + 120)
    app.x.xdotool("mousemove", *pointer)
    app.settle()
    app.key("shift+F10")
    _, corner = popup_corner(app)
    expect(abs(corner[0] - pointer[0]) <= 2 and abs(corner[1] - pointer[1]) <= 2,
           f"Shift+F10 opened the menu at {corner}, the pointer is at {pointer}")
    app.key("Escape")
    wait_until(lambda: not app.find_all("popup menu", None, showing=True), "the menu to close")


# Open and Save from their shortcuts.

def picture(path):
    """A 200 x 120 BMP, green on the left half, magenta on the right."""
    subprocess.run(["convert", "-size", "200x120", "xc:#0c5a30", "-fill", "#c81ea0",
                    "-draw", "rectangle 100,0 199,119", "BMP3:" + path], check=True)


def expect_picture(app, what):
    surface = app.find("filler", "キャンバス")
    wait_until(lambda: app.extents(surface)[2:] == (200, 120),
               f"the canvas to take the 200 x 120 picture {what}")
    to_screen = screen_mapping(app)
    expected = [[GREEN] * 100 + [MAGENTA] * 100 for _ in range(120)]

    def shown():
        # Within the pixel or two the screen mapping may be off by.
        x, y, width, height = to_screen(app.extents(surface))
        rows = app.screenshot((x - 2, y - 2, width + 4, height + 4))
        return any([row[dx:dx + width] for row in rows[dy:dy + height]] == expected
                   for dy in range(5) for dx in range(5))

    wait_until(shown, f"the picture on the canvas {what}")


def in_dialog(app, path):
    """Confirms `path` with the keys in the file dialog that opened. The
    keyboard goes to the dialog and back to the main window as a window
    manager would pass it; none runs here."""
    dialog = app.find("dialog", None)
    app.focus_window(dialog)
    app.key("ctrl+a", "BackSpace")
    app.x.xdotool("type", "--delay", "20", path)
    app.key("Return")
    wait_until(lambda: not app.find_all("dialog", showing=True), "the dialog to close")
    app.x.xdotool("windowfocus", "--sync", app.main_window)


def open_and_save_with_the_keys(app):
    home = app.desktop.home
    opened, saved = os.path.join(home, "in.bmp"), os.path.join(home, "out.bmp")
    picture(opened)
    app.key("ctrl+o")
    in_dialog(app, opened)
    expect_picture(app, "after Ctrl+O")
    app.key("ctrl+s")  # no file name yet: Save asks for one
    in_dialog(app, saved)
    wait_until(lambda: os.path.exists(saved), "Ctrl+S to write the file")
    expect(file_pixels(saved) == file_pixels(opened), "the saved file is not the picture")


# Files dropped onto the window.

def drag_file(app, path):
    """Drags `path` from a drag source of the case's own (a program of its own,
    as a file manager is) onto the canvas; returns what the source reports the
    target took."""
    source = os.path.join(os.path.dirname(os.path.abspath(sys.argv[2])), "file_drag_source")
    env = app.desktop.program_env()
    env.pop("QT_QPA_PLATFORM", None)
    dragger = subprocess.Popen([source, path], env=env, cwd=app.desktop.home,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               start_new_session=True, preexec_fn=die_with_parent)
    try:
        if not isinstance(app.desktop, WestonDesktop):
            # Clear of the canvas, over the empty workspace.
            app.x.xdotool("windowmove", app.x.wait_for_window("drag source"), 1100, 850)
        corner = wait_until(lambda: find_on_screen(app, SOURCE_FILL), "the drag source on screen")
        start = (corner[0] + 10, corner[1] + 10)
        target = drop_target(app, corner)
        if isinstance(app.desktop, WestonDesktop):
            app.desktop.point_at(*start)
        else:
            app.x.xdotool("mousemove", *start)
        app.settle()
        app.x.xdotool("mousedown", 1)
        for point in line_points(*start, *target, 20)[1:]:
            time.sleep(0.05)
            app.x.xdotool("mousemove", *point)
        time.sleep(0.3)
        app.x.xdotool("mouseup", 1)
        try:
            answer, _ = dragger.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            raise CaseFailed("the drag never ended")
        return answer.strip()
    finally:
        end_group(dragger)


def drop_target(app, source):
    """A point of the canvas clear of the drag source, whose fill has its top
    left corner at `source`."""
    _, left, top = canvas(app)
    for target in ((left + 300, top + 200), (left + 300, top + 500)):
        if not (source[0] - 40 <= target[0] <= source[0] + 160
                and source[1] - 60 <= target[1] <= source[1] + 120):
            return target
    raise CaseFailed(f"the drag source at {source} covers the canvas")


def bmp_dropped_opens(app):
    path = os.path.join(app.desktop.home, "絵.bmp")
    picture(path)
    answer = drag_file(app, path)
    expect(answer == "copy", f"the drop was answered with {answer!r}, not a copy")
    expect_picture(app, "after the drop")
    expect(os.path.exists(path), "the dropped file is gone")
    expect(not app.find_all("dialog", showing=True), "a dialog or message box came up")


def other_file_dropped_is_refused(app):
    surface = app.find("filler", "キャンバス")
    before = app.extents(surface)
    path = os.path.join(app.desktop.home, "notes.bmp")
    with open(path, "w") as notes:
        notes.write("BM, but only text\n")
    answer = drag_file(app, path)
    expect(answer == "ignore", f"the drop of a text file was answered with {answer!r}")
    app.settle()
    expect(app.extents(surface) == before, "the refused drop changed the canvas")
    expect(not app.find_all("dialog", showing=True), "a dialog or message box came up")


# Captions on the screen.

def ink(rows):
    """The (x, y) of the pixels of `rows` that stand out from their row's most
    common colour."""
    found = []
    for y, row in enumerate(rows):
        ground = max(set(row), key=row.count)
        found += [(x, y) for x, pixel in enumerate(row)
                  if sum(abs(a - b) for a, b in zip(pixel, ground)) > 60]
    return found


def expect_whole_caption(app, title, to_screen):
    """The caption shows `title` whole: text as wide as its full-width letters
    need for the text's height, and ending in a letter, which stands as high as
    the text, not in an ellipsis, whose dots stand short."""
    text = ink(app.screenshot(caption_band(app, title, to_screen)))
    expect(text, f"the caption of {title} shows no text")
    xs, ys = [x for x, _ in text], [y for _, y in text]
    width, height = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
    expect(width >= 0.8 * len(title) * height,
           f"the caption of {title} shows {width} x {height} px of text, short of its "
           f"{len(title)} letters")
    end = [y for x, y in text if x >= max(xs) - 0.6 * height]
    expect(max(end) - min(end) + 1 >= height / 2, f"the caption of {title} ends in an ellipsis")


def captions_are_whole(app):
    to_screen = screen_mapping(app)
    for title in CAPTIONS:
        expect_whole_caption(app, title, to_screen)


class ScaledDesktop(Desktop):
    """The desktop at twice the scale: the program's windows drawn twice as large."""

    scale = 2

    def __init__(self):
        super().__init__(2200, 1800)

    def program_env(self):
        return dict(super().program_env(), QT_SCALE_FACTOR=str(self.scale))


# Without a printer.

def no_printer_cascades_the_brush_panel(app):
    palette, brush, canvas_window = (app.window(title) for title in CAPTIONS)
    px, py, pw, _ = app.extents(palette)
    bx, by, bw, _ = app.extents(brush)
    cx, cy, _, _ = app.extents(canvas_window)
    step = app.extents(brush.getChildAtIndex(0))[1] - by  # its caption's height
    expect((bx - px, by - py) == (step, step),
           f"the brush panel stands at {bx - px}, {by - py}, not one cascade step ({step}) "
           "from the palette")
    expect((cx - px, cy - py) == (pw + bw, 0),
           f"the canvas stands at {cx - px}, {cy - py}, not at {pw + bw}, 0")


no_printer_cascades_the_brush_panel.printer = False


def on(desktop, case):
    """`case` on a desktop of another kind."""
    def run(app):
        case(app)
    run.desktop = desktop
    return run


CASES = {
    "access_keys": access_keys_open_the_menus,
    "start_focus": keyboard_starts_on_the_brush_panel,
    "canvas_menu_keys": canvas_menu_from_the_keys,
    "open_save_keys": open_and_save_with_the_keys,
    "drop_bmp": bmp_dropped_opens,
    "drop_refused": other_file_dropped_is_refused,
    "drop_bmp_wayland": on(WestonDesktop, bmp_dropped_opens),
    "drop_refused_wayland": on(WestonDesktop, other_file_dropped_is_refused),
    "captions": captions_are_whole,
    "captions_scaled": on(ScaledDesktop, captions_are_whole),
    "captions_wayland": on(WestonDesktop, captions_are_whole),
    "no_printer_layout": no_printer_cascades_the_brush_panel,
}

if __name__ == "__main__":
    sys.exit(main(CASES))
