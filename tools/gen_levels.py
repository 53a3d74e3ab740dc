#!/usr/bin/env python3
"""Generates the 53 campaign level files and the line-up table.

    python3 tools/gen_levels.py            # writes content/data/levels/BLevel*.json
                                           # and content/data/Xml/LevelInfo.xml
    python3 tools/gen_levels.py --report   # also prints the campaign ramp

Standard library only. The output is committed; re-run after changing this file and
review the diff. Levels that play badly are tuned through HAND_ROWS / TUNING below
rather than by editing the JSON (a regeneration would undo hand edits).

Conventions (see content/data/levels/README.md): y is up, yaw 0 faces +z, yaw 90 faces
+x, the right of yaw a is (cos a, 0, -sin a); a left turn lowers the yaw.
"""
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "content", "data")
RUNNER = json.load(open(os.path.join(DATA, "runner.json")))

LEVELS = 53
LANE = RUNNER["laneHalfWidth"]
SHOOT_SPEED = RUNNER["bulletShootSpeed"]
TAIL = 12.0            # end trigger -> road end (the hero walks this after the trigger)
START_CLEAR = 12.0     # no runner object in the first units of the road
FLOOR_AHEAD = 7.0      # floor origin = road end + heading * FLOOR_AHEAD
MAX_GROUND = 19        # must agree with content/data/dinosaurs.json
MAX_CAGE_LEVEL = 8     # mounts exist for 0..9 (dinosaurs.json); keep a spare

# ----------------------------------------------------------------------------- geometry

def heading(yaw):
    a = math.radians(yaw)
    return (math.sin(a), 0.0, math.cos(a))


def right(yaw):
    a = math.radians(yaw)
    return (math.cos(a), 0.0, -math.sin(a))


def add(p, q, k=1.0):
    return (p[0] + q[0] * k, p[1] + q[1] * k, p[2] + q[2] * k)


def r3(v):
    return [round(v[0], 3), round(v[1], 3), round(v[2], 3)]


class Road:
    """Analytic road: straights and circular arcs. Control points are emitted densely
    enough that a Catmull-Rom through them follows the analytic path within millimetres."""

    def __init__(self):
        self.sections = []  # (kind, s0, length, p0, yaw0, turn_deg, radius)
        self.pos = (0.0, 0.0, 0.0)
        self.yaw = 0.0
        self.s = 0.0
        self.points = [self.pos]

    def straight(self, length):
        self.sections.append(("straight", self.s, length, self.pos, self.yaw, 0.0, 0.0))
        n = max(1, int(math.ceil(length / 6.0)))
        h = heading(self.yaw)
        for i in range(1, n + 1):
            self.points.append(add(self.pos, h, length * i / n))
        self.pos = add(self.pos, h, length)
        self.s += length

    def arc(self, turn_deg, radius):
        length = abs(math.radians(turn_deg)) * radius
        self.sections.append(("arc", self.s, length, self.pos, self.yaw, turn_deg, radius))
        n = max(2, int(math.ceil(abs(turn_deg) / 10.0)))
        start_pos, start_yaw = self.pos, self.yaw
        for i in range(1, n + 1):
            p, _ = self._arc_at(start_pos, start_yaw, turn_deg, radius, length * i / n)
            self.points.append(p)
        self.pos, self.yaw = self._arc_at(start_pos, start_yaw, turn_deg, radius, length)
        self.s += length

    @staticmethod
    def _arc_at(p0, yaw0, turn_deg, radius, d):
        sign = 1.0 if turn_deg > 0 else -1.0   # + = right turn (yaw grows)
        centre = add(p0, right(yaw0), sign * radius)
        dyaw = math.degrees(d / radius) * sign
        yaw = yaw0 + dyaw
        # position = centre - sign * radius * right(yaw)
        return add(centre, right(yaw), -sign * radius), yaw

    def frame(self, s):
        for kind, s0, length, p0, yaw0, turn, radius in self.sections:
            if s <= s0 + length + 1e-9:
                d = max(0.0, s - s0)
                if kind == "straight":
                    return add(p0, heading(yaw0), d), yaw0
                return self._arc_at(p0, yaw0, turn, radius, d)
        return self.pos, self.yaw

    def place(self, s, lateral, y=0.0):
        p, yaw = self.frame(s)
        q = add(p, right(yaw), lateral)
        return (q[0], y, q[2]), yaw

    def arcs(self):
        return [(s0, length, turn) for kind, s0, length, _, _, turn, _ in self.sections if kind == "arc"]


# ----------------------------------------------------------------------------- campaign ramp

def ramp(n):
    """Per-level parameters; n is the level index (0 = BLevel1)."""
    t = n / (LEVELS - 1)
    return {
        "t": t,
        "run_length": round(70 + 110 * t),          # start -> end trigger
        "row_gap": 11.0 - 4.5 * t,                 # distance between object rows
        "cages": 2 if n == 0 else min(6, 3 + n // 12),
        "cage_base": min(MAX_CAGE_LEVEL - 1, n // 7),
        "bends": 0 if n < 2 else min(4, 1 + n // 12),
        "obstacle_share": 0.15 + 0.45 * t,
        "hp_bonus": int(round(60 * t / 10.0)) * 10,
    }


def cage_hp(level, r):
    # base gun: 10 per hit every 0.4 s, about 7 hits while a cage is in reach;
    # later cages expect gun upgrades or pattern gates (hand-tuned cap 130)
    return min(130, 30 + 8 * level + int(round(r["hp_bonus"] * 2 / 3 / 10.0)) * 10)


# Hand-authored rows for the first levels: (s, kind, params). s is measured from the road start.
HAND_ROWS = {
    0: [  # BLevel1: two level-0 cages (the first-merge tip needs an equal pair), no obstacles
        (16.0, "cage", {"cages": [(0.0, 0)]}),
        (30.0, "gates", {"left": ("FireRate", False), "right": ("FireRate", True)}),
        (42.0, "cage", {"cages": [(-0.9, 0)]}),
        (54.0, "slot", {"lateral": 1.2, "money": True}),
    ],
    1: [
        (15.0, "cage", {"cages": [(-1.0, 0)]}),
        (26.0, "gates", {"left": ("DualShot", False), "right": ("FireRate", True)}),
        (37.0, "cage", {"cages": [(1.0, 0)]}),
        (47.0, "barrier", {"pattern": "side", "side": -1}),
        (56.0, "cage", {"cages": [(-0.8, 1)]}),
        (63.0, "slot", {"lateral": 1.2, "money": True}),
    ],
}


def pick_gate_pair(rng, n, fire_distance_left, used_patterns):
    # a pattern gate (DualShot, Double) changes the gun once; offer each at most once a level
    kinds = ["FireRate", "FireRate"] + [k for k in ("DualShot", "Double") if k not in used_patterns]
    if fire_distance_left > 0:
        kinds.append("FireDistance")
    good = rng.choice(kinds)
    used_patterns.add(good)
    if good in ("DualShot", "Double"):
        bad = ("FireRate", True) if rng.random() < 0.6 else ("FireDistance", True)
    else:
        bad = (good, True)
    pair = [(good, False), bad]
    rng.shuffle(pair)
    return {"left": pair[0], "right": pair[1]}


def plan_rows(n, r, rng, road, s_end):
    if n in HAND_ROWS:
        return HAND_ROWS[n]
    rows = []
    reach_max = SHOOT_SPEED * (RUNNER["baseAttackDistance"] + RUNNER["fireDistanceStep"] * 2)
    last_cage_s = s_end - (reach_max + RUNNER["mountSwapSeconds"] * RUNNER["runSpeed"] + 2.5)
    s = START_CLEAR + 2.0
    positions = []
    while s < s_end - 4.0:
        positions.append(s)
        s += r["row_gap"] * rng.uniform(0.85, 1.15)
    cage_slots = [p for p in positions if p <= last_cage_s]
    want_cages = min(r["cages"], len(cage_slots))
    # spread cages over the allowed rows
    cage_rows = set()
    if want_cages:
        step = len(cage_slots) / want_cages
        for i in range(want_cages):
            cage_rows.add(cage_slots[min(len(cage_slots) - 1, int(i * step + step / 2))])
    fire_distance_left = 2
    used_patterns = set()
    key_done = n < 2 or (n % 2 == 1)
    slot_done = False
    for p in positions:
        if p in cage_rows:
            lvl = r["cage_base"]
            roll = rng.random()
            if roll < 0.3 and lvl > 0:
                lvl -= 1
            elif roll > 0.85 and n >= 10:
                lvl += 1
            lat = rng.choice([-1.0, 0.0, 1.0])
            params = {"cages": [(lat, lvl)]}
            if rng.random() < r["obstacle_share"] and lat != 0.0:
                params["barrier_side"] = -1 if lat > 0 else 1
            rows.append((p, "cage", params))
            continue
        roll = rng.random()
        if not slot_done and p > s_end * 0.55:
            rows.append((p, "slot", {"lateral": rng.choice([-1.2, 1.2]), "money": n < 10 or rng.random() < 0.5}))
            slot_done = True
        elif not key_done and p > s_end * 0.3:
            rows.append((p, "keybox", {"lateral": rng.choice([-1.0, 0.0, 1.0])}))
            key_done = True
        elif roll < r["obstacle_share"]:
            rows.append((p, "barrier", {"pattern": rng.choice(["side", "centre", "sides"]), "side": rng.choice([-1, 1])}))
        elif roll < r["obstacle_share"] + 0.35:
            pair = pick_gate_pair(rng, n, fire_distance_left, used_patterns)
            fire_distance_left -= sum(1 for g in pair.values() if g == ("FireDistance", False))
            rows.append((p, "gates", pair))
        else:
            rows.append((p, "barrier", {"pattern": "side", "side": rng.choice([-1, 1])}))
    return rows


# ----------------------------------------------------------------------------- level build

class Builder:
    def __init__(self, road):
        self.road = road
        self.objects = []
        self.counts = {}

    def name(self, base):
        self.counts[base] = self.counts.get(base, 0) + 1
        return "%s%d" % (base, self.counts[base])

    def put(self, type_, base, s, lateral, y=0.0, **extra):
        pos, yaw = self.road.place(s, lateral, y)
        obj = {"type": type_, "name": self.name(base), "position": r3(pos), "yaw": round(yaw, 2)}
        obj.update(extra)
        self.objects.append(obj)
        return obj


def gate_label(buff):
    if buff == "DualShot":
        return {"picture": "dualshot", "showNumber": False, "name": "DualShot"}
    if buff == "Double":
        return {"picture": "doublegun", "showNumber": False, "name": "DoubleGun"}
    return {"picture": "", "showNumber": True, "name": buff}


def build_level(n):
    rng = random.Random(1000 + n)
    r = ramp(n)
    road = Road()
    run = r["run_length"]
    # Road: start straight, bends separated by straights, a final straight of >= 26 units
    final_straight = TAIL + 16.0
    road.straight(14.0)
    bends = r["bends"]
    budget = run + TAIL - 14.0 - final_straight
    yaw_total = 0.0
    for b in range(bends):
        turn = rng.choice([1, -1]) * rng.uniform(25, 55)
        if abs(yaw_total + turn) > 75:
            turn = -turn
        radius = rng.uniform(12, 16)
        arc_len = abs(math.radians(turn)) * radius
        remaining_bends = bends - b
        straight = max(10.0, (budget - arc_len * remaining_bends) / remaining_bends - 0.5)
        straight = min(straight, budget - arc_len)
        if straight < 10.0:
            break
        road.arc(turn, radius)
        yaw_total += turn
        budget -= arc_len
        if b < bends - 1:
            road.straight(straight)
            budget -= straight
    road.straight(max(final_straight, budget + final_straight))
    total = road.s
    s_end = total - TAIL

    b = Builder(road)
    W = LANE
    # turn triggers: just before every bend
    for s0, length, turn in road.arcs():
        b.put("turnTrigger", "TurnTrigger", max(1.0, s0 - 1.5), 0.0, left=turn < 0, size=[2 * W + 2, 3.0, 0.5])

    cages_freed = []
    for s, kind, params in plan_rows(n, r, rng, road, s_end):
        if kind == "cage":
            for lat, lvl in params["cages"]:
                b.put("cage", "Cage", s, lat, level=lvl, hp=cage_hp(lvl, r), size=[1.2, 1.4, 1.2])
                cages_freed.append(lvl)
            side = params.get("barrier_side")
            if side:
                b.put("obstacle", "Barrier", s, side * 1.4, size=[1.2, 1.0, 0.6], shape="box", color=[0.55, 0.42, 0.3, 1])
        elif kind == "gates":
            for lat, key in ((-1.0, "left"), (1.0, "right")):
                buff, debuff = params[key]
                b.put("gate", "Gate", s, lat, BuffType=buff, isDebuff=debuff, label=gate_label(buff), size=[1.9, 2.2, 0.3])
        elif kind == "barrier":
            pat = params["pattern"]
            if pat == "side":
                b.put("obstacle", "Barrier", s, params["side"] * 1.2, size=[1.6, 1.0, 0.6], shape="box", color=[0.55, 0.42, 0.3, 1])
            elif pat == "centre":
                b.put("obstacle", "Rock", s, 0.0, size=[1.4, 1.2, 1.0], shape="rock", color=[0.5, 0.5, 0.52, 1])
            else:
                for side in (-1, 1):
                    b.put("obstacle", "Barrier", s, side * 1.65, size=[1.1, 1.0, 0.6], shape="box", color=[0.55, 0.42, 0.3, 1])
        elif kind == "slot":
            b.put("slotMachine", "SlotMachine", s, params["lateral"], isMoneyBox=params["money"], maxHP=100, size=[1.0, 1.5, 0.8])
        elif kind == "keybox":
            b.put("keyBox", "KeyBox", s, params["lateral"], hp=30 + 10 * min(3, n // 15), size=[1.0, 1.0, 1.0])

    b.put("endTrigger", "EndTrigger", s_end, 0.0, size=[2 * W + 4, 3.0, 0.5])
    b.put("plates", "Plates", s_end + 1.0, 0.0, count=RUNNER["plateCount"], spacing=RUNNER["plateSpacing"])
    # decorations beside the road
    s = 3.0
    shapes = ["tree", "tree", "rock", "fern", "crystal"]
    while s < total - 2:
        for side in (-1, 1):
            if rng.random() < 0.55:
                shape = rng.choice(shapes)
                b.put("decoration", "Deco", s + rng.uniform(-1.5, 1.5), side * rng.uniform(W + 2.0, W + 6.0),
                      shape=shape, scale=round(rng.uniform(0.8, 1.6), 2), rotateSelf=(shape == "crystal"))
        s += 6.0

    end_pos, end_yaw = road.frame(total)
    h = heading(end_yaw)
    floor_pos = add(end_pos, h, FLOOR_AHEAD)
    floor_yaw = end_yaw + 90.0   # local +x points back at the road's end, enemies face it
    cells = []
    order = [0.0, -1.25, 1.25, -2.5, 2.5]
    for row, x in enumerate((2.25, 3.75, 5.25)):
        for z in order:
            i = len(cells)
            cells.append({"name": "Grid%d" % i, "localPosition": [x, 0.0, z],
                          "tag": "GridTip" if (n == 0 and i < 2) else ""})
    level = {
        "format": "dinoherd-level/1",
        "name": "BLevel%d" % (n + 1),
        "index": n,
        "LevelID": n,
        "laneHalfWidth": LANE,
        "road": {"interpolation": "catmull-rom-centripetal", "points": [r3(p) for p in road.points]},
        "extraSplines": [],
        "objects": b.objects,
        "floor": {
            "name": "floor",
            "position": r3(floor_pos),
            "yaw": round(floor_yaw % 360.0, 2),
            "cellSize": [1.35, 0.05, 1.15],
            "cells": cells,
            "enemy": {"name": "Enemy", "localPosition": [0.0, 0.0, 0.0]},
            "gridLine": {"name": "GridLine", "picture": {"name": "GridLinePicture", "rows": 3, "columns": 5,
                                                          "center": [3.75, 0.01, 0.0], "cellSize": [1.5, 1.25],
                                                          "lineWidth": 0.04, "color": [1.0, 1.0, 1.0, 0.65]}},
        },
        "boardCamera": {"position": r3(add(add(end_pos, h, -3.0), (0, 1, 0), 9.0)),
                        "lookAt": r3(add(floor_pos, h, -1.5)), "fov": 75},
    }
    return level, cages_freed, s_end


# ----------------------------------------------------------------------------- line-ups

def strength(levels):
    return sum((l + 1) ** 2 for l in levels)


def merge_pairs(roster, always_upto=1, cap=15):
    roster = sorted(roster)
    changed = True
    while changed:
        changed = False
        for lvl in range(0, MAX_GROUND):
            if roster.count(lvl) >= 2 and (lvl <= always_upto or len(roster) > cap - 3):
                roster.remove(lvl)
                roster.remove(lvl)
                roster.append(lvl + 1)
                roster.sort()
                changed = True
                break
    return roster


def buy_level(advances):
    grants, left, times = 0, 9, 0
    for _ in range(advances):
        if left <= 0:
            grants += 1
            left = 9 + 5 * times
            times += 1
        else:
            left -= 1
    return min(15, grants)


def make_lineup(target, count):
    count = max(1, min(15, count))
    while count > 1 and target < count:
        count -= 1
    lvl = max(0, min(MAX_GROUND, int(math.floor(math.sqrt(max(1.0, target) / count))) - 1))
    levels = [lvl] * count
    i = 0
    while i < count and lvl + 1 <= MAX_GROUND:
        trial = levels[:]
        trial[i] = lvl + 1
        if strength(trial) > target:
            break
        levels = trial
        i += 1
    return sorted(levels, reverse=True)


def lineup_rows(levels):
    slots = [-1] * 15
    order = [2, 1, 3, 0, 4]
    k = 0
    for row in range(3):
        for col in order:
            if k < len(levels):
                slots[row * 5 + col] = levels[k]
                k += 1
    return [",".join(str(v) for v in slots[row * 5:row * 5 + 5]) for row in range(3)]


def simulate(cages_by_level):
    """Rough roster model. Army strength S = sum of (level + 1)^2 (hit points and damage
    both grow with (level + 1)^2). 'good' frees every cage, buys a dinosaur
    when it can afford one and merges well (low pairs at once, higher pairs when the 15
    cells overflow). 'sloppy' misses a third of the cages, never buys, never merges and
    only every second time trashes its weakest unit to make room for a stronger one."""
    good, bad = [], []
    coins, bought, swap = 0, 0, 0
    table = []
    for n, cages in enumerate(cages_by_level):
        good += cages
        for lvl in (cages[: max(1, int(round(len(cages) * 0.67)))] if n else cages):
            if len(bad) < 15:
                bad.append(lvl)
            elif lvl > min(bad):
                swap += 1
                if swap % 2 == 0:
                    bad.remove(min(bad))
                    bad.append(lvl)
        bl = buy_level(n)
        for _ in range(2):
            price = 200 + 100 * bought
            if coins >= price:
                coins -= price
                bought += 1
                good.append(bl)
        good = merge_pairs(good, always_upto=1, cap=18)[-15:]
        t = n / (LEVELS - 1)
        # Late line-ups stay just under the sloppy player's strength: above it a careful player
        # whose roster runs thinner than the model's lost a level five times over.
        target = min((0.5 + 0.35 * t) * strength(good), min(0.95, 0.7 + 0.5 * t) * strength(bad))
        count = round(len(good) * (0.6 + 0.5 * t))
        enemies = make_lineup(target, count)
        table.append({"good": good[:], "bad": bad[:], "enemies": enemies})
        coins += 2 * sum(2 * l + 4 for l in enemies) + 120
    return table


# ----------------------------------------------------------------------------- main

def _flat(v):
    return not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v))


def dump(v, ind=0):
    """JSON with one object per line where the object holds only scalars and scalar lists."""
    pad = "  " * ind
    if isinstance(v, dict):
        if all(_flat(x) for x in v.values()) and len(json.dumps(v)) <= 160:
            return json.dumps(v, separators=(", ", ": "))
        items = ['%s  %s: %s' % (pad, json.dumps(k), dump(x, ind + 1)) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if _flat(v) and len(json.dumps(v)) <= 100:
            return json.dumps(v, separators=(", ", ": "))
        items = [pad + "  " + dump(x, ind + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(v)


def main():
    os.makedirs(os.path.join(DATA, "levels"), exist_ok=True)
    cages_by_level, info = [], []
    for n in range(LEVELS):
        level, cages, s_end = build_level(n)
        with open(os.path.join(DATA, "levels", "BLevel%d.json" % (n + 1)), "w") as f:
            f.write(dump(level) + "\n")
        cages_by_level.append(cages)
        info.append((s_end, level))
    table = simulate(cages_by_level)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<LevelInfo>"]
    for n, row in enumerate(table):
        r1, r2, r3_ = lineup_rows(row["enemies"])
        lines.append('  <Level id="%d"><row1>%s</row1><row2>%s</row2><row3>%s</row3></Level>' % (n, r1, r2, r3_))
    lines.append("</LevelInfo>")
    with open(os.path.join(DATA, "Xml", "LevelInfo.xml"), "w") as f:
        f.write("\n".join(lines) + "\n")
    if "--report" in sys.argv:
        print("lvl  road  cages(levels)          objs  good S / bad S / enemy S  enemies")
        for n, (s_end, level) in enumerate(info):
            row = table[n]
            obst = sum(1 for o in level["objects"] if o["type"] == "obstacle")
            print("%3d  %4.0f  %-22s %3d  %6d / %6d / %6d   %s" % (
                n + 1, s_end, str(cages_by_level[n]), obst, strength(row["good"]), strength(row["bad"]),
                strength(row["enemies"]), row["enemies"]))


if __name__ == "__main__":
    main()
