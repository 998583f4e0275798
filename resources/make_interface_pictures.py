#!/usr/bin/env python3
"""Draws the built-in interface pictures: the small pictures beside the equipment statistics
and the terrain menu picture, one PNG file each, named as the replacement files a user may put
into TESSELKIT_UI. Run from this folder: python3 make_interface_pictures.py.
"""
from make_pictures import BIG, Canvas, text_width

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
    ("eq_SP", "SP", 4), ("eq_EXP", "X", 4), ("eq_TRENCH", "T", 4), ("imaTerrMenu", "T?", 5),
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


if __name__ == '__main__':
    for p in PICTURES:
        picture(*p)
