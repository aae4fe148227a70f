"""The brush panel as a screen reader user meets it: the keyboard moves through
the frames, and the accessibility tree tells which value each option button
and field belongs to, and stays small however long the star's step list."""

import sys
import time

from atspi_app import expect, main, wait_until
from program_ui import BRUSHES, dark

CORNERS = 12000


def focused(app, window):
    """The innermost accessible in `window` that holds the keyboard focus."""
    hits = [node for node in app.find_all(within=window, showing=True)
            if app.has_state(node, app.atspi.STATE_FOCUSED)]
    return hits[-1] if hits else None


def labels_of(node, atspi):
    """The names of what a screen reader reads as the label of `node`."""
    return [relation.getTarget(i).name for relation in node.getRelationSet()
            if relation.getRelationType() == atspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def choose_brush_by_keys(app, number):
    """Focuses the brush's button, as a screen reader's focus command does, and
    presses it with Space; returns the brush panel."""
    panel = app.window("ブラシ")
    button = app.find("push button", BRUSHES[number], within=panel)
    app.focus(button)
    wait_until(lambda: focused(app, panel) == button, "the brush button to take the focus")
    app.key("space")
    app.settle()
    return panel


def tab_to(app, panel, wanted, what, presses=20):
    """Presses Tab until the focus is on an accessible `wanted` accepts."""
    for _ in range(presses):
        app.key("Tab")
        app.settle(0.2)
        node = focused(app, panel)
        if node is not None and wanted(node):
            return node
    expect(False, f"Tab never reached {what}")


def option_groups_named(app):
    """Tab through the frames of brushes 0, 3 and 4: each 固定 button is read
    with its own quantity, and the arrow key that chooses ランダム beside it
    enables that quantity's second bound, on screen too."""
    for brush, quantities in ((0, ["線の長さ", "線の傾き"]), (3, ["辺の長さ", "辺の傾き"]),
                              (4, ["辺の長さ", "辺の傾き"])):
        panel = choose_brush_by_keys(app, brush)
        heard = []
        while len(heard) < len(quantities):
            button = tab_to(app, panel, lambda n: n.name == "固定", "an option button")
            labels = labels_of(button, app.atspi)
            print(f"brush {brush}: 固定 read with {labels}, inside {button.parent.name!r}")
            expect(len(labels) == 1 and labels[0] in quantities,
                   f"brush {brush}: an option button is read with {labels}, not one of "
                   f"{quantities}")
            quantity = labels[0]
            heard.append(quantity)
            expect(button.parent.name == quantity,
                   f"brush {brush}: the box of {quantity} is read as {button.parent.name!r}")
            second = app.find("text", quantity + " 値2", within=button.parent)
            greyed = app.region(second)
            app.key("Down")
            wait_until(lambda: app.enabled(second), f"{quantity} 値2 to be enabled")
            random = focused(app, panel)
            expect(random.name == "ランダム" and labels_of(random, app.atspi) == [quantity],
                   f"Down went to {random.name!r} read with {labels_of(random, app.atspi)}")
            app.settle()
            expect(app.region(second) != greyed, f"{quantity} 値2 looks greyed out still")
            app.key("Up")
            wait_until(lambda: not app.enabled(second), f"{quantity} 値2 to be disabled")
        expect(heard == quantities, f"brush {brush}: the boxes read {heard}")


def star_steps(corners):
    return [str(i) for i in range(2, (corners - 1) // 2 + 1) if corners % i]


def tree_size(app):
    return len(app.find_all())


class ChildrenChanges:
    """The children-changed events of one accessible, as a screen reader gets
    them to keep its copy of the tree."""

    def __init__(self, app, source):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.source = source
        self.seen = []
        # As a screen reader does: the toolkit tells of removed children only to
        # listeners of state changes as well.
        app.atspi.Registry.registerEventListener(self._event, "object:children-changed",
                                                 "object:state-changed")
        app.settle(1)  # the program learns of the listener through the registry
        self.pump()
        self.seen.clear()

    def _event(self, event):
        if event.type.major == "children-changed" and event.source == self.source:
            self.seen.append(event.type.minor)

    def pump(self, seconds=0.5):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.context.pending():
                self.context.iteration(False)
            time.sleep(0.02)

    def wait_for(self, kind):
        def probe():
            self.pump(0.1)
            return kind in self.seen
        wait_until(probe, f"a children-changed:{kind} event of the step box")


def long_step_list(app):
    """N = 12000 fills the step list with thousands of steps: a walk of the tree
    meets as many objects as with the empty list, until the list is opened with
    the keyboard, when every step is read; choosing one closes it again."""
    panel = choose_brush_by_keys(app, 4)
    small = tree_size(app)
    corners = tab_to(app, panel, lambda n: n.name == "N角形(3以上)", "the corners field")
    app.key("ctrl+a")
    app.x.xdotool("type", "--delay", "20", str(CORNERS))
    wait_until(lambda: app.text(corners) == str(CORNERS), "the corners field to hold N")
    app.key("Tab")
    steps = star_steps(CORNERS)
    box = wait_until(lambda: app.find_all("combo box", steps[0], within=panel),
                     f"the step box to show {steps[0]}")[0]
    edit = wait_until(lambda: focused(app, panel), "the focus in the brush panel")
    expect(edit.parent == box, f"Tab went to {edit.getRoleName()} {edit.name!r}")
    first_shown = app.region(box)

    expect(box.childCount == 1, f"the closed step box has {box.childCount} children")
    large = tree_size(app)
    print(f"{len(steps)} steps: the tree holds {large} objects, {small} with the empty list")
    # A little room for a tooltip window; the entries would add thousands.
    expect(large - small < 20, f"the tree grew from {small} to {large} objects with the steps")

    changes = ChildrenChanges(app, box)
    app.key("F4")
    changes.wait_for("add")
    wait_until(lambda: box.childCount == 2, "the open list among the box's children")
    entries = box.getChildAtIndex(1)
    expect(entries.getRoleName() == "list", f"the open box shows a {entries.getRoleName()}")
    expect(entries.childCount == len(steps),
           f"the open list reads {entries.childCount} entries, not {len(steps)}")
    read = [entries.getChildAtIndex(i).name for i in (0, 1, len(steps) - 1)]
    expect(read == [steps[0], steps[1], steps[-1]], f"the open list reads {read}")
    expect(app.has_state(entries, app.atspi.STATE_SHOWING), "the open list is not showing")
    expect(any(dark(pixel) for row in app.region(entries) for pixel in row),
           "no entry drawn in the open list")

    app.key("Down", "Return")
    wait_until(lambda: box.name == steps[1], f"the box to show {steps[1]}")
    changes.wait_for("remove")
    expect(box.childCount == 1, f"the closed box keeps {box.childCount} children")
    expect(tree_size(app) - small < 20, "the tree kept the closed list's entries")
    app.settle()
    expect(app.region(box) != first_shown, f"the box looks as it did with {steps[0]}")


CASES = {
    "option_groups_named": option_groups_named,
    "long_step_list": long_step_list,
}

if __name__ == "__main__":
    sys.exit(main(CASES))
