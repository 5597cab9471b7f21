#!/usr/bin/env python3
"""Writes the menu rewards' designer data under assets/data/rewards/:
  - DailyRewards.asset.json: the daily login calendar, seven days that alternate gold with grenades and adrenaline
    shots and end on the largest gold day; every day starts locked;
  - VideoRewards.asset.json: the video rewards of the menu's buttons (grenades, adrenaline shots and gold, each
    after three shown videos), with their counters at 0.
Deterministic: run it again to remake the same files."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "data", "rewards")

# (title, reward type, amount) per day; the day's name is "DAY n".
DAYS = [
    ("GOLD", "Currency", 100),
    ("GRENADES", "Grenade", 3),
    ("GOLD", "Currency", 250),
    ("ADRENALINE", "Adernaline", 2),
    ("GOLD", "Currency", 500),
    ("GRENADES", "Grenade", 5),
    ("GOLD", "Currency", 1000),
]

# (reward type, item id, amount, videos needed)
VIDEO_REWARDS = [
    ("Grenade", 0, 3, 3),
    ("Adernaline", 0, 2, 3),
    ("Gold", 0, 200, 3),
]


def write(name, value):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name), "w", encoding="utf-8") as out:
        json.dump(value, out, indent=2)
        out.write("\n")


def main():
    write("DailyRewards.asset.json", {
        "type": "DailyRewardObjects",
        "assetId": "rewards.dailyCalendar",
        "fields": {
            "CurrentDayClaimed": 0,
            "LastDateTime": "",
            "IsRewardAvailable": False,
            "Objects": [{
                "Name": "DAY %d" % (i + 1),
                "RewardTitle": title,
                "Reward": str(amount),
                "currentState": "Locked",
                "CurrentRewardType": kind,
            } for i, (title, kind, amount) in enumerate(DAYS)],
        },
    })
    write("VideoRewards.asset.json", {
        "type": "VideoADRewardData",
        "assetId": "rewards.videoRewards",
        "fields": {
            "VideoADRewards": [{
                "RewardItemType": kind,
                "ItemID": item,
                "RewardAmount": amount,
                "SuccessValue": needed,
                "Counter": 0,
            } for kind, item, amount, needed in VIDEO_REWARDS],
        },
    })


if __name__ == "__main__":
    main()
