#!/usr/bin/env python3
"""Synthesizes the game's music as small mono 16-bit WAV loops (22050 Hz) under assets/music/:

  - menu_theme.wav: a calm loop for the menus (a soft pad, a slow arpeggio, a quiet bass and a gentle pulse);
  - level_tension.wav: a tense loop for the levels (kick, snare and hats, a driving bass and a short motif).

Each loop is rendered on a ring: a note that rings past the end of the loop goes on at its start, so the last
sample leads into the first without a click and the clip repeats seamlessly. Every sound is made here from
tones, noise and envelopes with a fixed seed, so running the script again gives the same bytes. Standard library
only.

    python3 scripts/tools/make_music.py [output folder]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 0.8  # the loudest sample of a loop


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


class Ring:
    """A loop of `length` samples; what is added past its end wraps round to its start."""

    def __init__(self, length):
        self.data = [0.0] * length

    def add(self, start, samples, gain=1.0):
        n = len(self.data)
        for i, v in enumerate(samples):
            self.data[(start + i) % n] += v * gain


def voice(seconds, hz, harmonics, attack, decay, release=0.05, vibrato=0.0):
    """A tone of `harmonics` (list of (multiple, level)) under a linear attack, an exponential decay (time constant
    `decay`; None to hold) and a release that reaches silence at the end; band-limited to below half the rate."""
    n = int(seconds * RATE)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    parts = [(m, level) for m, level in harmonics if hz * m < RATE * 0.45]
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = hz * (1.0 + vibrato * math.sin(2.0 * math.pi * 5.0 * t))
        phase += 2.0 * math.pi * f / RATE
        s = 0.0
        for m, level in parts:
            s += level * math.sin(m * phase)
        gain = i / a if i < a else (math.exp(-(t - attack) / decay) if decay else 1.0)
        if i > n - r:
            gain *= (n - i) / r
        out[i] = s * gain
    return out


def lowpass(samples, cutoff):
    out, y = [], 0.0
    k = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    for v in samples:
        y += k * (v - y)
        out.append(y)
    return out


def noise_hit(seconds, rng, decay, high=None, low=None):
    """A burst of noise with a 1 ms attack and an exponential decay, optionally band-limited, fading to silence."""
    n = int(seconds * RATE)
    raw = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    if low:
        raw = lowpass(raw, low)
    if high:
        raw = [v - l for v, l in zip(raw, lowpass(raw, high))]
    a = max(1, int(0.001 * RATE))
    out = []
    for i, v in enumerate(raw):
        gain = i / a if i < a else math.exp(-(i - a) / RATE / decay)
        out.append(v * gain * (n - i) / n)
    return out


def kick(seconds=0.35):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 48.0 + 110.0 * math.exp(-t / 0.03)
        phase += 2.0 * math.pi * f / RATE
        gain = min(1.0, i / (0.001 * RATE)) * math.exp(-t / 0.09) * (n - i) / n
        out.append(math.sin(phase) * gain)
    return out


def snare(rng, seconds=0.22):
    body = voice(seconds, 185.0, [(1, 1.0)], 0.001, 0.04, 0.02)
    return [0.5 * b + 0.8 * s for b, s in zip(body, noise_hit(seconds, rng, 0.06, high=1200.0))]


def normalised(ring):
    data = ring.data
    mean = sum(data) / len(data)
    peak = max(abs(v - mean) for v in data) or 1.0
    return [(v - mean) * PEAK / peak for v in data]


def menu_theme():
    """70 beats a minute, 16 bars of four beats (about 55 s): A minor, F, C, G under a slow arpeggio; the second
    half adds a simple melody."""
    beat = int(RATE * 60 / 70)
    bar = 4 * beat
    ring = Ring(16 * bar)
    rng = random.Random(7)
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]  # Am, F, C, G
    pad = [(1, 1.0), (2, 0.25), (3, 0.08)]
    for b in range(16):
        root = chords[(b // 2) % 4]
        start = b * bar
        if b % 2 == 0:  # each chord holds two bars, swelling in and out
            for note in root:
                for detune in (0.998, 1.002):
                    ring.add(start, voice(2 * bar / RATE + 0.6, midi_hz(note) * detune, pad, 1.2, None, 1.4),
                             0.05)
            ring.add(start, voice(2 * bar / RATE + 0.4, midi_hz(root[0] - 24), [(1, 1.0), (2, 0.3)], 0.3, 3.0,
                                  0.8), 0.22)
        for step in range(8):  # an arpeggio of eighth notes, up and down the chord an octave higher
            note = root[[0, 1, 2, 1, 0, 1, 2, 1][step]] + 12
            ring.add(start + step * beat // 2, voice(1.2, midi_hz(note), [(1, 1.0), (2, 0.15)], 0.004, 0.35, 0.3),
                     0.07)
        for step in range(4):  # a soft shaker on the off-beats
            ring.add(start + step * beat + beat // 2, noise_hit(0.08, rng, 0.02, high=5000.0), 0.03)
    melody = [(69, 2), (72, 1), (71, 1), (69, 4), (65, 2), (67, 1), (69, 1), (64, 4),
              (67, 2), (64, 1), (67, 1), (72, 4), (71, 2), (69, 1), (67, 1), (71, 4)]
    at = 8 * bar
    for note, beats in melody:
        ring.add(at, voice(beats * beat / RATE + 0.3, midi_hz(note), [(1, 1.0), (2, 0.2), (3, 0.05)], 0.05, None,
                           0.3, vibrato=0.003), 0.09)
        at += beats * beat
    return normalised(ring)


def level_tension():
    """132 beats a minute, 20 bars of four beats (about 36 s) in D minor: kick and snare, eighth-note hats, an
    eighth-note bass ostinato and a short motif that answers itself a step higher; the last four bars thin out
    to a roll that leads back to the start."""
    beat = int(RATE * 60 / 132)
    eighth = beat // 2
    bar = 4 * beat
    bars = 20
    ring = Ring(bars * bar)
    rng = random.Random(11)
    bass_roots = [38, 38, 41, 36, 38, 38, 43, 40]  # D D F C D D G E, two bars each round the loop
    bass_tone = [(1, 1.0), (2, 0.5), (3, 0.33), (4, 0.25), (5, 0.2), (6, 0.16)]
    lead_tone = [(1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)]
    motif = [(0, 62, 1), (1, 65, 1), (2, 64, 1), (3, 62, 1), (4, 69, 3), (8, 67, 1), (9, 65, 1), (10, 64, 2)]
    kick_sound = kick()
    for b in range(bars):
        start = b * bar
        build = b >= bars - 4
        for k in (0, 2) if not build else (0,):
            ring.add(start + k * beat, kick_sound, 0.55)
        if not build or b == bars - 1:
            ring.add(start + beat, snare(rng), 0.35)
            ring.add(start + 3 * beat, snare(rng), 0.35)
        for step in range(8):
            open_hat = step % 2 == 1
            ring.add(start + step * eighth, noise_hit(0.12 if open_hat else 0.04, rng, 0.04 if open_hat else 0.01,
                                                      high=6000.0), 0.12 if open_hat else 0.08)
        if b == bars - 1:  # a snare roll back into the top
            for step in range(8):
                ring.add(start + 2 * beat + step * beat // 4, snare(rng, 0.12), 0.12 + 0.03 * step)
        root = bass_roots[(b // 2) % len(bass_roots)]
        for step in range(8):
            note = root + (12 if step in (3, 6) else 0)
            ring.add(start + step * eighth, voice(eighth / RATE * 0.9, midi_hz(note), bass_tone, 0.003, 0.18,
                                                  0.02), 0.26)
        if b % 4 in (1, 3) and not build:
            shift = 0 if b % 8 < 4 else 2
            for at, note, length in motif:
                ring.add(start + at * eighth,
                         voice(length * eighth / RATE * 0.85, midi_hz(note + shift), lead_tone, 0.005, 0.25, 0.03),
                         0.08)
        if b % 2 == 0:  # a low drone under each pair of bars
            ring.add(start, voice(2 * bar / RATE, midi_hz(root + 12), [(1, 1.0), (2, 0.4)], 0.6, None, 0.6),
                     0.05 if not build else 0.09)
    return normalised(ring)


def write(folder, name, samples):
    path = os.path.join(folder, name + ".wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767)))) for v in samples))
    print("%s: %.1f s, %d bytes" % (path, len(samples) / RATE, os.path.getsize(path)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "..", "assets", "music"))
    os.makedirs(folder, exist_ok=True)
    write(folder, "menu_theme", menu_theme())
    write(folder, "level_tension", level_tension())


if __name__ == "__main__":
    main()
