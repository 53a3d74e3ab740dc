#!/usr/bin/env python3
"""Draws the game's icon: a long-necked dinosaur beside its egg on a green tile.

Writes packaging/icons/dinoherd.svg and packaging/icons/<N>.png for each hicolor
size from one list of shapes, so the scalable and the fixed-size icons agree.
Standard library only (the PNGs are rasterised here with 4x4 supersampling).

    tools/gen_icon.py            rewrite the committed icons
"""
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
UNIT = 256.0  # shapes are in a 256 x 256 box

BODY = "#1f5f5b"
# (kind, colour, geometry); painted in order.
SHAPES = [
    ("rrect", "#7cc242", (8, 8, 248, 248, 44)),
    ("ellipse", "#5aa83a", (128, 214, 118, 26)),             # the ground
    ("polygon", BODY, [(62, 150), (20, 196), (14, 206), (40, 200), (92, 176)]),  # tail
    ("ellipse", BODY, (104, 158, 56, 38)),                   # body
    ("rrect", BODY, (70, 170, 90, 214, 8)),                  # back leg
    ("rrect", BODY, (116, 170, 136, 214, 8)),                # front leg
    ("polygon", BODY, [(120, 136), (146, 70), (164, 52), (178, 62), (150, 150)]),  # neck
    ("ellipse", BODY, (176, 56, 26, 18)),                    # head
    ("circle", "#ffffff", (182, 50, 7)),                     # eye
    ("circle", "#10201f", (184, 50, 3.5)),                   # pupil
    ("ellipse", "#f6e7c1", (196, 176, 28, 36)),              # egg
    ("circle", "#e0a14a", (188, 166, 6)),                    # egg spots
    ("circle", "#e0a14a", (206, 186, 5)),
    ("circle", "#e0a14a", (194, 198, 4)),
]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def bounds(kind, g):
    if kind == "rrect":
        return g[0], g[1], g[2], g[3]
    if kind == "ellipse":
        return g[0] - g[2], g[1] - g[3], g[0] + g[2], g[1] + g[3]
    if kind == "circle":
        return g[0] - g[2], g[1] - g[2], g[0] + g[2], g[1] + g[2]
    xs = [p[0] for p in g]
    ys = [p[1] for p in g]
    return min(xs), min(ys), max(xs), max(ys)


def inside(kind, g, x, y):
    if kind == "circle":
        return (x - g[0]) ** 2 + (y - g[1]) ** 2 <= g[2] ** 2
    if kind == "ellipse":
        return ((x - g[0]) / g[2]) ** 2 + ((y - g[1]) / g[3]) ** 2 <= 1.0
    if kind == "rrect":
        x0, y0, x1, y1, r = g
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    # polygon, even-odd rule
    hit = False
    n = len(g)
    for i in range(n):
        (xa, ya), (xb, yb) = g[i], g[(i + 1) % n]
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            hit = not hit
    return hit


def render(size, ss=4):
    scale = UNIT / size
    shapes = [(k, rgb(c), g, bounds(k, g)) for k, c, g in SHAPES]
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                y = (py + (sy + 0.5) / ss) * scale
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) * scale
                    colour = None
                    for kind, c, g, (bx0, by0, bx1, by1) in shapes:
                        if bx0 <= x <= bx1 and by0 <= y <= by1 and inside(kind, g, x, y):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1.0
            n = ss * ss
            if acc[3] > 0:
                # colour averaged over the covered samples, alpha from the coverage
                row += bytes((round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]),
                              round(255 * acc[3] / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for kind, c, g in SHAPES:
        if kind == "rrect":
            x0, y0, x1, y1, r = g
            out.append(f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r}" fill="{c}"/>')
        elif kind == "ellipse":
            out.append(f'  <ellipse cx="{g[0]}" cy="{g[1]}" rx="{g[2]}" ry="{g[3]}" fill="{c}"/>')
        elif kind == "circle":
            out.append(f'  <circle cx="{g[0]}" cy="{g[1]}" r="{g[2]}" fill="{c}"/>')
        else:
            pts = " ".join(f"{x},{y}" for x, y in g)
            out.append(f'  <polygon points="{pts}" fill="{c}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, "dinoherd.svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(root, f"{size}.png"), "wb") as f:
            f.write(png(size, render(size, 4 if size <= 128 else 3)))
    print(f"wrote {root}/dinoherd.svg and {len(SIZES)} PNGs")


if __name__ == "__main__":
    main()
