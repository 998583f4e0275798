#!/usr/bin/env python3
"""Draws the picture strips of the map editor that the map settings view does not share: road
and railway sides at small and medium zoom, and the hex marks (selection, named hex, the five
grid colours, painted surfaces) at the four zooms.

Run from this folder: python3 make_mapedit_strips.py. Only the standard library is used. Cell
widths and mask colours are the ones the editor cuts the strips with; the drawings are ours.
"""
from make_map_strips import BLACK, BLUE, GREEN, GREY, ORANGE, YELLOW, Canvas, dot, hex_outline, side_strip

SILVER = (192, 192, 192)
GRID = [(128, 128, 128), (240, 220, 0), (0, 0, 0), (0, 160, 0), (0, 0, 220)]


def hex_marks(name, w, h):
    c = Canvas(w * 11, h, SILVER)
    thick = 1 if w < 30 else 2
    for i in range(11):
        x0 = i * w
        if i == 0:
            hex_outline(c, x0, w, h, (255, 40, 40), thick)
        elif i == 1:
            dot(c, x0 + w // 2, h // 4, max(1, w // 12), BLUE)
        elif 2 <= i <= 6:
            hex_outline(c, x0, w, h, GRID[i - 2])
        elif 8 <= i <= 10:
            col = [GREY, ORANGE, BLUE][i - 8]
            c.rect(x0 + w // 3, h - h // 3, x0 + 2 * w // 3, h - h // 3 + max(2, h // 10), col)
    c.save(name)


if __name__ == '__main__':
    side_strip('map590.png', 24, 20, 9, (255, 0, 255), (150, 90, 30), 1)
    side_strip('map591.png', 36, 30, 9, (255, 0, 255), (150, 90, 30), 2)
    side_strip('map589.png', 24, 20, 10, (255, 0, 255), BLACK, 1, station=9)
    side_strip('map588.png', 36, 30, 10, (255, 0, 255), BLACK, 2, station=9)
    hex_marks('map399.png', 18, 11)
    hex_marks('map400.png', 24, 20)
    hex_marks('map401.png', 36, 30)
    hex_marks('map398.png', 60, 50)
