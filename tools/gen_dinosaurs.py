#!/usr/bin/env python3
"""Generates content/data/dinosaurs.json: the 35 dinosaur kinds (templates "Dinosaur"0..19
and "FlyDinosaur"0..14), each with its template data, animator, mount data
(ground levels 0..9) and a "look" made of simple shapes.

Standard library only; the output is committed. Re-run after editing and review the diff.

Maxima: MaxDinosaurLevel = 19, MaxFlyDinosaurLevel = 14 (20 + 15 = 35 book kinds).
Why: the buy levels stop at 15 / 12 and a purchase on a full board creates buy level + 1
, so at least 16 / 13 are needed; "FlyDinosaur"0..9 must exist;
the arena needs MaxDinosaurLevel >= MaxFlyDinosaurLevel - 1. 19 / 14 meet all
of these and leave three ground and one flying level above the purchase path.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "data", "dinosaurs.json")

MAX_GROUND = 19
MAX_FLY = 14
MOUNT_LEVELS = 10  # ground levels 0..9 have a runner mount (cages hold at most level 8)

GROUND_NAMES = [
    "Pebble Raptor", "Swift Raptor", "Storm Raptor", "Alpha Raptor",
    "Horned Calf", "Triceratops", "Iron Triceratops", "War Triceratops",
    "Stego Sprout", "Stegosaurus", "Thorn Stegosaurus", "Citadel Stegosaurus",
    "Young Rex", "Tyrannosaurus", "Blood Rex", "Tyrant King",
    "Sail Lizard", "Spinosaurus", "Inferno Spinosaurus", "Primal Emperor",
]
FLY_NAMES = [
    "Ember Hatchling", "Spark Pterosaur", "Flame Pterosaur", "Blaze Pterosaur", "Sun Pterosaur",
    "Cinder Wyvern", "Magma Wyvern", "Scorch Wyvern", "Volcano Wyvern", "Storm Wyvern",
    "Ash Dragon", "Crimson Dragon", "Obsidian Dragon", "Solar Dragon", "Eternal Flame Dragon",
]

# family colours (body, belly, accent) per tier of the family
PALETTES = [
    ((0.45, 0.75, 0.35), (0.85, 0.9, 0.6), (0.95, 0.6, 0.2)),
    ((0.3, 0.6, 0.85), (0.8, 0.9, 0.95), (1.0, 0.85, 0.2)),
    ((0.6, 0.35, 0.8), (0.9, 0.8, 0.95), (0.3, 0.95, 0.9)),
    ((0.85, 0.25, 0.25), (0.95, 0.8, 0.7), (1.0, 0.85, 0.1)),
]
FLY_PALETTES = [
    ((0.95, 0.5, 0.2), (1.0, 0.85, 0.5), (1.0, 0.95, 0.3)),
    ((0.8, 0.2, 0.15), (0.95, 0.6, 0.3), (1.0, 0.8, 0.1)),
    ((0.25, 0.2, 0.3), (0.8, 0.3, 0.2), (1.0, 0.6, 0.0)),
]

# body colour of each flying level, after its name
FLY_BODIES = [
    (0.95, 0.5, 0.2), (0.3, 0.65, 0.95), (0.85, 0.15, 0.12), (0.6, 0.3, 0.85), (1.0, 0.78, 0.2),    # pterosaurs
    (0.5, 0.5, 0.55), (0.9, 0.35, 0.1), (0.35, 0.22, 0.15), (0.6, 0.08, 0.08), (0.3, 0.4, 0.65),   # wyverns
    (0.75, 0.75, 0.78), (0.75, 0.08, 0.15), (0.22, 0.16, 0.3), (0.95, 0.72, 0.15), (1.0, 0.93, 0.8),  # dragons
]


def rnd(v, k=3):
    if isinstance(v, (list, tuple)):
        return [round(x, k) for x in v]
    return round(v, k)


def part(shape, size, pos, color, rot=(0, 0, 0), name=None, pivot=None):
    p = {"shape": shape, "size": rnd(size), "position": rnd(pos), "rotation": rnd(rot), "color": rnd(list(color) + [1.0])}
    if name:
        p["name"] = name
    if pivot is not None:
        p["pivot"] = rnd(pivot)
    return p


EYE_WHITE = (0.97, 0.97, 0.95)
PUPIL = (0.08, 0.07, 0.1)
IVORY = (0.96, 0.92, 0.78)
GOLD = (1.0, 0.82, 0.2)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def eyes(parts, x, y, z, d, look=(0, 0, 1)):
    """A pair of eyes: white balls with dark pupils turned the way the head looks."""
    for side in (-1, 1):
        parts.append(part("sphere", (d, d, d), (side * x, y, z), EYE_WHITE, name="eye"))
        parts.append(part("sphere", (d * 0.55, d * 0.6, d * 0.55),
                          (side * (x + d * 0.28), y + d * 0.05, z + d * 0.3), PUPIL, name="pupil"))


# Ground families, four levels each (level // 4): every family its own build,
# every tier (level % 4) its own colours and a little more armour.
def raptor(body, belly, accent, tier):
    """Slim, horizontal, a long stiff tail and a long head with a crest."""
    P = []
    P.append(part("capsule", (0.36, 0.95, 0.4), (0, 0.78, 0.0), body, (80, 0, 0), "body"))
    P.append(part("sphere", (0.3, 0.3, 0.55), (0, 0.68, 0.08), belly, name="belly"))
    P.append(part("capsule", (0.2, 0.45, 0.2), (0, 1.02, 0.42), body, (35, 0, 0), "neck"))
    P.append(part("capsule", (0.28, 0.62, 0.26), (0, 1.2, 0.62), body, (95, 0, 0), "head"))
    P.append(part("box", (0.2, 0.07, 0.36), (0, 1.1, 0.7), belly, (5, 0, 0), "jaw"))
    eyes(P, 0.1, 1.28, 0.68, 0.1)
    P.append(part("cone", (0.26, 0.9, 0.2), (0, 0.86, -0.72), body, (-95, 0, 0), "tail"))
    for i in range(3):                                  # stripes over the back
        P.append(part("box", (0.38, 0.05, 0.08), (0, 0.98 - 0.03 * i, 0.15 - 0.22 * i), accent, (-10, 0, 0), "stripe"))
    for side in (-1, 1):
        P.append(part("capsule", (0.15, 0.42, 0.2), (0.14 * side, 0.5, -0.02), body, (-25, 0, 0), "thigh"))
        P.append(part("capsule", (0.09, 0.42, 0.09), (0.15 * side, 0.22, -0.1), body, (15, 0, 0), "shin"))
        P.append(part("box", (0.12, 0.05, 0.22), (0.15 * side, 0.03, 0.0), body, name="foot"))
        P.append(part("cone", (0.05, 0.16, 0.05), (0.15 * side, 0.1, 0.1), IVORY, (60, 0, 0), "claw"))
        P.append(part("capsule", (0.07, 0.3, 0.07), (0.16 * side, 0.8, 0.36), body, (60, 0, 0), "arm"))
    for i in range(1 + tier):                           # the crest grows with the tier
        P.append(part("cone", (0.05, 0.18 + 0.04 * i, 0.14), (0, 1.38 - 0.02 * i, 0.62 - 0.1 * i), accent, (-35, 0, 0), "crest"))
    return P


def horned(body, belly, accent, tier):
    """A barrel on four legs, a low head with a wide frill and three horns."""
    P = []
    P.append(part("sphere", (0.72, 0.62, 1.25), (0, 0.55, -0.05), body, name="body"))
    P.append(part("sphere", (0.56, 0.3, 0.9), (0, 0.38, 0.0), belly, name="belly"))
    P.append(part("sphere", (0.46, 0.4, 0.5), (0, 0.5, 0.62), body, name="head"))
    P.append(part("cone", (0.22, 0.26, 0.22), (0, 0.42, 0.92), IVORY, (100, 0, 0), "beak"))
    P.append(part("cylinder", (0.95 + 0.03 * tier, 0.07, 0.95 + 0.03 * tier), (0, 0.74, 0.42), accent, (-65, 0, 0), "frill"))
    fa = math.radians(65)            # the frill's disc leans back by this much from upright
    for i in range(5 + 2 * tier):    # knobs round the frill's upper rim
        t = math.pi * i / (4 + 2 * tier)
        r = 0.52 + 0.015 * tier
        P.append(part("sphere", (0.1, 0.1, 0.1), (r * math.cos(t), 0.74 + r * math.sin(t) * math.sin(fa),
                                                   0.42 + r * math.sin(t) * math.cos(fa)), IVORY, name="frill_knob"))
    for side in (-1, 1):
        P.append(part("cone", (0.08, 0.42 + 0.05 * tier, 0.08), (0.13 * side, 0.76, 0.78), IVORY, (55, 0, -8 * side), "horn"))
    P.append(part("cone", (0.08, 0.18, 0.08), (0, 0.6, 0.88), IVORY, (40, 0, 0), "nose_horn"))
    eyes(P, 0.17, 0.6, 0.74, 0.09)
    P.append(part("cone", (0.22, 0.4, 0.18), (0, 0.48, -0.74), body, (-100, 0, 0), "tail"))
    for x in (-1, 1):
        for z in (-1, 1):
            P.append(part("cylinder", (0.2, 0.34, 0.2), (0.24 * x, 0.17, 0.34 * z), body, name="leg"))
    return P


def plated(body, belly, accent, tier):
    """An arched back with tall diamond plates, a small low head, a spiked tail."""
    P = []
    P.append(part("sphere", (0.62, 0.62, 1.3), (0, 0.55, -0.05), body, (-8, 0, 0), "body"))
    P.append(part("sphere", (0.5, 0.28, 0.9), (0, 0.38, 0.0), belly, name="belly"))
    P.append(part("capsule", (0.16, 0.3, 0.16), (0, 0.42, 0.62), body, (110, 0, 0), "neck"))
    P.append(part("sphere", (0.2, 0.18, 0.32), (0, 0.36, 0.82), body, name="head"))
    eyes(P, 0.08, 0.41, 0.86, 0.07)
    n = 5 + tier
    for i in range(n):                                   # the plates, tallest over the hips
        t = i / (n - 1)
        h = 0.22 + 0.16 * math.sin(math.pi * t) + 0.02 * tier
        z = 0.45 - 1.0 * t
        y = 0.74 + 0.1 * math.sin(math.pi * t)
        P.append(part("box", (0.05, h, h), (0, y + h * 0.3, z), accent, (45, 0, 0), "plate"))
    P.append(part("cone", (0.24, 0.55, 0.2), (0, 0.55, -0.85), body, (-95, 0, 0), "tail"))
    for i in range(1 + (tier + 1) // 2):                 # the tail's spikes
        for side in (-1, 1):
            P.append(part("cone", (0.05, 0.3, 0.05), (0.1 * side, 0.6, -0.92 - 0.1 * i), IVORY, (0, 0, -70 * side), "tail_spike"))
    for x in (-1, 1):
        P.append(part("cylinder", (0.17, 0.24, 0.17), (0.2 * x, 0.12, 0.34), body, name="leg"))
        P.append(part("cylinder", (0.21, 0.34, 0.21), (0.2 * x, 0.17, -0.3), body, name="leg"))
    return P


def rex(body, belly, accent, tier):
    """Massive legs, a tilted body, a huge head full of teeth and tiny arms."""
    P = []
    P.append(part("sphere", (0.62, 0.72, 1.05), (0, 0.85, -0.05), body, (-20, 0, 0), "body"))
    P.append(part("sphere", (0.46, 0.55, 0.6), (0, 0.78, 0.18), belly, (-20, 0, 0), "belly"))
    P.append(part("box", (0.46, 0.38, 0.66), (0, 1.3, 0.5), body, (-8, 0, 0), "head"))
    P.append(part("box", (0.4, 0.12, 0.54), (0, 1.08, 0.52), belly, (4, 0, 0), "jaw"))
    for i in range(4):
        for side in (-1, 1):
            P.append(part("cone", (0.05, 0.1, 0.05), (0.15 * side, 1.12, 0.74 - 0.1 * i), EYE_WHITE, (0, 0, 0), "tooth"))
    P.append(part("box", (0.5, 0.07, 0.16), (0, 1.5, 0.42), accent, (-8, 0, 0), "brow"))
    eyes(P, 0.2, 1.41, 0.52, 0.1)
    P.append(part("cone", (0.42, 0.85, 0.36), (0, 0.9, -0.78), body, (-100, 0, 0), "tail"))
    for side in (-1, 1):
        P.append(part("sphere", (0.26, 0.55, 0.4), (0.24 * side, 0.55, -0.05), body, (-15, 0, 0), "thigh"))
        P.append(part("capsule", (0.15, 0.3, 0.15), (0.25 * side, 0.22, 0.0), body, name="shin"))
        P.append(part("box", (0.18, 0.07, 0.3), (0.25 * side, 0.035, 0.08), body, name="foot"))
        P.append(part("capsule", (0.06, 0.18, 0.06), (0.22 * side, 0.92, 0.4), body, (70, 0, 0), "arm"))
    for i in range(2 * tier):                            # back spikes, more for the stronger
        P.append(part("cone", (0.08, 0.16, 0.1), (0, 1.15 - 0.04 * i, 0.05 - 0.16 * i), accent, (-20, 0, 0), "spike"))
    return P


def sailback(body, belly, accent, tier):
    """On all fours with a long neck, a long narrow snout and a tall fan of a sail."""
    P = []
    P.append(part("capsule", (0.5, 1.1, 0.5), (0, 0.6, -0.1), body, (90, 0, 0), "body"))
    P.append(part("sphere", (0.4, 0.28, 0.9), (0, 0.45, -0.05), belly, name="belly"))
    P.append(part("capsule", (0.2, 0.6, 0.2), (0, 0.92, 0.48), body, (40, 0, 0), "neck"))
    P.append(part("capsule", (0.2, 0.56, 0.2), (0, 1.16, 0.78), body, (95, 0, 0), "head"))
    P.append(part("sphere", (0.16, 0.12, 0.16), (0, 1.17, 1.0), belly, name="snout_tip"))
    eyes(P, 0.08, 1.24, 0.7, 0.08)
    P.append(part("cylinder", (0.06, 0.62 + 0.04 * tier, 1.05), (0, 1.05 + 0.02 * tier, -0.15), accent, (0, 0, 0), "sail"))
    for i in range(5):                                   # the sail's spines
        P.append(part("cylinder", (0.04, 0.34 + 0.02 * tier - 0.05 * abs(i - 2), 0.04),
                      (0, 1.05 + 0.02 * tier, 0.25 - 0.2 * i), body, name="spine"))
    P.append(part("cone", (0.3, 0.75, 0.24), (0, 0.6, -0.95), body, (-96, 0, 0), "tail"))
    for x in (-1, 1):
        for z in (-1, 1):
            P.append(part("capsule", (0.15, 0.42, 0.15), (0.2 * x, 0.22, 0.3 * z - 0.1), body, name="leg"))
    for i in range(tier):                                # claws of fire on the brow
        for side in (-1, 1):
            P.append(part("cone", (0.05, 0.15, 0.05), (0.07 * side, 1.3, 0.7 - 0.08 * i), GOLD, (-30, 0, 0), "horn"))
    return P


GROUND_BUILDS = [raptor, horned, plated, rex, sailback]


def ground_look(level):
    family, tier = divmod(level, 4)
    body, belly, accent = PALETTES[tier]
    s = 0.55 + 0.05 * level          # overall scale: 0.55 (level 0) to 1.5 (level 19)
    parts = GROUND_BUILDS[family](body, belly, accent, tier)
    if tier == 3:                    # the family's last level wears a crown
        top = max(p["position"][1] + p["size"][1] / 2 for p in parts if p.get("name") in ("head", "crest", "brow"))
        head = next(p for p in parts if p.get("name") == "head")
        parts.append(part("cylinder", (0.22, 0.1, 0.22), (0, top + 0.02, head["position"][2]), GOLD, name="crown"))
        for i in range(5):
            a = 2 * math.pi * i / 5
            parts.append(part("cone", (0.05, 0.1, 0.05), (0.1 * math.cos(a), top + 0.1, head["position"][2] + 0.1 * math.sin(a)), GOLD, name="crown"))
    return {"scale": round(s, 3), "materialColor": rnd(list(body) + [1.0]), "parts": parts}


def wings(P, shoulder, span, chord, membrane, fingers, bat):
    """Two wings, each a piece of one colour turning about its shoulder: DinosaurMotion beats them."""
    x0, y0, z0 = shoulder
    for side, name in ((-1, "WingL"), (1, "WingR")):
        pv = (side * x0, y0, z0)
        if bat:                      # a membrane spread on finger bones
            P.append(part("sphere", (span * 1.0, 0.03, chord), (side * (x0 + span * 0.5), y0, z0 - chord * 0.3), membrane,
                          (0, 0, 0), name, pv))
            for f in range(fingers):
                ang = 5 + 55 * f / max(1, fingers - 1)     # degrees back from straight out
                L = span * (1.0 - 0.15 * f)
                cx = side * (x0 + 0.5 * L * math.cos(math.radians(ang)))
                cz = z0 - 0.5 * L * math.sin(math.radians(ang))
                P.append(part("cylinder", (0.04, L, 0.04), (cx, y0 + 0.025, cz), membrane, (0, side * ang, side * 90), name, pv))
        else:                        # one long arm with the membrane behind it
            P.append(part("cylinder", (0.05, span, 0.05), (side * (x0 + span / 2), y0 + 0.02, z0), membrane, (0, 0, 90), name, pv))
            P.append(part("sphere", (span * 1.05, 0.03, chord), (side * (x0 + span * 0.48), y0, z0 - chord * 0.38), membrane,
                          (0, side * 8, 0), name, pv))


def fly_look(level):
    family = 0 if level < 5 else (1 if level < 10 else 2)
    tier = level - (0, 5, 10)[family]
    _, belly, accent = FLY_PALETTES[family]
    body = FLY_BODIES[level]         # every level its own colour, after its name
    # wing membranes: light for the pterosaurs, dark for the wyverns, fire for the dragons
    membrane = (mix(accent, body, 0.6), mix((0.5, 0.1, 0.1), body, 0.4), mix((0.95, 0.42, 0.08), body, 0.2))[family]
    s = 0.6 + 0.05 * level           # 0.6 .. 1.3
    P = []
    if family == 0:                  # pterosaur: a light body, a long beak and a crest behind the head
        P.append(part("capsule", (0.28, 0.6, 0.3), (0, 0, 0), body, (80, 0, 0), "body"))
        P.append(part("sphere", (0.22, 0.2, 0.36), (0, -0.06, 0.02), belly, name="belly"))
        P.append(part("sphere", (0.24, 0.22, 0.3), (0, 0.16, 0.38), body, name="head"))
        P.append(part("cone", (0.12, 0.5, 0.1), (0, 0.13, 0.7), accent, (90, 0, 0), "beak"))
        P.append(part("cone", (0.05, 0.42 + 0.05 * tier, 0.14), (0, 0.26, 0.14), accent, (-70, 0, 0), "crest"))
        eyes(P, 0.09, 0.2, 0.44, 0.07)
        P.append(part("cone", (0.08, 0.3, 0.08), (0, -0.02, -0.42), body, (-95, 0, 0), "tail"))
        for side in (-1, 1):
            P.append(part("cone", (0.05, 0.18, 0.05), (0.07 * side, -0.17, -0.12), IVORY, (180, 0, 0), "foot"))
        wings(P, (0.12, 0.06, 0.05), 0.85 + 0.05 * tier, 0.5, membrane, 1, False)
        for i in range(tier):
            P.append(part("sphere", (0.06, 0.06, 0.06), (0, 0.16, -0.12 - 0.1 * i), accent, name="gem"))
    elif family == 1:                # wyvern: a stocky body on two legs, bat wings, a spade-tipped tail
        P.append(part("sphere", (0.42, 0.4, 0.7), (0, 0, 0), body, name="body"))
        P.append(part("sphere", (0.3, 0.26, 0.5), (0, -0.08, 0.05), belly, name="belly"))
        P.append(part("capsule", (0.16, 0.3, 0.16), (0, 0.14, 0.36), body, (50, 0, 0), "neck"))
        P.append(part("box", (0.26, 0.2, 0.36), (0, 0.26, 0.56), body, (-5, 0, 0), "head"))
        P.append(part("box", (0.22, 0.06, 0.3), (0, 0.15, 0.6), belly, name="jaw"))
        eyes(P, 0.11, 0.31, 0.64, 0.07)
        for side in (-1, 1):
            P.append(part("cone", (0.06, 0.24 + 0.03 * tier, 0.06), (0.09 * side, 0.42, 0.44), IVORY, (-50, 0, -10 * side), "horn"))
            P.append(part("capsule", (0.11, 0.2, 0.11), (0.13 * side, -0.24, 0.02), body, name="leg"))
        P.append(part("cone", (0.14, 0.8, 0.12), (0, -0.02, -0.72), body, (-95, 0, 0), "tail"))
        P.append(part("box", (0.2, 0.03, 0.2), (0, -0.06, -1.1), accent, (0, 45, 0), "tail_spade"))
        wings(P, (0.16, 0.12, 0.05), 0.95 + 0.05 * tier, 0.65, membrane, 3, True)
        for i in range(tier):
            P.append(part("cone", (0.05, 0.12, 0.06), (0, 0.22, 0.12 - 0.12 * i), accent, (-20, 0, 0), "spike"))
    else:                            # dragon: four legs, a long neck, horns and a ridge of spikes
        P.append(part("capsule", (0.44, 0.9, 0.44), (0, 0, -0.05), body, (85, 0, 0), "body"))
        P.append(part("sphere", (0.34, 0.3, 0.7), (0, -0.1, 0.0), belly, name="belly"))
        P.append(part("capsule", (0.18, 0.5, 0.18), (0, 0.22, 0.48), body, (45, 0, 0), "neck"))
        P.append(part("box", (0.3, 0.22, 0.42), (0, 0.42, 0.76), body, (-5, 0, 0), "head"))
        P.append(part("box", (0.24, 0.08, 0.34), (0, 0.3, 0.8), belly, name="jaw"))
        eyes(P, 0.13, 0.48, 0.84, 0.08)
        for side in (-1, 1):
            P.append(part("cone", (0.07, 0.3 + 0.03 * tier, 0.07), (0.1 * side, 0.56, 0.6), IVORY, (-60, 0, -15 * side), "horn"))
            for z in (0.2, -0.3):
                P.append(part("capsule", (0.12, 0.22, 0.12), (0.16 * side, -0.26, z), body, name="leg"))
        P.append(part("cone", (0.2, 0.9, 0.16), (0, 0.0, -0.9), body, (-95, 0, 0), "tail"))
        for i in range(3 + tier):
            P.append(part("cone", (0.06, 0.16, 0.08), (0, 0.26 - 0.03 * i, 0.32 - 0.16 * i), accent, (-25, 0, 0), "spike"))
        wings(P, (0.18, 0.16, 0.05), 1.05 + 0.06 * tier, 0.8, membrane, 4, True)
        if tier >= 3:
            P.append(part("cylinder", (0.22, 0.08, 0.22), (0, 0.58, 0.74), GOLD, name="crown"))
    return {"scale": round(s, 3), "materialColor": rnd(list(body) + [1.0]), "parts": P}


def animator(prefix, fly):
    hit_normal = "FireBallAttack" if fly else "NormalAttack"
    hit_crit = "SuperBigFireBallAttack" if fly else "CriticalAttack"
    states = [
        {"name": "Idle", "clip": prefix + "_Idle", "length": 1.2, "loop": True, "events": []},
        {"name": "Walk", "clip": prefix + "_Walk", "length": 0.8, "loop": True, "events": []},
        {"name": "Attack01", "clip": prefix + "_Attack01", "length": 0.9, "loop": False,
         "events": [{"time": 0.45 if not fly else 0.5, "function": hit_normal}]},
        {"name": "Attack02", "clip": prefix + "_Attack02", "length": 1.0, "loop": False,
         "events": [{"time": 0.55, "function": hit_normal}]},
        {"name": "CriticalAttack", "clip": prefix + "_CriticalAttack", "length": 1.3, "loop": False,
         "events": [{"time": 0.8, "function": hit_crit}]},
        {"name": "Roar", "clip": prefix + "_Roar", "length": 1.5, "loop": False, "events": []},
        {"name": "Die", "clip": prefix + "_Die", "length": 1.2, "loop": False, "events": []},
    ]
    transitions = [
        {"from": "Idle", "to": "Walk", "when": {"Walk": True}},
        {"from": "Walk", "to": "Idle", "when": {"Walk": False}},
    ]
    for st in ("Attack01", "Attack02", "CriticalAttack", "Roar"):
        transitions.append({"from": st, "to": "Walk", "atEnd": True, "when": {"Walk": True}})
        transitions.append({"from": st, "to": "Idle", "atEnd": True, "when": {"Walk": False}})
    return {"defaultState": "Idle", "parameters": [{"name": "Walk", "type": "bool", "default": False}],
            "states": states, "transitions": transitions, "terminal": ["Die"]}


def ground_kind(level):
    look = ground_look(level)
    s = look["scale"]
    family = level // 4
    biped = family in (0, 3, 4)
    height = 1.45 if biped else 1.0   # in the template's local space (before localScale)
    kind = {
        "resource": "Dinosaur%d" % level, "kind": "ground", "level": level, "isFireDragon": False,
        "dinosaurName": GROUND_NAMES[level], "photo": "photos/Dinosaur%d" % level,
        "isCollected": False, "criticalChance": 0.2,
        "idleHeight": 0.0, "localScale": [s, s, s],
        "collider": {"shape": "capsule", "center": rnd([0, height / 2, 0]), "radius": 0.4, "height": rnd(height)},
        "lifeBar": {"holderLocalPosition": rnd([0, height + 0.35, 0]), "size": [1.0, 0.12],
                    "fill": "lifeBar", "sprite": "GreenLifeBar"},
        "obsPos": [0.0, 0.05, 0.0], "obsScale": rnd([0.9 / height] * 3),  # about 0.9 tall in the cage
        "animator": animator("Dino%d" % level, False),
        "look": look,
    }
    if level < MOUNT_LEVELS:
        kind["mount"] = {"level": level, "ridePoint": [0.0, 1.05 if biped else 0.95, -0.05],
                         "skinRidePoint": [0.0, 1.1 if biped else 1.0, -0.05],
                         "scale": rnd(1.0 + 0.02 * level)}
    return kind


def fly_kind(level):
    look = fly_look(level)
    s = look["scale"]
    hover = 1.2 + 0.03 * level
    return {
        "resource": "FlyDinosaur%d" % level, "kind": "flying", "level": level, "isFireDragon": True,
        "dinosaurName": FLY_NAMES[level], "photo": "photos/FlyDinosaur%d" % level,
        "isCollected": False, "criticalChance": 0.2,
        "idleHeight": rnd(hover), "localScale": [s, s, s],
        "collider": {"shape": "capsule", "center": [0.0, 0.0, 0.0], "radius": 0.35, "height": 0.9},
        "lifeBar": {"holderLocalPosition": [0.0, 0.7, 0.0], "size": [1.0, 0.12],
                    "fill": "lifeBar", "sprite": "GreenLifeBar"},
        "obsPos": [0.0, 0.45, 0.0], "obsScale": [0.45, 0.45, 0.45],
        "fireBall": {"template": "FireBall", "point": [0.0, 0.15, 0.75], "size": rnd(1.0 + 0.05 * level),
                     "speed": 5.0, "radius": 1.0, "boom": "FireBallBoom", "normalBoom": "FireBallNormalBoom"},
        "animator": animator("Dragon%d" % level, True),
        "look": look,
    }


def main():
    kinds = [ground_kind(l) for l in range(MAX_GROUND + 1)] + [fly_kind(l) for l in range(MAX_FLY + 1)]
    doc = {
        "format": "dinoherd-dinosaurs/1",
        "MaxDinosaurLevel": MAX_GROUND,
        "MaxFlyDinosaurLevel": MAX_FLY,
        "bookOrder": [k["resource"] for k in kinds],
        "fireBall": {"template": "FireBall", "speed": 5.0, "radius": 1.0,
                     "look": {"parts": [part("sphere", (0.3, 0.3, 0.3), (0, 0, 0), (1.0, 0.45, 0.1))]}},
        "kinds": kinds,
    }
    from gen_levels import dump  # same compact layout as the level files
    with open(OUT, "w") as f:
        f.write(dump(doc) + "\n")


if __name__ == "__main__":
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
