#!/usr/bin/env python3
"""Prints the vertex table of tst_figurevertices.cpp.

Works the figures out on their own, from the brushes' rules, in double
precision with each coordinate handed to the surface rounded to a 32-bit float
(struct's 'f'), and prints each vertex as the shortest decimal that reads back
as that float's exact value. Re-run it and paste its output into the test when a
case is added.
"""
import math
import struct

PI = 3.141592653
FULL_TURN = -6.283185306


def f32(v):
    return struct.unpack('<f', struct.pack('<f', v))[0]


def half_even(v):
    return float(round(v))


def chain(x, y, length, tilt_degrees, n, step):
    """Polygon (step 1, i <= N - 1) or star (i < N * k, by k) from the press at (x, y)."""
    x, y = f32(x), half_even(f32(y))
    tilt = PI / 180 * tilt_degrees
    turn = FULL_TURN / n
    end = math.floor(n - 1) + 1 if step == 1 else n * step
    vertices = [(f32(x), f32(y))]
    i = 0.0
    while i < end:
        theta = tilt + i * turn
        x = x + length * math.cos(theta)
        y = half_even(y + length * math.sin(theta))
        vertices.append((f32(x), f32(y)))
        i += step
    return vertices


def line(x, y, length, degrees):
    """The line brush's segment at the move to (x, y), in pixels at 15 twips a pixel."""
    x, y = f32(x), f32(y)
    radians = f32(degrees * PI / 180.0)
    half = half_even(length / 2.0)
    c, s = math.cos(radians), math.sin(radians)
    x1, y1 = half * c + x, half_even(y - half * s)
    x2, y2 = x - half * c, half_even(half * s + y)
    return [(f32(x1) / 15, f32(y1) / 15), (f32(x2) / 15, f32(y2) / 15)]


CASES = [
    ("pentagon", "polygon", (1000.0, 1000.0, 500, 0, 5, 1)),
    ("pentagon tilted", "polygon", (1234.5, 987.0, 377, 17, 5, 1)),
    ("heptagon", "polygon", (1500.25, 1499.75, 613, -40, 7, 1)),
    ("fractional N", "polygon", (1000.0, 1000.0, 500, 0, 4.5, 1)),
    ("star 5/2", "star", (1000.0, 1000.0, 500, 0, 5, 2)),
    ("star 7/3", "star", (1733.3, 1211.1, 431, 11, 7, 3)),
]
LINES = [
    ("line tilted 30", (1000.5, 1500.25, 500, 30)),
    ("line tilted -73", (1733.3, 1211.1, 333, -73)),
]


def number(v):
    return repr(v) if v != int(v) else "%d.0" % v


for name, kind, args in CASES:
    x, y, length, tilt, n, step = args
    points = ", ".join("{%s, %s}" % (number(px), number(py)) for px, py in chain(*args))
    print('        QTest::newRow("%s") << Brush::%s << %r << %r << %d << %d << "%s" << %d\n'
          '                            << Points{%s};' % (name, kind.capitalize(), x, y, length,
                                                           tilt, repr(n).rstrip('0').rstrip('.') if isinstance(n, float) else str(n), step, points))
for name, args in LINES:
    points = ", ".join("{%s, %s}" % (number(px), number(py)) for px, py in line(*args))
    print('        QTest::newRow("%s") << %r << %r << %d << %d << Points{%s};' % (name, *args, points))
