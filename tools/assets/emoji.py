# SPDX-License-Identifier: Apache-2.0
"""Noto Color Emoji artwork, rendered from the installed font."""

from functools import lru_cache

from PIL import Image, ImageDraw, ImageFont

from common import NOTO_EMOJI

# The colour bitmaps exist at this one size only.
_NATIVE = 109


@lru_cache(maxsize=None)
def _font():
    return ImageFont.truetype(NOTO_EMOJI, _NATIVE)


@lru_cache(maxsize=None)
def emoji(codepoint):
    """The emoji as a tightly cropped RGBA picture at its native size."""
    img = Image.new("RGBA", (_NATIVE * 2, _NATIVE * 2), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((_NATIVE // 2, _NATIVE // 2), chr(codepoint), font=_font(),
                             embedded_color=True)
    box = img.getchannel("A").getbbox()
    if box is None:
        raise SystemExit(f"emoji U+{codepoint:04X} is missing from {NOTO_EMOJI}")
    return img.crop(box)


def fitted(codepoint, size):
    """The emoji scaled (alpha-weighted) to fit a size x size box, centred."""
    src = emoji(codepoint)
    scale = size / max(src.size)
    w, h = max(1, round(src.width * scale)), max(1, round(src.height * scale))
    small = src.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(small, ((size - w) // 2, (size - h) // 2))
    return out
