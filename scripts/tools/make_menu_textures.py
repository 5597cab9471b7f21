#!/usr/bin/env python3
"""Writes the menu's button and panel textures to assets/textures/menu/. Both are white and grey, so the images that
draw them keep their own colours as a tint; make_menu.py and make_menu_store.py give them to their buttons and panels
(make_menu.py runs this too). Run it again to remake the same files.

- Button.png (256 x 64, about the shape of the menu's buttons): a rounded plate, full white through its middle rows
  (so a button's colour shows unchanged where its caption sits), shading down to a darker lip at the bottom, with a
  thin darker outline.
- Panel.png (256 x 144, the screen's shape): a soft vignette with faint diagonal stripes, for the panels' backgrounds.

Edges are smoothed by sampling each pixel 4 x 4 times. Standard library only."""

import math
import os

BUTTON = (256, 64)
PANEL = (256, 144)
SAMPLES = 4
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "textures", "menu")


def rounded_coverage(width, height, radius):
    """The share of pixel (x, y) inside a rectangle of the texture's size with corners of `radius` pixels."""

    def inside(px, py):
        cx = min(max(px, radius), width - radius)
        cy = min(max(py, radius), height - radius)
        return math.hypot(px - cx, py - cy) <= radius

    def coverage(x, y):
        hits = sum(inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                   for i in range(SAMPLES) for j in range(SAMPLES))
        return hits / (SAMPLES * SAMPLES)

    return coverage


def grey(value, alpha=1.0):
    v = int(round(255 * min(max(value, 0.0), 1.0)))
    return (v, v, v, int(round(255 * min(max(alpha, 0.0), 1.0))))


def button_pixel():
    width, height = BUTTON
    coverage = rounded_coverage(width, height, 14)

    def pixel(x, y):  # y = 0 is the top row
        t = y / (height - 1)
        value = 1.0 if t <= 0.55 else 1.0 - 0.26 * (t - 0.55) / 0.45
        if y >= height - 5:
            value = 0.58  # the lip
        elif x < 2 or y < 2 or x >= width - 2:
            value *= 0.82  # the outline
        return grey(value, coverage(x, y))

    return pixel


def panel_pixel():
    width, height = PANEL

    def pixel(x, y):
        dx = (x + 0.5) / width * 2.0 - 1.0
        dy = (y + 0.5) / height * 2.0 - 1.0
        value = 1.0 - 0.3 * min(1.0, (dx * dx + dy * dy) / 2.0)
        if (x + y) % 24 < 3:
            value *= 0.9
        return grey(value)

    return pixel


def textures():
    """Name: (width, height, pixel(x, y) -> RGBA, top row first) of each texture."""
    return {"Button": (*BUTTON, button_pixel()), "Panel": (*PANEL, panel_pixel())}


def write_all(write_png):
    """Writes every texture with `write_png(path, width, height, pixel)`."""
    os.makedirs(OUT, exist_ok=True)
    for name, (width, height, pixel) in textures().items():
        write_png(os.path.join(OUT, name + ".png"), width, height, pixel)


if __name__ == "__main__":
    import make_menu

    write_all(make_menu.write_png)
