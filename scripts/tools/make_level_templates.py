#!/usr/bin/env python3
"""Writes the level's prefabs and its sequential spawner asset:

  - assets/prefabs/level/SentryGun.prefab.json (prefab.level.sentryGun): the turret on its tripod, the head on its
    own "Gun" object (what turns) with the fire point and both barrels, a body collider for the player's shots and a
    health bar over it;
    its muzzle flashes, tracers and hit sparks, and its sounds (shot, wake, turning loop, blast);
  - assets/prefabs/level/ExplosiveBarrel.prefab.json (prefab.level.explosiveBarrel): the barrel model with its
    collider, its blast sound and a blast reach of 5 m;
  - assets/prefabs/level/SentryExplosion.prefab.json (prefab.level.sentryExplosion) and BarrelExplosion.prefab.json
    (prefab.level.barrelExplosion): the explosion effects (flash, fireball, sparks, smoke and the blast's rumble),
    made to play out within the 0.7 s and 1 s they live; their effects stand EXPLOSION_DROP above their root, which
    the turret and the barrel place that far below themselves;
  - assets/textures/effects/SoftParticle.png: the soft round spot every particle of those effects draws with;
  - assets/prefabs/level/AirDrop.prefab.json (prefab.level.airDrop): a crate in a walk-in trigger under its
    parachute, worth two adrenaline shots;
  - assets/data/level/AsyncSpawningObjects.asset.json (level.asyncSpawner): the four labelled job slots the level
    manager rewrites for every level;
  - assets/prefabs/level/enemies/<Tier>Soldier.prefab.json and <Tier>MeleeSoldier.prefab.json
    (prefab.enemy.soldier.<tier>, prefab.enemy.melee_soldier.<tier>): the shipped enemy prefabs at each difficulty
    tier of enemy_tiers.py;
  - assets/prefabs/level/LevelTemplate<N>.prefab.json (prefab.level.template.<N>): nine level templates, three
    layouts at each tier (N = 3 * tier + layout, from 1: templates 1 to 3 are the recruit tier's, 4 to 6 the
    regular's, 7 to 9 the veteran's), each a
    LevelManager with the enemies container and its spawn points, enough of every kind for the largest row of the
    shipped level table (36 enemy points, 5 sentry-gun, 4 air-drop, 8 barrel and 4 player points), in three layouts
    of one 60 m square arena centred on the origin, the gameplay scene's world (the shooting range's, make_range.py):
    no point stands within CLEARANCE of its buildings, props or target boards, nor inside a bunker. The enemies are the
    tier's soldier, knife soldier and soldier again, in turn, and the tier says how many the level starts with; the
    player is the range player.

Deterministic: run it again to remake the same files."""

import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_demo_terrain import dumps  # noqa: E402
import enemy_tiers  # noqa: E402
import make_range  # noqa: E402
from make_crosshair_textures import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
PREFABS = os.path.join(ROOT, "prefabs", "level")
PLAYER_LAYER = 21
SIGHT_MASK = 0xFFFFFFFF & ~(1 << 23 | 1 << 24 | 1 << 25)  # everything but the enemies' layers
COUNTS = {"enemies": 36, "guns": 5, "airDrops": 4, "barrels": 8, "players": 4}
MIN_GAP = 3.0  # metres between any two points of a template
CLEARANCE = 1.2  # metres between a point and the world's solid things: more than a soldier's radius
EXPLOSION_DROP = 1.5  # metres the turret and the barrel place their explosion below themselves
PARTICLE_TEXTURE = "textures/effects/SoftParticle.png"


def footprints():
    """The ground rectangles (xmin, xmax, zmin, zmax) the world's solid things cover. A building (a placed group of
    walls) covers the whole of its walls' extent, inside included; a loose thing covers its own collider's extent,
    turned things by their circumscribed square."""
    out = []

    def extent(o, origin):
        t = o.get("transform", {})
        p = [a + b for a, b in zip(origin, t.get("position", [0.0, 0.0, 0.0]))]
        scale = t.get("scale", [1.0, 1.0, 1.0])
        boxes = []
        for c in o.get("components", []):
            f = c.get("fields", {})
            centre = f.get("center", [0.0, 0.0, 0.0])
            if c["type"] == "BoxCollider":
                half = [s * d / 2 for s, d in zip(scale, f.get("size", [1.0, 1.0, 1.0]))]
            elif c["type"] == "CapsuleCollider":
                half = [f.get("radius", 0.5)] * 3
            else:
                continue
            if t.get("rotation", [0.0, 0.0, 0.0])[1]:
                half[0] = half[2] = max(half[0], half[2]) * 2 ** 0.5
            x, z = p[0] + centre[0] * scale[0], p[2] + centre[2] * scale[2]
            boxes.append((x - half[0], x + half[0], z - half[2], z + half[2]))
        for child in o.get("children", []):
            boxes += extent(child, p)
        return boxes

    for o in make_range.world():
        boxes = extent(o, [0.0, 0.0, 0.0])
        if boxes and any(o.get("transform", {}).get("position", [0.0, 0.0, 0.0])):
            boxes = [(min(b[0] for b in boxes), max(b[1] for b in boxes),
                      min(b[2] for b in boxes), max(b[3] for b in boxes))]
        out += boxes
    return out


SOLID = footprints()


def clear_of_world(x, z):
    return all(not (a - CLEARANCE < x < b + CLEARANCE and c - CLEARANCE < z < d + CLEARANCE) for a, b, c, d in SOLID)


class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        self.next += 1
        return self.next - 1


def obj(ids, name, position=(0, 0, 0), rotation=None, scale=None, components=(), children=(), tag=None):
    o = {"id": ids(), "name": name}
    if tag:
        o["tag"] = tag
    t = {"position": [float(v) for v in position]}
    if rotation:
        t["rotation"] = [float(v) for v in rotation]
    if scale:
        t["scale"] = [float(v) for v in scale]
    o["transform"] = t
    if components:
        o["components"] = [dict(c, id=ids()) for c in components]
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def ref(o):
    return {"$ref": o["id"]}


def cube(ids, name, position, scale, color):
    return obj(ids, name, position, scale=scale, components=[
        comp("MeshFilter", sharedMesh="Cube"),
        comp("MeshRenderer", sharedMaterials=[{"name": name, "shader": "Standard", "colors": {"color": list(color)}}])])


def write_prefab(file_name, asset_id, root):
    os.makedirs(PREFABS, exist_ok=True)
    with open(os.path.join(PREFABS, file_name), "w") as out:
        out.write(dumps({"assetId": asset_id, "root": root}) + "\n")


# ---------------------------------------------------------------- effects


def soft_particle_texture():
    """A white spot whose alpha falls smoothly from the centre to the rim."""
    size = 64
    folder = os.path.join(ROOT, "textures", "effects")
    os.makedirs(folder, exist_ok=True)

    def coverage(x, y):
        r = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5 / (size / 2)
        return max(0.0, 1.0 - r) ** 1.6

    write_png(os.path.join(folder, "SoftParticle.png"), size, size, coverage)


def gradient(colors, alphas):
    """colors: (time, [r, g, b]); alphas: (time, alpha)."""
    return {"mode": "Blend", "colorKeys": [{"color": list(c) + [1.0], "time": t} for t, c in colors],
            "alphaKeys": [{"alpha": a, "time": t} for t, a in alphas]}


def curve(*points):
    """A curve through (time, value) points, straight between them."""
    keys = []
    for i, (t, v) in enumerate(points):
        slope = 0.0
        if len(points) > 1:
            a, b = points[max(i - 1, 0)], points[min(i + 1, len(points) - 1)]
            slope = (b[1] - a[1]) / (b[0] - a[0])
        keys.append([t, v, slope, slope])
    return {"keys": keys}


def span(a, b=None):
    return {"min": float(a), "max": float(a if b is None else b)}


def particles(seed, lifetime, speed, size, color, burst=0, rate=0.0, duration=0.1, cycles=1, interval=0.01,
              burst_time=0.0, shape=None, gravity=0.0, world=False, fade=None, grow=None, drift=None, loop=False,
              max_particles=200):
    """A ParticleSystem component that plays when told (or, for the explosion effects, when switched on)."""
    fields = {
        "main": {"duration": duration, "looping": loop, "startLifetime": span(*lifetime), "startSpeed": span(*speed),
                 "startSize": span(*size), "startColor": list(color), "gravityModifier": gravity,
                 "simulationSpace": "World" if world else "Local", "maxParticles": max_particles,
                 "playOnAwake": False},
        "emission": {"enabled": True, "rateOverTime": rate,
                     "bursts": [{"time": burst_time, "count": burst, "cycles": cycles, "interval": interval,
                                 "probability": 1.0}] if burst else []},
        "shape": dict({"enabled": True}, **shape) if shape else {"enabled": False},
        "useAutoRandomSeed": False, "randomSeed": seed,
        "material": {"name": "Particle", "shader": "Particles", "renderMode": "Transparent",
                     "textures": {"mainTexture": {"texture": PARTICLE_TEXTURE}}}}
    if fade:
        fields["colorOverLifetime"] = {"enabled": True, "color": fade}
    if grow:
        fields["sizeOverLifetime"] = {"enabled": True, "size": grow}
    if drift:
        fields["velocityOverLifetime"] = {"enabled": True, "velocity": list(drift), "space": "World"}
    return comp("ParticleSystem", **fields)


def muzzle_flash(seed):
    return particles(seed, (0.04, 0.07), (0.5, 2.0), (0.3, 0.5), (1.0, 0.85, 0.45, 1.0), burst=8,
                     shape={"shapeType": "Cone", "angle": 25.0, "radius": 0.02}, duration=0.05,
                     fade=gradient([(0.0, (1.0, 1.0, 0.8)), (1.0, (1.0, 0.45, 0.1))], [(0.0, 1.0), (1.0, 0.0)]),
                     grow=curve((0.0, 1.0), (1.0, 0.4)))


def tracer(seed):
    """Three bright specks flying out along +Z in quick succession: a dotted streak."""
    return particles(seed, (0.12,), (90.0,), (0.07,), (1.0, 0.9, 0.55, 1.0), burst=1, cycles=3, interval=0.01,
                     duration=0.05, world=True,
                     fade=gradient([(0.0, (1.0, 1.0, 1.0)), (1.0, (1.0, 0.7, 0.3))], [(0.0, 1.0), (1.0, 0.3)]))


def sparks(seed, count, speed, lifetime, size=(0.03, 0.06), radius=0.15):
    return particles(seed, lifetime, speed, size, (1.0, 0.9, 0.5, 1.0), burst=count, duration=0.05, world=True,
                     gravity=1.5, shape={"shapeType": "Sphere", "radius": radius},
                     fade=gradient([(0.0, (1.0, 1.0, 0.8)), (0.6, (1.0, 0.6, 0.15)), (1.0, (0.8, 0.2, 0.05))],
                                   [(0.0, 1.0), (0.7, 1.0), (1.0, 0.0)]))


def explosion(file_name, asset_id, name, height, scale, life, seed):
    """An explosion effect whose particles all die within `life` seconds: a flash, a fireball turning to soot,
    flying sparks and a puff of rising smoke, with the blast's rumble. The effects stand EXPLOSION_DROP + `height`
    above the root."""
    ids = Ids()
    root_id = ids()
    k = scale
    flash = obj(ids, "Flash", components=[particles(
        seed, (0.12,), (0.0,), (2.4 * k,), (1.0, 0.95, 0.75, 1.0), burst=1, duration=0.05,
        fade=gradient([(0.0, (1.0, 1.0, 0.9)), (1.0, (1.0, 0.6, 0.2))], [(0.0, 0.9), (1.0, 0.0)]),
        grow=curve((0.0, 0.6), (1.0, 1.2)))])
    fireball = obj(ids, "Fireball", components=[particles(
        seed + 1, (0.25 * life, 0.5 * life), (1.0 * k, 3.5 * k), (0.7 * k, 1.2 * k), (1.0, 1.0, 1.0, 1.0), burst=22,
        duration=0.05, shape={"shapeType": "Sphere", "radius": 0.35 * k}, world=True,
        fade=gradient([(0.0, (1.0, 0.95, 0.6)), (0.3, (1.0, 0.55, 0.12)), (0.7, (0.55, 0.15, 0.05)),
                       (1.0, (0.15, 0.12, 0.1))], [(0.0, 1.0), (0.6, 0.85), (1.0, 0.0)]),
        grow=curve((0.0, 0.6), (1.0, 1.8)))])
    smoke = obj(ids, "Smoke", components=[particles(
        seed + 2, (0.6 * life, 0.9 * life), (0.4 * k, 1.4 * k), (0.9 * k, 1.4 * k), (0.22, 0.21, 0.2, 0.8),
        burst=14, burst_time=0.04, duration=0.1, shape={"shapeType": "Sphere", "radius": 0.45 * k}, world=True,
        drift=(0.0, 1.2 * k, 0.0), fade=gradient([(0.0, (1.0, 1.0, 1.0)), (1.0, (0.7, 0.7, 0.7))],
                                                  [(0.0, 0.0), (0.15, 0.85), (1.0, 0.0)]),
        grow=curve((0.0, 0.7), (1.0, 2.0)))])
    spark = obj(ids, "Sparks", components=[sparks(seed + 3, 30, (5.0 * k, 11.0 * k), (0.3 * life, 0.75 * life),
                                                  (0.05 * k, 0.1 * k), 0.2 * k)])
    blast = obj(ids, "Blast", (0, EXPLOSION_DROP + height, 0), children=[smoke, fireball, flash, spark])
    for child in blast["children"]:
        child["components"][0]["fields"]["main"]["playOnAwake"] = True
    rumble = dict(comp("AudioSource", clip="sounds/blast_rumble.wav", playOnAwake=True, spatialBlend=1.0,
                       minDistance=4.0, maxDistance=80.0), id=ids())
    root = {"id": root_id, "name": name, "components": [rumble], "children": [blast]}
    write_prefab(file_name, asset_id, root)


def sound(clip, volume=1.0, loop=False):
    """A turret's or barrel's sound: heard in the world, loud within a few metres, gone past 60."""
    return comp("AudioSource", clip=clip, volume=volume, loop=loop, playOnAwake=False, spatialBlend=1.0,
                minDistance=3.0, maxDistance=60.0)


def sentry_gun():
    ids = Ids()
    root_id = ids()
    fire_point = obj(ids, "Fire Point", (0, 0, 0.85))
    barrel1 = obj(ids, "Barrel 1", (-0.12, 0, 0.5))
    barrel2 = obj(ids, "Barrel 2", (0.12, 0, 0.5))
    # At the barrels' ends (the head model's "Muzzle" nodes).
    flashes = [obj(ids, "Muzzle Flash %d" % (i + 1), (x, 0, 0.8), components=[muzzle_flash(11 + i)])
               for i, x in enumerate((-0.12, 0.12))]
    tracers = [obj(ids, "Tracer %d" % (i + 1), (x, 0, 0.85), components=[tracer(21 + i)])
               for i, x in enumerate((-0.12, 0.12))]
    hit_sparks = obj(ids, "Hit Sparks", (0, 0, 0.2), components=[sparks(31, 14, (2.5, 6.0), (0.15, 0.35))])
    gun = obj(ids, "Gun", (0, 1.15, 0), components=[comp("ModelInstance", model="models/level/sentry_head.glb")],
              children=[fire_point, barrel1, barrel2] + flashes + tracers + [hit_sparks])
    fill = cube(ids, "Fill", (0, 0, -0.01), (1.0, 1.0, 1.0), (0.85, 0.1, 0.08, 1))
    bar = cube(ids, "Health", (0, 1.8, 0), (0.9, 0.08, 0.03), (0.1, 0.1, 0.1, 1))
    bar["children"] = [fill]
    base = obj(ids, "Base", components=[comp("ModelInstance", model="models/level/sentry_base.glb")])
    shot, wake, turn = (dict(c, id=ids()) for c in (sound("sounds/sentry_shot.wav", 0.8),
                                                    sound("sounds/sentry_wake.wav", 0.7),
                                                    sound("sounds/sentry_turn_loop.wav", 0.35, loop=True)))
    flash_parts = [f["components"][0] for f in flashes]
    tracer_parts = [t["components"][0] for t in tracers]
    behaviour = comp("SentryGunBehaviour", gun=ref(gun), FirPoint=ref(fire_point),
                     muzzelFlash1=ref(flash_parts[0]), muzzelFlash2=ref(flash_parts[1]),
                     BulletTracer1=ref(tracer_parts[0]), BulletTracer2=ref(tracer_parts[1]), barrel1=ref(barrel1),
                     barrel2=ref(barrel2), lookRadius=12.0, layerMask=SIGHT_MASK, firingSound=ref(shot),
                     sentryGunHealth=100.0, Explosion={"$asset": "prefab.level.sentryExplosion"},
                     ExplosionSound="sounds/sentry_destroyed.wav", SentaryHealth=ref(bar),
                     SentaryHealthBar=ref(fill), fireRate=0.5, wakeSound=ref(wake), turnSound=ref(turn),
                     hitSparks=ref(hit_sparks["components"][0]))
    root = {"id": root_id, "name": "Sentry Gun", "components": [
        dict(comp("BoxCollider", center=[0.0, 0.75, 0.0], size=[0.7, 1.5, 0.7]), id=ids()), shot, wake, turn,
        dict(behaviour, id=ids())], "children": [base, gun, bar]}
    write_prefab("SentryGun.prefab.json", "prefab.level.sentryGun", root)


def explosive_barrel():
    ids = Ids()
    root = {"id": ids(), "name": "Explosive Barrel", "components": []}
    blast = dict(sound("sounds/barrel_blast.wav"), id=ids())
    root["components"] = [
        dict(comp("ModelInstance", model="models/props/explosive_barrel.glb"), id=ids()),
        dict(comp("CapsuleCollider", center=[0.0, 0.45, 0.0], radius=0.3, height=0.9), id=ids()), blast,
        dict(comp("ExplosiveBarrels", explosiveBarrelHealth=100.0, explosion={"$asset": "prefab.level.barrelExplosion"},
                  explosionSound=ref(blast), coverageRadius=5.0), id=ids())]
    write_prefab("ExplosiveBarrel.prefab.json", "prefab.level.explosiveBarrel", root)


def air_drop():
    ids = Ids()
    root_id = ids()
    trigger_id = ids()
    crate = cube(ids, "Crate", (0, 0.45, 0), (0.9, 0.9, 0.9), (0.32, 0.37, 0.22, 1))
    renderer_id = crate["components"][1]["id"]
    parachute = obj(ids, "Parachute", components=[comp("ModelInstance", model="models/level/air_drop_parachute.glb")])
    root = {"id": root_id, "name": "Air Drop", "components": [
        {"type": "BoxCollider", "id": trigger_id, "fields": {"isTrigger": True, "center": [0.0, 0.6, 0.0],
                                                              "size": [1.4, 1.2, 1.4]}},
        dict(comp("AirDropCollector", adrenalineShotRewardAmount=2, airDropCollider={"$ref": trigger_id},
                  airDropMeshRenderer={"$ref": renderer_id}), id=ids())],
             "children": [crate, parachute]}
    write_prefab("AirDrop.prefab.json", "prefab.level.airDrop", root)


def spawner_asset():
    slots = [{"SpawnObjectType": label} for label in ("Player", "Barrel", "SentryGun", "AirDrop")]
    asset = {"type": "AsyncSpawningObjects", "assetId": "level.asyncSpawner", "fields": {"SpawnData": slots}}
    with open(os.path.join(ROOT, "data", "level", "AsyncSpawningObjects.asset.json"), "w") as out:
        out.write(dumps(asset) + "\n")


def layout(seed):
    """Points of every kind: the players along the south edge, the rest spread over the arena, none closer than
    MIN_GAP to another."""
    rng = random.Random(seed)
    taken = []

    def free(x, z):
        return all((x - a) ** 2 + (z - b) ** 2 >= MIN_GAP ** 2 for a, b in taken)

    def draw(n, zmin, zmax):
        out = []
        while len(out) < n:
            x, z = round(rng.uniform(-27, 27), 1), round(rng.uniform(zmin, zmax), 1)
            if free(x, z) and clear_of_world(x, z):
                taken.append((x, z))
                out.append((x, z))
        return out

    players = draw(COUNTS["players"], -27, -22)
    return {"players": players, "enemies": draw(COUNTS["enemies"], -10, 27), "guns": draw(COUNTS["guns"], -5, 25),
            "airDrops": draw(COUNTS["airDrops"], -20, 20), "barrels": draw(COUNTS["barrels"], -18, 22)}


ENEMY_PREFABS = (("Soldier", "soldier"), ("MeleeSoldier", "melee_soldier"))


def tier_enemies():
    """The shipped enemy prefabs at every tier."""
    for tier in enemy_tiers.ORDER:
        for file_name, asset in ENEMY_PREFABS:
            root = enemy_tiers.tiered(make_range.load_prefab("enemies/%s.prefab.json" % file_name)["root"], tier)
            os.makedirs(os.path.join(PREFABS, "enemies"), exist_ok=True)
            with open(os.path.join(PREFABS, "enemies", "%s%s.prefab.json" % (tier.capitalize(), file_name)),
                      "w") as out:
                out.write(dumps({"assetId": "prefab.enemy.%s.%s" % (asset, tier), "root": root}) + "\n")


def level_template(number, seed, tier):
    ids = Ids()
    root_id = ids()
    points = layout(seed)
    groups, fields = [], {}
    kinds = [("players", "Player Points", "allPlayerCharacterPoints", "playerSpawnPoints", 0),
             ("enemies", "Enemy Points", "allEnemyCharacterPoints", "enemySpawnPoints", 180),
             ("guns", "Sentry Gun Points", "allGunSpawnPoints", "gunSpawnPoint", 180),
             ("airDrops", "Air Drop Points", "allAirDropsPoints", "airDropSpawnPoints", 0),
             ("barrels", "Barrel Points", "allBarrelPoints", "barrelSpawnPoints", 0)]
    for kind, group, field, member, yaw in kinds:
        children = [obj(ids, "%s %d" % (group[:-1], i + 1), (x, 0, z), rotation=(0, yaw, 0))
                    for i, (x, z) in enumerate(points[kind])]
        groups.append(obj(ids, group, children=children))
        fields[field] = [{member: ref(c)} for c in children]
    manager = comp("LevelManager", **fields, modeAllLevels={"$asset": "level.modeAllLevels"},
                   SentryGun={"$asset": "prefab.level.sentryGun"}, playerCharacter={"$asset": "prefab.player.range"},
                   airDrops={"$asset": "prefab.level.airDrop"}, barrel={"$asset": "prefab.level.explosiveBarrel"},
                   enemyCharacter=[{"$asset": "prefab.enemy.%s.%s" % (kind, tier)}
                                   for kind in ("soldier", "melee_soldier", "soldier")],
                   enemiesSpawnAtStart=enemy_tiers.TIERS[tier]["atStart"],
                   spawningObject={"$asset": "level.asyncSpawner"})
    root = {"id": root_id, "name": "Level Template %d" % number,
            "components": [dict(manager, id=ids()), dict(comp("EnemiesContainer"), id=ids())], "children": groups}
    write_prefab("LevelTemplate%d.prefab.json" % number, "prefab.level.template.%d" % number, root)


if __name__ == "__main__":
    soft_particle_texture()
    # The turret's blast lives 0.7 s and stands around its head; the barrel's lives 1 s and is larger.
    explosion("SentryExplosion.prefab.json", "prefab.level.sentryExplosion", "Sentry Explosion", 1.15, 1.0, 0.65, 41)
    explosion("BarrelExplosion.prefab.json", "prefab.level.barrelExplosion", "Barrel Explosion", 0.6, 1.6, 0.95, 51)
    sentry_gun()
    explosive_barrel()
    air_drop()
    spawner_asset()
    tier_enemies()
    for t, tier in enumerate(enemy_tiers.ORDER):
        for n, seed in enumerate((101, 202, 303)):
            level_template(3 * t + n + 1, seed, tier)
