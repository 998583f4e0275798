#!/usr/bin/env python3
"""Draws the pictures of the equipment tools' small bitmap buttons, 16 x 16 with a transparent
background, one PNG file each named after its resource: "IDB_EQP_HQ" (open the item in the item
dialog: an item card with a pencil), "IDB_FLAG" (load a flag set: a flag on its pole) and
"IDB_GUI" (load the text tables: a small table of text rows); and the about box's picture
"about" (a patch of hex map with a flag). Run from this folder: python3 make_button_pictures.py.
"""
from make_pictures import Canvas

CLEAR = (0, 0, 0, 0)
INK = (40, 40, 40, 255)
PAPER = (250, 250, 240, 255)
BLUE = (40, 90, 170, 255)
GREY = (130, 130, 130, 255)


def eqp_hq():
    c = Canvas(16, 16, CLEAR)
    c.rect(1, 1, 12, 15, PAPER)
    c.frame(1, 1, 12, 15, INK)
    c.rect(2, 2, 11, 5, BLUE)
    for y in (7, 9, 11):
        c.rect(3, y, 10, y + 1, GREY)
    # The pencil, corner to corner over the card's right edge.
    for i in range(6):
        c.put(9 + i, 14 - i - 1, (200, 150, 30, 255))
        c.put(10 + i, 14 - i - 1, (200, 150, 30, 255))
        c.put(10 + i, 14 - i, INK)
    c.put(9, 14, INK)
    c.save('IDB_EQP_HQ.png')


def flag():
    c = Canvas(16, 16, CLEAR)
    c.rect(2, 1, 4, 16, (90, 60, 30, 255))
    c.rect(4, 2, 15, 10, (200, 40, 40, 255))
    c.rect(4, 5, 15, 7, (250, 250, 250, 255))
    c.frame(4, 2, 15, 10, (110, 20, 20, 255))
    c.save('IDB_FLAG.png')


def gui():
    c = Canvas(16, 16, CLEAR)
    c.rect(1, 2, 15, 14, PAPER)
    c.frame(1, 2, 15, 14, INK)
    c.rect(2, 3, 14, 5, BLUE)
    c.rect(5, 5, 6, 13, GREY)
    for y in (7, 9, 11):
        c.rect(2, y, 5, y + 1, INK)
        c.rect(7, y, 13, y + 1, GREY)
    c.save('IDB_GUI.png')


def about():
    # Flat-topped hexes 30 x 26 in columns 23 px apart, every second column half a hex lower.
    w, h = 30, 26
    c = Canvas(23 * 2 + w, 26 * 2 + 13 + 1, CLEAR)
    terrain = [[(110, 170, 70), (60, 120, 50)], [(70, 130, 200), (150, 150, 150)], [(200, 180, 110), (110, 170, 70)]]
    for col in range(3):
        for row in range(2):
            x0, y0 = 23 * col, 26 * row + (13 if col % 2 else 0)
            r, g, b = terrain[col][row]
            for y in range(h + 1):
                dy = abs(y - h / 2)
                slant = 7.5 * dy / (h / 2)
                for x in range(w + 1):
                    if slant <= x <= w - slant:
                        edge = x - slant < 1 or w - slant - x < 1 or dy > h / 2 - 1
                        c.put(x0 + x, y0 + y, (r // 2, g // 2, b // 2, 255) if edge else (r, g, b, 255))
    # A flag on the middle hex.
    fx, fy = 23 + 13, 13 + 4
    c.rect(fx, fy, fx + 2, fy + 17, (70, 50, 30, 255))
    c.rect(fx + 2, fy, fx + 12, fy + 7, (200, 40, 40, 255))
    c.rect(fx + 2, fy + 2, fx + 12, fy + 4, (250, 250, 250, 255))
    c.save('about.png')


if __name__ == '__main__':
    about()
    eqp_hq()
    flag()
    gui()
