#!/usr/bin/env python3
"""Writes the figures' animation clips and controllers (assets/Animations/Figures)."""
import json
import os
import sys

OUT = os.path.join(sys.argv[1], "assets/Animations/Figures")
ARM = ["ArmUp", "ArmDown", "Hand"]


def curve(path, component, field, keys, smooth=True):
    return {"path": path, "component": component, "field": field, "smooth": smooth,
            "keys": [[round(t, 3), round(v, 3)] for t, v in keys]}


def balance(path, keys, smooth=True):
    return curve(path, "Balance", "restingAngle", keys, smooth)


def arm(side, piece_keys, speed):
    """piece_keys: per arm piece a list of (time, (x, y)); speed: a constant or keys."""
    curves = []
    for piece, keys in zip(ARM, piece_keys):
        path = piece + side
        curves.append(curve(path, "Arms", "difference.x", [(t, v[0]) for t, v in keys]))
        curves.append(curve(path, "Arms", "difference.y", [(t, v[1]) for t, v in keys]))
        sk = speed if isinstance(speed, list) else [(0, speed), (keys[-1][0], speed)]
        curves.append(curve(path, "Arms", "speed", sk, smooth=False))
    return curves


def hold(side, directions, speed=0.35):
    """A still pose: one direction per arm piece."""
    return arm(side, [[(0, d), (1, d)] for d in directions], speed)


def free(side):
    return arm(side, [[(0, (0, 0)), (1, (0, 0))]] * 3, 0)


def clip(name, length, curves, loop=True):
    return name, {"length": length, "loop": loop, "curves": curves}


def legs(side, up, down, foot):
    return [balance("LegUp" + side, up), balance("LegDown" + side, down), balance("Foot" + side, foot)]


def shift(keys, by, length):
    """The same loop started `by` seconds later: new(t) = old(t - by)."""
    edge = value_at(keys, (length - by) % length)
    moved = sorted(((t + by) % length, v) for t, v in keys[:-1])
    moved = [(t, v) for t, v in moved if 0 < t < length]
    return [(0, edge)] + moved + [(length, edge)]


def value_at(keys, t):
    def mix(a, b, u):
        if isinstance(a, tuple):
            return tuple(x + (y - x) * u for x, y in zip(a, b))
        return a + (b - a) * u
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t0 <= t <= t1:
            return mix(v0, v1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return keys[-1][1]


CLIPS = {}


def add(name, length, curves, loop=True):
    CLIPS[name] = {"length": length, "loop": loop, "curves": curves}


def moves():
    # Standing: legs straight, a slow breath in the chest and a small nod.
    idle = legs("R", [(0, 0), (3, 0)], [(0, 0), (3, 0)], [(0, 0), (3, 0)])
    idle += legs("L", [(0, 0), (3, 0)], [(0, 0), (3, 0)], [(0, 0), (3, 0)])
    idle += [balance("BodyUp", [(0, 0), (1.5, -1.5), (3, 0)]), balance("BodyDown", [(0, 0), (3, 0)]),
             balance("Head", [(0, 0), (1.5, 2.5), (3, 0)])]
    idle += free("R") + free("L")
    add("Idle", 3, idle)
    # Walking: a 0.8 s stride; the stance leg pushes back straight, the swing leg lifts its foot.
    L = 0.8
    up = [(0, 22), (0.4, -22), (0.8, 22)]
    down = [(0, 20), (0.2, 0), (0.4, -22), (0.6, -40), (0.8, 20)]
    foot = [(0, 5), (0.2, 0), (0.4, -10), (0.6, -30), (0.8, 5)]
    walk = legs("R", up, down, foot) + legs("L", shift(up, 0.4, L), shift(down, 0.4, L), shift(foot, 0.4, L))
    walk += [balance("BodyUp", [(0, -6), (0.2, -7.5), (0.4, -6), (0.6, -7.5), (0.8, -6)]),
             balance("BodyDown", [(0, -4), (0.8, -4)]),
             balance("Head", [(0, 1), (0.4, 3), (0.8, 1)])]
    # Arms swing against the legs: the right arm goes forward with the left leg.
    swing_up = [(0, (-0.3, -1)), (0.4, (0.35, -1)), (0.8, (-0.3, -1))]
    swing_down = [(0, (-0.1, -1)), (0.4, (0.7, -1)), (0.8, (-0.1, -1))]
    walk += arm("R", [swing_up, swing_down, swing_down], 0.3)
    walk += arm("L", [shift(k, 0.4, L) for k in (swing_up, swing_down, swing_down)], 0.3)
    add("Walk", L, walk)
    # The shambling walk: short steps, bent forward.
    L = 1.2
    up = [(0, 14), (0.6, -14), (1.2, 14)]
    down = [(0, 10), (0.3, -4), (0.6, -14), (0.9, -30), (1.2, 10)]
    foot = [(0, 0), (0.6, -8), (0.9, -20), (1.2, 0)]
    shamble = legs("R", up, down, foot) + legs("L", shift(up, 0.6, L), shift(down, 0.6, L), shift(foot, 0.6, L))
    shamble += [balance("BodyUp", [(0, -9), (0.6, -11), (1.2, -9)]), balance("BodyDown", [(0, -3), (1.2, -3)]),
                balance("Head", [(0, -6), (0.6, 4), (1.2, -6)])]
    add("ZombieWalk", L, shamble + free("R") + free("L"))
    zidle = legs("R", [(0, 0), (3, 0)], [(0, 0), (3, 0)], [(0, 0), (3, 0)])
    zidle += legs("L", [(0, 0), (3, 0)], [(0, 0), (3, 0)], [(0, 0), (3, 0)])
    zidle += [balance("BodyUp", [(0, -6), (1.5, -8), (3, -6)]), balance("BodyDown", [(0, -2), (3, -2)]),
              balance("Head", [(0, -8), (1.5, 6), (3, -8)])]
    add("ZombieIdle", 3, zidle + free("R") + free("L"))


def arms():
    for side in ("R", "L"):
        add("ArmFree" + side, 1, free(side))
        # A jab: out straight and back.
        jab = [(0, (0.2, -1)), (0.15, (1, 0.15)), (0.3, (1, 0.15)), (0.45, (0.2, -1))]
        if side == "L":
            jab = [(0, (1, 0.15)), (0.15, (0.2, -1)), (0.3, (0.2, -1)), (0.45, (1, 0.15))]
        add("Punch" + side, 0.45, arm(side, [jab, jab, jab], 0.55))
        # Weapon poses: a still hold and the attack it swings through.
        add("ChoppingHold" + side, 1, hold(side, [(0.85, 0.5), (0.2, 1), (0.2, 1)]))
        add("ChoppingAttack" + side, 0.6, arm(side, [
            [(0, (0.85, 0.5)), (0.3, (1, -0.4)), (0.6, (0.85, 0.5))],
            [(0, (0.2, 1)), (0.3, (1, -0.35)), (0.6, (0.2, 1))],
            [(0, (0.2, 1)), (0.3, (1, -0.35)), (0.6, (0.2, 1))]], 0.6))
        add("HandGunHold" + side, 1, hold(side, [(1, 0.02)] * 3))
        recoil = [(0, (1, 0.02)), (0.08, (1, 0.25)), (0.25, (1, 0.02))]
        add("HandGunAttack" + side, 0.25, arm(side, [recoil] * 3, 0.5))
        add("PiercingHold" + side, 1, hold(side, [(0.6, -0.5), (1, 0), (1, 0)]))
        add("PiercingAttack" + side, 0.5, arm(side, [
            [(0, (0.3, -0.9)), (0.2, (1, 0)), (0.5, (0.3, -0.9))],
            [(0, (1, -0.1)), (0.2, (1, 0)), (0.5, (1, -0.1))],
            [(0, (1, -0.1)), (0.2, (1, 0)), (0.5, (1, -0.1))]], 0.6))
        add("StabbingHold" + side, 1, hold(side, [(0.4, -0.9), (1, -0.2), (1, 0)]))
        add("StabbingAttack" + side, 0.5, arm(side, [
            [(0, (0, 1)), (0.25, (1, -0.6)), (0.5, (0, 1))],
            [(0, (0, 1)), (0.25, (1, -0.5)), (0.5, (0, 1))],
            [(0, (0, 1)), (0.25, (1, -0.5)), (0.5, (0, 1))]], 0.6))
        add("ThrowingHold" + side, 1, hold(side, [(-0.2, -1), (0.8, 0.5), (0.8, 0.5)]))
        add("ThrowingAttack" + side, 0.6, arm(side, [
            [(0, (-0.2, -1)), (0.3, (1, 0.6)), (0.6, (-0.2, -1))],
            [(0, (0.8, 0.5)), (0.3, (1, 0.6)), (0.6, (0.8, 0.5))],
            [(0, (0.8, 0.5)), (0.3, (1, 0.6)), (0.6, (0.8, 0.5))]], 0.6))
        add("MagicHold" + side, 1, hold(side, [(0.85, 0.55)] * 3))
        pulse = [(0, (0.85, 0.55)), (0.2, (1, 0.3)), (0.5, (0.85, 0.55))]
        add("MagicAttack" + side, 0.5, arm(side, [pulse] * 3, 0.5))
    add("TwoHandHold", 1, hold("R", [(1, -0.15), (1, 0.05), (1, 0.05)]) +
        hold("L", [(1, -0.15), (1, 0.05), (1, 0.05)]))
    kick = [(0, (1, 0.05)), (0.1, (1, 0.25)), (0.3, (1, 0.05))]
    add("TwoHandAttack", 0.3, arm("R", [[(0, (1, -0.15)), (0.3, (1, -0.15))], kick, kick], 0.5) +
        arm("L", [[(0, (1, -0.15)), (0.3, (1, -0.15))], kick, kick], 0.5))
    # The one attack layer of simple figures: both arms reach forward, and claw in turn.
    add("SimplifyRest", 1, hold("R", [(1, 0.05)] * 3, 0.25) + hold("L", [(1, 0.1)] * 3, 0.25))
    claw_r = [(0, (1, 0.35)), (0.25, (1, -0.35)), (0.5, (1, 0.35))]
    claw_l = [(0, (1, -0.35)), (0.25, (1, 0.35)), (0.5, (1, -0.35))]
    add("SimplifyClaw", 0.5, arm("R", [claw_r] * 3, 0.5) + arm("L", [claw_l] * 3, 0.5))
    add("ArmsFree", 1, free("R") + free("L"))


def toggle(rest, attack):
    return [{"from": rest, "to": attack, "duration": 0.1, "conditions": [{"param": "Attack", "mode": "true"}]},
            {"from": attack, "to": rest, "duration": 0.15, "conditions": [{"param": "Attack", "mode": "false"}]}]


def pose_layer(name, hold_clip, attack_clip):
    return {"name": name, "weight": 0, "default": "Hold",
            "states": [{"name": "Hold", "clip": "Figures/" + hold_clip},
                       {"name": "Attack", "clip": "Figures/" + attack_clip}],
            "transitions": toggle("Hold", "Attack")}


def pose_layers():
    layers = []
    for side in ("L", "R"):
        for pose in ("Chopping", "HandGun", "Piercing", "Stabbing", "Throwing"):
            layers.append(pose_layer(pose + "Arm" + side, pose + "Hold" + side, pose + "Attack" + side))
    layers.append(pose_layer("TwoHandDemo", "TwoHandHold", "TwoHandAttack"))
    layers.append(pose_layer("MagicR", "MagicHoldR", "MagicAttackR"))
    layers.append(pose_layer("MagicL", "MagicHoldL", "MagicAttackL"))
    layers.append(pose_layer("SnowmanAtkR", "ThrowingHoldR", "ThrowingAttackR"))
    return layers


PARAMS = [{"name": "Walk", "type": "bool"}, {"name": "Attack", "type": "bool"},
          {"name": "LookAt", "type": "float", "default": 1}]


def move_layer(idle, walk):
    return {"name": "MoveLayer", "weight": 1, "default": "Idle",
            "states": [{"name": "Idle", "clip": "Figures/" + idle}, {"name": "Walk", "clip": "Figures/" + walk}],
            "transitions": [
                {"from": "Idle", "to": "Walk", "duration": 0.15, "conditions": [{"param": "Walk", "mode": "true"}]},
                {"from": "Walk", "to": "Idle", "duration": 0.25, "conditions": [{"param": "Walk", "mode": "false"}]}]}


def punch_layer(side):
    return {"name": "PunchArm" + side, "weight": 0, "default": "Rest",
            "states": [{"name": "Rest"},
                       {"name": "Punch", "clip": "Figures/Punch" + side}],
            "transitions": toggle("Rest", "Punch")}


def simplify_layer():
    return {"name": "SimplifyAttack", "weight": 0, "default": "Rest",
            "states": [{"name": "Rest", "clip": "Figures/SimplifyRest"},
                       {"name": "Attack", "clip": "Figures/SimplifyClaw"}],
            "transitions": toggle("Rest", "Attack")}


def main():
    os.makedirs(OUT, exist_ok=True)
    moves()
    arms()
    for name, c in CLIPS.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(c, f, separators=(",", ":"))
            f.write("\n")
    human = {"parameters": PARAMS,
             "layers": [move_layer("Idle", "Walk"), punch_layer("R"), punch_layer("L")] + pose_layers() +
                       [simplify_layer()]}
    zombie = {"parameters": PARAMS,
              "layers": [move_layer("ZombieIdle", "ZombieWalk"), simplify_layer()] + pose_layers()}
    for name, ctl in (("HumanAnimator", human), ("ZombieAnimator", zombie)):
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(ctl, f, indent=1)
            f.write("\n")


main()
