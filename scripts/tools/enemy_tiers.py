#!/usr/bin/env python3
"""The enemies' difficulty tiers: what a rifle soldier's shooting and a knife soldier's chase and blows are at each
tier, applied to a copy of the shipped enemy prefabs (assets/prefabs/enemies/Soldier and MeleeSoldier, which hold the
hardest tier's values). The shooting range and the campaign's first levels use the recruit tier; the level
templates (make_level_templates.py) carry one tier each, and the gameplay scene (make_gameplay_scene.py) plays the
recruit tier for the first third of the level table, the regular one for the second and the veteran one for the
last.

A recruit soldier fires two aimed rounds at a time with a long, uneven pause between them and misses more than it
hits (its aim point is drawn up to 0.8 m off the target's middle); a veteran fires bursts of three, 0.8 s apart,
almost all of which strike. A recruit knife soldier runs no faster than the player walks and strikes for half a
veteran's damage. At every tier an enemy round takes 5 health (the enemy bullet's damage)."""

import copy

# Tier name: the rifle soldier's shooting fields, the knife soldier's follow speed and blows (damage of the first
# and second strike), and how many enemies the level starts with at once.
TIERS = {
    "recruit": {"shoot": {"rpm": 300, "queue": 2, "randomizeQueueDelay": True, "queueDelayRange": [1.5, 3.0],
                          "queueDelay": 2.0, "spreadMultiplier": 0.8, "reloadTime": 2.5},
                "followSpeed": 3.5, "blows": (10, 15), "atStart": 2},
    "regular": {"shoot": {"rpm": 450, "queue": 3, "randomizeQueueDelay": True, "queueDelayRange": [1.0, 2.0],
                          "queueDelay": 1.5, "spreadMultiplier": 0.5, "reloadTime": 2.0},
                "followSpeed": 4.0, "blows": (15, 25), "atStart": 2},
    "veteran": {"shoot": {"rpm": 600, "queue": 3, "randomizeQueueDelay": False, "queueDelay": 0.8,
                          "spreadMultiplier": 0.2, "reloadTime": 1.5},
                "followSpeed": 4.5, "blows": (20, 35), "atStart": 3},
}
ORDER = ["recruit", "regular", "veteran"]


def behaviours(root):
    for c in root.get("components", []):
        if c["type"] == "NavMeshAIController":
            yield from c["fields"]["behaviours"]["values"]


def tiered(prefab_root, tier):
    """A copy of an enemy prefab's root with the tier's values: a rifle soldier's shooting behaviour, a knife
    soldier's follow speed and blows."""
    root = copy.deepcopy(prefab_root)
    values = TIERS[tier]
    for b in behaviours(root):
        if b["$type"] == "AIRayShooingBehaviour":
            b.update(copy.deepcopy(values["shoot"]))
            if not values["shoot"]["randomizeQueueDelay"]:
                b.pop("queueDelayRange", None)
        elif b["$type"] == "AIFollowBehaviour":
            b["agentSpeed"] = values["followSpeed"]
        elif b["$type"] == "AIMeleeCombatBehaviour":
            for strike, damage in zip(b["attackStateProperties"], values["blows"]):
                strike["damageAmount"] = damage
    return root
