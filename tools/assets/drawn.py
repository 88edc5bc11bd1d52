# SPDX-License-Identifier: Apache-2.0
"""Word pictures that no emoji shows, drawn here in the emoji's flat style:
a shaggy yak (YAK) and a jug with a handle and a spout (JUG)."""

from PIL import ImageDraw

import common as c

# Shapes are laid out on a 100 x 100 grid and drawn supersampled.
GRID = 100


class Sketch:
    def __init__(self, size):
        self.size = size
        self.img = c.canvas(size, size)
        self.scale = size * c.SS / GRID
        self.draw = ImageDraw.Draw(self.img)

    def p(self, x, y):
        return (x * self.scale, y * self.scale)

    def polygon(self, points, fill):
        self.draw.polygon([self.p(x, y) for x, y in points], fill=fill + (255,))

    def ellipse(self, x0, y0, x1, y1, fill):
        self.draw.ellipse((*self.p(x0, y0), *self.p(x1, y1)), fill=fill + (255,))

    def brush(self, points, r0, r1, fill, steps=40):
        """A stroke along a quadratic curve through three points whose width
        tapers from radius r0 to r1: horns, tufts, the handle."""
        (ax, ay), (bx, by), (cx, cy) = points
        for i in range(steps + 1):
            t = i / steps
            x = (1 - t) ** 2 * ax + 2 * (1 - t) * t * bx + t * t * cx
            y = (1 - t) ** 2 * ay + 2 * (1 - t) * t * by + t * t * cy
            r = r0 + (r1 - r0) * t
            self.ellipse(x - r, y - r, x + r, y + r, fill)

    def done(self):
        return c.shrink(self.img, self.size, self.size)


def yak(size):
    """A yak seen from the side, facing left: a dark, shaggy coat hanging
    almost to its hooves, a hump, a lowered head with wide pale horns."""
    s = Sketch(size)
    coat, shade, light = (74, 52, 40), (52, 36, 28), (116, 84, 62)
    horn, horn_tip = (238, 226, 196), (190, 172, 134)
    hoof = (44, 40, 40)
    # Legs and hooves below the coat, the far pair darker.
    for x, colour in ((33, shade), (76, shade), (42, coat), (85, coat)):
        s.polygon([(x - 4, 74), (x + 4, 74), (x + 4, 88), (x - 4, 88)], colour)
        s.polygon([(x - 5, 87), (x + 5, 87), (x + 5, 92), (x - 5, 92)], hoof)
    # The tail: a tuft hanging from the rump.
    s.brush([(92, 42), (99, 56), (95, 74)], 3.5, 5.5, shade)
    # Body and hump.
    s.ellipse(22, 34, 96, 78, coat)
    s.ellipse(28, 24, 62, 56, coat)
    # The long hair of the flanks and belly: strands hanging in points.
    fringe = [(20, 58)]
    for i, x in enumerate(range(22, 97, 4)):
        fringe += [(x, 72), (x + 2, (86, 82, 88, 83)[i % 4])]
    fringe += [(97, 70), (97, 56)]
    s.polygon(fringe, coat)
    # Strokes of lighter hair over the coat read as shagginess.
    for a, b, e in (((40, 34), (46, 48), (44, 64)), ((54, 38), (60, 52), (58, 70)),
                    ((68, 40), (74, 54), (72, 72)), ((82, 42), (88, 56), (86, 72))):
        s.brush([a, b, e], 1.6, 0.6, light)
    # Head, lowered in front of the chest, with a pale muzzle.
    s.ellipse(4, 34, 34, 66, coat)
    s.ellipse(1, 50, 22, 69, (132, 104, 86))
    s.ellipse(5, 58, 8.5, 61.5, shade)
    s.ellipse(12, 59, 15.5, 62.5, shade)
    # The beard of hair under the chin and chest.
    s.polygon([(14, 64), (36, 56), (38, 82), (33, 76), (29, 86), (25, 75), (19, 80)], coat)
    # Horns: out and up from the crown, the far one behind the forelock.
    s.brush([(26, 38), (36, 30), (34, 16)], 4.2, 1.4, horn_tip)
    s.brush([(16, 38), (2, 34), (6, 18)], 4.6, 1.4, horn)
    # The forelock between the horns, and the eye below it.
    s.brush([(28, 33), (20, 36), (14, 42)], 4.5, 2.5, shade)
    s.ellipse(15, 45, 20.5, 50.5, (24, 20, 20))
    s.ellipse(16.4, 46, 18, 47.6, c.WHITE)
    return s.done()


def jug(size):
    """A round-bellied jug, its spout pinched out to the left and its handle
    looping from the rim to the belly on the right."""
    s = Sketch(size)
    blue, shade, light, inside = (60, 130, 214), (40, 96, 178), (136, 190, 246), (22, 58, 118)
    band = (246, 246, 250)
    # Half widths of the body from the neck (y 20) to the foot (y 94).
    profile = [(20, 19), (28, 21), (38, 26), (50, 30), (62, 31), (72, 29), (82, 25), (90, 20),
               (94, 18)]

    def half_width(y):
        for (y0, w0), (y1, w1) in zip(profile, profile[1:]):
            if y0 <= y <= y1:
                return w0 + (w1 - w0) * (y - y0) / (y1 - y0)
        raise ValueError(y)

    def strip(y0, y1, left=1.0, right=1.0):
        ys = [y0 + (y1 - y0) * i / 12 for i in range(13)]
        return ([(46 - half_width(y) * left, y) for y in ys] +
                [(46 + half_width(y) * right, y) for y in reversed(ys)])

    # The handle, behind the body: a thick loop from below the rim to the belly.
    s.brush([(60, 24), (100, 30), (70, 72)], 5.0, 4.4, shade)
    # The body, its shaded right side and a highlight down the left.
    s.polygon(strip(20, 94), blue)
    s.polygon(strip(20, 94, left=-0.45), shade)
    s.brush([(25, 34), (19, 54), (26, 78)], 3.4, 2.2, light)
    # A white band round the belly with a row of blue dots.
    s.polygon(strip(47, 56), band)
    for x in (28, 37, 46, 55, 64):
        s.ellipse(x - 2.2, 49.3, x + 2.2, 53.7, blue)
    # The rim and its dark opening, pinched out into a spout on the left.
    s.polygon([(3, 5), (26, 12), (30, 25), (20, 22)], blue)
    s.ellipse(20, 12, 72, 26, blue)
    s.ellipse(24, 14.5, 68, 23, inside)
    s.polygon([(8, 8), (26, 14.6), (25, 20)], inside)
    # The foot.
    s.polygon(strip(90, 94), shade)
    return s.done()
