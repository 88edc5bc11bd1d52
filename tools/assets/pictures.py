# SPDX-License-Identifier: Apache-2.0
"""The transparent pictures besides letters and words: the feedback clouds,
the loading spinner and the launcher icon."""

import math

from PIL import Image, ImageDraw

import common as c
import icon_svg
from emoji import fitted
from screens import _cloud

CLOUD = (127, 69)


def feedback_cloud(word, colour):
    s = c.SS
    w, h = CLOUD
    img = c.canvas(w, h)
    shape = c.shape_layer(img.size, lambda d: _cloud(d, 22 * s, 44 * s, 17 * s))
    # The puff drawing is wider than the picture: squeeze it in.
    box = shape.getbbox()
    shape = shape.crop(box).resize(((w - 6) * s, (h - 7) * s), Image.LANCZOS)
    mask = Image.new("L", img.size, 0)
    mask.paste(shape, (3 * s, 2 * s))
    body = mask.point(lambda v: 255 if v > 127 else 0)
    line = c.grow(body, 2 * s)
    c.shadow(img, line, (0, 2 * s), s, 120)
    c.fill_mask(img, line, (70, 130, 200))
    c.fill_mask(img, body, c.vertical_gradient(img.width, img.height, c.WHITE, (226, 240, 252)))
    fnt = c.font(c.LATO_BLACK, 30 * s)
    text = c.canvas(w, h)
    c.sticker_text(text, word, fnt, (w * s // 2, (h // 2 + 3) * s), colour, c.darker(colour, 0.55),
                   outline_px=s, rim_px=2 * s)
    img.alpha_composite(text)
    return c.shrink(img, w, h)


LOADER = 100
LOADER_DOTS = 12
DOT_COLOURS = [(238, 58, 58), (255, 140, 26), (250, 196, 10), (140, 200, 40), (60, 186, 70),
               (20, 184, 196), (40, 150, 240), (40, 100, 220), (110, 80, 220), (160, 80, 220),
               (220, 70, 190), (240, 70, 120)]


def loader_frame(frame):
    """A ring of dots whose big end runs round; frame 0 must also read well
    standing still, since the loading screen never animates it."""
    s = c.SS
    img = c.canvas(LOADER, LOADER)
    mask_all = Image.new("L", img.size, 0)
    dots = []
    for i in range(LOADER_DOTS):
        angle = -math.pi / 2 + i * 2 * math.pi / LOADER_DOTS
        age = (frame - i) % LOADER_DOTS
        r = 3.0 + 5.0 * (1 - age / LOADER_DOTS)
        x = 50 + 38 * math.cos(angle)
        y = 50 + 38 * math.sin(angle)
        dots.append((x, y, r, DOT_COLOURS[i]))
    for x, y, r, col in dots:
        m = c.shape_layer(img.size, lambda d: d.ellipse(((x - r) * s, (y - r) * s, (x + r) * s,
                                                         (y + r) * s), fill=255))
        mask_all = Image.composite(Image.new("L", img.size, 255), mask_all, m)
    c.shadow(img, c.grow(mask_all, s), (0, s), s, 80)
    c.fill_mask(img, c.grow(mask_all, s), c.WHITE)
    for x, y, r, col in dots:
        m = c.shape_layer(img.size, lambda d: d.ellipse(((x - r) * s, (y - r) * s, (x + r) * s,
                                                         (y + r) * s), fill=255))
        c.fill_mask(img, m, col)
    small = c.shrink(img, LOADER, LOADER)
    small.alpha_composite(fitted(0x1F4DA, 34), (33, 28))
    label = c.canvas(LOADER, LOADER)
    c.fill_mask(label, c.text_mask(label.size, "Loading", c.font(c.LATO_BLACK, 11 * s),
                                   (50 * s, 70 * s)), c.INK)
    small.alpha_composite(c.shrink(label, LOADER, LOADER))
    return small


def icon(size=48, full_bleed=False):
    """The launcher icon, drawn for 48 x 48 and in proportion at any size.
    `full_bleed`: the sky fills the whole square and the letter keeps to the
    middle, for a home screen that cuts the icon to its own shape (a
    maskable icon's safe circle, an apple-touch-icon's rounded corners)."""
    s = c.SS

    def at(units):  # a length of the 48-pixel design, in supersampled pixels
        return max(1, round(units * s * size / 48))

    img = c.canvas(size, size)
    if full_bleed:
        shape = c.shape_layer(img.size, lambda d: d.rectangle((0, 0, at(48), at(48)), fill=255))
    else:
        shape = c.shape_layer(img.size, lambda d: d.rounded_rectangle(
            (at(1), at(1), at(47), at(47)), at(11), fill=255))
    c.fill_mask(img, shape, c.vertical_gradient(img.width, img.height, c.SKY_TOP, c.SKY))
    fill = c.vertical_gradient(img.width, img.height, (255, 120, 120), (238, 58, 58))
    letter = 28 if full_bleed else 44
    c.sticker_text(img, "A", c.font(c.LATO_BLACK, at(letter)), (at(24), at(24)), fill,
                   (140, 30, 30), outline_px=at(2), rim_px=at(2))
    return c.shrink(img, size, size)


# The hicolor theme's sizes the desktop package installs, beside the scalable
# one (icon_svg).
LAUNCHER_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


# The browser player's home-screen icons: name, size, full bleed.
WEB_ICONS = (("icon-192.png", 192, False), ("icon-512.png", 512, False),
             ("icon-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, True))


def _save_png(img, path, palette=False):
    """`palette`: 256 colours, which a page's first visit downloads in a
    third of the bytes, with no banding the eye can see."""
    import io
    from PIL import Image
    if palette:
        img = img.quantize(256, method=Image.Quantize.LIBIMAGEQUANT)
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    path.write_bytes(buf.getvalue())


def build_launcher_icons():
    c.ICONS.mkdir(parents=True, exist_ok=True)
    for size in LAUNCHER_SIZES:
        _save_png(icon(size), c.ICONS / f"{size}x{size}.png")
    (c.ICONS / "scalable.svg").write_text(icon_svg.icon_svg())
    c.WEB_ICONS.mkdir(parents=True, exist_ok=True)
    for name, size, full_bleed in WEB_ICONS:
        _save_png(icon(size, full_bleed), c.WEB_ICONS / name, palette=True)


def build():
    c.save_gif("right.gif", feedback_cloud("Right", (40, 170, 60)), c.SKY, colours=48)
    c.save_gif("wrong.gif", feedback_cloud("Wrong", (230, 50, 50)), c.SKY, colours=48)
    frames = []
    for f in range(LOADER_DOTS):
        q, key = c.to_palette(loader_frame(f), c.SKY, colours=63)
        frames.append(q)
    c.write("loader.gif", c.gif_bytes(frames, key, duration=80))
    import io
    buf = io.BytesIO()
    icon().save(buf, "PNG", optimize=True)
    c.write("icon.png", buf.getvalue())
