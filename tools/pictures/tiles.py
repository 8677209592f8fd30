"""Pixel-art pictures: counter digits, field tiles.

Every picture here is drawn on whole pixels (shape-rendering crispEdges, rectangles on
the integer grid), so that each colour lands exactly on its pixels at any whole device
pixel ratio.
"""

from svg import PixelCanvas, rgb

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
RED = (255, 0, 0)
DARK_RED = (128, 0, 0)

# --- seven-segment digits, 13 x 23 ------------------------------------------------------

def _horizontal(rows):
    """rows: (y, x0, x1) triples."""
    return [(x, y) for y, x0, x1 in rows for x in range(x0, x1 + 1)]


def _vertical(cols):
    return [(x, y) for x, y0, y1 in cols for y in range(y0, y1 + 1)]


SEGMENTS = {
    "a": _horizontal([(1, 2, 10), (2, 3, 9), (3, 4, 8)]),
    "d": _horizontal([(21, 2, 10), (20, 3, 9), (19, 4, 8)]),
    "g": _horizontal([(10, 3, 9), (11, 2, 10), (12, 3, 9)]),
    "f": _vertical([(1, 2, 10), (2, 3, 9), (3, 4, 8)]),
    "b": _vertical([(11, 2, 10), (10, 3, 9), (9, 4, 8)]),
    "e": _vertical([(1, 12, 20), (2, 13, 19), (3, 14, 18)]),
    "c": _vertical([(11, 12, 20), (10, 13, 19), (9, 14, 18)]),
}

LIT = {
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg",
    5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def digit(d):
    c = PixelCanvas(13, 23, BLACK)
    for name, pixels in SEGMENTS.items():
        for x, y in pixels:
            if name in LIT[d]:
                c.set(x, y, RED)
            elif x % 2 == 0 and y % 2 == 0:
                c.set(x, y, DARK_RED)
    return c.svg()


# --- field tiles, 20 x 20 ------------------------------------------------------------------

def _flat(face=SILVER):
    """An uncovered cell: its face and the grey grid line along the right and bottom."""
    c = PixelCanvas(20, 20, face)
    for i in range(20):
        c.set(19, i, GREY)
        c.set(i, 19, GREY)
    return c


def _raised(light, dark):
    """A covered cell: two-pixel bevel, light along the top and left, dark below and right."""
    c = PixelCanvas(20, 20, SILVER)
    for y in range(20):
        for x in range(20):
            if x >= 2 and y >= 2 and x <= 17 and y <= 17:
                continue
            lit = (y == 0 and x <= 18) or (y == 1 and x <= 17) or \
                  (x == 0 and y <= 18) or (x == 1 and y <= 17)
            c.set(x, y, light if lit else dark)
    return c


def _art(c, x0, y0, rows, colours):
    """Draws ASCII art: each character names a colour in colours, '.' is left alone."""
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch != ".":
                c.set(x0 + dx, y0 + dy, colours[ch])


WIDE = {
    "1": ["...###...",
          "..####...",
          ".#####...",
          "######...",
          "...###...",
          "...###...",
          "...###...",
          "...###...",
          "...###...",
          "...###...",
          "...###...",
          ".#######.",
          ".#######."],
    "2": [".#######.",
          "#########",
          "###...###",
          "......###",
          "......###",
          "....####.",
          "..#####..",
          ".####....",
          "####.....",
          "###......",
          "###......",
          "#########",
          "#########"],
    "3": ["########.",
          "#########",
          "......###",
          "......###",
          "......###",
          "..######.",
          "..######.",
          "......###",
          "......###",
          "......###",
          "......###",
          "#########",
          "########."],
    "4": ["###...###",
          "###...###",
          "###...###",
          "###...###",
          "###...###",
          "#########",
          "#########",
          "......###",
          "......###",
          "......###",
          "......###",
          "......###",
          "......###"],
    "5": ["#########",
          "#########",
          "###......",
          "###......",
          "###......",
          "########.",
          "#########",
          "......###",
          "......###",
          "......###",
          "......###",
          "#########",
          "########."],
    "6": [".########",
          "#########",
          "###......",
          "###......",
          "###......",
          "########.",
          "#########",
          "###...###",
          "###...###",
          "###...###",
          "###...###",
          "#########",
          ".#######."],
    "7": ["#########",
          "#########",
          "......###",
          "......###",
          ".....###.",
          ".....###.",
          "....###..",
          "....###..",
          "...###...",
          "...###...",
          "...###...",
          "...###...",
          "...###..."],
    "8": [".#######.",
          "#########",
          "###...###",
          "###...###",
          "###...###",
          ".#######.",
          ".#######.",
          "###...###",
          "###...###",
          "###...###",
          "###...###",
          "#########",
          ".#######."],
    "9": [".#######.",
          "#########",
          "###...###",
          "###...###",
          "###...###",
          "#########",
          ".########",
          "......###",
          "......###",
          "......###",
          "......###",
          "#########",
          "########."],
    "?": [".#######.",
          "#########",
          "###...###",
          "......###",
          "......###",
          "....####.",
          "...####..",
          "...###...",
          "...###...",
          ".........",
          "...###...",
          "...###...",
          "...###..."],
}

NARROW = {
    "0": [".####.", "######", "##..##", "##..##", "##..##", "##..##", "##..##",
          "##..##", "##..##", "##..##", "##..##", "######", ".####."],
    "1": ["..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..",
          "..##..", "..##..", "..##..", "..##..", "######", "######"],
    "2": [".####.", "######", "##..##", "....##", "....##", "...###", "..###.",
          ".###..", "###...", "##....", "##....", "######", "######"],
    "3": ["#####.", "######", "....##", "....##", "....##", ".#####", ".#####",
          "....##", "....##", "....##", "....##", "######", "#####."],
    "4": ["##..##", "##..##", "##..##", "##..##", "##..##", "######", "######",
          "....##", "....##", "....##", "....##", "....##", "....##"],
    "5": ["######", "######", "##....", "##....", "##....", "#####.", "######",
          "....##", "....##", "....##", "....##", "######", "#####."],
    "6": [".#####", "######", "##....", "##....", "##....", "#####.", "######",
          "##..##", "##..##", "##..##", "##..##", "######", ".####."],
}

NUMBER_COLOURS = {
    1: (0, 96, 191), 2: (20, 160, 20), 3: (255, 0, 0), 4: (0, 43, 85),
    5: (85, 0, 0), 6: (0, 172, 255), 7: (42, 42, 42), 8: (106, 106, 106),
    # The Crazy counts: strong colours that none of 1 to 8 uses.
    9: (128, 0, 128), 10: (204, 102, 0), 11: (0, 128, 128), 12: (128, 64, 0),
    13: (102, 0, 204), 14: (204, 0, 102), 15: (0, 102, 51), 16: (0, 0, 0),
}

QUESTION_BLUE = (0, 64, 128)
TEAL = (6, 94, 89)
FLAG_GREEN = (0, 151, 0)


def number_tile(n):
    c = _flat()
    colour = {"#": NUMBER_COLOURS[n]}
    if n <= 9:
        _art(c, 5, 3, WIDE[str(n)], colour)
    else:
        tens, ones = divmod(n, 10)
        _art(c, 3, 3, NARROW[str(tens)], colour)
        _art(c, 10, 3, NARROW[str(ones)], colour)
    return c


def _mine(c, body, cx=9, cy=9):
    """Round body of radius 5.5 with eight spikes and a white 2 x 2 highlight."""
    for dy in range(-7, 8):
        for dx in range(-7, 8):
            r2 = dx * dx + dy * dy
            spike = (dx == 0 and abs(dy) <= 7) or (dy == 0 and abs(dx) <= 7) or \
                    (abs(dx) == abs(dy) and abs(dx) <= 5)
            if r2 <= 30:
                c.set(cx + dx, cy + dy, body)
            elif spike:
                c.set(cx + dx, cy + dy, BLACK)
    for dy in (-3, -2):
        for dx in (-3, -2):
            c.set(cx + dx, cy + dy, WHITE)


def _cross(c):
    """A red X, two pixels thick, over the cell."""
    for i in range(2, 16):
        for t in (0, 1):
            c.set(i + t, i, RED)
            c.set(17 - i - t, i, RED)


FLAG = [
    ".......###",
    ".....##rr#",
    "...##rrrr#",
    ".##rrrrrr#",
    "#rrrrrrrr#",
    ".##rrrrrr#",
    "...##rrrr#",
    ".....##rr#",
    ".......###",
    ".........#",
    ".........#",
    ".........#",
    "......#######",
    "....###########",
]


def _flag(c, pennant):
    _art(c, 2, 2, FLAG, {"#": BLACK, "r": pennant})


def tile(index):
    if index == 0:
        c = _raised(WHITE, GREY)
    elif 1 <= index <= 8:
        c = number_tile(index)
    elif index == 9:
        c = _raised(GREY, WHITE)
    elif index == 10:
        c = _flat()
    elif index in (11, 13):
        c = _flat()
        _mine(c, BLACK)
        if index == 13:
            _cross(c)
    elif index == 12:
        c = _flat(RED)
        _mine(c, BLACK)
    elif index == 14:
        c = _flat()
        _art(c, 5, 3, WIDE["?"], {"#": QUESTION_BLUE})
    elif index == 15:
        c = _flat()
        _flag(c, RED)
    elif index == 16:
        c = _flat()
        _flag(c, FLAG_GREEN)
    elif index in (17, 18):
        c = _flat()
        _mine(c, TEAL)
        if index == 18:
            _cross(c)
    elif index == 19:
        c = _flat(RED)
        _mine(c, TEAL)
    else:
        c = number_tile(index - 11)
    return c.svg()
