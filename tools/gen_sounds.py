#!/usr/bin/env python3
"""Writes the game's sounds: short synthesised WAV files (mono, 22050 Hz,
16-bit) under content/data/Sounds/, the sound list sounds.json that the
audio manager reads, and README.md listing them.

Standard library only; the output is the same on every run (fixed noise seed).
Run from anywhere: python3 tools/gen_sounds.py
"""
import json
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "data", "Sounds")


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def env(i, n, attack=0.005, release=None):
    """Linear attack, exponential-ish decay to 0 at the end."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    rest = 1.0 - i / max(1, n - 1)
    return a * (rest if release is None else rest ** release)


def tone(freq0, freq1, seconds, shape="sine", decay=1.0, attack=0.005, vol=1.0):
    """A tone gliding from freq0 to freq1 (exponential glide)."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq0 * (freq1 / freq0) ** (i / max(1, n - 1))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "square":
            s = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft: sine with a little second harmonic
            s = 0.8 * math.sin(phase) + 0.2 * math.sin(2 * phase)
        out.append(vol * s * env(i, n, attack, decay))
    return out


def noise(seconds, rng, decay=2.0, vol=1.0, smooth=0.0):
    """A noise burst; smooth in 0..1 makes it duller (one-pole low-pass)."""
    n = int(seconds * RATE)
    out = []
    last = 0.0
    for i in range(n):
        x = rng.uniform(-1.0, 1.0)
        last = smooth * last + (1.0 - smooth) * x
        out.append(vol * last * env(i, n, 0.002, decay))
    return out


def mix(*parts, at=None):
    """Adds sample lists; at gives each part's start in seconds."""
    at = at or [0.0] * len(parts)
    length = max(int(a * RATE) + len(p) for p, a in zip(parts, at))
    out = [0.0] * length
    for p, a in zip(parts, at):
        start = int(a * RATE)
        for i, s in enumerate(p):
            out[start + i] += s
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalise(samples, peak=0.85):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write(name, samples, peak=0.85):
    samples = normalise(samples, peak)
    # A few milliseconds of fade at both ends so no sound starts or stops with a click.
    fade = min(len(samples) // 2, int(0.003 * RATE))
    for i in range(fade):
        samples[i] *= i / fade
        samples[-1 - i] *= i / fade
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    return len(samples) / RATE


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music(rng):
    """A calm four-bar loop: bass, a pentatonic tune and soft off-beat ticks."""
    beat = 0.375  # seconds (160 beats per minute)
    bars = 4
    total = int(bars * 4 * beat * RATE)
    out = [0.0] * total
    bass = [-21, -21, -16, -19]  # C3, C3, F3, D3 roots of the bars (from A4)
    tune = [3, 5, 7, 10, 7, 5, 3, 0, 3, 5, 7, 12, 10, 7, 5, 3]  # C5 pentatonic walk
    for bar in range(bars):
        for b in range(4):
            t0 = (bar * 4 + b) * beat
            part = tone(note(bass[bar]), note(bass[bar]), beat * 0.95, "triangle", 1.5, 0.01, 0.5)
            start = int(t0 * RATE)
            for i, s in enumerate(part):
                out[start + i] += s
    for k, semis in enumerate(tune):
        t0 = k * beat
        part = tone(note(semis), note(semis), beat * 0.9, "soft", 2.0, 0.01, 0.35)
        start = int(t0 * RATE)
        for i, s in enumerate(part):
            out[start + i] += s
    for k in range(bars * 4):
        part = noise(0.03, rng, 3.0, 0.08, 0.3)
        start = int((k + 0.5) * beat * RATE)
        for i, s in enumerate(part):
            if start + i < total:
                out[start + i] += s
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(20240601)
    sounds = [
        # name, samples, group, volume, loop, playOnAwake, what it is
        ("GetMoney", mix(tone(note(14), note(14), 0.12, "sine", 1.5), tone(note(19), note(19), 0.3, "sine", 2.0),
                         at=[0.0, 0.07]), "SFX", 1.0, False, False, "two bright chimes: coins reach the counter"),
        ("GunHit", mix(noise(0.06, rng, 3.0, 1.0, 0.2), tone(180, 90, 0.07, "sine", 2.0, 0.001, 0.8)),
         "SFX", 0.6, False, False, "a short dry tick: a bullet hits"),
        ("Buff", seq(tone(note(3), note(3), 0.08, "soft", 1.0), tone(note(7), note(7), 0.08, "soft", 1.0),
                     tone(note(10), note(22), 0.25, "soft", 1.5)),
         "SFX", 0.9, False, False, "a rising arpeggio: a good gun gate"),
        ("Debuff", tone(note(10), note(-14), 0.4, "square", 1.2, 0.005, 0.7),
         "SFX", 0.8, False, False, "a falling buzz: a bad gun gate"),
        ("Attack", mix(tone(140, 55, 0.22, "sine", 2.0, 0.001), noise(0.08, rng, 3.0, 0.6, 0.5)),
         "SFX", 0.8, False, False, "a low thud: a melee hit or a fireball landing"),
        ("RangeAttack", mix(noise(0.45, rng, 1.2, 0.8, 0.85), tone(90, 40, 0.5, "sine", 1.5, 0.01)),
         "SFX", 0.9, False, False, "a rumbling blast: a big fireball explodes"),
        ("ClickButton", tone(1500, 900, 0.04, "sine", 3.0, 0.001),
         "SFX", 0.7, False, False, "a short click: any button"),
        ("Merge", mix(tone(300, 900, 0.25, "soft", 1.5, 0.003), tone(note(15), note(15), 0.2, "sine", 2.0),
                      at=[0.0, 0.12]), "SFX", 1.0, False, False, "a rising pop: two dinosaurs merge"),
        ("SkinRandom", seq(*[tone(f, f, 0.07, "sine", 1.5) for f in
                             [note(rng.choice([12, 15, 17, 19, 22, 24])) for _ in range(8)]]),
         "SFX", 0.8, False, False, "a sparkle of quick high notes: a skin is drawn"),
        ("Spin", seq(*[seq(noise(0.012, rng, 2.0, 1.0, 0.1), silence(0.05 + 0.012 * k)) for k in range(14)]),
         "SFX", 0.8, False, False, "ticks slowing down: the lucky wheel turns"),
        ("Fail", seq(tone(note(-2), note(-2), 0.25, "square", 1.0), tone(note(-6), note(-6), 0.25, "square", 1.0),
                     tone(note(-9), note(-10), 0.45, "square", 1.5)),
         "SFX", 0.8, False, False, "three falling notes: a lost run or battle"),
        ("Success", seq(tone(note(3), note(3), 0.13, "soft", 1.0), tone(note(7), note(7), 0.13, "soft", 1.0),
                        tone(note(10), note(10), 0.13, "soft", 1.0), tone(note(15), note(15), 0.5, "soft", 1.5)),
         "SFX", 0.9, False, False, "a rising fanfare: a won battle"),
        ("Music", music(rng), "BGM", 0.5, True, True, "the looping background tune"),
    ]
    entries = []
    rows = []
    for name, samples, group, volume, loop, awake, what in sounds:
        length = write(name, samples, 0.7 if group == "BGM" else 0.85)
        entries.append({"name": name, "group": group, "volume": volume, "loop": loop, "playOnAwake": awake})
        rows.append(f"| `{name}.wav` | {group} | {length:.2f} | {what} |")
    with open(os.path.join(OUT, "sounds.json"), "w", encoding="utf-8") as f:
        json.dump({"sounds": entries}, f, indent=2)
        f.write("\n")
    with open(os.path.join(OUT, "README.md"), "w", encoding="utf-8") as f:
        f.write("# Sounds\n\n"
                "Every sound the game plays, by clip name. All are synthesised by\n"
                "`tools/gen_sounds.py` (python3 standard library: tones, glides and noise\n"
                "bursts; mono, 22050 Hz, 16-bit PCM); run it again to rebuild them. The\n"
                "audio manager reads `sounds.json` (name, mixer group, volume, loop, play\n"
                "on awake) and takes each clip from the WAV file of the same name.\n\n"
                "| file | group | seconds | what it is |\n|---|---|---|---|\n")
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
