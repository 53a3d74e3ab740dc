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


def rnd(v, k=3):
    if isinstance(v, (list, tuple)):
        return [round(x, k) for x in v]
    return round(v, k)


def part(shape, size, pos, color, rot=(0, 0, 0), name=None):
    p = {"shape": shape, "size": rnd(size), "position": rnd(pos), "rotation": rnd(rot), "color": rnd(list(color) + [1.0])}
    if name:
        p["name"] = name
    return p


def ground_look(level):
    family, tier = divmod(level, 4)
    body, belly, accent = PALETTES[tier]
    s = 0.55 + 0.05 * level          # overall scale: 0.55 (level 0) to 1.5 (level 19)
    parts = []
    if family in (0, 3, 4):          # bipeds: raptor, rex, spinosaurus
        parts.append(part("capsule", (0.45, 0.9, 0.45), (0, 0.75, 0), body, (90, 0, 0), "body"))
        parts.append(part("sphere", (0.34, 0.3, 0.3), (0, 0.72, 0.05), belly, name="belly"))
        parts.append(part("box", (0.34, 0.3, 0.5), (0, 1.15, 0.5), body, (-15, 0, 0), "head"))
        parts.append(part("box", (0.3, 0.08, 0.4), (0, 1.0, 0.55), belly, (-5, 0, 0), "jaw"))
        parts.append(part("cone", (0.18, 0.7, 0.18), (0, 0.7, -0.75), body, (-100, 0, 0), "tail"))
        for side in (-1, 1):
            parts.append(part("capsule", (0.16, 0.55, 0.16), (0.17 * side, 0.3, -0.05), body, name="leg"))
            parts.append(part("capsule", (0.08, 0.25, 0.08), (0.2 * side, 0.75, 0.35), body, (60, 0, 0), "arm"))
            parts.append(part("sphere", (0.06, 0.06, 0.06), (0.14 * side, 1.22, 0.7), (1, 1, 1), name="eye"))
        if family == 4:              # spinosaurus sail
            parts.append(part("cylinder", (0.05, 0.55, 0.8), (0, 1.2, -0.05), accent, (0, 0, 0), "sail"))
    elif family == 1:                # triceratops
        parts.append(part("capsule", (0.6, 1.0, 0.55), (0, 0.55, 0), body, (90, 0, 0), "body"))
        parts.append(part("box", (0.45, 0.4, 0.45), (0, 0.62, 0.6), body, name="head"))
        parts.append(part("cylinder", (0.75, 0.08, 0.75), (0, 0.85, 0.45), accent, (70, 0, 0), "frill"))
        for side in (-1, 1):
            parts.append(part("cone", (0.07, 0.35, 0.07), (0.14 * side, 0.82, 0.85), belly, (70, 0, 0), "horn"))
        parts.append(part("cone", (0.06, 0.2, 0.06), (0, 0.6, 0.88), belly, (80, 0, 0), "nose_horn"))
        parts.append(part("cone", (0.16, 0.5, 0.16), (0, 0.55, -0.65), body, (-100, 0, 0), "tail"))
        for x in (-1, 1):
            for z in (-1, 1):
                parts.append(part("cylinder", (0.16, 0.38, 0.16), (0.22 * x, 0.19, 0.3 * z), body, name="leg"))
    else:                            # stegosaurus
        parts.append(part("capsule", (0.55, 1.05, 0.5), (0, 0.55, 0), body, (90, 0, 0), "body"))
        parts.append(part("box", (0.22, 0.2, 0.3), (0, 0.45, 0.62), body, name="head"))
        for i in range(5):
            z = -0.4 + 0.2 * i
            parts.append(part("cone", (0.08, 0.3, 0.25), (0, 0.88 + 0.08 * (2 - abs(i - 2)), z), accent, name="plate"))
        parts.append(part("cone", (0.14, 0.55, 0.14), (0, 0.5, -0.7), body, (-100, 0, 0), "tail"))
        for side in (-1, 1):
            parts.append(part("cone", (0.04, 0.22, 0.04), (0.1 * side, 0.55, -0.9), accent, (0, 0, 60 * side), "tail_spike"))
        for x in (-1, 1):
            for z in (-1, 1):
                parts.append(part("cylinder", (0.15, 0.35, 0.15), (0.2 * x, 0.18, 0.3 * z), body, name="leg"))
    # grandeur: back spikes from tier 1 of a family, a crown at tier 3, aura for the last family
    if tier >= 1:
        for i in range(tier + 1):
            parts.append(part("cone", (0.06, 0.16, 0.06), (0, 1.05, -0.25 + 0.15 * i), accent, name="spike"))
    if tier == 3:
        parts.append(part("cylinder", (0.22, 0.08, 0.22), (0, 1.4, 0.45), (1.0, 0.85, 0.2), name="crown"))
    if family == 4:
        parts.append(part("sphere", (1.2, 0.05, 1.2), (0, 0.02, 0), (accent[0], accent[1], accent[2]), name="aura"))
    return {"scale": round(s, 3), "materialColor": rnd(list(body) + [1.0]), "parts": parts}


def fly_look(level):
    family = 0 if level < 5 else (1 if level < 10 else 2)
    tier = level - (0, 5, 10)[family]
    body, belly, accent = FLY_PALETTES[family]
    s = 0.6 + 0.05 * level           # 0.6 .. 1.3
    parts = [
        part("capsule", (0.35, 0.8, 0.35), (0, 0, 0), body, (90, 0, 0), "body"),
        part("sphere", (0.26, 0.22, 0.4), (0, -0.06, 0.05), belly, name="belly"),
        part("box", (0.24, 0.2, 0.38), (0, 0.18, 0.5), body, (-10, 0, 0), "head"),
        part("cone", (0.08, 0.6, 0.08), (0, 0.05, -0.65), body, (-95, 0, 0), "tail"),
    ]
    span = 0.8 + 0.1 * family + 0.05 * tier
    for side in (-1, 1):
        parts.append(part("box", (span, 0.03, 0.45), (side * (0.18 + span / 2), 0.1, 0.0), accent, (0, 0, 12 * side), "wing"))
        parts.append(part("sphere", (0.05, 0.05, 0.05), (0.09 * side, 0.25, 0.66), (1, 0.9, 0.2), name="eye"))
    if family >= 1:
        for side in (-1, 1):
            parts.append(part("cone", (0.04, 0.18, 0.04), (0.08 * side, 0.34, 0.42), belly, (-30, 0, 0), "horn"))
    if family == 2:
        parts.append(part("cylinder", (0.2, 0.06, 0.2), (0, 0.36, 0.45), (1.0, 0.85, 0.2), name="crown"))
        for i in range(tier + 1):
            parts.append(part("cone", (0.05, 0.14, 0.05), (0, 0.2, -0.3 + 0.12 * i), accent, name="spike"))
    return {"scale": round(s, 3), "materialColor": rnd(list(body) + [1.0]), "parts": parts}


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
