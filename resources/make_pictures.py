#!/usr/bin/env python3
"""Draws the shared image-list strips and the two built-in tile
sheets as PNG files.

Run from this folder: python3 make_pictures.py. Only the standard library is used. The sizes,
cell widths and mask colours are the ones the main frame loads them with; the drawings are ours.
"""
import struct
import zlib

FONT = {  # 3 x 5 digits and a few 5 x 7 capitals, rows top to bottom, '#' = ink
    '0': ["###", "#.#", "#.#", "#.#", "###"], '1': [".#.", "##.", ".#.", ".#.", "###"],
    '2': ["###", "..#", "###", "#..", "###"], '3': ["###", "..#", ".##", "..#", "###"],
    '4': ["#.#", "#.#", "###", "..#", "..#"], '5': ["###", "#..", "###", "..#", "###"],
    '6': ["###", "#..", "###", "#.#", "###"], '7': ["###", "..#", ".#.", ".#.", ".#."],
    '8': ["###", "#.#", "###", "#.#", "###"], '9': ["###", "#.#", "###", "..#", "###"],
}
BIG = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'C': [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    'D': ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'G': [".####", "#....", "#....", "#..##", "#...#", "#...#", ".###."],
    'I': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'N': ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'S': [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'V': ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    'X': ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    '?': [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    '!': ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    '+': [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
}


class Canvas:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1):
            self.put(x, y0, c)
            self.put(x, y1 - 1, c)
        for y in range(y0, y1):
            self.put(x0, y, c)
            self.put(x1 - 1, y, c)

    def glyph(self, x, y, rows, c):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == '#':
                    self.put(x + dx, y + dy, c)

    def text(self, x, y, s, c, font):
        for ch in s:
            rows = font[ch]
            self.glyph(x, y, rows, c)
            x += len(rows[0]) + 1

    def save(self, path):
        alpha = len(self.px[0][0]) == 4
        raw = b''.join(b'\0' + bytes(v for p in row for v in p) for row in self.px)
        def chunk(tag, data):
            return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)
        ihdr = struct.pack('>IIBBBBB', self.w, self.h, 8, 6 if alpha else 2, 0, 0, 0)
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + chunk(b'IDAT', zlib.compress(raw, 9)) +
                    chunk(b'IEND', b''))


def text_width(s, font):
    return sum(len(font[ch][0]) + 1 for ch in s) - 1


def experience():
    mask = (255, 225, 225)
    c = Canvas(84, 19, mask)
    for n in range(6):  # bars 0..5
        x0 = n * 14
        for k in range(n):
            c.rect(x0 + 2, 16 - k * 3, x0 + 12, 18 - k * 3, (200, 160, 0))
    c.save('experience.png')


def marks():
    mask = (255, 0, 255)
    c = Canvas(90, 18, mask)
    star = ["....#....", "....#....", "...###...", "#########", ".#######.", "..#####..", "..##.##..", ".##...##.", "##.....##"]
    c.glyph(3, 4, star, (230, 190, 0))                                   # leader
    c.rect(15 + 2, 8, 15 + 12, 13, (90, 90, 90)); c.rect(15 + 9, 5, 15 + 13, 13, (90, 90, 90))  # transport
    c.rect(15 + 3, 13, 15 + 6, 16, (0, 0, 0)); c.rect(15 + 9, 13, 15 + 12, 16, (0, 0, 0))
    c.glyph(30 + 3, 4, star, (40, 80, 200))                              # leader of side 0
    c.glyph(45 + 3, 4, star, (200, 40, 40))                              # leader of side 1
    c.frame(60 + 2, 5, 60 + 13, 15, (0, 120, 0)); c.rect(60 + 3, 12, 60 + 7, 14, (0, 120, 0))   # hangar with room
    c.frame(75 + 2, 5, 75 + 13, 15, (160, 0, 0)); c.rect(75 + 3, 6, 75 + 12, 14, (160, 0, 0))   # hangar full
    c.save('marks.png')


def attachments():
    mask = (248, 228, 216)
    c = Canvas(156, 13, mask)
    for n in range(12):
        x0 = n * 13
        c.rect(x0 + 1, 1, x0 + 12, 12, (70, 70, 120))
        label = str(n + 1)
        w = text_width(label, FONT)
        c.text(x0 + (13 - w) // 2, 4, label, (255, 255, 255), FONT)
    c.save('attachments.png')


def strengths(name, colour):
    mask = (255, 255, 255)
    c = Canvas(231, 7, mask)
    for n in range(21):
        x0 = n * 11
        c.rect(x0, 0, x0 + 11, 7, colour)
        label = str(n)
        w = text_width(label, FONT)
        c.text(x0 + (11 - w) // 2, 1, label, (255, 255, 254), FONT)
    c.save(name)


# --- built-in tile sheets -------------------------------------------------------------------
# Cells of 60 x 50 pixels. A hex is (15, 0) (45, 0) (60, 25) (45, 50) (15, 50) (0, 25); what lies
# outside it keeps the sheet's transparent colour, the pixel at (0, 0).

KEY = (255, 0, 255)
CELL_W, CELL_H = 60, 50
MIDPOINTS = [(30, 1), (52, 12), (52, 37), (30, 48), (7, 37), (7, 12)]  # N NE SE S SW NW
EDGES = [((15, 0), (45, 0)), ((45, 0), (60, 25)), ((60, 25), (45, 50)),
         ((45, 50), (15, 50)), ((15, 50), (0, 25)), ((0, 25), (15, 0))]


def in_hex(x, y):
    dy = abs(y + 0.5 - 25)
    if dy > 25:
        return False
    slant = 15 * dy / 25
    return slant <= x + 0.5 <= 60 - slant


class Sheet:
    """A palette picture: pixels are colour tuples, written as an 8-bit PNG."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[KEY] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def save(self, path):
        colours = sorted({c for row in self.px for c in row}, key=lambda c: (c != KEY, c))
        assert len(colours) <= 256, len(colours)
        index = {c: i for i, c in enumerate(colours)}
        raw = b''.join(b'\0' + bytes(index[c] for c in row) for row in self.px)

        def chunk(tag, data):
            return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)
        ihdr = struct.pack('>IIBBBBB', self.w, self.h, 8, 3, 0, 0, 0)
        plte = b''.join(bytes(c) for c in colours)
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + chunk(b'PLTE', plte) +
                    chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def mix(a, b, f):
    return tuple(int(round(a[i] * (1 - f) + b[i] * f)) for i in range(3))


def quant(c):
    # Few colours, so that one palette holds every terrain in three conditions.
    return tuple(min(255, (v // 12) * 12 + 6) for v in c)


# Terrain colours (dry) and their marks.
TERRAINS = [
    ('clear', (146, 184, 92)), ('city', (168, 166, 156)), ('airfield', (156, 178, 110)),
    ('forest', (58, 118, 52)), ('bocage', (110, 150, 72)), ('hill', (172, 160, 100)),
    ('mountain', (140, 120, 100)), ('sand', (222, 202, 134)), ('swamp', (100, 140, 112)),
    ('ocean', (40, 80, 160)), ('river', (146, 184, 92)), ('fort', (132, 132, 112)),
    ('port', (150, 170, 170)), ('stream', (146, 184, 92)), ('escarpment', (150, 118, 80)),
    ('impassable', (146, 184, 92)), ('rough', (140, 150, 100)), ('custom', (180, 150, 180)),
    ('shallow', (72, 130, 190)),
]
RANDOM = {0, 1, 8, 18}
ADJACENT = {1, 3, 6, 11}


def condition(c, g):
    if g == 1:
        return quant(mix(c, (240, 244, 250), 0.6))
    if g == 2:
        return quant(mix(c, (112, 86, 52), 0.4))
    return quant(c)


def lcg(seed):
    state = [seed * 7919 + 17]

    def nxt(n):
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return state[0] % n
    return nxt


def marks(sheet, x0, y0, t, g, variant, base):
    """The terrain's own marks inside the hex; variant changes their number and places."""
    dark = quant(mix(base, (0, 0, 0), 0.35))
    light = quant(mix(base, (255, 255, 255), 0.3))
    rnd = lcg(t * 100 + variant * 7 + g)
    count = 4 + variant % 5

    def dot(cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and in_hex(x, y):
                    sheet.put(x0 + x, y0 + y, c)

    def box(xa, ya, xb, yb, c):
        for y in range(ya, yb):
            for x in range(xa, xb):
                if in_hex(x, y):
                    sheet.put(x0 + x, y0 + y, c)

    name = TERRAINS[t][0]
    if name in ('city', 'fort', 'port'):
        for _ in range(count + 2):
            x, y = 12 + rnd(34), 10 + rnd(28)
            box(x, y, x + 5 + rnd(4), y + 4 + rnd(4), dark if name != 'fort' else (70, 70, 70))
    elif name == 'airfield':
        box(12, 22 + variant % 3, 48, 28 + variant % 3, dark)
    elif name in ('forest', 'bocage', 'swamp', 'rough'):
        colour = {'forest': quant((30, 80, 30)), 'bocage': dark, 'swamp': quant((60, 90, 170)),
                  'rough': dark}[name]
        for _ in range(count * 2):
            dot(10 + rnd(40), 8 + rnd(34), 3 if name == 'forest' else 1, colour)
    elif name in ('hill', 'mountain', 'escarpment'):
        for _ in range(2 + variant % 3):
            cx, cy, size = 14 + rnd(30), 18 + rnd(20), 6 + rnd(6)
            for k in range(size):
                for x in range(cx - k, cx + k + 1):
                    if in_hex(x, cy - size + k):
                        sheet.put(x0 + x, y0 + cy - size + k, dark if x < cx else light)
    elif name in ('ocean', 'shallow'):
        for _ in range(count):
            x, y = 10 + rnd(36), 8 + rnd(34)
            box(x, y, x + 6, y + 1, light)
    elif name in ('clear', 'sand', 'custom', 'river', 'stream', 'impassable'):
        for _ in range(count):
            dot(8 + rnd(44), 6 + rnd(38), 0, dark if rnd(2) else light)


def hex_cell(sheet, x0, y0, colour):
    for y in range(CELL_H):
        for x in range(CELL_W):
            if in_hex(x, y):
                sheet.put(x0 + x, y0 + y, colour)


def blob(sheet, x0, y0, colour, rx=13, ry=10):
    # A blending piece: drawn at the hex's corner plus an offset, it lands on the shared side.
    for y in range(CELL_H):
        for x in range(CELL_W):
            if ((x - 30) / rx) ** 2 + ((y - 25) / ry) ** 2 <= 1:
                sheet.put(x0 + x, y0 + y, colour)


def tilehex():
    columns, rows = 15, 57
    sheet = Sheet(CELL_W * columns, CELL_H * rows)
    for t, (_, colour) in enumerate(TERRAINS):
        for g in range(3):
            base = condition(colour, g)
            row = t * 3 + g
            for col in range(columns):
                x0, y0 = col * CELL_W, row * CELL_H
                if t in ADJACENT:
                    side = 3 <= col <= 11
                    variant = {0: 0, 1: 5, 2: 9}.get(col, col)
                else:
                    side = 3 <= col <= 5
                    variant = col if col >= 6 else 0
                if side:
                    blob(sheet, x0, y0, base)
                else:
                    hex_cell(sheet, x0, y0, base)
                    marks(sheet, x0, y0, t, g, variant, base)
    assert sheet.w == 900 and sheet.h == 2850
    sheet.save('tilehex1.png')


def line(sheet, x0, y0, a, b, width, colour):
    (ax, ay), (bx, by) = a, b
    steps = max(abs(bx - ax), abs(by - ay)) * 2 + 1
    half = width / 2
    for i in range(steps + 1):
        f = i / steps
        cx, cy = ax + (bx - ax) * f, ay + (by - ay) * f
        for y in range(int(cy - half), int(cy + half) + 1):
            for x in range(int(cx - half), int(cx + half) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= half * half and in_hex(x, y):
                    sheet.put(x0 + x, y0 + y, colour)


def edge_band(sheet, x0, y0, edge, width, colour):
    (ax, ay), (bx, by) = edge
    length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    for y in range(CELL_H):
        for x in range(CELL_W):
            if not in_hex(x, y):
                continue
            dist = abs((bx - ax) * (ay - y) - (ax - x) * (by - ay)) / length
            if dist <= width:
                sheet.put(x0 + x, y0 + y, colour)


def tilelayer():
    columns, rows = 18, 7
    sheet = Sheet(CELL_W * columns, CELL_H * rows)
    centre = (30, 25)
    for g in range(3):
        def cond(c):
            return condition(c, g)
        for d in range(6):
            x0 = (g * 6 + d) * CELL_W
            mid = MIDPOINTS[d]
            line(sheet, x0, 0 * CELL_H, centre, mid, 7, cond((46, 92, 196)))        # river
            line(sheet, x0, 1 * CELL_H, centre, mid, 4, cond((84, 140, 220)))       # stream
            line(sheet, x0, 2 * CELL_H, centre, mid, 10, cond((24, 52, 140)))       # impassable river
            line(sheet, x0, 3 * CELL_H, centre, mid, 4, cond((132, 96, 54)))        # road
            line(sheet, x0, 4 * CELL_H, centre, mid, 3, (40, 40, 40))               # railway
            for k in range(1, 6):                                                   # its sleepers
                f = k / 6
                p = (round(30 + (mid[0] - 30) * f), round(25 + (mid[1] - 25) * f))
                line(sheet, x0, 4 * CELL_H, (p[0] - 2, p[1] - 2), (p[0] + 2, p[1] + 2), 1, (40, 40, 40))
            edge_band(sheet, x0, 6 * CELL_H, EDGES[d], 7, cond((56, 104, 176)))    # coast
        # port basin: a quay around a square of water
        x0 = g * 6 * CELL_W
        for y in range(14, 37):
            for x in range(18, 43):
                edge = x in (18, 42) or y in (14, 36)
                sheet.put(x0 + x, 5 * CELL_H + y, (90, 90, 90) if edge else cond((56, 104, 176)))
    assert sheet.w == 1080 and sheet.h == 350
    sheet.save('tilelayer1.png')


if __name__ == '__main__':
    experience()
    marks()
    attachments()
    strengths('strength1.png', (30, 60, 160))
    strengths('strength2.png', (170, 30, 30))
    strengths('strength3.png', (30, 120, 40))
    strengths('strength4.png', (120, 90, 20))
    tilehex()
    tilelayer()
