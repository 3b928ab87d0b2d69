#!/usr/bin/env python3
"""Makes the game's sounds from code and writes them as 16-bit mono WAV files.

    python3 scripts/make_sounds.py [OUTPUT_DIR]     (default: levels/sounds)

Every sound is a sum of plain tones with simple envelopes, so the files are reproducible
byte for byte: run it again after changing a recipe and commit the WAV files it writes.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def tone(freq, seconds, volume=0.5, attack=0.005, decay=None, vibrato=0.0, slide=0.0):
    """A sine tone; `decay` makes it die away exponentially (seconds to 1/e), `slide` bends the
    pitch by that many Hz over the tone, `vibrato` wobbles it by that fraction at 6 Hz."""
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq + slide * (t / seconds) + freq * vibrato * math.sin(2 * math.pi * 6 * t)
        phase += 2 * math.pi * f / RATE
        gain = min(1.0, t / attack) if attack > 0 else 1.0
        gain *= math.exp(-t / decay) if decay else 1.0
        gain *= min(1.0, (count - i) / (0.005 * RATE))  # no click at the end
        out.append(volume * gain * (math.sin(phase) + 0.25 * math.sin(2 * phase)))
    return out


def rest(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def then(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def noise_burst(seconds, volume, seed):
    rng = random.Random(seed)
    count = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(count):
        last = 0.7 * last + 0.3 * rng.uniform(-1, 1)  # a soft, low-passed hiss
        out.append(volume * last * math.exp(-i / (0.3 * count)))
    return out


def cheer(notes, seed):
    """A happy rising call over a short burst of clapping hiss."""
    call = then(*[tone(f, 0.11, 0.35, decay=0.2, vibrato=0.01) for f in notes[:-1]],
                tone(notes[-1], 0.35, 0.4, decay=0.3, vibrato=0.02))
    return mix(call, noise_burst(len(call) / RATE, 0.25, seed))


SOUNDS = {
    "coin": lambda: then(tone(988, 0.07, 0.45), tone(1319, 0.28, 0.45, decay=0.12)),
    "wow1": lambda: cheer([523, 659, 784, 1047], 1),
    "wow2": lambda: cheer([587, 740, 880, 1175], 2),
    "wow3": lambda: cheer([440, 554, 659, 880, 1109], 3),
    "win": lambda: then(tone(523, 0.12, 0.4), tone(659, 0.12, 0.4), tone(784, 0.12, 0.4),
                        mix(tone(1047, 0.6, 0.35, decay=0.5), tone(784, 0.6, 0.2, decay=0.5))),
    "lose": lambda: then(tone(392, 0.25, 0.4), tone(370, 0.25, 0.4), tone(349, 0.25, 0.4),
                         tone(330, 0.7, 0.4, vibrato=0.015, slide=-20, decay=0.6)),
    "click": lambda: tone(1500, 0.04, 0.5, attack=0.001, decay=0.01),
}


def write(path, samples):
    peak = max(1.0, max(abs(s) for s in samples))
    frames = b"".join(struct.pack("<h", int(round(32767 * s / peak))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "levels", "sounds"))
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), make())
        print(os.path.join(folder, name + ".wav"))


if __name__ == "__main__":
    main()
