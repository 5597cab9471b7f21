#!/usr/bin/env python3
"""Writes the campaign's designer data under assets/data/level/:
  - ModeAllLevels.asset.json: the level table, one row per level of the 30-level campaign, with the level's enemy,
    sentry-gun, air-drop and barrel counts, its time limit and three objectives (the first always kills every
    enemy of the level; the other two are drawn from the level's means, so a level without sentry guns never asks
    for one to be destroyed);
  - ObjectiveCatagory.asset.json: the objective text templates, row k for objective category k, "#" standing for
    the objective's success value.
The difficulty rises with the level: more enemies, sentry guns and barrels, tighter bullet and health targets.
Deterministic: run it again to remake the same files."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "data", "level")
LEVELS = 30

# Category names in value order, as the level's enum names them.
CATEGORIES = [
    "Kill_All_Enemies", "Max_Bullet_To_Fire", "Kill_With_Barrel", "Kill_With_Grenade", "Destroy_Sentry_Gun",
    "Health_Remaining", "Complete_In_Time", "Revive_Health_Counter", "Air_Drop_Counter", "Kill_With_HeadShot",
]

TEXTS = [
    ("Kill all enemies", ["Kill all # enemies", "Eliminate all # enemy soldiers"]),
    ("Fire few bullets", ["Kill all enemies firing fewer than # bullets"]),
    ("Kill with barrels", ["Kill # enemies with explosive barrels", "Kill an enemy with an explosive barrel"]),
    ("Kill with grenades", ["Kill # enemies with grenades", "Kill an enemy with a grenade"]),
    ("Destroy sentry guns", ["Destroy # sentry guns", "Destroy the sentry gun"]),
    ("Health remaining", ["Kill all enemies with more than # health left"]),
    ("Complete in time", ["Complete the mission in time"]),
    ("No revives", ["Complete the mission without a revive", "Use fewer than # revives"]),
    ("Air drops", ["Collect # air drops", "Collect the air drop"]),
    ("Head shots", ["Land # head shots"]),
]


def counts(index):
    """Enemies, sentry guns, air drops, barrels and the time limit (seconds) of level `index` (0-based)."""
    enemies = 6 + index
    sentries = 0 if index < 3 else 1 + (index - 3) // 8
    air_drops = 1 + index // 12
    barrels = 2 + index // 6
    time = 180 + 10 * enemies
    return enemies, sentries, air_drops, barrels, time


def objective(category, text_index, value, reward, primary=False):
    return {"catagory": CATEGORIES[category], "objectiveTxtIndex": text_index, "isPrimary": primary,
            "isRequired": primary, "successValue": value, "rewardValue": reward}


def singular(value):
    """The text for one of a thing (index 1) where its category has one, else the counted text (index 0)."""
    return 1 if value == 1 else 0


def side_objectives(index, enemies, sentries, air_drops, barrels):
    """Every side objective the level's means allow, in a fixed order; two are picked per level."""
    tier = index // 10  # 0, 1, 2
    options = [
        objective(1, 0, enemies * (30 - 5 * tier), 40 + 5 * index),
        objective(2, singular(min(barrels, 1 + tier)), min(barrels, 1 + tier), 60 + 5 * index),
        objective(3, singular(1 + tier), 1 + tier, 60 + 5 * index),
        objective(5, 0, 30 + 10 * tier, 50 + 5 * index),
        objective(6, 0, 1, 30 + 5 * index),
        objective(7, 0, 1, 40 + 5 * index),
        objective(8, 0 if air_drops > 1 else 1, air_drops, 30 + 5 * index),
        objective(9, 0, 2 + index // 3, 50 + 5 * index),
    ]
    if sentries:
        options.insert(0, objective(4, 0 if sentries > 1 else 1, sentries, 70 + 5 * index))
    # A different pair each level: walk the options with two co-prime strides.
    first = options[index % len(options)]
    second = options[(index * 3 + 1) % len(options)]
    if second is first:
        second = options[(index + 1) % len(options)]
    return [first, second]


def level_table():
    rows = []
    for index in range(LEVELS):
        enemies, sentries, air_drops, barrels, time = counts(index)
        rows.append({
            "levelName": "Level {}".format(index + 1),
            "levelNumber": index + 1,
            "TotalEnemies": enemies,
            "totalSentryGuns": sentries,
            "totalAirDrops": air_drops,
            "totalBarrel": barrels,
            "totalTime": time,
            "levelObjectives": [objective(0, index % 2, enemies, 50 + 10 * index, primary=True)]
            + side_objectives(index, enemies, sentries, air_drops, barrels),
        })
    return {"type": "ModeAllLevels", "assetId": "level.modeAllLevels",
            "fields": {"MissionString": "ASSAULT MISSION ", "Levels": rows}}


def objective_texts():
    rows = [{"catagoryName": name, "catagory": CATEGORIES[k], "Itmes": templates}
            for k, (name, templates) in enumerate(TEXTS)]
    return {"type": "ObjectiveCatagory", "assetId": "level.objectiveCategories", "fields": {"Category": rows}}


def write(name, value):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name), "w") as out:
        out.write(json.dumps(value, indent=2) + "\n")


if __name__ == "__main__":
    write("ModeAllLevels.asset.json", level_table())
    write("ObjectiveCatagory.asset.json", objective_texts())
