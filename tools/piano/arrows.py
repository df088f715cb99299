#!/usr/bin/env python3
"""Draws the piano's arrows for scroll bars and drop-down lists (white triangles) into piano/images/."""
import os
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


def triangle(pointing_right):
    W, H = 8, 9
    rows = []
    for y in range(H):
        half = 4 - abs(y - 4)  # 0 .. 4 .. 0
        row = []
        for x in range(W):
            reach = x if pointing_right else W - 1 - x
            inside = reach <= half * 1.6 + 0.5 and 1 <= y <= 7
            row.append((255, 255, 255, 255) if inside else (0, 0, 0, 0))
        rows.append(row)
    return rows


def down():
    # 9 x 6: rows get narrower towards the point
    return [[(255, 255, 255, 255) if y <= x <= 8 - y else (0, 0, 0, 0) for x in range(9)]
            for y in range(5)] + [[(0, 0, 0, 0)] * 9]


here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "piano", "images")
os.makedirs(here, exist_ok=True)
for name, right in (("right.png", True), ("left.png", False)):
    with open(os.path.join(here, name), "wb") as f:
        f.write(png(triangle(right)))
with open(os.path.join(here, "down.png"), "wb") as f:
    f.write(png(down()))
