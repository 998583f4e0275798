#!/usr/bin/env python3
"""Draws the picture strips of the map settings view (marks, roads, railways, frames, terrain
labels, roses, movement range, borders, fortresses) and the built-in terrain-mark strip.

Run from this folder: python3 make_map_strips.py. Only the standard library is used. Cell
widths and mask colours are the ones the view cuts the strips with; the drawings are ours.
"""
import struct
import zlib

from make_pictures import FONT, BIG, Canvas, text_width

def hex_points(w, h):
    s = w // 4
    return [(s, 0), (w - s - 1, 0), (w - 1, h // 2), (w - s - 1, h - 1), (s, h - 1), (0, h // 2)]


def line(c, a, b, col, width=1):
    (x0, y0), (x1, y1) = a, b
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i // n
        y = y0 + (y1 - y0) * i // n
        for dx in range(width):
            for dy in range(width):
                c.put(x + dx - width // 2, y + dy - width // 2, col)


def hex_outline(c, x0, w, h, col, width=1):
    pts = hex_points(w, h)
    for i in range(6):
        a, b = pts[i], pts[(i + 1) % 6]
        line(c, (a[0] + x0, a[1]), (b[0] + x0, b[1]), col, width)


def side_mid(w, h, d):
    s = w // 4
    return [(w // 2, 0), (w - s // 2 - 1, h // 4), (w - s // 2 - 1, 3 * h // 4), (w // 2, h - 1),
            (s // 2, 3 * h // 4), (s // 2, h // 4)][d]


def dot(c, cx, cy, r, col):
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                c.put(x, y, col)


BLUE, RED, PURPLE, GREEN = (30, 70, 200), (200, 30, 30), (140, 40, 160), (20, 150, 40)
YELLOW, GREY, BLACK, WHITE, ORANGE = (240, 210, 0), (90, 90, 90), (10, 10, 10), (250, 250, 250), (230, 120, 0)


def badge(c, x0, w, h, col, label=None, r=None):
    cx, cy = x0 + w // 2, h // 2
    r = r or max(2, min(w, h) // 5)
    dot(c, cx, cy, r, col)
    if label and w >= 40:
        font = FONT if label.isdigit() else BIG
        tw = text_width(label, font)
        c.text(cx - tw // 2, cy - 3, label, WHITE, font)


def mark_strip(name, w, h, n, mask):
    c = Canvas(w * n, h, mask)
    small = w < 30
    for i in range(n):
        x0 = i * w
        if i == 0:
            hex_outline(c, x0, w, h, YELLOW, 1 if small else 2)
        elif i in (1, 2, 3):
            badge(c, x0, w, h, [BLUE, RED, PURPLE][i - 1], "V")
        elif i in (4, 5):
            dot(c, x0 + (w // 3), h // 3, max(1, w // 12), [BLUE, RED][i - 4])
        elif i in (6, 7):
            c.rect(x0 + w // 4, h - h // 3, x0 + w // 4 + max(2, w // 8), h - h // 3 + max(2, h // 8), [BLUE, RED][i - 6])
        elif i == 10:
            hex_outline(c, x0, w, h, GREY)
        elif i in (12, 13):
            c.frame(x0 + 1, 1, x0 + w - 1, h - 1, [BLUE, RED][i - 12])
        elif i == 14:
            c.rect(x0 + w // 4, h - 3, x0 + 3 * w // 4, h - 1, ORANGE)
        elif i == 15:
            line(c, (x0 + w // 3, h // 3), (x0 + 2 * w // 3, 2 * h // 3), BLACK, 2 if not small else 1)
            line(c, (x0 + 2 * w // 3, h // 3), (x0 + w // 3, 2 * h // 3), BLACK, 2 if not small else 1)
        elif i == 22 and not small or i == 34 and small:
            hex_outline(c, x0, w, h, GREEN, 1 if small else 2)
        elif small and 21 <= i <= 24:
            badge(c, x0, w, h, [BLUE, RED, GREEN, ORANGE][i - 21], r=3)
        elif small and 25 <= i <= 30:
            pts = hex_points(w, h)
            a, b = pts[(i - 25 + 5) % 6], pts[(i - 25) % 6]
            line(c, (a[0] + x0, a[1]), (b[0] + x0, b[1]), RED)
        elif i == 26 and not small:
            c.rect(x0 + w - 12, h - 10, x0 + w - 4, h - 8, BLACK)
            c.rect(x0 + w - 12, h - 6, x0 + w - 4, h - 4, BLACK)
        else:
            palette = [GREY, ORANGE, GREEN, PURPLE, BLACK, YELLOW]
            badge(c, x0, w, h, palette[i % len(palette)], str(i % 10), r=max(2, min(w, h) // 6))
    c.save(name)


def side_strip(name, w, h, n, mask, col, width, station=None):
    c = Canvas(w * n, h, mask)
    for i in range(n):
        x0 = i * w
        d = {0: 0, 1: 1, 3: 2, 4: 3, 5: 4, 7: 5}.get(i)
        if d is not None:
            mx, my = side_mid(w, h, d)
            line(c, (x0 + w // 2, h // 2), (x0 + mx, my), col, width)
        elif station is not None and i == station:
            c.rect(x0 + w // 2 - 2, h // 2 - 2, x0 + w // 2 + 2, h // 2 + 2, BLACK)
    c.save(name)


def frames():
    c = Canvas(61 * 4, 51, (255, 0, 255))
    for i, col in enumerate([BLUE, YELLOW, GREEN, RED]):
        hex_outline(c, i * 61, 61, 51, col, 3 - (i == 3))
    c.save('map370.png')


def labels():
    c = Canvas(58 * 19, 50, (255, 0, 255))
    for t in range(19):
        x0 = t * 58
        tag = "%02d" % t
        c.rect(x0 + 18, 30, x0 + 40, 39, (250, 250, 220))
        tw = text_width(tag, FONT)
        c.text(x0 + 29 - tw // 2, 32, tag, BLACK, FONT)
    c.save('map415.png')


def rose(name, col):
    c = Canvas(24 * 12, 24, (255, 255, 255))
    for i in range(12):
        x0 = i * 24
        d = {0: 0, 1: 1, 3: 2, 4: 3, 5: 4, 7: 5}.get(i)
        if i == 10:
            hex_outline(c, x0, 24, 24, GREY)
        elif d is not None:
            mx, my = side_mid(24, 24, d)
            line(c, (x0 + 12, 12), (x0 + mx, my), col, 2)
    c.save(name)


def range_strip():
    c = Canvas(61 * 10, 51, (248, 228, 216))
    for i in range(10):
        x0 = i * 61
        if i in (6, 7):
            for y in range(8, 44, 4):
                for x in range(x0 + 14, x0 + 47, 4):
                    c.put(x, y, GREEN if i == 6 else ORANGE)
    c.save('map514.png')


def borders():
    c = Canvas(61 * 7, 51, (248, 228, 216))
    pts = hex_points(61, 51)
    for k in range(6):
        a, b = pts[(k + 5) % 6], pts[k]
        line(c, (a[0] + k * 61, a[1]), (b[0] + k * 61, b[1]), RED, 3)
    line(c, (6 * 61 + 15, 12), (6 * 61 + 45, 38), RED, 3)
    line(c, (6 * 61 + 45, 12), (6 * 61 + 15, 38), RED, 3)
    c.save('map513.png')


def fortress():
    c = Canvas(66 * 2, 56, (255, 255, 0))
    for i, col in enumerate([GREY, (60, 60, 60)]):
        x0 = i * 66
        c.frame(x0 + 18, 12, x0 + 48, 40, col)
        for x in range(x0 + 18, x0 + 48, 6):
            c.rect(x, 8, x + 3, 12, col)
    c.save('map585.png')


def terrain_marks():
    c = Canvas(18 * 19, 18, (255, 0, 255))
    for t in range(19):
        x0 = t * 18
        c.rect(x0 + 2, 2, x0 + 16, 16, [(90, 160, 70), (160, 160, 160), (200, 200, 200), (20, 110, 30),
                                        (60, 130, 40), (150, 120, 70), (120, 100, 90), (230, 210, 140),
                                        (80, 120, 110), (20, 60, 160), (60, 120, 220), (110, 110, 110),
                                        (70, 90, 150), (100, 160, 230), (230, 190, 110), (30, 80, 200),
                                        (140, 110, 80), (200, 60, 160), (110, 170, 220)][t])
        label = str(t)
        tw = text_width(label, FONT)
        c.text(x0 + 9 - tw // 2, 7, label, WHITE, FONT)
    c.save('map340.png')


if __name__ == '__main__':
    mark_strip('map198.png', 61, 51, 30, (248, 228, 216))
    mark_strip('map343.png', 18, 11, 38, (248, 228, 216))
    side_strip('map339.png', 60, 50, 9, (255, 0, 255), (150, 90, 30), 3)
    side_strip('map345.png', 18, 11, 9, (255, 0, 255), (150, 90, 30), 1)
    side_strip('map524.png', 60, 50, 10, (255, 0, 255), BLACK, 2)
    side_strip('map525.png', 18, 11, 10, (255, 0, 255), BLACK, 1, station=9)
    frames()
    labels()
    rose('map393.png', (150, 90, 30))
    rose('map523.png', BLACK)
    range_strip()
    borders()
    fortress()
    terrain_marks()
