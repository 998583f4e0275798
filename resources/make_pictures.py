#!/usr/bin/env python3
"""Draws the program's toolbar strip and the shared image-list strips as PNG files.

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


def toolbar():
    # Each button: label and colour group (load, save, tools, views, help).
    buttons = [("EF", 0), ("S", 1), ("C", 1), ("G", 1), ("E", 1), ("M", 1), ("N", 1), ("I", 1),
               ("S", 2), ("SA", 2), ("?", 3), ("L", 3), ("T", 3), ("IR", 3), ("R", 3), ("G", 3),
               ("!", 3), ("CF", 3), ("T", 3), ("1", 4), ("2", 4), ("3", 4), ("4", 4), ("5", 4),
               ("6", 4), ("7", 4), ("A", 5)]
    colours = [(150, 110, 40), (40, 100, 170), (30, 130, 60), (110, 110, 110), (150, 60, 120), (200, 150, 30)]
    c = Canvas(24 * len(buttons), 24, (0, 0, 0, 0))
    for i, (label, group) in enumerate(buttons):
        x0 = i * 24
        r, g, b = colours[group]
        c.rect(x0 + 2, 2, x0 + 22, 22, (r, g, b, 255))
        c.frame(x0 + 2, 2, x0 + 22, 22, (r // 2, g // 2, b // 2, 255))
        font = FONT if label.isdigit() else BIG
        scale_font = font
        w = text_width(label, scale_font)
        h = len(scale_font[label[0]])
        c.text(x0 + (24 - w) // 2, (24 - h) // 2, label, (255, 255, 255, 255), scale_font)
    assert c.w == 648
    c.save('toolbar.png')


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


if __name__ == '__main__':
    toolbar()
    experience()
    marks()
    attachments()
    strengths('strength1.png', (30, 60, 160))
    strengths('strength2.png', (170, 30, 30))
    strengths('strength3.png', (30, 120, 40))
    strengths('strength4.png', (120, 90, 20))
