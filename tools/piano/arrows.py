#!/usr/bin/env python3
"""Draws the piano's arrows for scroll bars and drop-down lists (white triangles) into piano/images/,
at 1x and at 2x (name@2x.png, the same shapes sampled twice as finely)."""
import os
import sys
import struct
import zlib

def png(pixels):
    H, W = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def at(i, k):
    """The 1x coordinate of the middle of pixel i at scale k."""
    return (i + 0.5) / k - 0.5


def triangle(pointing_right, k):
    W, H = 8, 9
    rows = []
    for y in range(H * k):
        v = at(y, k)
        half = 4 - abs(v - 4)  # 0 .. 4 .. 0
        row = []
        for x in range(W * k):
            u = at(x, k)
            reach = u if pointing_right else W - 1 - u
            inside = reach <= half * 1.6 + 0.5 and 1 <= v <= 7
            row.append((255, 255, 255, 255) if inside else (0, 0, 0, 0))
        rows.append(row)
    return rows


def down(k):
    # 9 x 6: rows get narrower towards the point; the last row stays empty
    return [[(255, 255, 255, 255) if at(y, k) <= at(x, k) <= 8 - at(y, k) and at(y, k) < 4.5 else (0, 0, 0, 0)
             for x in range(9 * k)] for y in range(6 * k)]


here = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "piano", "images")
os.makedirs(here, exist_ok=True)
for k, suffix in ((1, ".png"), (2, "@2x.png")):
    for name, right in (("right", True), ("left", False)):
        with open(os.path.join(here, name + suffix), "wb") as f:
            f.write(png(triangle(right, k)))
    with open(os.path.join(here, "down" + suffix), "wb") as f:
        f.write(png(down(k)))
