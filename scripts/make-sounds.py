#!/usr/bin/env python3
"""Writes the game's own sounds into assets/audio/ (16-bit mono PCM WAV, 22050 Hz):

  rain_loop.wav  1.5 s of gentle rain that loops without a seam: soft filtered noise with a
                 few drops plinking on leaves; the last 0.2 s is cross-faded into the start.
  click.wav      a short soft click for buttons.

Deterministic (fixed seed): running it again writes the same bytes.
Usage: scripts/make-sounds.py [output folder]   (default: assets/audio)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def rain(seconds=1.5, fade=0.2):
    rng = random.Random(7)
    total = int((seconds + fade) * RATE)
    # Noise through two one-pole filters: a low pass for the hiss of the rain, a high pass so
    # it does not rumble.
    low = high_in = high_out = 0.0
    a_low = 1.0 - math.exp(-2.0 * math.pi * 2600.0 / RATE)
    a_high = math.exp(-2.0 * math.pi * 180.0 / RATE)
    body = []
    for _ in range(total):
        low += a_low * (rng.uniform(-1.0, 1.0) - low)
        high_out = a_high * (high_out + low - high_in)
        high_in = low
        body.append(high_out * 0.55)
    # Drops: short decaying tones at random pitches, about 14 a second.
    for _ in range(int(14 * (seconds + fade))):
        start = rng.randrange(total)
        pitch = rng.uniform(1400.0, 3800.0)
        level = rng.uniform(0.03, 0.09)
        for i in range(int(0.03 * RATE)):
            if start + i >= total:
                break
            t = i / RATE
            body[start + i] += level * math.sin(2.0 * math.pi * pitch * t) * math.exp(-t / 0.006)
    # Seamless loop: the extra tail fades into the start.
    n = int(seconds * RATE)
    f = total - n
    loop = body[:n]
    for i in range(f):
        w = i / f
        loop[i] = loop[i] * w + body[n + i] * (1.0 - w)
    peak = max(abs(s) for s in loop)
    return [s * (0.35 / peak) for s in loop]


def click():
    rng = random.Random(3)
    out = []
    for i in range(int(0.035 * RATE)):
        t = i / RATE
        tone = math.sin(2.0 * math.pi * 1700.0 * t) * math.exp(-t / 0.005)
        snap = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.0008)
        out.append(0.45 * tone + 0.15 * snap)
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "audio")
    os.makedirs(folder, exist_ok=True)
    write_wav(os.path.join(folder, "rain_loop.wav"), rain())
    write_wav(os.path.join(folder, "click.wav"), click())


if __name__ == "__main__":
    main()
