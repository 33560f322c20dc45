#!/usr/bin/env python3
"""Draws the program's pictures and writes them as the files the resource
script includes: title.bmp, tagbrush.bmp and jestomat.ico, all 4 bits per
pixel over the classic 16-colour palette.

Developer-only: the build uses the committed files. Run it from anywhere
after changing a picture:  python3 res/art/make_art.py
"""
import os
import struct

# The classic 16-colour palette, in palette order, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, DARK_BLUE, LIGHT_GREY = 0, 1, 4, 7
DARK_GREY, RED, YELLOW, BLUE, WHITE = 8, 9, 11, 12, 15

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.dirname(HERE)

# The letters of the title, strokes as '#'. Capitals are 17 rows high; small
# letters are 12 rows (the x-height) and sit on the same base line; 't' rises
# 3 rows above them.
LETTERS = {
    "J": [
        "###########",
        "###########",
        "......###..",
        "......###..",
        "......###..",
        "......###..",
        "......###..",
        "......###..",
        "......###..",
        "......###..",
        "......###..",
        "......###..",
        "###...###..",
        "###...###..",
        "###..####..",
        ".#######...",
        "..#####....",
    ],
    "e": [
        "...#####...",
        ".#########.",
        "###.....###",
        "###.....###",
        "###.....###",
        "###########",
        "###########",
        "###........",
        "###........",
        "###.....###",
        ".#########.",
        "...#####...",
    ],
    "s": [
        "..######..",
        ".########.",
        "###....###",
        "###.......",
        "####......",
        ".#######..",
        "..#######.",
        "......####",
        ".......###",
        "###....###",
        ".########.",
        "..######..",
    ],
    "t": [
        "###.....",
        "###.....",
        "###.....",
        "########",
        "########",
        "###.....",
        "###.....",
        "###.....",
        "###.....",
        "###.....",
        "###.....",
        "###.....",
        "###...##",
        ".#######",
        "..#####.",
    ],
    "o": [
        "...#####...",
        ".#########.",
        "###.....###",
        "###.....###",
        "###.....###",
        "###.....###",
        "###.....###",
        "###.....###",
        "###.....###",
        "###.....###",
        ".#########.",
        "...#####...",
    ],
    "m": [
        "###.####..####.",
        "###############",
        "####...###...##",
        "###....###...##",
        "###....###...##",
        "###....###...##",
        "###....###...##",
        "###....###...##",
        "###....###...##",
        "###....###...##",
        "###....###...##",
        "###....###...##",
    ],
    "a": [
        "..#######..",
        ".#########.",
        "........###",
        "........###",
        "..#########",
        ".##########",
        "###.....###",
        "###.....###",
        "###.....###",
        "###....####",
        ".##########",
        "..######.##",
    ],
}
LETTER_ROWS = 17


def title_picture(text="Jestomat", width=104, height=18):
    """Blue lettering with a dark-blue shadow one pixel down and right, on
    light grey, spread so that it touches all four edges."""
    maps = [LETTERS[c] for c in text]
    widths = [len(m[0]) for m in maps]
    gaps = len(maps) - 1
    spare = width - 1 - sum(widths)  # one column goes to the last shadow
    assert spare >= gaps, "the letters do not fit"
    stroke = [[False] * width for _ in range(height)]
    x = 0
    for i, letter in enumerate(maps):
        top = LETTER_ROWS - len(letter)
        for row, line in enumerate(letter):
            for col, mark in enumerate(line):
                if mark == "#":
                    stroke[top + row][x + col] = True
        # Share the spare columns out as evenly as whole pixels allow.
        x += widths[i] + (spare * (i + 1)) // gaps - (spare * i) // gaps if i < gaps else 0
    picture = [[LIGHT_GREY] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if stroke[y][x]:
                picture[y][x] = BLUE
            elif y > 0 and x > 0 and stroke[y - 1][x - 1]:
                picture[y][x] = DARK_BLUE
    return picture


def checkerboard(size=8):
    return [[LIGHT_GREY if (x + y) % 2 == 0 else WHITE for x in range(size)] for y in range(size)]


def jester(size):
    """A yellow face under a two-pointed red and blue cap; the mask leaves
    everything else transparent. Returns (colours, transparent)."""
    s = size / 32.0
    colours = [[BLACK] * size for _ in range(size)]
    clear = [[True] * size for _ in range(size)]

    def put(x, y, colour):
        if 0 <= x < size and 0 <= y < size:
            colours[y][x] = colour
            clear[y][x] = False

    cx, cy, r = 15.5 * s, 20.5 * s, 10.5 * s
    for y in range(size):
        for x in range(size):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= r:
                put(x, y, BLACK if d > r - 1.2 else YELLOW)
    # The cap: two horns from the forehead out to bells at the upper corners.
    def inside(px, py, a, b, c):
        def side(p, q, r):
            return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        d1, d2, d3 = side(a, b, (px, py)), side(b, c, (px, py)), side(c, a, (px, py))
        return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))

    for y in range(size):
        for x in range(size):
            fx, fy = (x + 0.5) / s, (y + 0.5) / s
            if inside(fx, fy, (6, 13), (16, 13), (2, 3)):
                put(x, y, RED)
            elif inside(fx, fy, (16, 13), (26, 13), (30, 3)):
                put(x, y, BLUE)
    for bx, by in ((2, 3), (29, 3)):
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if size >= 32 or (dx == 0 or dy == 0):
                    put(int(bx * s) + dx, int(by * s) + dy, YELLOW if (dx or dy) else DARK_RED)
    # Eyes and a grin.
    for ex in (11.5, 19.5):
        put(int(ex * s), int(18 * s), BLACK)
        if size >= 32:
            put(int(ex * s) + 1, int(18 * s), BLACK)
            put(int(ex * s), int(18 * s) + 1, BLACK)
            put(int(ex * s) + 1, int(18 * s) + 1, BLACK)
    for x in range(size):
        fx = x / s
        if 9 <= fx <= 22:
            fy = 23 + 3.2 * (1 - ((fx - 15.5) / 6.5) ** 2)
            put(x, int(fy * s), DARK_RED)
    return colours, clear


def packed_rows(picture, bits):
    """Rows bottom-up, each padded to a multiple of four bytes."""
    rows = []
    for line in reversed(picture):
        data = bytearray()
        if bits == 4:
            for i in range(0, len(line), 2):
                high = line[i]
                low = line[i + 1] if i + 1 < len(line) else 0
                data.append(high << 4 | low)
        else:
            for i in range(0, len(line), 8):
                byte = 0
                for j, bit in enumerate(line[i:i + 8]):
                    byte |= (1 if bit else 0) << (7 - j)
                data.append(byte)
        while len(data) % 4:
            data.append(0)
        rows.append(bytes(data))
    return b"".join(rows)


def info_header(width, height, pixel_bytes):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, pixel_bytes, 0, 0, 16, 0)


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def bmp_file(picture):
    height, width = len(picture), len(picture[0])
    pixels = packed_rows(picture, 4)
    body = info_header(width, height, len(pixels)) + palette_bytes()
    offset = 14 + len(body)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + body + pixels


def icon_image(colours, clear):
    size = len(colours)
    xor = packed_rows(colours, 4)
    mask = packed_rows(clear, 1)
    return info_header(size, size * 2, len(xor) + len(mask)) + palette_bytes() + xor + mask


def ico_file(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset + len(data))
        data += image
    return header + entries + data


def main():
    with open(os.path.join(RES, "title.bmp"), "wb") as f:
        f.write(bmp_file(title_picture()))
    with open(os.path.join(RES, "tagbrush.bmp"), "wb") as f:
        f.write(bmp_file(checkerboard()))
    images = [(size, icon_image(*jester(size))) for size in (32, 16)]
    with open(os.path.join(RES, "jestomat.ico"), "wb") as f:
        f.write(ico_file(images))


if __name__ == "__main__":
    main()
