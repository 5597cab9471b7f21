#!/usr/bin/env python3
"""Writes the weapons (assets/models/weapons/*.glb: rifle, pistol, shotgun, sniper rifle with a scope, grenade,
knife), the first-person arms (assets/models/characters/arms.glb, skinned, with Idle, Fire and Reload clips, posed on
the rifle), the arms holding each gun with their fists round its grip and fore-end (assets/models/weapons/fp_*.glb,
with the first-person clips: also Dry Fire, Zoom Idle, Zoom Fire, Zoom Dry Fire, Select and Hide), the arms with the
grenade or the knife in the right hand (fp_grenade.glb with Throw, fp_knife.glb with Strike, both with Idle, Select
and Hide) and the props (assets/models/props/*.glb: crate, explosive barrel, sentry gun, ammunition box, aid kit).

Weapons point along +Z with the grip at the origin and an empty "Muzzle" node at the end of the barrel (the grenade
and the knife have none). The sentry gun's "Head" node turns (yaw) and holds the "Barrel" and its "Muzzle". The crate
has a small generated plank texture. Deterministic: run it again to remake the same files."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf_writer import Document, Geometry, box, cylinder, png, quat_from_euler, quat_rotate, sphere  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "models")

GUNMETAL = (0.2, 0.21, 0.23, 1)
BLACK = (0.08, 0.08, 0.09, 1)
WOOD = (0.45, 0.28, 0.14, 1)
OLIVE = (0.3, 0.35, 0.2, 1)
STEEL = (0.62, 0.64, 0.66, 1)


def merged(parts):
    g = parts[0]
    for p in parts[1:]:
        g.add(p)
    return g


def static_model(path, name, parts_by_colour, extra_nodes=()):
    """One mesh node `name` with a primitive per colour, and empty child nodes (name, position)."""
    doc = Document()
    prims = []
    for colour_name, colour, parts in parts_by_colour:
        prims.append((merged(parts), doc.material(colour_name, colour)))
    root = doc.node(name, mesh=doc.mesh(name, prims))
    for child, position in extra_nodes:
        doc.node(child, translation=position, parent=root)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    doc.write(path)


def gun_parts():
    """The guns by file name: (node name, [(colour name, colour, parts)], [(empty child, position)])."""
    return {
        "rifle": ("Rifle", [
            ("Gunmetal", GUNMETAL, [box((0, 0.05, 0.15), (0.06, 0.09, 0.5)),
                                    cylinder((0, 0.07, 0.55), 0.012, 0.3, "z")]),
            ("Black", BLACK, [box((0, -0.04, 0.0), (0.04, 0.12, 0.05)), box((0, -0.06, 0.2), (0.04, 0.16, 0.06)),
                              box((0, 0.03, -0.25), (0.05, 0.1, 0.3))]),
        ], [("Muzzle", (0, 0.07, 0.7)), ("Magazine", (0, -0.06, 0.2))]),
        "pistol": ("Pistol", [
            ("Gunmetal", GUNMETAL, [box((0, 0.06, 0.07), (0.035, 0.04, 0.19))]),
            ("Black", BLACK, [box((0, -0.01, 0.0), (0.032, 0.11, 0.045))]),
        ], [("Muzzle", (0, 0.065, 0.17))]),
        "shotgun": ("Shotgun", [
            ("Gunmetal", GUNMETAL, [box((0, 0.05, 0.1), (0.06, 0.08, 0.3)),
                                    cylinder((0, 0.07, 0.45), 0.018, 0.5, "z")]),
            ("Wood", WOOD, [box((0, 0.0, -0.22), (0.05, 0.1, 0.36)), box((0, 0.03, 0.4), (0.05, 0.045, 0.2))]),
        ], [("Muzzle", (0, 0.07, 0.7))]),
        "sniper": ("Sniper", [
            ("Gunmetal", GUNMETAL, [box((0, 0.05, 0.15), (0.06, 0.08, 0.5)),
                                    cylinder((0, 0.06, 0.7), 0.013, 0.6, "z")]),
            ("Olive", OLIVE, [box((0, 0.02, -0.28), (0.05, 0.12, 0.36)), box((0, -0.05, 0.18), (0.04, 0.1, 0.05))]),
            ("Black", BLACK, [cylinder((0, 0.14, 0.12), 0.022, 0.3, "z"), cylinder((0, 0.14, 0.28), 0.03, 0.04, "z"),
                              cylinder((0, 0.14, -0.04), 0.028, 0.04, "z"), box((0, 0.1, 0.12), (0.02, 0.04, 0.05))]),
        ], [("Muzzle", (0, 0.06, 1.0)), ("Scope", (0, 0.14, -0.06))]),
    }


def hand_parts():
    """The grenade and the knife, in the form gun_parts() gives (neither has a muzzle)."""
    return {
        "grenade": ("Grenade", [
            ("Olive", OLIVE, [sphere((0, 0, 0), 0.035, 5, 8)]),
            ("Steel", STEEL, [cylinder((0, 0.04, 0), 0.012, 0.02, "y"), box((0.012, 0.03, 0), (0.008, 0.05, 0.012))]),
        ], []),
        "knife": ("Knife", [
            ("Steel", STEEL, [box((0, 0, 0.12), (0.004, 0.03, 0.16))]),
            ("Black", BLACK, [box((0, 0, -0.02), (0.02, 0.025, 0.11)), box((0, 0, 0.04), (0.012, 0.05, 0.01))]),
        ], []),
    }


def weapons():
    out = os.path.join(ASSETS, "weapons")
    for file_name, (name, parts, extra) in gun_parts().items():
        static_model(os.path.join(out, file_name + ".glb"), name, parts, extra)
    for file_name, (name, parts, extra) in hand_parts().items():
        static_model(os.path.join(out, file_name + ".glb"), name, parts, extra)


# The first-person poses, in the engine's frame (+X right; the file's -X): the camera at the origin looks along +Z.
# Every gun's bore runs along one line below and to the right of the eye, so the shared aiming clip brings any of
# them onto the crosshair; each gun sits at its own depth and size (the long guns are drawn a little under life size
# so they fill the lower right without crowding the view). The hands are fists around the parts they hold, given in
# the gun's own frame (engine +X right); a hand of None hangs below the view.
BORE = (0.18, -0.15)
SHOULDERS = {"Left": (-0.22, -0.42, -0.2), "Right": (0.22, -0.42, -0.2)}
# name: (depth of the grip, scale, bore height in the model, right fist, left fist)
GUN_POSES = {
    "Rifle": (0.635, 0.75, 0.07, (0, -0.04, -0.005), (0, 0.01, 0.34)),
    "Pistol": (0.46, 1.0, 0.065, (0, -0.01, -0.005), (-0.035, -0.05, 0.015)),
    "Shotgun": (0.635, 0.75, 0.07, (0, 0.0, -0.08), (0, 0.02, 0.42)),
    "Sniper": (0.6, 0.68, 0.06, (0, 0.0, -0.1), (0, 0.0, 0.36)),
}
# The grenade and the knife sit in the right fist (the left arm hangs below the view): the grenade on top of the
# fist, the knife's handle through it with the blade tipped up (degrees about X, engine frame) so it shows edge on.
HAND_ITEM = (0.17, -0.17, 0.5)
# name: (fist, in the item's frame; the item's pitch)
HAND_GRIPS = {"Grenade": ((0, -0.055, 0), 0), "Knife": ((0, 0, -0.025), -50)}


def mirrored(p):
    """A point in the engine's frame written in the file's (the engine mirrors X when it reads a model)."""
    return (-p[0], p[1], p[2])


def gun_origin(name):
    """Where a first-person gun's origin (its grip) sits under the "Arms" root, in the engine's frame."""
    depth, scale, bore, _, _ = GUN_POSES[name]
    return (BORE[0], BORE[1] - bore * scale, depth)


def first_person_muzzle(name):
    """The muzzle of a first-person gun under the "Arms" root, in the engine's frame (where its fire point goes)."""
    _, scale, _, _, _ = GUN_POSES[name]
    muzzle = next(p for child, p in gun_parts()[name.lower()][2] if child == "Muzzle")
    return tuple(round(o + scale * m * f, 4) for o, m, f in zip(gun_origin(name), muzzle, (-1, 1, 1)))


def scaled(g, s):
    """A copy of geometry `g` made `s` times as large about its origin (normals keep their directions)."""
    out = Geometry()
    out.add(g)
    out.positions = [tuple(v * s for v in p) for p in out.positions]
    return out


def segment(a, b, width, height=None):
    """A box from point a to point b (file frame), `width` across and `height` (or `width`) tall."""
    d = [q - p for p, q in zip(a, b)]
    length = math.sqrt(sum(v * v for v in d))
    pitch = -math.degrees(math.asin(d[1] / length))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    centre = tuple((p + q) / 2 for p, q in zip(a, b))
    return box((0, 0, 0), (width, height or width, length)).transformed(quat_from_euler(pitch, yaw, 0), centre)


def offset(p, d):
    """Point `p` moved by `d`."""
    return tuple(a + b for a, b in zip(p, d))


def arm_pose(side, fist):
    """Shoulder, elbow and wrist (engine frame) of an arm whose fist is at `fist` (None: hanging below the view)."""
    shoulder = SHOULDERS[side]
    out = 1 if side == "Right" else -1
    if fist is None:
        fist = (0.3 * out, -0.75, 0.2)
    wrist = offset(fist, (0.01 * out, -0.035, -0.07))
    elbow = offset(wrist, (0.1 * out, -0.22, -0.1))
    return shoulder, elbow, wrist, fist


def arms_document(gun=None, fists=(None, None), at=None, scale=1.0, in_hand=False, pitch=0):
    """The skinned arms with their "Arms" root, their fists at `fists` (right, left; engine frame, None hangs the
    arm below the view). With `gun` (a gun_parts() entry) the gun sits at `at` (engine frame, tipped by `pitch`
    degrees about X) at `scale`: under the root, so every clip that moves the root moves the gun and both hands with
    it, or (`in_hand`) in the right hand, so it follows the right arm's swing too."""
    doc = Document()
    sleeve = doc.material("Sleeve", (0.33, 0.38, 0.2, 1))
    skin = doc.material("Skin", (0.85, 0.65, 0.5, 1))
    poses = {"Right": arm_pose("Right", fists[0]), "Left": arm_pose("Left", fists[1])}
    bones = [("Arms", None, (0, 0, 0))]
    for side in ("Left", "Right"):
        shoulder, elbow, wrist, _ = (mirrored(p) for p in poses[side])
        bones += [(side + "UpperArm", "Arms", shoulder), (side + "LowerArm", side + "UpperArm", elbow),
                  (side + "Hand", side + "LowerArm", wrist)]
    index = {b[0]: i for i, b in enumerate(bones)}
    nodes, world = {}, {}
    for name, parent, p in bones:
        world[name] = p
        local = tuple(a - b for a, b in zip(p, world.get(parent, (0, 0, 0))))
        nodes[name] = doc.node(name, translation=local, parent=nodes.get(parent) if parent else None)
    parts = {sleeve: [], skin: []}
    for side in ("Left", "Right"):
        shoulder, elbow, wrist, fist = (mirrored(p) for p in poses[side])
        pieces = [("UpperArm", segment(shoulder, elbow, 0.095), sleeve),
                  ("LowerArm", segment(elbow, wrist, 0.08), sleeve),
                  ("Hand", segment(wrist, fist, 0.055), skin),
                  # The fist, square to the view, closes round the grip or the fore-end it holds.
                  ("Hand", box(fist, (0.08, 0.085, 0.09)), skin)]
        for bone, g, mat in pieces:
            parts[mat].append(g.skin_to(lambda p, n=side + bone: [(index[n], 1.0)]))
    mesh = doc.mesh("Arms", [(merged(parts[m]), m) for m in (sleeve, skin)])
    ibms = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -world[n][0], -world[n][1], -world[n][2], 1) for n, _, _ in bones]
    skin_index = doc.skin("Arms", [nodes[n] for n, _, _ in bones], ibms)
    doc.node("ArmsMesh", mesh=mesh, skin=skin_index)
    if gun:
        name, colours, extra = gun
        prims = [(scaled(merged(p), scale), doc.material(c, colour)) for c, colour, p in colours]
        where, parent = mirrored(at), nodes["Arms"]
        if in_hand:
            where, parent = tuple(a - b for a, b in zip(where, world["RightHand"])), nodes["RightHand"]
        turn = quat_from_euler(pitch, 0, 0) if pitch else None
        gun_node = doc.node(name, mesh=doc.mesh(name, prims), translation=where, rotation=turn, parent=parent)
        for child, position in extra:
            doc.node(child, translation=tuple(v * scale for v in position), parent=gun_node)
    return doc, nodes


def gun_fists(name):
    """The right and left fists round gun `name` (a GUN_POSES key), in the engine's frame."""
    _, scale, _, right, left = GUN_POSES[name]
    return tuple(offset(gun_origin(name), tuple(v * scale for v in f)) for f in (right, left))


def gun_document(name, gun):
    """The arms holding gun `name` in its pose."""
    return arms_document(gun, gun_fists(name), gun_origin(name), GUN_POSES[name][1])


# The length of the guns' Reload clip; their animators play it stretched over the reload's own time.
RELOAD_SECONDS = 1.8


def rot(*keys):
    return [quat_from_euler(*k) for k in keys]


def arms_clips(doc, nodes):
    """Idle, Fire and Reload."""
    doc.animation("Idle", [(nodes["Arms"], "translation", [0, 1, 2], [(0, 0, 0), (0, -0.008, 0), (0, 0, 0)], "LINEAR")],
                  True)
    # The recoil kicks the root back and the muzzle up, so both hands stay on the gun.
    doc.animation("Fire", [(nodes["Arms"], "translation", [0, 0.04, 0.15], [(0, 0, 0), (0, 0.01, -0.04), (0, 0, 0)],
                            "LINEAR"),
                           (nodes["Arms"], "rotation", [0, 0.04, 0.15], rot((0, 0, 0), (-3, 0, 0), (0, 0, 0)),
                            "LINEAR")], False)
    # The gun dips while the left hand leaves the fore-end for the magazine below it, turns it and comes back.
    end = RELOAD_SECONDS
    doc.animation("Reload", [(nodes["Arms"], "rotation", [0, 0.4, end - 0.4, end],
                              rot((0, 0, 0), (6, 0, 0), (6, 0, 0), (0, 0, 0)), "LINEAR"),
                             (nodes["LeftUpperArm"], "rotation", [0, 0.5, end - 0.6, end],
                              rot((0, 0, 0), (10, 0, 0), (10, 0, 0), (0, 0, 0)), "LINEAR"),
                             (nodes["LeftLowerArm"], "rotation", [0, 0.5, end - 0.6, end],
                              rot((0, 0, 0), (14, 0, 0), (14, 0, 0), (0, 0, 0)), "LINEAR"),
                             (nodes["LeftHand"], "rotation", [0, 0.9, 1.0, end],
                              rot((0, 0, 0), (0, 0, 0), (0, 0, 60), (0, 0, 0)), "STEP")], False)


# Where the arms rest while aiming (file frame): the bore line, shared by every gun, 3 cm under the screen centre,
# so the tops of the guns (up to 2 cm over the bore) line up just below the crosshair instead of covering it.
AIM = mirrored((-BORE[0], -BORE[1] - 0.03, -0.08))


def first_person_clips(doc, nodes):
    """The states a first-person gun's animator plays besides Idle, Fire and Reload: a dry fire, the zoomed idle and
    fire forms, the draw ("Select") and the put-away ("Hide", which ends below the view)."""
    arms = nodes["Arms"]
    low = (0, -0.35, -0.1)
    doc.animation("Dry Fire", [(arms, "translation", [0, 0.05, 0.12], [(0, 0, 0), (0, 0, -0.01), (0, 0, 0)],
                                "LINEAR")], False)
    doc.animation("Zoom Idle", [(arms, "translation", [0, 1], [AIM, AIM], "LINEAR")], True)
    doc.animation("Zoom Fire", [(arms, "translation", [0, 0.04, 0.12],
                                 [AIM, (AIM[0], AIM[1] + 0.004, AIM[2] - 0.02), AIM], "LINEAR")], False)
    doc.animation("Zoom Dry Fire", [(arms, "translation", [0, 0.05, 0.12],
                                     [AIM, (AIM[0], AIM[1], AIM[2] - 0.005), AIM], "LINEAR")], False)
    doc.animation("Select", [(arms, "translation", [0, 0.35], [low, (0, 0, 0)], "LINEAR"),
                             (arms, "rotation", [0, 0.35], rot((30, 0, 0), (0, 0, 0)), "LINEAR")], False)
    doc.animation("Hide", [(arms, "translation", [0, 0.3], [(0, 0, 0), low], "LINEAR"),
                           (arms, "rotation", [0, 0.3], rot((0, 0, 0), (30, 0, 0)), "LINEAR")], False)


def arms():
    doc, nodes = arms_document(fists=gun_fists("Rifle"))
    arms_clips(doc, nodes)
    os.makedirs(os.path.join(ASSETS, "characters"), exist_ok=True)
    doc.write(os.path.join(ASSETS, "characters", "arms.glb"))


def hand_clips(doc, nodes, name):
    """The grenade and knife hands' clips: Select and Hide as the guns have them, a still Idle, and the use:
    "Throw" swings the right arm back and over (the grenade leaves at its top, 0.35 s in), "Strike" slashes the
    right arm across the view and back."""
    arms = nodes["Arms"]
    low = (0, -0.35, -0.1)
    doc.animation("Idle", [(arms, "translation", [0, 1, 2], [(0, 0, 0), (0, -0.008, 0), (0, 0, 0)], "LINEAR")], True)
    doc.animation("Select", [(arms, "translation", [0, 0.3], [low, (0, 0, 0)], "LINEAR")], False)
    doc.animation("Hide", [(arms, "translation", [0, 0.25], [(0, 0, 0), low], "LINEAR")], False)
    arm = nodes["RightUpperArm"]
    if name == "Grenade":
        doc.animation("Throw", [(arm, "rotation", [0, 0.25, 0.35, 0.6],
                                 rot((0, 0, 0), (-50, 0, 0), (40, 0, 0), (0, 0, 0)), "LINEAR")], False)

# The knife's slash, written into its controller as a clip of its own because its events switch the blade's
# detection on and off (MeleeAttackSystem.StartDetection and StopDetection) while the arm sweeps across the view.
STRIKE = {"name": "Strike", "length": 0.5, "loop": False,
          "bones": [{"path": "Arms/RightUpperArm",
                     "euler": [[0, 0, 0, 0], [0.1, -20, -35, 0], [0.25, 25, 40, 0], [0.5, 0, 0, 0]]}],
          "events": [{"time": 0.08, "functionName": "StartDetection"}, {"time": 0.3, "functionName": "StopDetection"}]}


def hand_controller(path, name, model, use_clip, use_trigger):
    """The controller of a grenade or knife hand: it starts in Select (the draw), rests in Idle, plays the use on
    its trigger and Hide on "Push" (the put-away the hand's animator driver asks for)."""
    clips = [model + "#" + c for c in ("Idle", "Select", "Hide")]
    clips.append(use_clip if isinstance(use_clip, dict) else model + "#" + use_clip)
    use = use_clip["name"] if isinstance(use_clip, dict) else use_clip
    controller = {
        "name": name, "clips": clips,
        "parameters": [{"name": "Speed", "type": "Float", "default": 0},
                       {"name": "IsGrounded", "type": "Bool", "default": True},
                       {"name": "IsCrouching", "type": "Bool", "default": False},
                       {"name": "IsSprinting", "type": "Bool", "default": False},
                       {"name": "Push", "type": "Trigger"}, {"name": use_trigger, "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Select",
                    "states": [{"name": s, "clip": s} for s in ("Idle", "Select", "Hide", use)],
                    "transitions": [
                        {"from": "Any State", "to": "Hide", "conditions": [{"parameter": "Push", "mode": "If"}],
                         "duration": 0.05},
                        {"from": "Any State", "to": use, "conditions": [{"parameter": use_trigger, "mode": "If"}],
                         "duration": 0.05},
                        {"from": "Select", "to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.05},
                        {"from": use, "to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.05}]}]}
    with open(path, "w") as out:
        json.dump(controller, out)
        out.write("\n")


def first_person():
    """assets/models/weapons/fp_<gun>.glb: the arms holding each gun, with every first-person clip; fp_grenade.glb
    and fp_knife.glb: the arms with the grenade or the knife in the right hand and the hands' clips."""
    out = os.path.join(ASSETS, "weapons")
    for file_name, gun in gun_parts().items():
        doc, nodes = gun_document(gun[0], gun)
        arms_clips(doc, nodes)
        first_person_clips(doc, nodes)
        doc.write(os.path.join(out, "fp_" + file_name + ".glb"))
    for file_name, item in hand_parts().items():
        fist, pitch = HAND_GRIPS[item[0]]
        fist = offset(HAND_ITEM, quat_rotate(quat_from_euler(pitch, 0, 0), fist))
        doc, nodes = arms_document(item, (fist, None), HAND_ITEM, in_hand=True, pitch=pitch)
        hand_clips(doc, nodes, item[0])
        doc.write(os.path.join(out, "fp_" + file_name + ".glb"))
    hand_controller(os.path.join(out, "fp_grenade.controller.json"), "First-Person Grenade", "fp_grenade.glb",
                    "Throw", "Throw")
    hand_controller(os.path.join(out, "fp_knife.controller.json"), "First-Person Knife", "fp_knife.glb", STRIKE,
                    "Attack")


def planks(x, y):
    """16 x 16 wood: four planks with dark seams and a grain."""
    seam = y % 4 == 0
    grain = ((x * 7 + y * 3) % 5) * 4
    if seam:
        return (70, 42, 20, 255)
    return (150 + grain, 100 + grain // 2, 55, 255)


def props():
    out = os.path.join(ASSETS, "props")
    os.makedirs(out, exist_ok=True)
    doc = Document()
    wood = doc.material("Planks", (1, 1, 1, 1), texture_png=png(16, 16, planks))
    frame = doc.material("Frame", (0.35, 0.22, 0.1, 1))
    edges = [box((sx * 0.47, sy * 0.47, 0), (0.08, 0.08, 1.0)) for sx in (-1, 1) for sy in (-1, 1)]
    doc.node("Crate", mesh=doc.mesh("Crate", [(box((0, 0, 0), (0.96, 0.96, 0.96)), wood), (merged(edges), frame)]),
             translation=(0, 0.5, 0))
    doc.write(os.path.join(out, "crate.glb"))

    static_model(os.path.join(out, "explosive_barrel.glb"), "ExplosiveBarrel", [
        ("Red", (0.75, 0.1, 0.08, 1), [cylinder((0, 0.45, 0), 0.3, 0.9, "y", 14)]),
        ("Hazard", (0.95, 0.8, 0.1, 1), [cylinder((0, 0.62, 0), 0.305, 0.08, "y", 14, caps=False),
                                         cylinder((0, 0.28, 0), 0.305, 0.08, "y", 14, caps=False)]),
    ])
    static_model(os.path.join(out, "ammo_box.glb"), "AmmoBox", [
        ("Olive", OLIVE, [box((0, 0.12, 0), (0.45, 0.24, 0.25))]),
        ("Yellow", (0.9, 0.75, 0.15, 1), [box((0, 0.16, 0.126), (0.2, 0.06, 0.005))]),
        ("Black", BLACK, [box((0, 0.25, 0), (0.12, 0.02, 0.04))]),
    ])
    static_model(os.path.join(out, "aid_kit.glb"), "AidKit", [
        ("White", (0.92, 0.92, 0.9, 1), [box((0, 0.1, 0), (0.36, 0.2, 0.14))]),
        ("Red", (0.85, 0.08, 0.08, 1), [box((0, 0.1, 0.071), (0.12, 0.04, 0.005)),
                                         box((0, 0.1, 0.071), (0.04, 0.12, 0.005))]),
    ])

    doc = Document()
    metal = doc.material("Metal", GUNMETAL)
    dark = doc.material("Dark", BLACK)
    legs = [box((0, 0.25, 0), (0.08, 0.5, 0.08)).transformed(quat_from_euler(25, yaw, 0), (0, 0.0, 0))
            for yaw in (0, 120, 240)]
    base = doc.node("SentryGun", mesh=doc.mesh("Tripod", [(merged(legs + [cylinder((0, 0.5, 0), 0.08, 0.12)]), dark)]))
    head = doc.node("Head", translation=(0, 0.62, 0), parent=base,
                    mesh=doc.mesh("Turret", [(box((0, 0.05, 0), (0.3, 0.2, 0.35)), metal)]))
    barrel = doc.node("Barrel", translation=(0, 0.06, 0.17), parent=head,
                      mesh=doc.mesh("Barrel", [(cylinder((0, 0, 0.2), 0.025, 0.4, "z"), dark)]))
    doc.node("Muzzle", translation=(0, 0, 0.4), parent=barrel)
    doc.write(os.path.join(out, "sentry_gun.glb"))


if __name__ == "__main__":
    weapons()
    arms()
    first_person()
    props()
