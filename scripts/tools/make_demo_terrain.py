#!/usr/bin/env python3
"""Writes the Demo scene's terrain: three small tiling textures (assets/textures/terrain/*.png, 64 x 64 RGB), a
terrain layer asset for each (assets/data/terrain/*.asset.json) and the terrain data (65 x 65 heights, a 32 x 32
splat map of the three layers). The valley in the middle lies just under the Demo floor; hills rise around it.
Deterministic: run it again to remake the same files."""

import json
import math
import os
import random
import re
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
TEXTURES = "textures/terrain"
RESOLUTION = 65
SIZE = (80.0, 12.0, 80.0)
POSITION = (-40.0, -0.3, -30.0)  # where Demo.scene.json puts the terrain's corner
ALPHAMAP = 32
TEXTURE_SIZE = 64


def dumps(value):
    """Two-space indents with arrays of numbers on one line, as the engine writes its files."""
    text = json.dumps(value, indent=2)
    return re.sub(r"\[\s+([-0-9.e,\s]+?)\s+\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]", text)


def write_png(path, width, height, rgb):
    """rgb: rows top first, each a list of (r, g, b) bytes."""
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rgb)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def tiling_noise(rng, size, cells):
    """Value noise on a cells x cells lattice that wraps, so the texture tiles without seams."""
    lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x / size * cells, y / size * cells
        x0, y0 = int(fx), int(fy)
        tx, ty = fx - x0, fy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = lattice[y0 % cells][x0 % cells]
        b = lattice[y0 % cells][(x0 + 1) % cells]
        c = lattice[(y0 + 1) % cells][x0 % cells]
        d = lattice[(y0 + 1) % cells][(x0 + 1) % cells]
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty

    return at


def texture(name, base, spread, seed):
    rng = random.Random(seed)
    coarse, fine = tiling_noise(rng, TEXTURE_SIZE, 4), tiling_noise(rng, TEXTURE_SIZE, 16)
    rows = []
    for y in range(TEXTURE_SIZE):
        row = []
        for x in range(TEXTURE_SIZE):
            n = 0.6 * coarse(x, y) + 0.4 * fine(x, y) - 0.5 + (rng.random() - 0.5) * 0.25
            row.append(tuple(max(0, min(255, int(round(c + n * s)))) for c, s in zip(base, spread)))
        rows.append(row)
    write_png(os.path.join(ROOT, TEXTURES, name + ".png"), TEXTURE_SIZE, TEXTURE_SIZE, rows)


def height_at(wx, wz, noise):
    """0..1: flat (0) in the valley around the floor, rising over about ten metres beyond it."""
    dx = max(abs(wx) - 14.0, 0.0)
    dz = max(wz - 14.0, -16.0 - wz, 0.0)
    rise = 1.0 - math.exp(-math.hypot(dx, dz) / 10.0)
    return max(0.0, min(1.0, rise * (0.7 + 0.3 * noise)))


def main():
    os.makedirs(os.path.join(ROOT, TEXTURES), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "data", "terrain"), exist_ok=True)
    layers = [  # name, colour, variation, tile size in metres
        ("dirt", (128, 100, 72), (60, 50, 40), 6.0),
        ("grass", (78, 124, 52), (50, 70, 40), 8.0),
        ("rock", (120, 118, 112), (90, 90, 90), 10.0),
    ]
    for seed, (name, base, spread, tile) in enumerate(layers):
        texture(name, base, spread, seed + 1)
        asset = {"type": "TerrainLayer", "assetId": "terrainLayer." + name,
                 "fields": {"diffuseTexture": TEXTURES + "/" + name + ".png", "tileSize": [tile, tile]}}
        with open(os.path.join(ROOT, "data", "terrain", name + ".asset.json"), "w") as out:
            out.write(dumps(asset) + "\n")

    noise = tiling_noise(random.Random(7), RESOLUTION, 6)

    def weights(wx, wz, gx, gz):
        h = height_at(wx, wz, noise(gx, gz))
        rock = max(0.0, min(1.0, (h - 0.4) / 0.2))
        dirt = max(0.0, min(1.0, 1.0 - h / 0.08))
        return dirt, max(0.0, 1.0 - rock - dirt), rock

    write_terrain_data("demo_terrain.asset.json", "terrain.demo", POSITION, SIZE, RESOLUTION, ALPHAMAP,
                       lambda wx, wz, gx, gz: height_at(wx, wz, noise(gx, gz)), weights,
                       [name for name, _, _, _ in layers])


def write_terrain_data(file, asset_id, corner, size, resolution, alphamap, height, weights, layers):
    """Writes assets/data/terrain/<file>: a TerrainData of resolution x resolution heights, height(wx, wz, gx, gz)
    at each sample, and an alphamap x alphamap splat map, weights(wx, wz, gx, gz) (one per layer) at each sample's
    centre; wx, wz are world metres, gx, gz the point in height-grid samples."""
    heights = []
    for z in range(resolution):
        for x in range(resolution):
            wx = corner[0] + x / (resolution - 1) * size[0]
            wz = corner[2] + z / (resolution - 1) * size[2]
            heights.append(round(height(wx, wz, x, z), 4))

    splat = []
    for y in range(alphamap):
        for x in range(alphamap):
            wx = corner[0] + (x + 0.5) / alphamap * size[0]
            wz = corner[2] + (y + 0.5) / alphamap * size[2]
            gx, gz = (x + 0.5) / alphamap * (resolution - 1), (y + 0.5) / alphamap * (resolution - 1)
            splat.extend(round(w, 2) for w in weights(wx, wz, gx, gz))

    fields = {
        "heightmapResolution": resolution,
        "size": list(size),
        "heights": "HEIGHTS",
        "alphamapWidth": alphamap,
        "alphamapHeight": alphamap,
        "alphamaps": "WEIGHTS",
        "terrainLayers": "LAYERS",
    }
    text = dumps({"type": "TerrainData", "assetId": asset_id, "fields": fields})

    def rows(values, per_row):
        lines = [", ".join(repr(v) for v in values[i:i + per_row]) for i in range(0, len(values), per_row)]
        return "[\n      " + ",\n      ".join(lines) + "\n    ]"

    refs = "[" + ", ".join('{"$asset": "terrainLayer.%s"}' % name for name in layers) + "]"
    text = text.replace('"HEIGHTS"', rows(heights, resolution)).replace('"WEIGHTS"', rows(splat, alphamap * 3))
    text = text.replace('"LAYERS"', refs)
    with open(os.path.join(ROOT, "data", "terrain", file), "w") as out:
        out.write(text + "\n")


if __name__ == "__main__":
    main()
