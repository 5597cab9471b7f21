#!/usr/bin/env python3
"""Synthesizes the game's sound effects as small mono 16-bit WAV files (22050 Hz) under assets/sounds/.

Everything is made here from noise, tones and envelopes, with a fixed seed per sound, so running the script again
gives the same bytes. Standard library only.

    python3 scripts/tools/make_sounds.py [output folder]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*tracks):
    out = [0.0] * max(len(t) for t in tracks)
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def delayed(track, seconds):
    return silence(seconds) + track


def envelope(samples, attack, decay):
    """Linear attack over `attack` seconds, then exponential decay with time constant `decay` seconds."""
    a = max(1, int(attack * RATE))
    out = []
    for i, v in enumerate(samples):
        t = i / RATE
        gain = (i / a) if i < a else math.exp(-(t - attack) / decay)
        out.append(v * gain)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` in Hz (a float or a function of the time in seconds)."""
    out, y = [], 0.0
    for i, v in enumerate(samples):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        k = 1.0 - math.exp(-2.0 * math.pi * c / RATE)
        y += k * (v - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [v - l for v, l in zip(samples, low)]


def tone(seconds, start_hz, end_hz=None, shape="sine"):
    """A tone whose pitch slides exponentially from start_hz to end_hz."""
    end_hz = end_hz or start_hz
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = start_hz * (end_hz / start_hz) ** (i / max(1, n - 1))
        phase += 2.0 * math.pi * f / RATE
        s = math.sin(phase)
        if shape == "square":
            s = 1.0 if s >= 0 else -1.0
        elif shape == "saw":
            s = ((phase / math.pi) % 2.0) - 1.0
        out.append(s)
    return out


def scaled(samples, gain):
    return [v * gain for v in samples]


def click(rng, seconds=0.012, cutoff=6000.0, gain=1.0):
    return scaled(envelope(lowpass(noise(seconds, rng), cutoff), 0.0005, seconds / 4), gain)


def normalized(samples, peak=0.8):
    top = max(abs(v) for v in samples) or 1.0
    # A short fade-out keeps the last sample from clicking.
    fade = min(len(samples), int(0.004 * RATE))
    out = [v * peak / top for v in samples]
    for i in range(fade):
        out[len(out) - 1 - i] *= i / fade
    return out


# ---------------------------------------------------------------- the sounds


def gunshot(rng, body_hz, crack, tail, low_cut):
    bang = envelope(lowpass(noise(tail * 4, rng), lambda t: low_cut + 8000 * math.exp(-t / 0.01)), 0.001, tail)
    thump = scaled(envelope(tone(tail * 2, body_hz, body_hz * 0.4), 0.001, tail / 2), 0.7)
    snap = scaled(envelope(highpass(noise(crack, rng), 2500), 0.0005, crack / 3), 0.6)
    return mix(bang, thump, snap)


def dry_fire(rng, pitch):
    return mix(click(rng, 0.01, 7000, 1.0), delayed(scaled(envelope(tone(0.03, pitch), 0.0005, 0.008), 0.4), 0.004),
               delayed(click(rng, 0.008, 4000, 0.5), 0.035))


def metal_clank(rng, freqs, decay, gain=1.0):
    ring = mix(*[scaled(envelope(tone(decay * 5, f), 0.0005, decay / (1 + k * 0.5)), 1.0 / (1 + k))
                 for k, f in enumerate(freqs)])
    return scaled(mix(click(rng, 0.006, 9000, 1.2), ring), gain)


def shell_drop(rng, base):
    hits = [metal_clank(rng, [base, base * 2.7, base * 5.1], 0.05)]
    at = 0.0
    for k, gap in enumerate([0.09, 0.06, 0.035]):
        at += gap
        hits.append(delayed(metal_clank(rng, [base * (1.02 + 0.03 * k), base * 2.8, base * 5.3], 0.03, 0.6 / (k + 1)),
                            at))
    return mix(*hits)


def step(rng, surface, heavy=False):
    length = 0.16 if not heavy else 0.3
    gain = 1.0 if not heavy else 1.6
    if surface == "dirt":
        body = envelope(lowpass(noise(length, rng), 900), 0.004, 0.035 * (2 if heavy else 1))
        grit = scaled(envelope(highpass(noise(length, rng), 3000), 0.002, 0.02), 0.25)
        sound = mix(body, grit)
    elif surface == "grass":
        rustle = envelope(highpass(lowpass(noise(length * 1.4, rng), 5000), 1200), 0.012, 0.05 * (2 if heavy else 1))
        thud = scaled(envelope(lowpass(noise(length, rng), 300), 0.003, 0.03), 0.6)
        sound = mix(rustle, thud)
    elif surface == "concrete":
        tap = envelope(lowpass(noise(length, rng), 2500), 0.001, 0.018 * (2 if heavy else 1))
        knock = scaled(envelope(tone(length, 180 if not heavy else 120, 90), 0.001, 0.02), 0.5)
        scuff = delayed(scaled(envelope(highpass(noise(0.05, rng), 2000), 0.005, 0.015), 0.2), 0.03)
        sound = mix(tap, knock, scuff)
    else:  # metal
        tap = envelope(lowpass(noise(length, rng), 4000), 0.001, 0.012)
        ring = metal_clank(rng, [410, 1130, 2270] if not heavy else [260, 730, 1590], 0.07 * (1.6 if heavy else 1), 0.5)
        sound = mix(tap, ring)
    return scaled(sound, gain)


def impact(rng, material):
    if material == "metal":
        return mix(click(rng, 0.004, 10000, 1.5), metal_clank(rng, [1500, 3380, 5200], 0.06),
                   scaled(envelope(highpass(noise(0.15, rng), 4000), 0.001, 0.05), 0.3))
    if material == "wood":
        knock = envelope(tone(0.2, 420, 300), 0.0008, 0.03)
        crack = scaled(envelope(lowpass(noise(0.2, rng), 3000), 0.0005, 0.02), 0.8)
        splinter = delayed(scaled(envelope(highpass(noise(0.08, rng), 2500), 0.002, 0.02), 0.3), 0.02)
        return mix(knock, crack, splinter)
    if material == "dirt":
        puff = envelope(lowpass(noise(0.3, rng), lambda t: 300 + 2500 * math.exp(-t / 0.02)), 0.001, 0.06)
        debris = delayed(scaled(envelope(highpass(noise(0.2, rng), 2500), 0.01, 0.05), 0.25), 0.04)
        return mix(puff, debris)
    # flesh
    thud = envelope(lowpass(noise(0.2, rng), 500), 0.001, 0.03)
    slap = scaled(envelope(lowpass(noise(0.05, rng), 2200), 0.0005, 0.008), 0.7)
    return mix(thud, slap, scaled(envelope(tone(0.15, 110, 70), 0.001, 0.03), 0.6))


def voice(rng, start_hz, end_hz, seconds, vibrato=0.0, breath=0.2):
    """A rough vocal-like grunt: a saw tone through a sweeping low-pass, with breath noise."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = start_hz * (end_hz / start_hz) ** (i / max(1, n - 1)) * (1 + vibrato * math.sin(2 * math.pi * 6 * t))
        phase += 2.0 * math.pi * f / RATE
        out.append(((phase / math.pi) % 2.0) - 1.0)
    shaped = lowpass(out, lambda t: 1800 * math.exp(-t / (seconds * 0.8)) + 400)
    air = scaled(lowpass(highpass(noise(seconds, rng), 800), 3500), breath)
    return envelope(mix(shaped, air), 0.02, seconds / 2.5)


def explosion(rng):
    boom = envelope(lowpass(noise(1.2, rng), lambda t: 150 + 3500 * math.exp(-t / 0.05)), 0.003, 0.3)
    rumble = scaled(envelope(tone(1.2, 60, 28), 0.005, 0.35), 0.8)
    debris = [delayed(scaled(click(rng, 0.02, 3000), 0.25 * rng.uniform(0.3, 1.0)), 0.15 + rng.uniform(0, 0.7))
              for _ in range(12)]
    return mix(boom, rumble, *debris)


def head_shot(rng):
    ping = scaled(envelope(tone(0.35, 2400, 2200), 0.001, 0.08), 0.7)
    chime = delayed(scaled(envelope(tone(0.3, 3600), 0.001, 0.06), 0.4), 0.05)
    return mix(impact(rng, "flesh"), ping, chime)


def pickup(rng):
    notes = [scaled(envelope(tone(0.12, f, shape="square"), 0.002, 0.04), 0.35) for f in (660, 880, 1320)]
    return mix(notes[0], delayed(notes[1], 0.06), delayed(notes[2], 0.12))


def menu_click(rng):
    return mix(click(rng, 0.006, 8000, 0.8), scaled(envelope(tone(0.05, 1800, 1500), 0.0005, 0.01), 0.5))


def reload_step(rng, kind):
    if kind == "mag_out":
        return mix(click(rng, 0.01, 5000), delayed(scaled(envelope(lowpass(noise(0.12, rng), 2500), 0.02, 0.03), 0.6), 0.01))
    if kind == "mag_in":
        return mix(scaled(envelope(lowpass(noise(0.06, rng), 2000), 0.01, 0.015), 0.5), delayed(click(rng, 0.012, 6000, 1.3), 0.05),
                   delayed(metal_clank(rng, [900, 2300], 0.02, 0.5), 0.05))
    if kind == "slide":
        pull = scaled(envelope(highpass(noise(0.08, rng), 1500), 0.01, 0.03), 0.5)
        return mix(click(rng, 0.01, 7000), pull, delayed(click(rng, 0.012, 6000, 1.2), 0.11),
                   delayed(metal_clank(rng, [1200, 2900], 0.025, 0.6), 0.11))
    if kind == "shell_in":
        return mix(scaled(envelope(lowpass(noise(0.05, rng), 2500), 0.01, 0.015), 0.4), delayed(click(rng, 0.01, 4500, 1.0), 0.04))
    # pump
    back = mix(scaled(envelope(lowpass(noise(0.1, rng), 2000), 0.01, 0.03), 0.6), delayed(click(rng, 0.012, 5000, 1.1), 0.08))
    return mix(back, delayed(scaled(back, 0.9), 0.18))


# ---------------------------------------------------------------- the sentry gun and the level's flow


def sentry_turn_loop(rng):
    """The gun turning, made to repeat without a seam: a geared motor's buzz and hiss stepping eight times a second,
    each step swelling from silence and back, so the loop's end (silent) meets its start (silent)."""
    seconds, steps, hz = 1.0, 8, 120.0
    n = int(seconds * RATE)
    saw, phase = [], 0.0
    for i in range(n):
        phase += 2.0 * math.pi * hz / RATE
        saw.append(((phase / math.pi) % 2.0) - 1.0)
    buzz = mix(lowpass(highpass(saw, 250), 2400), scaled(lowpass(highpass(noise(seconds, rng), 2500), 6000), 0.15))
    return [v * math.sin(math.pi * steps * i / n) ** 2 for i, v in enumerate(buzz)]


def bullet_thrust_loop(rng):
    """The kill camera's bullet in flight, made to repeat without a seam: a low rushing roar with a slow swell, from
    silence to silence over the loop."""
    seconds = 1.0
    n = int(seconds * RATE)
    roar = mix(lowpass(highpass(noise(seconds, rng), 120), 900), scaled(lowpass(highpass(noise(seconds, rng), 1800), 4000), 0.2))
    return [v * math.sin(math.pi * i / n) ** 2 for i, v in enumerate(roar)]


def sentry_wake(rng):
    """Power coming up: a motor spinning up from low to its running pitch, then two short alert beeps."""
    n = int(0.45 * RATE)
    spin, phase = [], 0.0
    for i in range(n):
        f = 90 + 260 * (i / n) ** 0.6
        phase += 2.0 * math.pi * f / RATE
        spin.append(((phase / math.pi) % 2.0) - 1.0)
    spin = envelope(lowpass(spin, 1800), 0.05, 0.3)
    beep = scaled(envelope(tone(0.07, 1760, shape="square"), 0.002, 0.03), 0.3)
    return mix(scaled(spin, 0.8), delayed(beep, 0.32), delayed(beep, 0.44), click(rng, 0.01, 5000, 0.6))


def sentry_shot(rng):
    """A short, dry, high shot: the turret fires twice a second, so its shot dies out within a fifth of a second."""
    shot = gunshot(rng, 260, 0.015, 0.035, 1200)
    ring = scaled(envelope(tone(0.18, 1900, 1700), 0.0005, 0.03), 0.15)
    return mix(shot, ring)[:int(0.2 * RATE)]


def sentry_destroyed(rng):
    """The turret blowing apart, over within 0.3 s (its own speaker is switched off then): a hard bang, tearing
    metal and a dying whine; the rumble of the blast comes from the explosion effect."""
    bang = envelope(lowpass(noise(0.3, rng), lambda t: 400 + 7000 * math.exp(-t / 0.015)), 0.001, 0.06)
    tear = scaled(metal_clank(rng, [620, 1480, 2650], 0.05), 0.5)
    whine = scaled(envelope(tone(0.3, 900, 140, shape="saw"), 0.002, 0.07), 0.25)
    return mix(bang, delayed(tear, 0.01), whine)[:int(0.29 * RATE)]


def barrel_blast(rng):
    """A barrel bursting, over within 0.3 s (the barrel is switched off then): a deep bang and the drum's clang;
    the rumble comes from the explosion effect."""
    bang = envelope(lowpass(noise(0.3, rng), lambda t: 250 + 6000 * math.exp(-t / 0.02)), 0.001, 0.07)
    thump = scaled(envelope(tone(0.3, 90, 40), 0.002, 0.08), 0.9)
    clang = scaled(metal_clank(rng, [310, 820, 1730], 0.06), 0.35)
    return mix(bang, thump, clang)[:int(0.29 * RATE)]


def blast_rumble(rng):
    """The explosion effect's own sound, over within 0.65 s (the effect is removed then): a low boom, its rumble
    and falling debris."""
    boom = envelope(lowpass(noise(0.65, rng), lambda t: 120 + 2500 * math.exp(-t / 0.04)), 0.004, 0.14)
    rumble = scaled(envelope(tone(0.65, 55, 30), 0.006, 0.16), 0.9)
    debris = [delayed(scaled(click(rng, 0.015, 3500), 0.3 * rng.uniform(0.3, 1.0)), 0.1 + rng.uniform(0, 0.4))
              for _ in range(8)]
    return mix(boom, rumble, *debris)[:int(0.64 * RATE)]


def mission_complete(rng):
    """A bright rising fanfare for the result screen: four quick notes up a major arpeggio and a held chord."""
    def note(hz, seconds, gain):
        warm = mix(tone(seconds, hz), scaled(tone(seconds, hz * 2.0), 0.3), scaled(tone(seconds, hz * 3.0), 0.12))
        bright = scaled(lowpass(tone(seconds, hz, shape="square"), 3000), 0.18)
        return scaled(envelope(mix(warm, bright), 0.008, seconds / 2.2), gain)

    step = 0.11
    run = [note(f, 0.3, 0.5) for f in (523.25, 659.25, 783.99, 1046.5)]
    chord = mix(*[note(f, 0.95, 0.45) for f in (523.25, 659.25, 783.99, 1046.5)])
    shimmer = scaled(envelope(tone(0.6, 2093.0), 0.01, 0.2), 0.12)
    parts = [delayed(n, k * step) for k, n in enumerate(run)]
    return mix(*parts, delayed(chord, 4 * step + 0.03), delayed(shimmer, 4 * step + 0.05))


def catalogue():
    """(file name, seed, maker) for every shipped sound."""
    sounds = [
        ("rifle_shot", lambda r: gunshot(r, 140, 0.03, 0.09, 600)),
        ("pistol_shot", lambda r: gunshot(r, 200, 0.02, 0.06, 900)),
        ("shotgun_shot", lambda r: gunshot(r, 90, 0.04, 0.16, 350)),
        ("sniper_shot", lambda r: mix(gunshot(r, 75, 0.05, 0.2, 300), delayed(scaled(gunshot(r, 60, 0.02, 0.25, 200), 0.25), 0.12))),
        ("rifle_dry_fire", lambda r: dry_fire(r, 2600)),
        ("pistol_dry_fire", lambda r: dry_fire(r, 3200)),
        ("shotgun_dry_fire", lambda r: dry_fire(r, 1700)),
        ("sniper_dry_fire", lambda r: dry_fire(r, 2100)),
        ("reload_mag_out", lambda r: reload_step(r, "mag_out")),
        ("reload_mag_in", lambda r: reload_step(r, "mag_in")),
        ("reload_slide", lambda r: reload_step(r, "slide")),
        ("reload_shell_in", lambda r: reload_step(r, "shell_in")),
        ("reload_pump", lambda r: reload_step(r, "pump")),
        ("shell_drop_1", lambda r: shell_drop(r, 2900)),
        ("shell_drop_2", lambda r: shell_drop(r, 3300)),
        ("shell_drop_shotgun", lambda r: lowpass(shell_drop(r, 1400), 3500)),
    ]
    for surface in ("dirt", "grass", "concrete", "metal"):
        for k in (1, 2):
            sounds.append((f"footstep_{surface}_{k}", lambda r, s=surface: step(r, s)))
        sounds.append((f"land_{surface}", lambda r, s=surface: step(r, s, heavy=True)))
    for material in ("metal", "wood", "dirt", "flesh"):
        sounds.append((f"impact_{material}", lambda r, m=material: impact(r, m)))
    sounds += [
        ("explosion", explosion),
        ("hurt", lambda r: voice(r, 220, 150, 0.3, 0.02, 0.3)),
        ("death", lambda r: voice(r, 190, 80, 0.7, 0.03, 0.35)),
        ("head_shot", head_shot),
        ("pickup", pickup),
        ("menu_click", menu_click),
        ("sentry_wake", sentry_wake),
        ("sentry_turn_loop", sentry_turn_loop),
        ("sentry_shot", sentry_shot),
        ("sentry_destroyed", sentry_destroyed),
        ("barrel_blast", barrel_blast),
        ("blast_rumble", blast_rumble),
        ("mission_complete", mission_complete),
        ("bullet_thrust_loop", bullet_thrust_loop),
    ]
    return [(name, 1000 + i, make) for i, (name, make) in enumerate(sounds)]


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, seed, make in catalogue():
        samples = normalized(make(random.Random(seed)))
        write_wav(os.path.join(out, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
