#!/usr/bin/env python3
"""Writes assets/audio/Click.wav: 0.2 s, mono, 16-bit, 44100 Hz. A 2 kHz tone with a sharp attack and a fast
exponential decay, so it reads as a click in menus and as a dry-fire tick. Run it again to remake the file."""

import math
import os
import struct

RATE = 44100
SECONDS = 0.2
FREQUENCY = 2000.0
DECAY = 60.0  # per second: the level falls to 1/e after about 17 ms
PEAK = 0.8

frames = int(RATE * SECONDS)
samples = []
for i in range(frames):
    t = i / RATE
    attack = min(1.0, i / 22.0)  # half a millisecond, so the first sample does not jump
    samples.append(int(round(PEAK * attack * math.exp(-DECAY * t) * math.sin(2 * math.pi * FREQUENCY * t) * 32767)))

data = struct.pack("<%dh" % frames, *samples)
fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "audio", "Click.wav"), "wb") as out:
    out.write(b"RIFF" + struct.pack("<I", len(body)) + body)
