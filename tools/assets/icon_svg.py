# SPDX-License-Identifier: Apache-2.0
"""The launcher icon as SVG, for the hicolor theme's scalable size: the same
design as pictures.icon() (a sky tile with a red A), its letter the outline
of Lato Black's own glyph, read from the font file, so it stays sharp at any
size and needs no font where it is drawn."""

import struct
from pathlib import Path

import common as c


class TrueType:
    """Just enough of a TrueType file to read one simple glyph's outline."""

    def __init__(self, path):
        self.data = Path(path).read_bytes()
        count = self.u16(4)
        self.tables = {}
        for i in range(count):
            tag, _, offset, _ = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("ascii")] = offset
        head = self.tables["head"]
        self.units_per_em = self.u16(head + 18)
        self.long_offsets = self.i16(head + 50) == 1

    def u16(self, at):
        return struct.unpack_from(">H", self.data, at)[0]

    def i16(self, at):
        return struct.unpack_from(">h", self.data, at)[0]

    def glyph_index(self, char):
        """Through the Unicode BMP subtable of cmap (format 4)."""
        cmap = self.tables["cmap"]
        for i in range(self.u16(cmap + 2)):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, cmap + 4 + 8 * i)
            sub = cmap + offset
            if platform == 3 and encoding == 1 and self.u16(sub) == 4:
                break
        else:
            raise ValueError("no Unicode BMP character map")
        segments = self.u16(sub + 6) // 2
        ends, starts = sub + 14, sub + 16 + 2 * segments
        deltas, ranges = starts + 2 * segments, starts + 4 * segments
        code = ord(char)
        for i in range(segments):
            if self.u16(starts + 2 * i) <= code <= self.u16(ends + 2 * i):
                delta, rng = self.i16(deltas + 2 * i), self.u16(ranges + 2 * i)
                if rng == 0:
                    return (code + delta) & 0xFFFF
                index = self.u16(ranges + 2 * i + rng + 2 * (code - self.u16(starts + 2 * i)))
                return (index + delta) & 0xFFFF if index else 0
        raise ValueError(f"no glyph for {char!r}")

    def outline(self, char):
        """The glyph's contours, each a list of (x, y, on_curve) in font units,
        and its bounding box."""
        gid, loca = self.glyph_index(char), self.tables["loca"]
        offset = (struct.unpack_from(">I", self.data, loca + 4 * gid)[0] if self.long_offsets
                  else 2 * self.u16(loca + 2 * gid))
        at = self.tables["glyf"] + offset
        contours, x_min, y_min, x_max, y_max = struct.unpack_from(">hhhhh", self.data, at)
        if contours <= 0:
            raise ValueError(f"the glyph for {char!r} is not a simple one")
        ends = struct.unpack_from(f">{contours}H", self.data, at + 10)
        at += 10 + 2 * contours
        at += 2 + self.u16(at)  # the hinting instructions
        points = ends[-1] + 1
        flags = []
        while len(flags) < points:
            flag = self.data[at]
            at += 1
            flags.append(flag)
            if flag & 8:  # repeated
                flags += [flag] * self.data[at]
                at += 1

        def coordinates(short_bit, same_bit):
            nonlocal at
            values, value = [], 0
            for flag in flags:
                if flag & short_bit:
                    value += self.data[at] if flag & same_bit else -self.data[at]
                    at += 1
                elif not flag & same_bit:
                    value += self.i16(at)
                    at += 2
                values.append(value)
            return values

        xs = coordinates(2, 16)
        ys = coordinates(4, 32)
        result, start = [], 0
        for end in ends:
            result.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(start, end + 1)])
            start = end + 1
        return result, (x_min, y_min, x_max, y_max)


def path_data(contours, to_svg):
    """SVG path data for quadratic TrueType contours; two off-curve points in a
    row imply the on-curve point halfway between them."""
    words = []
    for contour in contours:
        on = next((i for i, p in enumerate(contour) if p[2]), None)
        if on is None:  # all off-curve: start halfway between the first two
            a, b = contour[0], contour[1]
            contour = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)] + contour[1:] + contour[:1]
            on = 0
        points = contour[on:] + contour[:on] + [contour[on]]
        words.append("M%s,%s" % to_svg(points[0]))
        control = None
        for point in points[1:]:
            if not point[2]:
                if control:
                    middle = ((control[0] + point[0]) / 2, (control[1] + point[1]) / 2)
                    words.append("Q%s,%s %s,%s" % (*to_svg(control), *to_svg(middle)))
                control = point
            elif control:
                words.append("Q%s,%s %s,%s" % (*to_svg(control), *to_svg(point)))
                control = None
            else:
                words.append("L%s,%s" % to_svg(point))
        words.append("Z")
    return "".join(words)


def rgb(colour):
    return "#%02x%02x%02x" % colour


def icon_svg():
    """The 48-unit design of pictures.icon(): tile (1..47, corner 11), letter
    44 px high centred on its ink, a 2-unit dark outline and a 2-unit white
    rim around it."""
    font = TrueType(c.LATO_BLACK)
    contours, (x_min, y_min, x_max, y_max) = font.outline("A")
    scale = 44 / font.units_per_em
    dx = 24 - (x_min + x_max) / 2 * scale
    dy = 24 + (y_min + y_max) / 2 * scale

    def to_svg(point):
        return (f"{point[0] * scale + dx:.2f}".rstrip("0").rstrip("."),
                f"{dy - point[1] * scale:.2f}".rstrip("0").rstrip("."))

    letter = path_data(contours, to_svg)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="48" height="48" viewBox="0 0 48 48">
  <defs>
    <linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="48">
      <stop offset="0" stop-color="{rgb(c.SKY_TOP)}"/>
      <stop offset="1" stop-color="{rgb(c.SKY)}"/>
    </linearGradient>
    <linearGradient id="red" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="48">
      <stop offset="0" stop-color="#ff7878"/>
      <stop offset="1" stop-color="#ee3a3a"/>
    </linearGradient>
    <path id="letter" d="{letter}"/>
  </defs>
  <rect x="1" y="1" width="46" height="46" rx="11" fill="url(#sky)"/>
  <use xlink:href="#letter" fill="none" stroke="#ffffff" stroke-width="8" stroke-linejoin="round"/>
  <use xlink:href="#letter" fill="none" stroke="#8c1e1e" stroke-width="4" stroke-linejoin="round"/>
  <use xlink:href="#letter" fill="url(#red)"/>
</svg>
"""
