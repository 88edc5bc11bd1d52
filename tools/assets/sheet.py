# SPDX-License-Identifier: Apache-2.0
"""A contact sheet of the package: every picture on a checkerboard (where a
GIF is transparent), and mock-ups of the screens, for looking at the set."""

from PIL import Image, ImageDraw, ImageSequence

import common as c


def _open(name):
    img = Image.open(c.PACKAGE / name)
    return img.convert("RGBA")


def _checker(w, h):
    img = Image.new("RGBA", (w, h), (255, 255, 255, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 6):
        for x in range((y // 6) % 2 * 6, w, 12):
            d.rectangle((x, y, x + 5, y + 5), fill=(222, 222, 222, 255))
    return img


def _screen(items):
    scr = _open("background.jpg")
    for name, pos in items:
        pic = _open(name)
        scr.alpha_composite(pic, pos)
    return scr


def contact_sheet(path):
    label = c.font(c.LATO_BOLD, 11)
    rows = []
    groups = [
        [f"{chr(97 + i)}_word.gif" for i in range(13)],
        [f"{chr(97 + i)}_word.gif" for i in range(13, 26)],
        [f"{chr(97 + i)}.gif" for i in range(26)],
        ["back.jpg", "back_s.jpg", "sound_on.jpg", "sound_off.jpg", "exit.jpg", "exit_s.jpg",
         "arrow.jpg", "arrow_1.jpg", "right.gif", "wrong.gif", "loader.gif", "icon.png"],
        ["learn_abc.jpg", "learn_abc_s.jpg", "find_words.jpg", "find_words_s.jpg",
         "play_with_colors.jpg", "play_with_colors_s.jpg"],
    ]
    for group in groups:
        pics = [(n, _open(n)) for n in group]
        rows.append(pics)
    screens = [
        ("welcome", _screen([("quiblex.jpg", (0, 0))])),
        ("loading", _screen([("loader.gif", (70, 110))])),
        ("menu", _screen([("learn_abc_s.jpg", (3, 72)), ("find_words.jpg", (123, 72)),
                          ("play_with_colors.jpg", (42, 173)), ("exit.jpg", (185, 268)),
                          ("sound_on.jpg", (4, 268))])),
        ("learn", _screen([("c.gif", (95, 57)), ("c_word.gif", (82, 180)), ("arrow.jpg", (0, 200)),
                           ("arrow_1.jpg", (211, 200)), ("back.jpg", (185, 268))])),
        ("find", _screen([("k.gif", (95, 57)), ("q_word.gif", (85, 117)), ("k_word.gif", (10, 182)),
                          ("b_word.gif", (85, 241)), ("t_word.gif", (160, 182)),
                          ("right.gif", (56, 125)), ("back_s.jpg", (185, 268))])),
        ("colours", _screen([("arrow.jpg", (0, 100)), ("arrow_1.jpg", (211, 100)),
                             ("back.jpg", (185, 268))])),
    ]
    width = 1500
    # A group wider than the sheet wraps onto further lines rather than losing
    # its last pictures.
    lines = []
    for r in rows:
        line, x = [], 8
        for name, pic in r:
            step = max(pic.width, 66) + 8
            if line and x + pic.width > width:
                lines.append(line)
                line, x = [], 8
            line.append((name, pic, x))
            x += step
        lines.append(line)
    height = sum(max(p.height for _, p, _ in line) + 24 for line in lines) + 360 + 80
    sheet = Image.new("RGBA", (width, height), (250, 248, 240, 255))
    d = ImageDraw.Draw(sheet)
    y = 8
    for line in lines:
        h = max(p.height for _, p, _ in line)
        for name, pic, x in line:
            tile = _checker(pic.width, pic.height)
            tile.alpha_composite(pic)
            sheet.alpha_composite(tile, (x, y))
            d.text((x, y + h + 2), name, font=label, fill=(60, 60, 60, 255))
        y += h + 24
    x = 8
    for name, scr in screens:
        sheet.alpha_composite(scr, (x, y))
        d.text((x, y + 322), name, font=label, fill=(60, 60, 60, 255))
        x += 248
    y += 340
    strip = _open("english_font_16.gif")
    white = _open("english_font_16_white.gif")
    for i, s in enumerate((strip, white)):
        bg = Image.new("RGBA", (431, 16), (255, 255, 255, 255) if i == 0 else (40, 90, 170, 255))
        for half in range(2):
            part = bg.copy()
            part.alpha_composite(s.crop((half * 431, 0, half * 431 + 431, 16)))
            sheet.alpha_composite(part, (8 + i * 740, y + half * 18))
    sheet.convert("RGB").save(path)
