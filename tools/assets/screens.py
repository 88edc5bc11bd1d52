# SPDX-License-Identifier: Apache-2.0
"""The two full-screen pictures: the background every screen after the
welcome is drawn on, and the welcome picture with its start button."""

import io
import math
import random

from PIL import Image, ImageDraw, ImageFilter

import common as c
from emoji import fitted

W, H = 240, 320
# Below this line the sky stays one flat colour down to the hills, so the
# letter, the arrows, the loader and the word strip can sit anywhere on it.
SKY_FLAT_FROM = 52
HILLS_FROM = 256

# The area of the welcome picture that starts the game (inclusive).
START_BUTTON = (84, 230, 156, 267)


def _cloud(d, x, y, s, fill=255):
    """A puff cloud of width about 6 s with its base at y."""
    for cx, cy, r in ((0, 0, 1.3), (1.5, -0.9, 1.6), (3.1, -0.3, 1.35), (4.3, 0.3, 1.0)):
        px, py, pr = x + cx * s, y + cy * s, r * s
        d.ellipse((px - pr, py - pr, px + pr, py + pr), fill=fill)
    d.rounded_rectangle((x - 1.0 * s, y - 0.2 * s, x + 5.2 * s, y + 1.3 * s), 0.7 * s, fill=fill)


def _sky(img):
    s = c.SS
    w, h = img.size
    top = c.vertical_gradient(w, SKY_FLAT_FROM * s, c.SKY_TOP, c.SKY)
    img.paste(top, (0, 0))
    img.paste(c.SKY + (255,), (0, SKY_FLAT_FROM * s, w, h))
    # Sun in the top right corner, with a soft glow.
    glow = c.shape_layer(img.size, lambda d: d.ellipse((188 * s, -20 * s, 252 * s, 44 * s),
                                                       fill=110))
    c.fill_mask(img, glow.filter(ImageFilter.GaussianBlur(8 * s)), (255, 246, 190))
    sun = c.shape_layer(img.size, lambda d: d.ellipse((200 * s, -8 * s, 240 * s, 32 * s),
                                                      fill=255))
    c.fill_mask(img, sun, c.vertical_gradient(w, h // 6, (255, 236, 120), (255, 200, 40))
                .resize(img.size))
    clouds = c.shape_layer(img.size, lambda d: (_cloud(d, 18 * s, 30 * s, 7 * s),
                                                _cloud(d, 112 * s, 20 * s, 5 * s)))
    c.shadow(img, clouds, (0, 2 * s), 2 * s, 40)
    c.fill_mask(img, clouds, c.WHITE)


def _hill(d, base, amp, phase, period, w, h, s):
    pts = [(0, h)]
    for x in range(0, w + s, s):
        pts.append((x, (base + amp * math.sin((x / s + phase) / period * 2 * math.pi)) * s))
    pts.append((w, h))
    d.polygon(pts, fill=255)


def _hills(img, flowers):
    s = c.SS
    w, h = img.size
    back = c.shape_layer(img.size, lambda d: _hill(d, HILLS_FROM + 8, 6, 30, 160, w, h, s))
    front = c.shape_layer(img.size, lambda d: _hill(d, HILLS_FROM + 20, 5, 110, 200, w, h, s))
    c.fill_mask(img, back, c.vertical_gradient(w, h, c.GRASS_BACK, (130, 196, 96)))
    c.shadow(img, front, (0, -s), 3 * s, 50)
    c.fill_mask(img, front, c.vertical_gradient(w, h, (150, 214, 104), (92, 170, 70))
                .crop((0, 0, w, h)))
    rng = random.Random(1761)
    colours = [(255, 255, 255), (255, 214, 70), (255, 130, 170), (190, 140, 255)]
    d = ImageDraw.Draw(img)
    for _ in range(flowers):
        x = rng.randrange(6, W - 6) * s
        y = rng.randrange(HILLS_FROM + 32, H - 5) * s
        col = rng.choice(colours)
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            d.ellipse((x + dx * 1.6 * s - 1.3 * s, y + dy * 1.6 * s - 1.3 * s,
                       x + dx * 1.6 * s + 1.3 * s, y + dy * 1.6 * s + 1.3 * s), fill=col)
        d.ellipse((x - 1.1 * s, y - 1.1 * s, x + 1.1 * s, y + 1.1 * s), fill=(255, 190, 40))


def background():
    img = c.canvas(W, H)
    _sky(img)
    _hills(img, 14)
    return c.shrink(img, W, H).convert("RGB")


def _button(img, box, label, base):
    """The green start button, drawn exactly over `box` (inclusive)."""
    s = c.SS
    x1, y1, x2, y2 = box
    lip = 3
    outer = c.shape_layer(img.size, lambda d: d.rounded_rectangle(
        (x1 * s, y1 * s, (x2 + 1) * s - 1, (y2 + 1) * s - 1), 12 * s, fill=255))
    face = c.shape_layer(img.size, lambda d: d.rounded_rectangle(
        ((x1 + 2) * s, (y1 + 2) * s, (x2 - 1) * s - 1, (y2 - lip) * s - 1), 10 * s, fill=255))
    c.fill_mask(img, outer, c.darker(base, 0.55))
    c.fill_mask(img, face, c.vertical_gradient(img.width, img.height, c.lighter(base, 0.35),
                                               base).crop((0, 0) + img.size))
    shine = c.shape_layer(img.size, lambda d: d.rounded_rectangle(
        ((x1 + 6) * s, (y1 + 4) * s, (x2 - 5) * s, (y1 + 13) * s), 5 * s, fill=80))
    c.fill_mask(img, shine, c.WHITE)
    fnt = c.font(c.LATO_BLACK, 19 * s)
    cx, cy = (x1 + x2 + 1) * s // 2, (y1 + y2 - lip + 2) * s // 2
    sh = c.text_mask(img.size, label, fnt, (cx, cy + s))
    c.fill_mask(img, sh.point(lambda v: v * 100 // 255), c.darker(base, 0.4))
    c.fill_mask(img, c.text_mask(img.size, label, fnt, (cx, cy)), c.WHITE)


def welcome():
    s = c.SS
    img = c.canvas(W, H)
    _sky(img)
    _hills(img, 18)
    colours = [(238, 58, 58), (250, 170, 20), (60, 186, 70)]
    big = c.font(c.LATO_BLACK, 76 * s)
    for i, ch in enumerate("ABC"):
        layer = c.canvas(W, H)
        col = colours[i]
        fill = c.vertical_gradient(layer.width, layer.height, c.lighter(col, 0.3), col)
        c.sticker_text(layer, ch, big, ((62 + i * 58) * s, 92 * s), fill, c.darker(col, 0.6),
                       outline_px=3 * s, rim_px=4 * s)
        img.alpha_composite(layer)
    word = c.canvas(W, H)
    fill = c.vertical_gradient(word.width, word.height, (120, 110, 255), (70, 60, 200))
    c.sticker_text(word, "Vorbix", c.font(c.LATO_BLACK, 34 * s), (120 * s, 148 * s), fill,
                   (40, 30, 120), outline_px=2 * s, rim_px=3 * s)
    img.alpha_composite(word)
    small = c.shrink(img, W, H)
    for i, cp in enumerate((0x1F34E, 0x26BD, 0x1F408, 0x1F415)):
        art = fitted(cp, 38)
        small.alpha_composite(art, (22 + i * 52, 176))
    big_again = small.resize(img.size, Image.NEAREST)
    _button(big_again, START_BUTTON, "START", (46, 170, 60))
    # Only the button area is taken from the supersampled drawing, so the
    # emoji stay at their one good scaling.
    result = small.copy()
    btn = c.shrink(big_again, W, H)
    x1, y1, x2, y2 = START_BUTTON
    result.paste(btn.crop((x1, y1, x2 + 1, y2 + 1)), (x1, y1))
    return result.convert("RGB")


def build():
    """Writes both pictures; returns the background as a decoder will show
    it, for the widgets that must match it."""
    data = c.jpeg_bytes(background(), quality=82, subsampling=2)
    c.write("background.jpg", data)
    c.save_jpeg("quiblex.jpg", welcome(), quality=82, subsampling=2)
    return Image.open(io.BytesIO(data)).convert("RGB")
