# SPDX-License-Identifier: Apache-2.0
"""The JPEG widgets: round buttons, arrows and the main-menu tiles. A JPEG
is a rectangle, so each is drawn onto the very patch of the background it
will cover and its corners vanish into the screen."""

import math

from PIL import Image, ImageDraw

import common as c
from emoji import fitted

BUTTON = 49

BLUE = (52, 140, 230)
ORANGE = (255, 150, 30)
RED = (232, 60, 56)
GREY = (150, 162, 180)
PURPLE = (130, 90, 220)
TEAL = (30, 170, 120)


def _patch(background, x, y, w, h):
    return background.crop((x, y, x + w, y + h)).convert("RGBA")


def _supersample(patch):
    return patch.resize((patch.width * c.SS, patch.height * c.SS), Image.BICUBIC)


def _round_button(background, pos, face, icon, pressed=False, ring=None):
    s = c.SS
    img = _supersample(_patch(background, pos[0], pos[1], BUTTON, BUTTON))
    drop = 2 if pressed else 0
    cx, cy, r = 24.5 * s, (23.5 + drop) * s, 21.5 * s
    disc = c.shape_layer(img.size, lambda d: d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=255))
    if not pressed:
        c.shadow(img, disc, (0, 2 * s), 2 * s, 120)
    if ring:
        halo = c.grow(disc, 3 * s)
        c.fill_mask(img, halo, ring)
    c.fill_mask(img, disc, c.darker(face, 0.62))
    inner = c.shape_layer(img.size, lambda d: d.ellipse(
        (cx - r + 2 * s, cy - r + 2 * s, cx + r - 2 * s, cy + r - 2 * s), fill=255))
    top, bottom = (face, c.darker(face, 0.8)) if pressed else (c.lighter(face, 0.3), face)
    c.fill_mask(img, inner, c.vertical_gradient(img.width, img.height, top, bottom))
    gloss = c.shape_layer(img.size, lambda d: d.ellipse(
        (cx - 13 * s, cy - 19 * s, cx + 13 * s, cy - 4 * s), fill=70 if not pressed else 35))
    c.fill_mask(img, gloss, c.WHITE)
    mask = c.shape_layer(img.size, lambda d: icon(d, cx, cy, s))
    c.fill_mask(img, c.grow(mask, s), c.darker(face, 0.5))
    c.fill_mask(img, mask, c.WHITE)
    return c.shrink(img, BUTTON, BUTTON).convert("RGB")


def _back_icon(d, cx, cy, s):
    d.polygon([(cx - 12 * s, cy), (cx - 1 * s, cy - 11 * s), (cx - 1 * s, cy + 11 * s)], fill=255)
    d.rounded_rectangle((cx - 3 * s, cy - 5 * s, cx + 12 * s, cy + 5 * s), 3 * s, fill=255)


def _speaker(d, cx, cy, s):
    d.rectangle((cx - 12 * s, cy - 5 * s, cx - 6 * s, cy + 5 * s), fill=255)
    d.polygon([(cx - 7 * s, cy - 5 * s), (cx + 1 * s, cy - 12 * s), (cx + 1 * s, cy + 12 * s),
               (cx - 7 * s, cy + 5 * s)], fill=255)


def _sound_on_icon(d, cx, cy, s):
    _speaker(d, cx, cy, s)
    for r in (6, 11):
        d.arc((cx + 1 * s - r * s, cy - r * s, cx + 1 * s + r * s, cy + r * s), -50, 50,
              fill=255, width=3 * s)


def _sound_off_icon(d, cx, cy, s):
    _speaker(d, cx, cy, s)
    x0, y0, k = cx + 5 * s, cy - 5 * s, 9 * s
    d.line((x0, y0, x0 + k, y0 + 10 * s), fill=255, width=3 * s)
    d.line((x0, y0 + 10 * s, x0 + k, y0), fill=255, width=3 * s)


def _exit_icon(d, cx, cy, s):
    k = 8 * s
    d.line((cx - k, cy - k, cx + k, cy + k), fill=255, width=5 * s)
    d.line((cx - k, cy + k, cx + k, cy - k), fill=255, width=5 * s)
    for px, py in ((-k, -k), (k, k), (-k, k), (k, -k)):
        d.ellipse((cx + px - 2.5 * s, cy + py - 2.5 * s, cx + px + 2.5 * s, cy + py + 2.5 * s),
                  fill=255)


def _arrow(background, pos, right):
    s = c.SS
    w, h = 28, 39
    img = _supersample(_patch(background, pos[0], pos[1], w, h))
    pts = [(20, 7), (20, 32), (7, 19.5)]
    if right:
        pts = [(w - x, y) for x, y in pts]
    pts = [(x * s, y * s) for x, y in pts]
    tri = c.shape_layer(img.size, lambda d: d.polygon(pts, fill=255))
    body = c.grow(tri, 2 * s)  # rounds the corners
    line = c.grow(body, 2 * s)
    rim = c.grow(line, 2 * s)
    c.shadow(img, rim, (0, s), s, 90)
    c.fill_mask(img, rim, c.WHITE)
    c.fill_mask(img, line, c.darker(ORANGE, 0.6))
    c.fill_mask(img, body, c.vertical_gradient(img.width, img.height, (255, 196, 70), ORANGE))
    return c.shrink(img, w, h).convert("RGB")


def _tile(background, pos, size, colour, label, art, high):
    s = c.SS
    w, h = size
    img = _supersample(_patch(background, pos[0], pos[1], w, h))
    inset = 3
    box = (inset * s, (inset - 1) * s, (w - inset) * s - 1, (h - inset - 1) * s - 1)
    shape = c.shape_layer(img.size, lambda d: d.rounded_rectangle(box, 13 * s, fill=255))
    c.shadow(img, shape, (0, 2 * s), 2 * s, 110)
    if high:
        c.fill_mask(img, c.grow(shape, 3 * s), (255, 236, 120))
        c.fill_mask(img, c.grow(shape, 2 * s), c.GOLD)
    face = c.lighter(colour, 0.22) if high else colour
    c.fill_mask(img, shape, c.darker(face, 0.62))
    inner_box = (box[0] + 2 * s, box[1] + 2 * s, box[2] - 2 * s, box[3] - 2 * s)
    inner = c.shape_layer(img.size, lambda d: d.rounded_rectangle(inner_box, 11 * s, fill=255))
    c.fill_mask(img, inner, c.vertical_gradient(img.width, img.height, c.lighter(face, 0.35),
                                                face))
    gloss = c.shape_layer(img.size, lambda d: d.rounded_rectangle(
        (inner_box[0] + 4 * s, inner_box[1] + 2 * s, inner_box[2] - 4 * s, inner_box[1] + 18 * s),
        8 * s, fill=60))
    c.fill_mask(img, gloss, c.WHITE)
    # The label band along the bottom.
    band_top = h - 26
    band = c.shape_layer(img.size, lambda d: d.rounded_rectangle(
        (inner_box[0], band_top * s, inner_box[2], inner_box[3]), 10 * s, fill=255))
    band_top_square = c.shape_layer(img.size, lambda d: d.rectangle(
        (inner_box[0], band_top * s, inner_box[2], (band_top + 10) * s), fill=255))
    band = Image.composite(band, band_top_square, band)
    band.paste(band_top_square.crop((0, band_top * s, img.width, (band_top + 10) * s)),
               (0, band_top * s), band_top_square.crop((0, band_top * s, img.width,
                                                         (band_top + 10) * s)))
    c.fill_mask(img, band, c.darker(face, 0.75))
    fnt = c.font(c.LATO_BLACK, 13 * s)
    centre = (w * s // 2, (band_top + (h - inset - 1 - band_top) / 2 - 1) * s)
    c.fill_mask(img, c.text_mask(img.size, label, fnt, (centre[0], centre[1] + s)).point(
        lambda v: v * 120 // 255), c.darker(face, 0.35))
    c.fill_mask(img, c.text_mask(img.size, label, fnt, centre), c.WHITE)
    small = c.shrink(img, w, h)
    art(small, w, band_top)
    return small.convert("RGB")


def _abc_art(img, w, band_top):
    layer = c.canvas(w, band_top)
    colours = [(238, 58, 58), (250, 196, 10), (40, 200, 230)]
    fnt = c.font(c.LATO_BLACK, 38 * c.SS)
    for i, ch in enumerate("ABC"):
        part = c.canvas(w, band_top)
        col = colours[i]
        c.sticker_text(part, ch, fnt, ((w // 2 - 26 + i * 26) * c.SS, (band_top // 2 + 3) * c.SS),
                       col, c.darker(col, 0.6), outline_px=2 * c.SS, rim_px=2 * c.SS)
        layer.alpha_composite(part)
    img.alpha_composite(c.shrink(layer, w, band_top))


def _emoji_art(codepoints, size, gap):
    def draw(img, w, band_top):
        total = len(codepoints) * size + (len(codepoints) - 1) * gap
        x = (w - total) // 2
        for cp in codepoints:
            img.alpha_composite(fitted(cp, size), (x, (band_top - size) // 2 + 4))
            x += size + gap
    return draw


TILES = [
    ("learn_abc", (3, 72), (109, 82), PURPLE, "Learn ABC", _abc_art),
    ("find_words", (123, 72), (109, 82), ORANGE, "Find the Word",
     _emoji_art((0x1F50D, 0x1F34E), 36, 2)),
    ("play_with_colors", (42, 173), (155, 82), TEAL, "Play with Colours",
     _emoji_art((0x1F3A8, 0x1F58D, 0x1F308), 36, 8)),
]


def build(background):
    def save(name, img):
        c.save_jpeg(name, img, quality=85, subsampling=0)

    spot = (185, 268)
    save("back.jpg", _round_button(background, spot, BLUE, _back_icon))
    save("back_s.jpg", _round_button(background, spot, BLUE, _back_icon, pressed=True))
    save("exit.jpg", _round_button(background, spot, RED, _exit_icon))
    save("exit_s.jpg", _round_button(background, spot, c.lighter(RED, 0.15), _exit_icon,
                                     ring=c.GOLD))
    save("sound_on.jpg", _round_button(background, (4, 268), BLUE, _sound_on_icon))
    save("sound_off.jpg", _round_button(background, (4, 268), GREY, _sound_off_icon))
    # The arrows sit on flat sky at two heights; the patch is the same there.
    save("arrow.jpg", _arrow(background, (0, 200), right=False))
    save("arrow_1.jpg", _arrow(background, (211, 200), right=True))
    for name, pos, size, colour, label, art in TILES:
        save(f"{name}.jpg", _tile(background, pos, size, colour, label, art, False))
        save(f"{name}_s.jpg", _tile(background, pos, size, colour, label, art, True))
