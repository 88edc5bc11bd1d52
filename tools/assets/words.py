# SPDX-License-Identifier: Apache-2.0
"""The letter pictures (a.gif ... z.gif) and the word pictures
(a_word.gif ... z_word.gif)."""

from PIL import Image, ImageDraw

import common as c
import drawn
from emoji import fitted

WORDS = ["APPLE", "BALL", "CAT", "DOG", "ELEPHANT", "FISH", "GRAPES", "HAT", "ICE CREAM", "JUG",
         "KITE", "LION", "MANGO", "NEST", "ORANGE", "PARROT", "QUEEN", "RABBIT", "SUN", "TRAIN",
         "UMBRELLA", "VAN", "WATCH", "XMAS", "YAK", "ZEBRA"]

# The thing each word names: an emoji, or a drawing of our own where no emoji
# shows it (there is none for a jug or a yak).
WORD_ART = [0x1F34E, 0x26BD, 0x1F408, 0x1F415, 0x1F418, 0x1F41F, 0x1F347, 0x1F3A9, 0x1F366,
            drawn.jug, 0x1FA81, 0x1F981, 0x1F96D, 0x1FABA, 0x1F34A, 0x1F99C, 0x1F478, 0x1F407,
            0x1F31E, 0x1F682, 0x2602, 0x1F690, 0x231A, 0x1F384, drawn.yak, 0x1F993]

# Letter colours cycle through the rainbow, each with a darker outline.
LETTER_COLOURS = [(238, 58, 58), (255, 140, 26), (250, 196, 10), (60, 186, 70), (20, 184, 196),
                  (40, 120, 230), (140, 80, 220), (236, 72, 160)]

CARD = 75
CARD_RADIUS = 13
CARD_EDGE = (150, 200, 238)


def letter_picture(i):
    size = 51
    img = c.canvas(size, size)
    colour = LETTER_COLOURS[i % len(LETTER_COLOURS)]
    outline_px, rim_px = 2 * c.SS, 3 * c.SS
    # A wide letter (W) gets a smaller size, so its dark outline stays whole
    # inside the picture with a pixel to spare on each side (the white rim
    # may touch the edge).
    points = 50
    while True:
        fnt = c.font(c.LATO_BLACK, points * c.SS)
        ink = c.text_mask(img.size, chr(ord("A") + i), fnt, (img.width // 2, img.height // 2),
                          stroke=outline_px).getbbox()
        if ink[2] - ink[0] <= img.width - 2 * c.SS:
            break
        points -= 1
    fill = c.vertical_gradient(img.width, img.height, c.lighter(colour, 0.2), colour)
    c.sticker_text(img, chr(ord("A") + i), fnt, (img.width // 2, img.height // 2 - c.SS // 2),
                   fill, c.darker(colour, 0.6), outline_px=outline_px, rim_px=rim_px)
    return c.shrink(img, size, size)


def card():
    """The white card every word picture sits on, so its soft edges never
    depend on what is behind it."""
    img = c.canvas(CARD, CARD)
    s = c.SS
    body = c.shape_layer(img.size, lambda d: d.rounded_rectangle(
        (0, 0, CARD * s - 1, CARD * s - 1), CARD_RADIUS * s, fill=255))
    inner = c.shape_layer(img.size, lambda d: d.rounded_rectangle(
        (2 * s, 2 * s, CARD * s - 1 - 2 * s, CARD * s - 1 - 2 * s), (CARD_RADIUS - 2) * s,
        fill=255))
    c.fill_mask(img, body, CARD_EDGE)
    c.fill_mask(img, inner, c.WHITE)
    return c.shrink(img, CARD, CARD)


def word_picture(i):
    img = card()
    art = WORD_ART[i]
    art = art(63) if callable(art) else fitted(art, 63)
    img.alpha_composite(art, (6, 6))
    return img


def build():
    for i in range(26):
        letter = chr(ord("a") + i)
        c.save_gif(f"{letter}.gif", letter_picture(i), c.SKY, colours=24)
        c.save_gif(f"{letter}_word.gif", word_picture(i), c.SKY, colours=64)
