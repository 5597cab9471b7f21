#!/usr/bin/env python3
"""Writes what the gameplay scene's kill camera sends at the level's last enemy:
  - assets/models/level/kill_bullet.glb: the bullet ("KillBullet"), a brass case with a copper point along +Z, drawn
    larger than a real round so the camera close behind it shows it;
  - assets/prefabs/level/KillCamBullet.prefab.json (prefab.level.killCamBullet): the long-range bullet with its
    BulletCameraAnimation: the spinning mesh with a kinematic rigid body (it drops under gravity once the camera has
    closed in), the thrust trail, the bullet's own camera (drawn over the player's cameras) starting just behind the
    bullet, and the death view point on the enemy's left and above, from where the camera, turned to (40, 90, 0),
    looks down at the enemy the bullet reached;
  - assets/prefabs/level/KillCamSlowMotion.prefab.json (prefab.level.killCamSlowMotion): the middle-range effect, a
    bright streak that flies to the enemy.
Deterministic: run it again to remake the same files."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf_writer import Document, cylinder, sphere  # noqa: E402
from make_level_templates import Ids, comp, gradient, obj, particles, ref, write_prefab  # noqa: E402

MODELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "models", "level")
BULLET_MODEL = "models/level/kill_bullet.glb"

BRASS = (0.78, 0.6, 0.25, 1)
COPPER = (0.72, 0.38, 0.2, 1)
PRIMER = (0.45, 0.45, 0.47, 1)


def kill_bullet(path):
    """A case of 0.2 m along Z (from -0.14 to 0.06) with a rounded point to 0.14 and a primer ring at the back."""
    doc = Document()
    case = cylinder((0, 0, -0.04), 0.035, 0.2, "z", sides=16)
    point = cylinder((0, 0, 0.08), 0.03, 0.04, "z", sides=16)
    tip = sphere((0, 0, 0.1), 0.03, rings=6, segments=16)
    primer = cylinder((0, 0, -0.142), 0.015, 0.006, "z", sides=12)
    doc.node("KillBullet", mesh=doc.mesh("KillBullet", [
        (case, doc.material("Brass", BRASS)), (point, doc.material("Copper", COPPER)),
        (tip, doc.material("Copper Tip", COPPER)), (primer, doc.material("Primer", PRIMER))]))
    doc.write(path)


def thrust(seed):
    """The bullet's trail: pale specks left behind in the world, looping while the bullet flies."""
    return particles(seed, (0.05, 0.08), (0.0, 0.3), (0.03, 0.06), (1.0, 0.92, 0.7, 0.9), rate=600.0, duration=1.0,
                     loop=True, world=True, max_particles=400,
                     fade=gradient([(0.0, (1.0, 1.0, 0.9)), (1.0, (0.8, 0.8, 0.8))], [(0.0, 0.8), (1.0, 0.0)]))


def bullet_prefab():
    ids = Ids()
    root_id = ids()
    mesh = obj(ids, "Bullet Mesh", components=[
        comp("ModelInstance", model=BULLET_MODEL), comp("Rigidbody", mass=0.05, isKinematic=True, useGravity=False)])
    trail = obj(ids, "Thrust", (0, 0, -0.15), components=[thrust(61)])
    trail["components"][0]["fields"]["main"]["playOnAwake"] = True
    # Just above and behind the bullet, looking past it at the enemy; the bullet's animation pulls it back and up.
    lens = obj(ids, "Bullet Camera", (0.0, 0.08, -0.45), components=[
        comp("Camera", fieldOfView=40.0, nearClipPlane=0.02, depth=10.0)])
    death_view = obj(ids, "Enemy Death Camera Position", (-2.2, 2.6, 0.0))
    zoom_out = obj(ids, "Zoom Out Position", (0.0, 1.4, -2.5))
    animation = comp("BulletCameraAnimation", bulletAnimationCamera=ref(lens), zoomOutTransformPosition=ref(zoom_out),
                     enemyDeathCameraPosition=ref(death_view), bulletMesh=ref(mesh), cinematicCamera=ref(lens),
                     thrust=ref(trail))
    root = {"id": root_id, "name": "Kill Camera Bullet", "components": [dict(animation, id=ids())],
            "children": [mesh, trail, lens, death_view, zoom_out]}
    write_prefab("KillCamBullet.prefab.json", "prefab.level.killCamBullet", root)


def slow_motion_prefab():
    ids = Ids()
    root_id = ids()
    streak = particles(71, (0.12, 0.18), (0.0, 0.2), (0.05, 0.09), (1.0, 0.85, 0.5, 1.0), rate=400.0, duration=1.0,
                       loop=True, world=True, max_particles=300,
                       fade=gradient([(0.0, (1.0, 1.0, 0.85)), (1.0, (1.0, 0.6, 0.2))], [(0.0, 1.0), (1.0, 0.0)]))
    streak["fields"]["main"]["playOnAwake"] = True
    root = {"id": root_id, "name": "Kill Camera Slow Motion", "components": [dict(streak, id=ids())]}
    write_prefab("KillCamSlowMotion.prefab.json", "prefab.level.killCamSlowMotion", root)


if __name__ == "__main__":
    os.makedirs(MODELS, exist_ok=True)
    kill_bullet(os.path.join(MODELS, "kill_bullet.glb"))
    bullet_prefab()
    slow_motion_prefab()
