#!/usr/bin/env python3
"""Writes the shooting range's static world: its terrain data (assets/data/terrain/range_terrain.asset.json, painted
with the Demo terrain's dirt, grass and rock layers) and its scene (assets/scenes/ShootingRange.scene.json).

The range, seen from the player's start at the south end looking north (+Z):
  - a gate the path passes through, then the firing line (two counters with a gap for the path);
  - two bunkers of boxes left and right of the path, their doors facing it;
  - a watch tower straight ahead with a ladder on its south face and a parapet around its roof;
  - the target yard behind it: target boards, crates and barrels, a backstop wall, hills all round;
  - cover points ("Cover Map", each facing the way its cover shields: south, towards the player's side) and way
    points ("Way Point Map", in patrol order) as empty marked objects;
  - the player (assets/prefabs/player/RangePlayer.prefab.json, composed here from the player prefab, the weapon
    inventory rig placed under its camera, health, grabbing, footsteps, the interaction ray, the crosshair and the
    HUD), five enemies of two kinds (three soldiers with rifles, two with knives) written out whole from the enemy
    prefabs at the recruit tier (enemy_tiers.py) and the pickups (ammunition, aid kits, a weapon);
  - a NavMeshSource that loads navigation/ShootingRange.navmesh: bake it again after changing the geometry
    (tessaryn-validate --bake-navmesh ASSETS_DIR ShootingRange).
Deterministic: run it again to remake the same files."""

import copy
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_demo_terrain import dumps, tiling_noise, write_terrain_data  # noqa: E402
import enemy_tiers  # noqa: E402
from make_props_and_weapons import RELOAD_SECONDS, first_person_muzzle  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
TERRAIN_ID = "terrain.range"
RESOLUTION = 97
SIZE = (120.0, 14.0, 120.0)
CORNER = (-60.0, 0.0, -50.0)
ALPHAMAP = 48
FLAT = (-30.0, 30.0, -42.0, 50.0)  # x and z extent of the level ground
BAKED_NAVMESH = "navigation/ShootingRange.navmesh"
PLAYER_START = (0.0, 0.05, -24.0)

CONCRETE = (0.62, 0.6, 0.56, 1.0)
SAND = (0.74, 0.66, 0.48, 1.0)
TOWER = (0.5, 0.5, 0.53, 1.0)
TIMBER = (0.5, 0.34, 0.18, 1.0)
BOARD = (0.93, 0.93, 0.9, 1.0)
BULLSEYE = (0.85, 0.1, 0.08, 1.0)
EARTH = (0.45, 0.38, 0.28, 1.0)


# ---- terrain

def height_at(wx, wz, noise):
    """0..1: level (0) over the range, rising into hills over about fifteen metres beyond it."""
    dx = max(FLAT[0] - wx, wx - FLAT[1], 0.0)
    dz = max(FLAT[2] - wz, wz - FLAT[3], 0.0)
    rise = 1.0 - math.exp(-math.hypot(dx, dz) / 15.0)
    return max(0.0, min(1.0, rise * (0.65 + 0.35 * noise)))


def on_path(wx, wz):
    """The dirt: the path from the start to the tower, the firing line and the ground round the tower."""
    return (abs(wx) < 2.5 and -45.0 < wz < 10.0) or (-9.0 < wz < -3.0 and abs(wx) < 12.0) or \
        (abs(wx) < 5.0 and 8.0 < wz < 16.0)


def terrain():
    noise = tiling_noise(random.Random(11), RESOLUTION, 8)

    def weights(wx, wz, gx, gz):
        rock = max(0.0, min(1.0, (height_at(wx, wz, noise(gx, gz)) - 0.2) / 0.15))
        dirt = 0.0 if rock > 0 else (1.0 if on_path(wx, wz) else 0.0)
        return dirt, max(0.0, 1.0 - rock - dirt), rock

    write_terrain_data("range_terrain.asset.json", TERRAIN_ID, CORNER, SIZE, RESOLUTION, ALPHAMAP,
                       lambda wx, wz, gx, gz: height_at(wx, wz, noise(gx, gz)), weights, ["dirt", "grass", "rock"])


# ---- composed from the prefabs

PREFABS = os.path.join(ROOT, "prefabs")
WEAPON_LAYER = 22
BODY_LAYER = 26  # "Remote Body": the player's body colliders
ALL_LAYERS = 0xFFFFFFFF
# The HUD panels hang this far below the top edge (pixels): under the statistics overlay's counter row, which is
# 20 canvas units tall and scales with the screen (42 pixels at 1920 x 1080).
HUD_TOP = 52
ENEMY_BULLET_MASK = 2097153  # Default and Player: what the enemies' rays stop at


def load_prefab(path):
    with open(os.path.join(PREFABS, path)) as f:
        return json.load(f)


def renumber(node, offset):
    """A copy of a prefab's objects with every id and every reference moved by `offset`, so it can sit beside others."""
    if isinstance(node, dict):
        out = {}
        for k, v in node.items():
            if k in ("id", "$ref") and isinstance(v, int):
                out[k] = v + offset
            else:
                out[k] = renumber(v, offset)
        return out
    if isinstance(node, list):
        return [renumber(v, offset) for v in node]
    return node


def find_object(node, oid):
    if node.get("id") == oid:
        return node
    for child in node.get("children", []):
        found = find_object(child, oid)
        if found:
            return found
    return None


def ui(oid, name, anchor, pivot, position, size, components=(), children=()):
    rect = {"type": "RectTransform", "id": oid + 1, "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
        "anchoredPosition": list(position), "sizeDelta": list(size)}}
    o = {"id": oid, "name": name, "components": [rect] + [dict(c, id=oid + 2 + i) for i, c in enumerate(components)]}
    if children:
        o["children"] = list(children)
    return o


def stretched(o):
    """A ui() object whose rect spans its parent (the slider's fill: the slider moves its right edge)."""
    o["components"][0]["fields"]["anchorMax"] = [1.0, 1.0]
    return o


def text(size, color=(1.0, 1.0, 1.0, 1.0), value=""):
    return comp("Text", text=value, fontSize=size, color=list(color))


def arm(width, height):
    return {"texture": "textures/crosshair/Arm.png", "width": width, "height": height, "color": [1.0, 1.0, 1.0, 0.9],
            "outlineAmount": 1.0, "outlineColor": [0.0, 0.0, 0.0, 0.6], "visible": True}


def crosshair():
    gun = {"$type": "GunCrosshairPreset", "upElement": arm(3, 12), "downElement": arm(3, 12),
           "leftElement": arm(3, 12), "rightElement": arm(3, 12),
           "centerPoint": {"texture": "textures/crosshair/Dot.png", "width": 4, "height": 4,
                           "color": [1.0, 1.0, 1.0, 0.9], "visible": True}}
    hit = {"$type": "GunCrosshairPreset", "angle": 45, "upElement": arm(3, 10), "downElement": arm(3, 10),
           "leftElement": arm(3, 10), "rightElement": arm(3, 10), "centerPoint": {"visible": False}}
    return comp("Crosshair", crosshairPreset=gun, hitPreset=hit)


def range_player():
    """The shipped player prefab with the weapon inventory rig under its camera (the camera leaving out the "Weapon"
    layer the rig draws), health, grabbing, footsteps, the interaction ray, the crosshair and the health HUD."""
    player = load_prefab("player/Player.prefab.json")
    player["assetId"] = "prefab.player.range"
    root = player["root"]
    camera = find_object(root, 20)
    camera["components"][0]["fields"]["cullingMask"] = ALL_LAYERS & ~(1 << WEAPON_LAYER)
    # The player's ear: 3D sounds fade with their distance from the eye (without a listener nothing is heard).
    camera["components"].append({"type": "AudioListener", "id": 22})
    rig = renumber(load_prefab("player/WeaponInventory.prefab.json")["root"], 1000)
    inventory = next(c for c in rig["components"] if c["type"] == "WeaponInventorySystem")["fields"]
    # The grenade and knife hands: each drawn by its key for one throw or strike, so they are made (and awake, and
    # listening for their keys) with the inventory.
    for group, key, item in (("Grenade", "Grenade Key", "item.weapon.grenade"),
                             ("Melee", "Melee Key", "item.weapon.knife")):
        inventory["groups"]["keys"].append(group)
        inventory["groups"]["values"].append({"slots": {"keys": [key], "values": [{"$asset": item}]}})
    inventory["initOnAwake"] = [{"$asset": "item.weapon.grenade"}, {"$asset": "item.weapon.knife"}]
    camera.setdefault("children", []).append(rig)
    controller = next(c for c in root["components"] if c["type"] == "FPCharacterController")
    controller["fields"]["cameraControl"]["fpHealth"] = {"$ref": 30}
    root["components"] += [
        {"type": "FPHealth", "id": 30, "fields": {"health": 100, "maxHealth": 100}},
        {"type": "GrabbingSystem", "id": 31, "fields": {"playerCamera": {"$ref": 20}, "attachBody": {"$ref": 40},
                                                        "grabRange": 2.5, "cullingLayer": 1}},
        {"type": "FootstepSoundSystem", "id": 32},
        {"type": "AudioSource", "id": 33},
        # On the root, so a pickup's user is the object holding the health (and, below it, the inventory).
        {"type": "InteractiveObjectViewer", "id": 34, "fields": {"viewPoint": {"$ref": 20}, "range": 2.5,
                                                                 "cullingLayer": 1}},
    ]
    root["children"] += [
        {"id": 40, "name": "Grab Point", "transform": {"position": [0.0, 1.3, 1.2]}},
        # The enemies' target: their rifles aim at its collider's centre (the shot itself stops on the player's
        # capsule, on the root with the health) and their knives strike the hit box on it, which passes every blow
        # on to the health unworn. A trigger on the body layer, so neither the enemies' sight, the walk-over
        # pickups nor the player's own movement and rays meet it.
        {"id": 45, "name": "Chest", "tag": VISION_TARGET_TAG, "layer": BODY_LAYER,
         "transform": {"position": [0.0, 1.3, 0.0]},
         "components": [{"type": "SphereCollider", "id": 46, "fields": {"radius": 0.3, "isTrigger": True}},
                        {"type": "Hitbox", "id": 47, "fields": {"targetHealth": {"$ref": 30}, "protection": 0}}]},
        {"id": 50, "name": "HUD", "components": [{"type": "RectTransform", "id": 51}, {"type": "Canvas", "id": 52},
                                                 {"type": "HudCanvasVisibility", "id": 53}],
         "children": [
             ui(60, "Crosshair", (0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0), [crosshair()]),
             ui(70, "Health Panel", (0.0, 1.0), (0.0, 1.0), (16, -HUD_TOP), (170, 44),
                [comp("Image", color=[0.08, 0.1, 0.14, 0.75])], [
                    ui(80, "Health", (0.5, 0.5), (0.5, 0.5), (0, 0), (150, 36),
                       [text(26, (0.95, 0.35, 0.3, 1.0)), comp("HealthPointsReceiver", reference={"$ref": 30})]),
                ]),
         ]},
    ]
    with open(os.path.join(PREFABS, "player", "RangePlayer.prefab.json"), "w") as out:
        out.write(dumps(player) + "\n")


def ammo_hud(oid, reload_ref, shooting_ref):
    """The magazine, the reserve and the fire mode, drawn at the bottom right while the gun is in hand."""
    return {"id": oid, "name": "Ammo HUD", "components": [{"type": "RectTransform", "id": oid + 1},
                                                         {"type": "Canvas", "id": oid + 2},
                                                         {"type": "HudCanvasVisibility", "id": oid + 3}],
            "children": [ui(oid + 10, "Ammo Panel", (0.0, 1.0), (0.0, 1.0), (196, -HUD_TOP), (210, 64),
                            [comp("Image", color=[0.08, 0.1, 0.14, 0.75])], [
                                # The magazine's count goes to the level's HUD; here it shows as a bar.
                                ui(oid + 20, "Magazine", (0.0, 1.0), (0.0, 1.0), (10, -12), (84, 18),
                                   [comp("Image", color=[0.2, 0.22, 0.26, 1.0]),
                                    comp("Slider", fillRect={"$ref": oid + 51}, interactable=False),
                                    comp("AmmoSliderDrawer", ammoSystem={"$ref": reload_ref}),
                                    comp("BulletCountReceiver", ammoSystem={"$ref": reload_ref})], [
                                       stretched(ui(oid + 50, "Fill", (0.0, 0.0), (0.0, 0.5), (0, 0), (0, 0),
                                                    [comp("Image", color=[0.95, 0.8, 0.35, 1.0])]))]),
                                ui(oid + 30, "Reserve", (0.0, 1.0), (0.0, 1.0), (100, -8), (100, 28),
                                   [text(20, (0.8, 0.85, 0.9, 1.0)),
                                    comp("ClipCountReceiver", reloadSystem={"$ref": reload_ref})]),
                                ui(oid + 40, "Fire Mode", (0.0, 0.0), (0.0, 0.0), (10, 2), (190, 22),
                                   [text(14, (1.0, 0.7, 0.28, 1.0)),
                                    comp("FireModeReceiver", shootingSystem={"$ref": shooting_ref})]),
                            ])]}


# What the range's enemies look for, aim at and follow: a point in the player's chest. Their vision casts its ray to
# the target's own position, and the player's root stands on the ground, so a ray to it ends in the terrain.
VISION_TARGET_TAG = "PlayerChest"


def enemy(name, prefab, position, yaw):
    """A copy of an enemy prefab at the recruit tier (enemy_tiers.py) placed in the scene, taking cover on the
    range's cover map and looking for the player's chest."""
    root = renumber(enemy_tiers.tiered(load_prefab(prefab)["root"], "recruit"), ID.next)
    root["id"] = ID.next
    ID.next += 1000
    root["name"] = name
    root["transform"] = {"position": [float(v) for v in position], "rotation": [0.0, float(yaw), 0.0]}
    for c in root.get("components", []):
        if c["type"] == "FixedFieldOfView":
            c["fields"]["targetTag"] = VISION_TARGET_TAG
        if c["type"] == "NavMeshAIController":
            for b in c["fields"]["behaviours"]["values"]:
                if "coverMapName" in b:
                    b["coverMapName"] = "Cover Map"
    return root


# ---- scene objects

class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        self.next += 1
        return self.next - 1


ID = Ids()


def obj(name, position=(0, 0, 0), rotation=None, scale=None, components=(), children=(), tag=None):
    o = {"id": ID(), "name": name}
    if tag:
        o["tag"] = tag
    t = {"position": [float(v) for v in position]}
    if rotation:
        t["rotation"] = [float(v) for v in rotation]
    if scale:
        t["scale"] = [float(v) for v in scale]
    o["transform"] = t
    if components:
        o["components"] = [dict(c, id=ID()) if "id" not in c else c for c in components]
    if children:
        o["children"] = list(children)
    return o


def placed(name, prefab, position=(0, 0, 0)):
    """A copy of a prefab placed in the scene, under its own name and at its own position."""
    return {"id": ID(), "prefab": {"$asset": prefab}, "name": name,
            "transform": {"position": [float(v) for v in position]}}


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def material(name, color):
    return {"name": name, "shader": "Standard", "colors": {"color": list(color)}}


def block(name, center, size, color, rotation=None, nav=True, extra=()):
    """A box of level geometry: drawn, solid and, with `nav`, part of the navigation build."""
    parts = [comp("BoxCollider"), comp("MeshFilter", sharedMesh="Cube"),
             comp("MeshRenderer", sharedMaterials=[material(name, color)])]
    if nav:
        parts.append(comp("NavigationStatic"))
    return obj(name, center, rotation, size, parts + list(extra))


def bunker(name, cx, cz, door_side):
    """An 8 x 6 m bunker with 3 m walls, a flat roof and a doorway (1.6 x 2.2 m) in the wall facing the path."""
    w, d, h, t, door_w, door_h = 8.0, 6.0, 3.0, 0.3, 1.6, 2.2
    inner = door_side * (w / 2 - t / 2)
    outer = -inner
    side_len = (d - door_w) / 2
    walls = [
        block(name + " North Wall", (0, h / 2, d / 2 - t / 2), (w, h, t), SAND),
        block(name + " South Wall", (0, h / 2, -d / 2 + t / 2), (w, h, t), SAND),
        block(name + " Back Wall", (outer, h / 2, 0), (t, h, d - 2 * t), SAND),
        block(name + " Door Wall North", (inner, h / 2, door_w / 2 + side_len / 2 - t / 2), (t, h, side_len - t), SAND),
        block(name + " Door Wall South", (inner, h / 2, -door_w / 2 - side_len / 2 + t / 2), (t, h, side_len - t),
              SAND),
        block(name + " Lintel", (inner, door_h + (h - door_h) / 2, 0), (t, h - door_h, door_w), SAND),
        block(name + " Roof", (0, h + 0.15, 0), (w, 0.3, d), CONCRETE),
    ]
    return obj(name, (cx, 0, cz), children=walls)


def tower():
    """A 4 x 4 m tower, 3 m to its roof, with a parapet on three sides and the ladder on its open south face. A climb
    ends half a metre below a ladder's top and half a metre out from its face (the player prefab's climb offset), so
    the ladder reaches half a metre above the roof and a landing a metre deep stands out from the face on either side
    of it at roof height: the climber stops between the two halves, steps sideways onto one and walks onto the roof.
    The gap between them keeps the player's ground probe, straight down from its centre, clear while it climbs."""
    parts = [
        block("Tower Body", (0, 1.5, 0), (4, 3, 4), TOWER),
        block("Landing West", (-1.15, 2.9, -2.5), (1.7, 0.2, 1), TOWER),
        block("Landing East", (1.15, 2.9, -2.5), (1.7, 0.2, 1), TOWER),
        block("Parapet North", (0, 3.5, 1.85), (4, 1, 0.3), TOWER),
        block("Parapet East", (1.85, 3.5, 0), (0.3, 1, 3.4), TOWER),
        block("Parapet West", (-1.85, 3.5, 0), (0.3, 1, 3.4), TOWER),
        block("Ladder", (0, 1.75, -2.05), (0.8, 3.5, 0.1), TIMBER, nav=False, extra=[comp("InteractiveLadder")]),
    ]
    return obj("Watch Tower", (0, 0, 12), children=parts)


def gate():
    return obj("Gate", (0, 0, -16), children=[
        block("Gate Post West", (-2.5, 1.6, 0), (0.5, 3.2, 0.5), TIMBER),
        block("Gate Post East", (2.5, 1.6, 0), (0.5, 3.2, 0.5), TIMBER),
        block("Gate Beam", (0, 3.4, 0), (5.5, 0.4, 0.5), TIMBER),
    ])


def firing_line():
    return obj("Firing Line", (0, 0, -6), children=[
        block("Counter West", (-5.5, 0.55, 0), (7, 1.1, 0.6), TIMBER),
        block("Counter East", (5.5, 0.55, 0), (7, 1.1, 0.6), TIMBER),
    ])


def targets():
    boards = []
    for i, x in enumerate((-9.0, -4.5, 4.5, 9.0)):
        boards.append(obj("Target %d" % (i + 1), (x, 0, 30), children=[
            block("Board", (0, 1.2, 0), (1.2, 1.6, 0.1), BOARD),
            block("Bullseye", (0, 1.3, -0.06), (0.35, 0.35, 0.02), BULLSEYE, nav=False),
            block("Stand", (0, 0.2, 0), (0.15, 0.4, 0.15), TIMBER),
        ]))
    return obj("Targets", children=boards)


CRATES = [  # x, y, z, yaw
    (-5.2, 0, -2.0, 0), (-5.2, 0, -0.9, 12), (-5.2, 0.96, -1.5, 40), (5.6, 0, 16.5, 15), (6.7, 0, 16.4, 0),
    (-7.0, 0, 20.0, 30), (-5.9, 0, 20.3, 0), (3.0, 0, 24.0, 0), (-3.0, 0, 24.0, 45), (-3.0, 0.96, 24.0, 20),
]
BARRELS = [(6.4, -1.0), (7.1, -1.6), (-8.0, 16.0), (8.5, 22.0), (1.5, 34.0)]
COVER = [  # x, z, facing yaw (the direction the cover shields against)
    (-5.2, 0.2, 180), (-5.9, 21.3, 180), (-3.0, 25.0, 180), (3.0, 25.0, 180), (5.8, 17.5, 180),
    (8.5, 23.0, 180), (-11.0, 8.0, 180), (11.0, 8.0, 180),
]
WAY = [(-8.0, 18.0), (0.0, 20.0), (8.0, 18.0), (10.0, 28.0), (0.0, 37.0), (-10.0, 28.0)]


def props():
    crates = [obj("Crate %d" % (i + 1), (x, y, z), (0, yaw, 0), components=[
        comp("ModelInstance", model="models/props/crate.glb"),
        comp("BoxCollider", center=[0.0, 0.5, 0.0], size=[0.96, 0.96, 0.96]),
        comp("NavigationStatic")]) for i, (x, y, z, yaw) in enumerate(CRATES)]
    barrels = [obj("Barrel %d" % (i + 1), (x, 0, z), components=[
        comp("ModelInstance", model="models/props/explosive_barrel.glb"),
        comp("CapsuleCollider", center=[0.0, 0.45, 0.0], radius=0.3, height=0.9),
        comp("NavigationStatic")]) for i, (x, z) in enumerate(BARRELS)]
    return [obj("Crates", children=crates), obj("Barrels", children=barrels)]


def markers(cover_map_name="Cover Map", way_points=None):
    cover = [obj("Cover Point %d" % (i + 1), (x, 0, z), (0, yaw, 0), tag="CoverPoint")
             for i, (x, z, yaw) in enumerate(COVER)]
    way = [obj("Way Point %d" % (i + 1), (x, 0, z), tag="WayPoint") for i, (x, z) in enumerate(way_points or WAY)]
    cover_map = comp("CoverMap", coverPoints=[{"point": {"$ref": c["id"]}, "angle": 90} for c in cover])
    way_map = comp("WayPointMap", wayPoints=[{"$ref": w["id"]} for w in way])
    return [obj(cover_map_name, components=[cover_map], children=cover),
            obj("Way Point Map", components=[way_map], children=way)]


SOLDIER = "enemies/Soldier.prefab.json"
MELEE_SOLDIER = "enemies/MeleeSoldier.prefab.json"
ENEMIES = [  # name, prefab, x, z, yaw
    ("Soldier 1", SOLDIER, -8.0, 18.0, 180), ("Soldier 2", SOLDIER, 8.0, 18.0, 180),
    ("Soldier 3", SOLDIER, 0.0, 37.0, 180), ("Melee Soldier 1", MELEE_SOLDIER, -10.0, 28.0, 180),
    ("Melee Soldier 2", MELEE_SOLDIER, 10.0, 28.0, 180),
]
AMMO = [(0.0, -12.0), (0.0, 2.0)]  # on the path: walked over
AID_KITS = [(-11.0, 4.0), (11.0, 4.0)]
LOOT_WEAPON = (1.4, -9.0)
GRENADE_BOX = (0.0, -17.0)  # on the path before the first ammunition: walked over


PLAYER_LAYER = 21


def pickup(name, position, color, size, kind, walk_over=False, **fields):
    """A box on the ground the player takes by looking at it and pressing "Interact", or, `walk_over`, by walking
    into it."""
    how = {"invokeType": "Trigger", "cullingLayer": 1 << PLAYER_LAYER} if walk_over else {"invokeType": "Viewer"}
    return obj(name, position, scale=size, components=[
        comp("BoxCollider", isTrigger=walk_over), comp("MeshFilter", sharedMesh="Cube"),
        comp("MeshRenderer", sharedMaterials=[material(name, color)]),
        comp(kind, **how, **fields)])


def pickups():
    ammo = [pickup("Rifle Ammunition %d" % (i + 1), (x, 0.15, z), (0.25, 0.55, 0.2, 1.0), (0.5, 0.3, 0.3),
                   "LootAmmo", walk_over=True, weaponItem={"$asset": "item.weapon.rifle"}, count=60)
            for i, (x, z) in enumerate(AMMO)]
    aid = [pickup("Aid Kit %d" % (i + 1), (x, 0.15, z), (0.9, 0.9, 0.9, 1.0), (0.5, 0.3, 0.35), "AidKit",
                  healthPoint=50) for i, (x, z) in enumerate(AID_KITS)]
    weapon = pickup("Shotgun On The Counter", (LOOT_WEAPON[0], 0.05, LOOT_WEAPON[1]), (0.3, 0.3, 0.32, 1.0),
                    (0.9, 0.1, 0.2), "LootWeapon", item={"$asset": "item.weapon.shotgun"}, autoEquip=True)
    grenades = pickup("Grenade Box", (GRENADE_BOX[0], 0.15, GRENADE_BOX[1]), (0.35, 0.4, 0.2, 1.0), (0.5, 0.3, 0.3),
                      "LootAmmo", walk_over=True, weaponItem={"$asset": "item.weapon.grenade"}, count=3)
    return [obj("Pickups", children=ammo + [grenades] + aid + [weapon])]


def enemies():
    return [obj("Enemies", children=[enemy(name, prefab, (x, 0, z), yaw) for name, prefab, x, z, yaw in ENEMIES])]


def world(cover_map_name="Cover Map", way_points=None):
    """The range's static world, shared with the gameplay scene: the input, the sun, the terrain, the buildings, the
    targets, the props and the cover and way point maps (the cover map under `cover_map_name`, the way points
    `way_points` when given, else the range's patrol)."""
    objects = [
        obj("Input", components=[comp("InputReceiver", inputActions="input/Player.inputactions.json")]),
        obj("Sun", rotation=(50, 35, 0), components=[
            comp("Light", type="Directional", color=[1.0, 0.96, 0.9, 1.0], intensity=1.0, shadows="Soft")]),
        obj("Terrain", CORNER, components=[
            comp("Terrain", terrainData={"$asset": TERRAIN_ID}, castShadows=True), comp("TerrainCollider"),
            comp("NavigationStatic")]),
        gate(),
        firing_line(),
        bunker("Bunker West", -11.0, 4.0, 1),
        bunker("Bunker East", 11.0, 4.0, -1),
        tower(),
        targets(),
        block("Backstop", (0, 1.5, 44), (50, 3, 1), EARTH),
    ]
    return objects + props() + markers(cover_map_name, way_points)


def services(baked_navmesh):
    """The navigation mesh (loaded from `baked_navmesh`), the object pool and the terrain manager."""
    return [
        obj("Navigation", components=[comp("NavMeshSource", bakedFile=baked_navmesh)]),
        obj("Pool", components=[comp("PoolManager")]),
        obj("Terrain Manager", components=[comp("TerrainManager")]),
    ]


def scene():
    # The player is placed before the enemies wake: their vision takes the objects tagged "Player" once, as it wakes.
    objects = world() + pickups() + services(BAKED_NAVMESH)
    objects += [
        obj("Player Start", PLAYER_START, components=[comp("PlayerSpawner", prefab={"$asset": "prefab.player.range"})]),
    ]
    objects += enemies() + [placed("Touch Controls", "prefab.touchControls")]
    with open(os.path.join(ROOT, "scenes", "ShootingRange.scene.json"), "w") as out:
        out.write(dumps({"objects": objects}) + "\n")


TRIGGER_HASHES = {"Throw": 540272591, "Attack": -1951845603}  # Animator.StringToHash of the hands' triggers


def set_trigger_on(event_source, event, animator, trigger):
    """An EventCallbackReceiver entry that sets the animator's trigger (by hash) when `event` fires."""
    return {"target": {"$ref": event_source}, "eventName": event,
            "arg": {"calls": [{"target": {"$ref": animator}, "methodName": "SetTrigger", "mode": "Constant",
                               "argument": {"parameterType": "Integer", "integerParameter": TRIGGER_HASHES[trigger]}}]}}


def hand_prefab(asset_id, name, item_id, model, controller, use_components, children, receiver):
    """A first-person hand: the arms model with its controller (ids 2 to 5; the animator is 4), the hand's own
    components (ids 6 to 8) and the binding that plays the use animation (9)."""
    root = {"id": 1, "name": name, "layer": WEAPON_LAYER,
            "components": [comp("EquippableObjectIdentifier", item={"$asset": item_id}),
                           comp("ModelInstance", model=model), comp("Animator", runtimeAnimatorController=controller),
                           comp("AudioSource")] + use_components + [
                dict(comp("EventCallbackReceiver", callbacks=[receiver]), id=9)],
            "children": children}
    for i, c in enumerate(root["components"][:4]):
        c["id"] = 2 + i
    return {"assetId": asset_id, "root": root}


def hand_item(asset_id, name, kind, prefab):
    return {"type": "EquippableItem", "assetId": asset_id,
            "fields": {"itemName": name, "itemType": kind, "reusable": True, "firstPersonObject": {"$asset": prefab},
                       "selectTime": 0.3, "hideTime": 0.25}}


GRENADE_DELAY = 0.35  # the throw clip's top, where the grenade leaves the hand
GRENADE_STOCK = 4     # what the hand holds; the player's owned grenades and the range's grenade boxes fill it


def hands():
    """The grenade and the knife: their items, their first-person hands and the thrown grenade."""
    thrown = {"assetId": "prefab.grenade.thrown", "root": {"id": 1, "name": "Hand Grenade", "components": [
        comp("ModelInstance", model="models/weapons/grenade.glb"),
        dict(comp("SphereCollider", radius=0.05), id=3),
        dict(comp("Rigidbody", mass=0.4), id=4),
        dict(comp("PhysicsGrenade", poolObjectID="hand-grenade", timer=2.5, coverageRadius=6.0,
                  distanceSettings=[{"distance": [0.0, 6.0], "damage": 100, "impulse": 8.0}]), id=5)]}}
    thrown["root"]["components"][0]["id"] = 2
    grenade = hand_prefab(
        "prefab.fp.grenade", "Grenade First Person", "item.weapon.grenade", "models/weapons/fp_grenade.glb",
        "models/weapons/fp_grenade.controller.json",
        [dict(comp("AmmoSystem", ammoCount=0, maxAmmoCount=GRENADE_STOCK), id=6),
         dict(comp("GrenadeThrowSystem", throwPoint={"$ref": 10}, throwDirection={"$ref": 10},
                   delayTime=GRENADE_DELAY, force=6.0, grenade={"$asset": "prefab.grenade.thrown"},
                   inactiveAccess=True, inputActionName="Grenade Key"), id=7),
         dict(comp("GrenadeAnimatorSystem"), id=8)],
        # In front of the camera and a little up, so the grenade clears the player's own body as it leaves.
        [{"id": 10, "name": "Throw point", "layer": WEAPON_LAYER,
          "transform": {"position": [0.15, 0.1, 0.7], "rotation": [-12.0, 0.0, 0.0]}}],
        set_trigger_on(7, "OnThrowStarted", 4, "Throw"))
    knife = hand_prefab(
        "prefab.fp.knife", "Knife First Person", "item.weapon.knife", "models/weapons/fp_knife.glb",
        "models/weapons/fp_knife.controller.json",
        [dict(comp("MeleeAttackSystem", meleeWeapon={"$ref": 12}, detection="Trigger", inactiveAccess=True,
                   inputActionName="Melee Key"), id=7),
         dict(comp("MeleeAnimatorSystem"), id=8)],
        # The blade's reach: a trigger box in front of the player's body, on only while the strike clip says so.
        [{"id": 10, "name": "Blade", "layer": WEAPON_LAYER, "transform": {"position": [0.0, -0.1, 1.1]},
          "components": [dict(comp("BoxCollider", isTrigger=True, size=[0.6, 0.6, 1.0]), id=11),
                         dict(comp("MeleeWeapon", damage=50.0, impulse=2.0), id=12, enabled=False),
                         dict(comp("Rigidbody", isKinematic=True, useGravity=False), id=13)]}],
        set_trigger_on(7, "OnAttackCallback", 4, "Attack"))
    for prefab, file_name in ((thrown, "HandGrenade"), (grenade, "FirstPersonGrenade"), (knife, "FirstPersonKnife")):
        with open(os.path.join(PREFABS, "weapons", file_name + ".prefab.json"), "w") as out:
            out.write(json.dumps(prefab, indent=1) + "\n")
    items = os.path.join(ROOT, "data", "weapons", "items")
    for item, file_name in ((hand_item("item.weapon.grenade", "Grenade", "Grenade", "prefab.fp.grenade"), "Grenade"),
                            (hand_item("item.weapon.knife", "Knife", "Melee", "prefab.fp.knife"), "Knife")):
        with open(os.path.join(items, file_name + ".asset.json"), "w") as out:
            out.write(json.dumps(item, indent=1) + "\n")


RELOAD_STATE = {"name": "Reload", "layer": 0, "fixedTime": 0.1, "nameHash": 440640172}  # Animator.StringToHash
DEFAULT_RELOAD_TIME = 3.0  # WeaponStandardReloadSystem's reloadClipTime when the prefab leaves it out


def first_person_guns():
    """Each first-person gun carries its own ammunition readout, shown while it is in hand, fires from the muzzle of
    its model as the arms hold it, and plays its Reload clip, stretched over the reload's time, when one starts."""
    for name in ("Rifle", "Pistol", "Shotgun", "Sniper"):
        path = os.path.join(PREFABS, "weapons", "FirstPerson%s.prefab.json" % name)
        with open(path) as f:
            gun = json.load(f)
        root = gun["root"]
        kinds = {c["type"]: c["id"] for c in root["components"]}
        reload_id = next(v for k, v in kinds.items() if k.endswith("ReloadSystem"))
        shoot_id = next(v for k, v in kinds.items() if k.endswith("ShootingSystem"))
        reload_fields = next(c for c in root["components"] if c["id"] == reload_id).get("fields", {})
        animator = next(c for c in root["components"] if c["type"] == "WeaponAnimatorSystem")["fields"]
        animator["stateEvents"] = [{"target": {"$ref": reload_id}, "eventName": "OnStartReloadCallback",
                                    "arg": RELOAD_STATE}]
        animator["reloadMultiplier"] = round(RELOAD_SECONDS / reload_fields.get("reloadClipTime", DEFAULT_RELOAD_TIME),
                                             4)
        point = next(c for c in root["children"] if c.get("name") == "Fire point")
        point["transform"]["position"] = list(first_person_muzzle(name))
        root["children"] = [c for c in root.get("children", []) if c.get("name") != "Ammo HUD"]
        root["children"].append(ammo_hud(100, reload_id, shoot_id))
        with open(path, "w") as out:
            out.write(json.dumps(gun, indent=1) + "\n")


if __name__ == "__main__":
    hands()
    range_player()
    first_person_guns()
    terrain()
    scene()
