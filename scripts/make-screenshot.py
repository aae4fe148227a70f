#!/usr/bin/env python3
"""Remakes data/screenshots/main.png, the picture the README and the AppStream
data show: the real program on a private 1280 x 720 X server, a pattern drawn
through its window with several brushes and colours, the screen captured.

    scripts/make-screenshot.py [build/bin/veltrane]

Run it (after a build) whenever the window changes. It needs what the
end-to-end tests need (scripts/install-deps.sh run test)."""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from atspi_app import App, Desktop, end_group  # noqa: E402
from program_ui import canvas, choose_brush, line_points  # noqa: E402

OUTPUT = os.path.join(ROOT, "data", "screenshots", "main.png")


def swatch(app, index, button=1):
    """Picks palette colour `index` as the main colour (button 1) or the sub colour (3)."""
    app.click(app.find(None, f"パレットの色 {index}"), button=button)
    app.settle(0.1)


def drag(app, brush, points):
    choose_brush(app, brush)
    app.drag(points)
    app.settle()


def draw_pattern(app):
    _, left, top = canvas(app)

    def at(x, y):
        return left + x, top + y

    swatch(app, 9)
    drag(app, 4, [at(60 + 12 * i, 120 + (i % 5) * 6) for i in range(20)])  # stars
    swatch(app, 12)
    swatch(app, 14, button=3)
    drag(app, 2, [at(90 + 20 * i, 300 + 40 * ((i % 4) - 2) ** 2 // 4) for i in range(14)])
    swatch(app, 1)
    drag(app, 3, [at(x, y) for x, y in line_points(400, 80, 560, 380, 16)])  # polygons
    swatch(app, 13)
    drag(app, 0, [at(x, y) for x, y in line_points(80, 460, 560, 460, 40)])  # lines
    swatch(app, 10)
    drag(app, 1, [at(320, 560), *[at(120 + 40 * i, 420) for i in range(11)]])  # a fan


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(ROOT, "build", "bin", "veltrane"))
    desktop = Desktop(1280, 720)
    process = None
    try:
        process = desktop.start(program)
        app = App(desktop, process, "Veltrane", desktop.show_program("Veltrane"))
        draw_pattern(app)
        subprocess.run(["import", "-window", "root", "-depth", "8", OUTPUT], env=desktop.env,
                       check=True)
        subprocess.run(["convert", OUTPUT, "-strip", OUTPUT], check=True)
        print(OUTPUT)
        return 0
    finally:
        if process is not None:
            end_group(process)
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
