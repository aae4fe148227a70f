"""The end-to-end harness itself: the program is found on its accessibility
bus, a menu opens with a real click, and an action that opens a modal dialog
does not hold up the test."""

import sys

from atspi_app import expect, main, wait_until


def menu_opens_with_a_click(app):
    app.menu("編集")
    undo = app.find("menu item", "元に戻す")
    _, y, _, height = app.extents(undo)
    expect(height > 0 and y > 0, "the Edit menu did not open where its items can be clicked")
    expect(not app.enabled(undo), "Undo is enabled before anything was drawn")
    app.key("Escape")


def modal_dialog_leaves_the_test_running(app):
    app.act(app.find("menu item", "開く", showing=None))
    dialog = app.find("dialog", None)
    app.focus_window(dialog)
    app.key("Escape")
    wait_until(lambda: not app.find_all("dialog", showing=True), "the dialog to close")


CASES = {
    "menu_click": menu_opens_with_a_click,
    "modal_dialog": modal_dialog_leaves_the_test_running,
}

if __name__ == "__main__":
    sys.exit(main(CASES))
