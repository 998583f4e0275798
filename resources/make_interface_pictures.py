#!/usr/bin/env python3
"""Draws the built-in interface pictures: the small pictures beside the equipment statistics
and the terrain legend beside the terrain boxes, one PNG file each, named as the replacement
files a user may put into TESSELKIT_UI. Run from this folder: python3 make_interface_pictures.py.
"""
from make_pictures import BIG, FONT as DIGITS, TERRAINS, Canvas, text_width

FONT = dict(BIG)
FONT.update({
    'B': ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    'H': ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
})

# name, label, colour group (0 costs and supplies, 1 movement and sight, 2 attack, 3 defence,
# 4 unit state, 5 map editor)
PICTURES = [
    ("eq_COST", "C", 0), ("eq_AMMO", "A", 0), ("eq_FUEL", "F", 0), ("eq_MOV", "M", 1),
    ("eq_RANGE", "R", 1), ("eq_INI", "I", 1), ("eq_SPOT", "S", 1), ("eq_BMBSIZE", "B", 2),
    ("eq_GD", "GD", 3), ("eq_HA", "HA", 2), ("eq_SA", "SA", 2), ("eq_AA", "AA", 2),
    ("eq_NA", "NA", 2), ("eq_AD", "AD", 3), ("eq_CD", "CD", 3), ("eq_RDM", "RD", 1),
    ("eq_SP", "SP", 4), ("eq_EXP", "X", 4), ("eq_TRENCH", "T", 4),
]
COLOURS = [(150, 110, 40), (40, 100, 170), (170, 50, 40), (30, 130, 60), (110, 110, 110), (120, 80, 150)]


def picture(name, label, group):
    c = Canvas(24, 16, (0, 0, 0, 0))
    r, g, b = COLOURS[group]
    c.rect(1, 1, 23, 15, (r, g, b, 255))
    c.frame(1, 1, 23, 15, (r // 2, g // 2, b // 2, 255))
    w = text_width(label, FONT)
    c.text((24 - w) // 2, 4, label, (255, 255, 255, 255), FONT)
    c.save(name + '.png')


# The terrain legend: a template picture's palette index on the left, the terrain hex it gives
# (in the tile colours) and that terrain's code on the right. Index 0 is a road, joined later;
# 5 and 15 upwards leave the hex clear. It also stands beside the terrain filter's boxes, where
# the colours and codes name the terrains.
LEGEND = [(0, 'road'), (1, 11), (2, 3), (3, 4), (4, 2), (5, 0), (6, 16), (7, 5), (8, 14), (9, 9),
          (10, 8), (11, 7), (12, 6), (13, 10), (14, 1), (15, 0)]
INK = (40, 40, 40, 255)
ROW = 17


def big_text(c, x, y, s, colour):
    # The 3 x 5 digits at twice their size.
    for ch in s:
        rows = DIGITS[ch]
        for dy, row in enumerate(rows):
            for dx, v in enumerate(row):
                if v == '#':
                    c.rect(x + 2 * dx, y + 2 * dy, x + 2 * dx + 2, y + 2 * dy + 2, colour)
        x += 8


def small_hex(c, x0, y0, colour, river=False, road=False):
    w, h = 24, 15
    for y in range(h):
        dy = abs(y + 0.5 - h / 2)
        slant = int(6 * dy / (h / 2) + 0.5)
        for x in range(slant, w - slant):
            edge = y in (0, h - 1) or x in (slant, w - slant - 1)
            c.put(x0 + x, y0 + y, INK if edge else colour + (255,))
    if river:
        for x in range(4, w - 4):
            c.put(x0 + x, y0 + h // 2 + (1 if x % 6 < 3 else 0), (40, 90, 200, 255))
    if road:
        for x in range(3, w - 3):
            c.put(x0 + x, y0 + h // 2, (120, 80, 40, 255))
            c.put(x0 + x, y0 + h // 2 + 1, (120, 80, 40, 255))


def terrain_legend():
    c = Canvas(96, ROW * len(LEGEND) + 3, (236, 233, 216, 255))
    for i, (index, code) in enumerate(LEGEND):
        y = 2 + ROW * i
        big_text(c, 2 if index > 9 else 10, y + 2, str(index), INK)
        if index == 15:
            c.glyph(18, y + 3, BIG['+'], INK)
        for x in range(26, 34):
            c.put(x, y + 7, INK)
        for d in range(3):
            c.put(33 - d, y + 7 - d, INK)
            c.put(33 - d, y + 7 + d, INK)
        terrain = 0 if code == 'road' else code
        small_hex(c, 37, y, TERRAINS[terrain][1], river=terrain == 10, road=code == 'road')
        if code == 'road':
            c.glyph(66, y + 2, BIG['R'], INK)
        else:
            big_text(c, 66, y + 2, '%02d' % code, INK)
    c.save('imaTerrMenu.png')


if __name__ == '__main__':
    for p in PICTURES:
        picture(*p)
    terrain_legend()
