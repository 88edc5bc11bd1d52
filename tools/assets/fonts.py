# SPDX-License-Identifier: Apache-2.0
"""The text panel's bitmap fonts: glyph strips (GIF, and PNG twins) and
their width tables, rendered 1-bit from DejaVu Sans so no glyph fringes on
GIF transparency."""

import io

from PIL import Image, ImageDraw, ImageFont

import common as c

# Strip order: "!", then "#" ... "~", then the double quote. The 16-pixel
# strip adds the missing-glyph box, listed as "0"; both end with the space,
# whose cell lies right of the strip.
GLYPHS = ["!"] + [chr(code) for code in range(0x23, 0x7F)] + ['"']
BOX = "\0"

NEAR_BLACK = (24, 28, 40)


def _ink(fnt, ch):
    """The 1-bit rendering of one character and its ink box."""
    im = Image.new("1", (fnt.size * 3, fnt.size * 3), 0)
    d = ImageDraw.Draw(im)
    d.fontmode = "1"
    d.text((fnt.size, 0), ch, font=fnt, fill=1)
    return im, im.getbbox()


def _gaps(fnt, boxes, total, wider):
    """Blank columns after each glyph so that the strip comes out `total`
    wide: one column each, two for the glyphs whose ink leaves the least
    room in their advance (at least a pixel of it: the tight diagonals such
    as A or V already show air above or below), and any fixed extras in
    `wider`."""
    gaps = {ch: wider.get(ch, 1) for ch in GLYPHS}
    ink = sum(b[2] - b[0] for b in boxes.values())
    extra = total - ink - sum(gaps.values())
    spare = sorted((fnt.getlength(ch) - (boxes[ch][2] - boxes[ch][0]), i, ch)
                   for i, ch in enumerate(GLYPHS) if ch not in wider)
    roomy = [ch for s, i, ch in spare if s >= 1.0]
    if not 0 <= extra <= len(roomy):
        raise SystemExit(f"font strip cannot be made {total} wide (extra {extra})")
    for ch in roomy[:extra]:
        gaps[ch] = 2
    return gaps


def _strip(path, size, height, total, wider, box, top_shift):
    fnt = ImageFont.truetype(path, size)
    rendered = {ch: _ink(fnt, ch) for ch in GLYPHS}
    boxes = {ch: r[1] for ch, r in rendered.items()}
    glyph_total = total - (box[0] + box[2] if box else 0)
    gaps = _gaps(fnt, boxes, glyph_total, wider)
    strip = Image.new("1", (total, height), 0)
    chars, widths = [], []
    x = 0
    for ch in GLYPHS:
        im, b = rendered[ch]
        cell = im.crop((b[0], top_shift, b[2], top_shift + height))
        strip.paste(cell, (x, 0))
        w = b[2] - b[0] + gaps[ch]
        chars.append(ch)
        widths.append(w)
        x += w
    if box:
        ink_w, top, gap, rows = box
        d = ImageDraw.Draw(strip)
        d.rectangle((x, top, x + ink_w - 1, top + rows - 1), outline=1)
        chars.append("0")
        widths.append(ink_w + gap)
        x += ink_w + gap
    assert x == total, (x, total)
    chars.append(" ")
    widths.append(5)
    return strip, chars, widths


def width_table(chars, widths):
    codes = "".join(str(w) if w < 10 else chr(ord("A") + w - 10) for w in widths)
    return ("".join(chars) + "\r\n" + codes + "\r\n").encode("ascii")


def _strip_file(strip, colour, fmt):
    """A two-colour strip: index 0 the transparent key, index 1 the glyphs."""
    p = Image.new("P", strip.size, 0)
    p.putpalette(list(c.KEY) + list(colour))
    p.paste(1, mask=strip)
    buf = io.BytesIO()
    p.save(buf, fmt, transparency=0, optimize=(fmt == "PNG"))
    return buf.getvalue()


def _gif(strip, colour):
    return _strip_file(strip, colour, "GIF")


def _png(strip, colour):
    return _strip_file(strip, colour, "PNG")


def check_16(chars, widths):
    """The facts the text panel's table promises."""
    w = dict(zip(chars, widths))
    assert len(chars) == 96 and chars[94] == "0" and chars[95] == " " and chars[93] == '"'
    assert chars.index("0") == 14
    assert sum(widths[:95]) == 862 and sum(widths) == 867
    assert (w["."], w["|"], w["%"], w["W"], w["A"], w["i"], widths[94], w[" "]) == \
        (3, 3, 17, 17, 12, 5, 6, 5), w
    assert min(widths) == 3 and max(widths) == 17


def build():
    # DejaVu Sans Bold at 15 px fills 16 rows exactly; "%" and "i" get a
    # third blank column so they read clearly at this size.
    strip, chars, widths = _strip(c.DEJAVU_BOLD, 15, 16, 862, {"%": 3, "i": 3},
                                  box=(5, 4, 1, 9), top_shift=2)
    check_16(chars, widths)
    table = width_table(chars, widths)
    c.write("english_font_16.dat", table)
    c.write("english_font_16.gif", _gif(strip, NEAR_BLACK))
    c.write("english_font_16_white.gif", _gif(strip, c.WHITE))
    c.write("english_font_16.png", _png(strip, NEAR_BLACK))
    c.write("english_font_16_white.png", _png(strip, c.WHITE))
    # A lighter companion: DejaVu Sans Book at 13 px in 17 rows, no box.
    strip17, chars17, widths17 = _strip(c.DEJAVU_BOOK, 13, 17, 663, {}, box=None, top_shift=0)
    assert len(chars17) == 95 and sum(widths17[:94]) == 663 and widths17[-1] == 5
    c.write("english_font_17.dat", width_table(chars17, widths17))
    c.write("english_font_17.gif", _gif(strip17, NEAR_BLACK))
    c.write("english_font_17_white.gif", _gif(strip17, c.WHITE))
    c.write("english_font_17.png", _png(strip17, NEAR_BLACK))
    c.write("english_font_17_white.png", _png(strip17, c.WHITE))
    return strip, chars, widths
