#!/usr/bin/env python3
"""Writes the low-poly soldier (assets/models/characters/soldier.glb): a humanoid rig of 21 bones (hips to feet and
hands, head), a skinned body of boxes in olive, tan and dark grey, and the clips the player's body and the enemies
play. Clips animate bone rotations (and the hips' height and place for crouching, jumping and falling down); they
stay on the spot: game code moves the character. Looping clips say so in the animation's extras ({"loop": true}).
Deterministic: run it again to remake the same file."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf_writer import Document, box, quat_from_euler  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "models", "characters")

# name, parent, position relative to the parent (metres; +X is the soldier's left, +Z its front).
BONES = [
    ("Hips", None, (0.0, 0.95, 0.0)),
    ("Spine", "Hips", (0.0, 0.1, 0.0)),
    ("Chest", "Spine", (0.0, 0.22, 0.0)),
    ("Neck", "Chest", (0.0, 0.26, 0.0)),
    ("Head", "Neck", (0.0, 0.08, 0.0)),
]
for side, x in (("Left", 1.0), ("Right", -1.0)):
    BONES += [
        (side + "Shoulder", "Chest", (0.06 * x, 0.2, 0.0)),
        (side + "UpperArm", side + "Shoulder", (0.14 * x, 0.0, 0.0)),
        (side + "LowerArm", side + "UpperArm", (0.0, -0.28, 0.0)),
        (side + "Hand", side + "LowerArm", (0.0, -0.26, 0.0)),
        (side + "UpperLeg", "Hips", (0.1 * x, -0.05, 0.0)),
        (side + "LowerLeg", side + "UpperLeg", (0.0, -0.42, 0.0)),
        (side + "Foot", side + "LowerLeg", (0.0, -0.4, 0.0)),
        (side + "Toes", side + "Foot", (0.0, -0.05, 0.1)),
    ]
INDEX = {name: i for i, (name, _, _) in enumerate(BONES)}
PARENT = {name: parent for name, parent, _ in BONES}


def world(name):
    x, y, z = 0.0, 0.0, 0.0
    while name:
        _, parent, p = BONES[INDEX[name]]
        x, y, z = x + p[0], y + p[1], z + p[2]
        name = parent
    return (x, y, z)


# Body parts: bone, centre (world, rest pose), size, material. Each part follows its bone; the end nearest the parent
# joint shares its weight with the parent so joints bend smoothly.
OLIVE, TAN, DARK, SKIN = 0, 1, 2, 3
PARTS = [
    ("Hips", (0.0, 0.93, 0.0), (0.34, 0.16, 0.2), DARK),
    ("Spine", (0.0, 1.16, 0.0), (0.32, 0.24, 0.19), OLIVE),
    ("Chest", (0.0, 1.42, 0.01), (0.4, 0.3, 0.24), OLIVE),
    ("Neck", (0.0, 1.58, 0.0), (0.1, 0.06, 0.1), SKIN),
    ("Head", (0.0, 1.71, 0.01), (0.2, 0.22, 0.22), SKIN),
    ("Head", (0.0, 1.83, 0.0), (0.24, 0.06, 0.26), OLIVE),  # helmet
]
for side, x in (("Left", 1.0), ("Right", -1.0)):
    PARTS += [
        (side + "UpperArm", (0.2 * x, 1.35, 0.0), (0.1, 0.28, 0.1), OLIVE),
        (side + "LowerArm", (0.2 * x, 1.08, 0.0), (0.09, 0.26, 0.09), TAN),
        (side + "Hand", (0.2 * x, 0.88, 0.01), (0.08, 0.12, 0.06), SKIN),
        (side + "UpperLeg", (0.1 * x, 0.69, 0.0), (0.15, 0.42, 0.15), TAN),
        (side + "LowerLeg", (0.1 * x, 0.28, 0.0), (0.12, 0.4, 0.12), TAN),
        (side + "Foot", (0.1 * x, 0.05, 0.04), (0.12, 0.1, 0.2), DARK),
        (side + "Toes", (0.1 * x, 0.03, 0.15), (0.11, 0.06, 0.06), DARK),
    ]


def body():
    parts = {}
    for bone, centre, size, material in PARTS:
        g = box(centre, size)
        joint = world(bone)
        parent = PARENT[bone]
        top = centre[1] + size[1] / 2

        def weigh(p, bone=bone, parent=parent, joint=joint, top=top):
            # Vertices at the end of the part that meets the parent's joint are shared half and half.
            if parent and bone not in ("Head", "Spine") and abs(p[1] - top) < 1e-6 and abs(joint[1] - top) < 0.06:
                return [(INDEX[bone], 0.5), (INDEX[parent], 0.5)]
            return [(INDEX[bone], 1.0)]

        g.skin_to(weigh)
        parts.setdefault(material, []).append(g)
    merged = []
    for material in sorted(parts):
        g = parts[material][0]
        for other in parts[material][1:]:
            g.add(other)
        merged.append((g, material))
    return merged


# ---------------------------------------------------------------- poses and clips

# A pose: bone -> (x, y, z) degrees (Euler as the engine applies them), plus "hips" -> translation offset.
# Signs in this frame: about X, negative swings a limb forward (and raises an arm to the front), positive bends a
# knee; the spine leans forward with positive X; about Y, positive turns to the left (+X).


def pose(**bones):
    return bones


def mirror(p):
    """The pose with left and right swapped (angles about Y and Z change sign)."""
    out = {}
    for bone, value in p.items():
        if bone == "hips":
            out[bone] = (-value[0], value[1], value[2])
            continue
        name = bone.replace("Left", "#").replace("Right", "Left").replace("#", "Right")
        out[name] = (value[0], -value[1], -value[2])
    return out


STAND = pose()
ARMS_DOWN = pose(LeftUpperArm=(0, 0, -8), RightUpperArm=(0, 0, 8))
# Holding a rifle at the hip: both forearms forward, the left hand under the barrel.
AIM = pose(RightUpperArm=(-20, 0, 8), RightLowerArm=(-70, 0, 0), LeftUpperArm=(-45, 0, -20), LeftLowerArm=(-40, 0, 0),
           Spine=(2, 0, 0))


def combine(*poses):
    out = {}
    for p in poses:
        for bone, v in p.items():
            if bone in out:
                out[bone] = tuple(a + b for a, b in zip(out[bone], v))
            else:
                out[bone] = v
    return out


def stride(swing, knee, arms, lean=0.0, drop=0.0, side=None):
    """One extreme of a gait: left leg forward by `swing` degrees, right leg back; arms opposite."""
    legs = "X" if side is None else side
    if legs == "X":
        p = pose(LeftUpperLeg=(-swing, 0, 0), RightUpperLeg=(swing * 0.8, 0, 0), RightLowerLeg=(knee, 0, 0),
                 LeftLowerLeg=(knee * 0.2, 0, 0), LeftUpperArm=(swing * arms, 0, -8), RightUpperArm=(-swing * arms, 0, 8),
                 Spine=(lean, 0, 0), hips=(0, -drop, 0))
    else:
        # Side steps: legs open and close about Z.
        s = 1 if side == "L" else -1
        p = pose(LeftUpperLeg=(0, 0, s * swing * 0.5), RightUpperLeg=(0, 0, s * swing * 0.5), LeftLowerLeg=(knee * 0.3, 0, 0),
                 RightLowerLeg=(knee * 0.3, 0, 0), Spine=(lean, 0, 0), hips=(0, -drop, 0))
    return p


def gait(length, swing, knee, arms, lean=0.0, bob=0.03, side=None, base=None):
    a = combine(base or {}, stride(swing, knee, arms, lean, 0.0, side))
    b = combine(base or {}, mirror(stride(swing, knee, arms, lean, 0.0, side)) if side is None else
                stride(-swing, knee, arms, lean, 0.0, side))
    passing_knee = pose(LeftLowerLeg=(knee, 0, 0)) if side is None else {}
    mid1 = combine(base or {}, pose(Spine=(lean, 0, 0), hips=(0, bob, 0)), passing_knee)
    mid2 = combine(base or {}, pose(Spine=(lean, 0, 0), hips=(0, bob, 0)), mirror(passing_knee))
    t = length
    return [(0.0, a), (t * 0.25, mid1), (t * 0.5, b), (t * 0.75, mid2), (t, a)]


CROUCH = pose(LeftUpperLeg=(-70, 0, 0), RightUpperLeg=(-70, 0, 0), LeftLowerLeg=(110, 0, 0), RightLowerLeg=(110, 0, 0),
              LeftFoot=(-40, 0, 0), RightFoot=(-40, 0, 0), Spine=(20, 0, 0), hips=(0, -0.38, 0.0))
LYING_FACE_DOWN = pose(Hips=(90, 0, 0), LeftUpperArm=(-150, 0, -20), RightUpperArm=(-150, 0, 20), hips=(0, -0.82, 0.55))
LYING_FACE_UP = pose(Hips=(-90, 0, 0), LeftUpperArm=(20, 0, -40), RightUpperArm=(20, 0, 40), hips=(0, -0.82, -0.55))
KNEEL = pose(LeftUpperLeg=(-90, 0, 0), LeftLowerLeg=(90, 0, 0), RightUpperLeg=(10, 0, 0), RightLowerLeg=(110, 0, 0),
             RightFoot=(-30, 0, 0), Spine=(25, 0, 0), hips=(0, -0.45, 0.0))

CLIPS = {
    "Idle": (True, [(0.0, ARMS_DOWN), (1.0, combine(ARMS_DOWN, pose(Chest=(-2, 0, 0), hips=(0, -0.01, 0)))),
                    (2.0, ARMS_DOWN)]),
    "Walk": (True, gait(1.0, 25, 40, 0.6)),
    "RunForward": (True, gait(0.66, 40, 80, 0.9, lean=12, bob=0.05, base=pose(LeftLowerArm=(-60, 0, 0),
                                                                                   RightLowerArm=(-60, 0, 0)))),
    "RunBackward": (True, gait(0.7, -30, 60, 0.5, lean=-4, bob=0.04, base=AIM)),
    "RunLeft": (True, gait(0.7, 30, 40, 0.0, bob=0.04, side="L", base=AIM)),
    "RunRight": (True, gait(0.7, 30, 40, 0.0, bob=0.04, side="R", base=AIM)),
    "CrouchIdle": (True, [(0.0, combine(CROUCH, AIM)), (1.5, combine(CROUCH, AIM, pose(Chest=(-3, 0, 0)))),
                          (3.0, combine(CROUCH, AIM))]),
    "CrouchWalk": (True, gait(1.2, 15, 20, 0.0, bob=0.02, base=combine(CROUCH, AIM))),
    "Jump": (False, [(0.0, STAND), (0.12, combine(CROUCH, pose(hips=(0, 0.2, 0)))),
                     (0.3, pose(LeftUpperArm=(-160, 0, -10), RightUpperArm=(-160, 0, 10), LeftLowerLeg=(30, 0, 0),
                                RightLowerLeg=(30, 0, 0), hips=(0, 0.1, 0))),
                     (0.5, pose(LeftUpperArm=(-120, 0, -30), RightUpperArm=(-120, 0, 30), LeftUpperLeg=(-30, 0, 0),
                                RightUpperLeg=(-20, 0, 0), LeftLowerLeg=(50, 0, 0), RightLowerLeg=(60, 0, 0)))]),
    "Fall": (True, [(0.0, pose(LeftUpperArm=(-120, 0, -40), RightUpperArm=(-110, 0, 40), LeftUpperLeg=(-30, 0, 0),
                               RightUpperLeg=(-10, 0, 0), LeftLowerLeg=(50, 0, 0), RightLowerLeg=(30, 0, 0))),
                    (0.5, pose(LeftUpperArm=(-110, 0, -40), RightUpperArm=(-120, 0, 40), LeftUpperLeg=(-10, 0, 0),
                               RightUpperLeg=(-30, 0, 0), LeftLowerLeg=(30, 0, 0), RightLowerLeg=(50, 0, 0))),
                    (1.0, pose(LeftUpperArm=(-120, 0, -40), RightUpperArm=(-110, 0, 40), LeftUpperLeg=(-30, 0, 0),
                               RightUpperLeg=(-10, 0, 0), LeftLowerLeg=(50, 0, 0), RightLowerLeg=(30, 0, 0)))]),
    "Land": (False, [(0.0, pose(LeftUpperLeg=(-20, 0, 0), RightUpperLeg=(-20, 0, 0))),
                     (0.15, combine(CROUCH, pose(hips=(0, 0.1, 0)))), (0.5, STAND)]),
    "Fire": (False, [(0.0, AIM), (0.05, combine(AIM, pose(Chest=(-6, 0, 0), RightUpperArm=(8, 0, 0)))), (0.25, AIM)]),
    "Reload": (False, [(0.0, AIM), (0.4, combine(AIM, pose(LeftUpperArm=(40, 0, 0), LeftLowerArm=(-30, 0, 0)))),
                       (0.9, combine(AIM, pose(LeftUpperArm=(40, 0, 0), LeftLowerArm=(-30, 0, 0)))),
                       (1.4, combine(AIM, pose(LeftLowerArm=(-20, 0, 0)))), (2.0, AIM)]),
    "Melee": (False, [(0.0, AIM), (0.2, pose(RightUpperArm=(-90, -40, 60), RightLowerArm=(-40, 0, 0), Chest=(0, 30, 0))),
                      (0.35, pose(RightUpperArm=(-80, 50, 10), RightLowerArm=(-10, 0, 0), Chest=(5, -35, 0))),
                      (0.7, AIM)]),
    "Throw": (False, [(0.0, ARMS_DOWN), (0.35, pose(RightUpperArm=(-150, 0, 40), RightLowerArm=(-80, 0, 0),
                                                    LeftUpperArm=(-70, 0, -10), Chest=(-10, 25, 0))),
                      (0.55, pose(RightUpperArm=(-60, 0, 10), RightLowerArm=(-10, 0, 0), LeftUpperArm=(10, 0, -10),
                                  Chest=(15, -20, 0))), (1.0, ARMS_DOWN)]),
    "DeathForward": (False, [(0.0, STAND), (0.3, combine(KNEEL, pose(Hips=(20, 0, 0)))),
                             (0.8, LYING_FACE_DOWN)]),
    "DeathBackward": (False, [(0.0, STAND), (0.25, pose(Hips=(-25, 0, 0), LeftUpperArm=(-60, 0, -30),
                                                        RightUpperArm=(-60, 0, 30), hips=(0, -0.2, -0.2))),
                              (0.8, LYING_FACE_UP)]),
    "GetUpFromBelly": (False, [(0.0, LYING_FACE_DOWN),
                               (0.6, pose(Hips=(60, 0, 0), LeftUpperLeg=(-100, 0, 0), RightUpperLeg=(-100, 0, 0),
                                          LeftLowerLeg=(120, 0, 0), RightLowerLeg=(120, 0, 0), LeftUpperArm=(-60, 0, 0),
                                          RightUpperArm=(-60, 0, 0), hips=(0, -0.6, 0.2))),
                               (1.2, KNEEL), (1.8, STAND)]),
    "GetUpFromBack": (False, [(0.0, LYING_FACE_UP),
                              (0.6, pose(Hips=(-30, 0, 0), Spine=(60, 0, 0), LeftUpperLeg=(-100, 0, 0),
                                         RightUpperLeg=(-100, 0, 0), LeftLowerLeg=(130, 0, 0), RightLowerLeg=(130, 0, 0),
                                         LeftUpperArm=(30, 0, -20), RightUpperArm=(30, 0, 20), hips=(0, -0.7, -0.2))),
                              (1.2, KNEEL), (1.8, STAND)]),
    "TurnLeft": (True, [(0.0, ARMS_DOWN), (0.25, combine(ARMS_DOWN, pose(Hips=(0, 12, 0), LeftUpperLeg=(-20, 0, 10),
                                                                         LeftLowerLeg=(30, 0, 0)))),
                        (0.5, combine(ARMS_DOWN, pose(Hips=(0, 20, 0)))),
                        (0.75, combine(ARMS_DOWN, pose(Hips=(0, 12, 0), RightUpperLeg=(-20, 0, 10),
                                                       RightLowerLeg=(30, 0, 0)))), (1.0, ARMS_DOWN)]),
}
CLIPS["TurnRight"] = (True, [(t, mirror(p)) for t, p in CLIPS["TurnLeft"][1]])


def channels_of(keys, nodes):
    """Every bone that any key names gets rotation keys at every key time (unnamed bones are at rest there)."""
    bones = sorted({b for _, p in keys for b in p if b != "hips"}, key=lambda b: INDEX[b])
    times = [t for t, _ in keys]
    out = []
    for bone in bones:
        values = [quat_from_euler(*p.get(bone, (0, 0, 0))) for _, p in keys]
        out.append((nodes[bone], "rotation", times, values, "LINEAR"))
    if any("hips" in p for _, p in keys):
        rest = BONES[INDEX["Hips"]][2]
        values = [tuple(r + d for r, d in zip(rest, p.get("hips", (0, 0, 0)))) for _, p in keys]
        out.append((nodes["Hips"], "translation", times, values, "LINEAR"))
    return out


def main():
    doc = Document()
    materials = [doc.material("Olive", (0.33, 0.38, 0.2, 1)), doc.material("Tan", (0.62, 0.55, 0.4, 1)),
                 doc.material("Dark", (0.16, 0.16, 0.17, 1)), doc.material("Skin", (0.85, 0.65, 0.5, 1))]
    nodes = {}
    for name, parent, position in BONES:
        nodes[name] = doc.node(name, translation=position, parent=nodes.get(parent) if parent else None)
    joints = [nodes[name] for name, _, _ in BONES]
    ibms = []
    for name, _, _ in BONES:
        x, y, z = world(name)
        ibms.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
    skin = doc.skin("Soldier", joints, ibms)
    mesh = doc.mesh("Body", [(g, materials[m]) for g, m in body()])
    doc.node("Body", mesh=mesh, skin=skin)
    for name, (loop, keys) in CLIPS.items():
        doc.animation(name, channels_of(keys, nodes), loop)
    os.makedirs(OUT, exist_ok=True)
    doc.write(os.path.join(OUT, "soldier.glb"))


if __name__ == "__main__":
    main()
