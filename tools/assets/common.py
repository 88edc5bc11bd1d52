# SPDX-License-Identifier: Apache-2.0
"""Shared look and file writers: the palette, supersampled drawing, and the
JPEG/GIF encoders every picture goes through."""

import io
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = Path(__file__).resolve().parents[2]
PACKAGE = ROOT / "assets" / "package"
ICONS = ROOT / "assets" / "icons"  # the desktop package's launcher icons
WEB_ICONS = ROOT / "assets" / "web"  # the browser player's home-screen icons

LATO_BLACK = "/usr/share/fonts/truetype/lato/Lato-Black.ttf"
LATO_BOLD = "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"
LATO_HEAVY = "/usr/share/fonts/truetype/lato/Lato-Heavy.ttf"
DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
DEJAVU_BOOK = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
NOTO_EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

# Everything is drawn this many times larger and scaled down once, which gives
# clean antialiased edges from Pillow's aliased primitives.
SS = 4

# The flat sky behind the letter, the arrows, the loader and the word strip:
# every transparent picture that sits there blends its soft edge into it.
SKY = (214, 238, 252)
SKY_TOP = (150, 205, 245)
GRASS = (120, 196, 90)
GRASS_BACK = (160, 214, 118)
INK = (34, 52, 92)  # outlines and dark text
WHITE = (255, 255, 255)
GOLD = (255, 204, 0)

# GIF transparency marks one palette entry; the host keys on its RGB565
# value, so no visible pixel may share it.
KEY = (255, 0, 255)


def rgb565(c):
    return ((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3)


def font(path, size):
    return ImageFont.truetype(path, size)


def canvas(w, h, fill=(0, 0, 0, 0)):
    """An RGBA drawing surface SS times the final size."""
    return Image.new("RGBA", (w * SS, h * SS), fill)


def shrink(img, w, h):
    """Scales a supersampled RGBA picture down, weighting colour by alpha."""
    return img.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")


def darker(c, f=0.7):
    return tuple(int(v * f) for v in c[:3])


def lighter(c, f=0.5):
    return tuple(int(v + (255 - v) * f) for v in c[:3])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def vertical_gradient(w, h, top, bottom):
    grad = Image.new("RGB", (1, h))
    for y in range(h):
        grad.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)))
    return grad.resize((w, h))


def shape_layer(size, draw_fn):
    """A white-on-transparent mask drawn by draw_fn(ImageDraw)."""
    mask = Image.new("L", size, 0)
    draw_fn(ImageDraw.Draw(mask))
    return mask


def fill_mask(img, mask, fill):
    """Paints `fill` (a colour or an RGB image) through `mask` onto img."""
    if isinstance(fill, tuple):
        layer = Image.new("RGBA", img.size, fill[:3] + (255,))
    else:
        layer = fill.convert("RGBA")
    layer.putalpha(ImageChops.multiply(layer.getchannel("A"), mask))
    img.alpha_composite(layer)


def shadow(img, mask, offset, blur, alpha=90):
    """A soft drop shadow of `mask` under whatever img holds so far."""
    sh = Image.new("L", img.size, 0)
    sh.paste(mask, offset)
    sh = sh.filter(ImageFilter.GaussianBlur(blur)).point(lambda v: v * alpha // 255)
    fill_mask(img, sh, (20, 40, 70))


def grow(mask, px):
    """The mask dilated by px pixels (a round brush)."""
    return mask.filter(ImageFilter.MaxFilter(px * 2 + 1)) if px > 0 else mask


def text_mask(size, text, fnt, centre, stroke=0):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).text(centre, text, font=fnt, fill=255, anchor="mm", stroke_width=stroke,
                              stroke_fill=255)
    return mask


def sticker_text(img, text, fnt, centre, fill, outline, rim=WHITE, outline_px=None, rim_px=None):
    """Bold text with a dark outline and a white rim: the look every title
    and letter shares. `fill` may be a colour or an RGB image."""
    size = fnt.size
    outline_px = outline_px if outline_px is not None else max(2, size // 14)
    rim_px = rim_px if rim_px is not None else max(2, size // 12)
    outer = text_mask(img.size, text, fnt, centre, stroke=outline_px + rim_px)
    # Centre on the ink, not on the font's line box.
    box = outer.getbbox()
    dx = centre[0] - (box[0] + box[2]) // 2
    dy = centre[1] - (box[1] + box[3]) // 2
    centre = (centre[0] + dx, centre[1] + dy)
    outer = ImageChops.offset(outer, dx, dy)
    body = text_mask(img.size, text, fnt, centre)
    line = text_mask(img.size, text, fnt, centre, stroke=outline_px)
    shadow(img, outer, (0, max(1, rim_px // 2)), max(1, rim_px // 2), 110)
    fill_mask(img, outer, rim)
    fill_mask(img, line, outline)
    fill_mask(img, body, fill)
    # A soft highlight on the top of each letter.
    box = body.getbbox()
    top, h = box[1], box[3] - box[1]
    ramp = Image.new("L", (1, img.height), 0)
    for y in range(top, min(img.height, top + h * 2 // 5)):
        ramp.putpixel((0, y), int(70 * (1 - (y - top) / (h * 2 / 5))))
    gloss = ImageChops.multiply(body, ramp.resize(img.size))
    fill_mask(img, gloss, WHITE)


def over(img, matte):
    """RGBA composited over a matte colour or picture: what the eye will see
    where the picture sits."""
    if isinstance(matte, tuple):
        base = Image.new("RGBA", img.size, matte[:3] + (255,))
    else:
        base = matte.convert("RGBA")
    base.alpha_composite(img)
    return base.convert("RGB")


def write(name, data):
    PACKAGE.mkdir(parents=True, exist_ok=True)
    (PACKAGE / name).write_bytes(data)


def jpeg_bytes(rgb, quality=82, subsampling=0):
    buf = io.BytesIO()
    rgb.convert("RGB").save(buf, "JPEG", quality=quality, optimize=True, progressive=False,
                            subsampling=subsampling)
    return buf.getvalue()


def save_jpeg(name, rgb, quality=82, subsampling=0):
    write(name, jpeg_bytes(rgb, quality, subsampling))


def to_palette(img, matte, colours=255, threshold=128):
    """An RGBA picture as a P image with one transparent entry (the last).
    Soft edges are blended into the matte first, since GIF transparency is
    on or off."""
    alpha = img.getchannel("A").point(lambda v: 255 if v >= threshold else 0)
    rgb = over(img, matte)
    q = rgb.quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    # Padded to `colours` entries, so every frame of an animation keys on
    # the same index.
    pal = (q.getpalette()[: colours * 3] + [0] * colours * 3)[: colours * 3]
    key_index = colours
    # Nudge any visible entry that collides with the key's RGB565 value.
    for i in range(colours):
        c = tuple(pal[i * 3:i * 3 + 3])
        if rgb565(c) == rgb565(KEY):
            pal[i * 3 + 1] = min(255, c[1] + 8)
    pal += list(KEY)
    px = q.load()
    a = alpha.load()
    for y in range(q.height):
        for x in range(q.width):
            if a[x, y] == 0:
                px[x, y] = key_index
    q.putpalette(pal)
    return q, key_index


def gif_bytes(frames, key_index, duration=80):
    buf = io.BytesIO()
    first = frames[0]
    extra = {}
    if len(frames) > 1:
        extra = dict(save_all=True, append_images=frames[1:], duration=duration, loop=0,
                     disposal=2)
    first.save(buf, "GIF", transparency=key_index, optimize=False, **extra)
    return buf.getvalue()


def save_gif(name, img, matte, colours=255):
    q, key = to_palette(img, matte, colours)
    write(name, gif_bytes([q], key))
    return q
