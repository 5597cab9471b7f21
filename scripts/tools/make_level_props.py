#!/usr/bin/env python3
"""Writes the level's shootable objects and pickups (assets/models/level/*.glb): the sentry gun in two parts, its
tripod base ("SentryBase") and its turning head ("SentryHead", pointing along +Z, with two barrels and empty
"Muzzle 1" and "Muzzle 2" nodes at their ends), and the air drop's parachute with its cords ("AirDropParachute",
standing over a crate of 0.9 m whose top is at 0.9 m). The level prefabs place the head on its own object so the
turret can turn it. Deterministic: run it again to remake the same files."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf_writer import Document, box, cylinder, quat_from_euler  # noqa: E402
from make_props_and_weapons import merged  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "models", "level")

GUNMETAL = (0.22, 0.23, 0.25, 1)
DARK = (0.08, 0.08, 0.09, 1)
OLIVE = (0.32, 0.37, 0.22, 1)
SIGNAL = (0.95, 0.45, 0.1, 1)
CANOPY = (0.85, 0.82, 0.72, 1)


def sentry_base(path):
    doc = Document()
    legs = [box((0, 0.35, 0), (0.1, 0.75, 0.1)).transformed(quat_from_euler(28, yaw, 0), (0, 0.0, 0))
            for yaw in (0, 120, 240)]
    column = cylinder((0, 0.8, 0), 0.12, 0.3)
    ring = cylinder((0, 0.95, 0), 0.2, 0.05, caps=True, sides=16)
    doc.node("SentryBase", mesh=doc.mesh("SentryBase", [
        (merged(legs + [column]), doc.material("Dark", DARK)), (ring, doc.material("Metal", GUNMETAL))]))
    doc.write(path)


def sentry_head(path):
    doc = Document()
    metal = doc.material("Metal", GUNMETAL)
    dark = doc.material("Dark", DARK)
    stripe = doc.material("Signal", SIGNAL)
    housing = box((0, 0.0, 0.0), (0.5, 0.32, 0.55))
    barrels = [cylinder((x, 0.0, 0.5), 0.04, 0.55, "z") for x in (-0.12, 0.12)]
    sight = box((0, 0.2, 0.1), (0.12, 0.08, 0.2))
    root = doc.node("SentryHead", mesh=doc.mesh("SentryHead", [
        (housing, metal), (merged(barrels + [sight]), dark), (box((0, 0.0, 0.276), (0.5, 0.06, 0.005)), stripe)]))
    for i, x in enumerate((-0.12, 0.12)):
        doc.node("Muzzle %d" % (i + 1), translation=(x, 0.0, 0.78), parent=root)
    doc.write(path)


def air_drop_parachute(path):
    doc = Document()
    canopy = cylinder((0, 3.0, 0), 1.1, 0.35, sides=16)
    cords = [box((0, 0, 0), (0.02, 2.2, 0.02)).transformed(quat_from_euler(sx * 17, 0, sz * 17), (sx * 0.55, 1.95, sz * 0.55))
             for sx in (-1, 1) for sz in (-1, 1)]
    straps = [box((0, 0.45, 0), (0.92, 0.08, 0.92)), box((0, 0.2, 0), (0.92, 0.08, 0.92))]
    doc.node("AirDropParachute", mesh=doc.mesh("AirDropParachute", [
        (canopy, doc.material("Canopy", CANOPY)), (merged(cords), doc.material("Cords", DARK)),
        (merged(straps), doc.material("Straps", SIGNAL))]))
    doc.write(path)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    sentry_base(os.path.join(OUT, "sentry_base.glb"))
    sentry_head(os.path.join(OUT, "sentry_head.glb"))
    air_drop_parachute(os.path.join(OUT, "air_drop_parachute.glb"))
