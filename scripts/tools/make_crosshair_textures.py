#!/usr/bin/env python3
"""Writes the crosshair textures to assets/textures/crosshair/: white shapes on a clear background, tinted by the
crosshair elements that draw them. Run it again to remake the files.

- Arm.png (8 x 32): a bar with rounded ends, for the gun crosshair's arms and the hit and kill markers.
- Dot.png (16 x 16): a disc, for the centre point.
- Ring.png (64 x 64): a ring 4 pixels thick, for the shotgun crosshair, whose square grows with the spread.

Edges are smoothed by sampling each pixel 4 x 4 times. Standard library only."""

import math
import os
import struct
import zlib

SAMPLES = 4
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "textures", "crosshair")


def write_png(path, width, height, coverage):
    """An RGBA PNG of white pixels whose alpha is coverage(x, y) in 0..1, top row first."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows += bytes((255, 255, 255, int(round(255 * coverage(x, y)))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                  + chunk(b"IEND", b""))


def smoothed(inside):
    """The share of a pixel's sub-samples for which inside(px, py) holds, px and py in pixel units."""

    def coverage(x, y):
        hits = 0
        for i in range(SAMPLES):
            for j in range(SAMPLES):
                hits += inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
        return hits / (SAMPLES * SAMPLES)

    return coverage


def capsule(width, height):
    r = width / 2.0

    def inside(px, py):
        cy = min(max(py, r), height - r)
        return math.hypot(px - r, py - cy) <= r

    return inside


def disc(size):
    c = size / 2.0
    return lambda px, py: math.hypot(px - c, py - c) <= c


def ring(size, thickness):
    c = size / 2.0
    return lambda px, py: c - thickness <= math.hypot(px - c, py - c) <= c


os.makedirs(OUT, exist_ok=True)
write_png(os.path.join(OUT, "Arm.png"), 8, 32, smoothed(capsule(8, 32)))
write_png(os.path.join(OUT, "Dot.png"), 16, 16, smoothed(disc(16)))
write_png(os.path.join(OUT, "Ring.png"), 64, 64, smoothed(ring(64, 4)))
