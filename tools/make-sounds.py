#!/usr/bin/env python3
"""Synthesises the game's three sound effects into data/sounds.

tick.wav   a short dry click for every clock tick
win.wav    a short bright rising phrase for a won game
explo.wav  a short explosion for a lost game

All three are 16-bit mono PCM at 44.1 kHz, made from sine waves and seeded noise only,
so running the script again gives the same bytes.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
SEED = 1997


def seconds(count):
    return int(round(count * RATE))


def envelope(i, attack, length, decay):
    """Linear attack over `attack` samples, then exponential decay with time constant `decay`."""
    if i < attack:
        return i / attack
    t = (i - attack) / RATE
    fade = 1.0 if i < length - seconds(0.004) else max(0.0, (length - i) / seconds(0.004))
    return math.exp(-t / decay) * fade


def tick():
    """A short click: a fast-decaying knock of two high partials over a burst of noise."""
    rng = random.Random(SEED)
    length = seconds(0.035)
    out = []
    for i in range(length):
        t = i / RATE
        env = envelope(i, 12, length, 0.006)
        tone = 0.55 * math.sin(2 * math.pi * 1850 * t) + 0.25 * math.sin(2 * math.pi * 3700 * t)
        noise = 0.35 * rng.uniform(-1.0, 1.0) * math.exp(-t / 0.0025)
        out.append(0.7 * env * (tone + noise))
    return out


def note(frequency, duration, level, rng):
    """A bright bell-like note: fundamental with a few decaying overtones and a little shimmer."""
    length = seconds(duration)
    samples = []
    vibrato = rng.uniform(0, 2 * math.pi)
    for i in range(length):
        t = i / RATE
        env = envelope(i, seconds(0.006), length, duration * 0.45)
        f = frequency * (1.0 + 0.003 * math.sin(2 * math.pi * 6 * t + vibrato))
        value = (math.sin(2 * math.pi * f * t)
                 + 0.45 * math.sin(2 * math.pi * 2 * f * t) * math.exp(-t / 0.08)
                 + 0.25 * math.sin(2 * math.pi * 3 * f * t) * math.exp(-t / 0.05)
                 + 0.12 * math.sin(2 * math.pi * 4 * f * t) * math.exp(-t / 0.03))
        samples.append(level * env * value)
    return samples


def mix_into(target, samples, start):
    end = start + len(samples)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    for i, value in enumerate(samples):
        target[start + i] += value


def win():
    """C major arpeggio up to the high C, the last note held with its third and fifth."""
    rng = random.Random(SEED + 1)
    c5, e5, g5, c6, e6, g6 = 523.25, 659.25, 783.99, 1046.50, 1318.51, 1567.98
    out = []
    step = seconds(0.095)
    for k, frequency in enumerate((c5, e5, g5)):
        mix_into(out, note(frequency, 0.22, 0.30, rng), k * step)
    final = 3 * step
    mix_into(out, note(c6, 0.80, 0.30, rng), final)
    mix_into(out, note(e6, 0.75, 0.14, rng), final + seconds(0.01))
    mix_into(out, note(g6, 0.70, 0.10, rng), final + seconds(0.02))
    return out


def explo():
    """Noise through a low-pass filter that closes over time, over a falling low thump."""
    rng = random.Random(SEED + 2)
    length = seconds(1.1)
    out = []
    low = 0.0
    lower = 0.0
    phase = 0.0
    for i in range(length):
        t = i / RATE
        # The filter opens wide on the blast and closes as the rumble dies away.
        cutoff = 180.0 + 5200.0 * math.exp(-t / 0.07)
        alpha = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
        low += alpha * (rng.uniform(-1.0, 1.0) - low)
        lower += alpha * (low - lower)
        body = lower * 2.2 * envelope(i, seconds(0.002), length, 0.28)
        crack = rng.uniform(-1.0, 1.0) * 0.5 * math.exp(-t / 0.012)
        phase += 2 * math.pi * (38.0 + 70.0 * math.exp(-t / 0.09)) / RATE
        thump = 0.6 * math.sin(phase) * envelope(i, seconds(0.003), length, 0.22)
        out.append(body + crack + thump)
    return out


def write(path, samples):
    peak = max(abs(value) for value in samples) or 1.0
    scale = 0.89 / peak  # leave headroom, about -1 dBFS
    frames = b"".join(struct.pack("<h", int(round(value * scale * 32767))) for value in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in (("tick.wav", tick), ("win.wav", win), ("explo.wav", explo)):
        path = os.path.join(folder, name)
        write(path, make())
        print(path)


if __name__ == "__main__":
    main()
