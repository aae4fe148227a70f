"""The brush panel's fields and drop-downs as a user types into them, seen on
the strokes they give."""

import sys

from atspi_app import expect, main
from program_ui import canvas, choose_brush, dark, expect_ink, expect_no_ink, field, line_points

RED = (255, 0, 0)


def ink_run(row, x):
    """The width of the dark run through column x (or its neighbour) of `row`."""
    x = next((i for i in (x, x - 1, x + 1) if dark(row[i])), None)
    if x is None:
        return 0
    left, right = x, x
    while dark(row[left - 1]):
        left -= 1
    while dark(row[right + 1]):
        right += 1
    return right - left + 1


def box_text_field(app, box_name):
    box = app.find("combo box", box_name)
    return app.find("text", None, within=box)


def leave_field_by_clicking_the_canvas(app):
    _, left, top = canvas(app)
    app.x.xdotool("mousemove", left + 600, top + 600)
    app.x.xdotool("click", 1)
    app.settle()


def typed_pen_width(app):
    choose_brush(app, 0)
    app.type_text(box_text_field(app, "1"), "4")
    leave_field_by_clicking_the_canvas(app)
    _, left, top = canvas(app)
    points = line_points(left + 100, top + 150, left + 300, top + 150, 10)
    app.drag(points)
    app.settle()
    shot = app.screenshot()
    widths = {ink_run(shot[y], x) for x, y in points[1:]}
    expect(widths == {1}, f"typed pen width 4 took effect: lines {sorted(widths)} px wide")


def typed_fill_style(app):
    # A red sub colour, so that a solid fill and a hatch differ on white.
    app.click(app.find("push button", "パレットの色 12"), button=3)
    choose_brush(app, 2)
    app.type_text(box_text_field(app, "塗りつぶし"), "網掛け")
    leave_field_by_clicking_the_canvas(app)
    _, left, top = canvas(app)
    x, y = left + 200, top + 200
    app.drag([(x - 1, y), (x, y)])
    app.settle()
    shot = app.screenshot((x - 20, y - 20, 41, 41))
    holes = [(i, j) for j in range(41) for i in range(41) if shot[j][i] != RED]
    expect(not holes, f"the circle is not filled solid: not red at {holes[:5]}")


def greyed_second_bound(quantity, brush):
    """The second bound of `quantity` holds no number and is greyed out again
    with 固定: figures are drawn, as they use the first bound only."""
    def case(app):
        choose_brush(app, brush)
        second = field(app, quantity + " 値2")
        group = second.parent
        app.click(app.find("radio button", "ランダム", within=group))
        app.settle()
        app.type_text(second, "abc")
        app.click(app.find("radio button", "固定", within=group))
        app.settle()
        expect(not app.enabled(second), "the second bound stayed enabled under 固定")
        _, left, top = canvas(app)
        points = line_points(left + 100, top + 150, left + 300, top + 150, 10)
        before = app.screenshot()
        app.drag(points)
        app.settle()
        after = app.screenshot()
        changed = any(before[y + dy][x] != after[y + dy][x] for x, y in points
                      for dy in range(-40, 41))
        expect(changed, f"a greyed-out {quantity} field that holds no number stopped the figures")

    return case


def full_width_numbers(app):
    """Numbers typed with the input method on: full-width digits, sign and
    decimal point read as their ASCII forms."""
    choose_brush(app, 0)
    app.type_text(field(app, "線の長さ 値1"), "１０００．４")  # 1000 twips: 67 px
    app.type_text(field(app, "線の傾き 値1"), "－９０")
    _, left, top = canvas(app)
    points = line_points(left + 100, top + 150, left + 300, top + 150, 10)
    app.drag(points)
    app.settle()
    shot = app.screenshot()
    expect_ink(shot, [(x, y + dy) for x, y in points[1:] for dy in (-30, 0, 30)],
               "vertical lines 1000 twips long")
    expect_no_ink(shot, [(x, y + dy) for x, y in points[1:] for dy in (-40, 40)],
                  "lines longer than 1000 twips")


CASES = {
    "typed_pen_width": typed_pen_width,
    "typed_fill_style": typed_fill_style,
    "greyed_line_length": greyed_second_bound("線の長さ", 0),
    "greyed_circle_radius": greyed_second_bound("半径", 2),
    "full_width_numbers": full_width_numbers,
}

if __name__ == "__main__":
    sys.exit(main(CASES))
