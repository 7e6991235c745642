#!/usr/bin/env python3
"""Writes the syringes', simple bombs' and area effects' templates and their catalogue entries.

usage: gen_effects.py REPO_ROOT

Syringes are items whose needle (a small collider at the tip) carries the syringe's component.
Bombs are items whose use lights a fuse (BombFuse) that fires the bomb's effect. Pictures come
from tools/effectart at 100 texels per unit.
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."

LAYER_DEFAULT, LAYER_FX, LAYER_UNIT, LAYER_ITEM, LAYER_EFFECT = 0, 1, 8, 9, 10
UNIT_MASK = 1 << LAYER_UNIT
# Everything a black hole pulls: loose objects, figures, items, blocks, debris.
PULL_MASK = (1 << LAYER_DEFAULT) | (1 << LAYER_UNIT) | (1 << LAYER_ITEM) | (1 << 14) | (1 << 20)


def r(v):
    return round(v, 4)


# ---- Syringes ----

SYRINGES = [
    ("AcidSyringe", {"type": "AcidSyringe", "ImpactLayer": UNIT_MASK, "Dmg": 6, "delay": 0.5}),
    ("HeartSyringe", {"type": "HeartSyringe", "ImpactLayer": UNIT_MASK}),
    ("HeavySyringe", {"type": "HeavySyringe", "ImpactLayer": UNIT_MASK, "gravityScale": 2, "ratioMass": 2}),
    ("WeightlessSyringe", {"type": "WeightlessSyringe", "ImpactLayer": UNIT_MASK, "gravityScale": 0}),
    ("ZombieSyringe", {"type": "ZombieSyringe", "ImpactLayer": UNIT_MASK, "UnitsIgnore": ["Zombie"],
                       "codenameConvert": "Zombie", "EffectCodename": "ConvertFX", "DurationEffect": 1.2}),
    ("SuperSyringe", {"type": "SuperSyringe", "ImpactLayer": UNIT_MASK, "BuffResist": 10}),
]
SYRINGE_SIZE = (0.6, 0.16)


def syringe(name, needle):
    w, h = SYRINGE_SIZE
    return {
        "name": name, "layer": LAYER_ITEM, "tag": "Item",
        "components": [
            {"type": "Rigidbody2D", "mass": 0.2},
            {"type": "ItemController", "model": "Body", "Rg": "", "body": "Body", "relativeBody": "Body",
             "codeName": name, "Dmg": 1, "Weight": 0.2, "RangeUse": 0.7, "TypeWeapon": "Sword",
             "ValueAnimATK_L": "StabbingArmL", "ValueAnimATK_R": "StabbingArmR", "CanBreakMaterial": "NONE",
             "PosSpam": [0.1, 0.0, 0], "angularR": -90, "PosSpamL": [-0.1, 0.0, 0], "angularL": 90},
            {"type": "ActivityItem", "itemController": "", "DirectionPoint": "Body/Tip"},
        ],
        "children": [{
            "name": "Body", "layer": LAYER_ITEM,
            "components": [
                {"type": "SpriteRenderer", "sprite": "Items/" + name, "sortingLayerName": "Unit", "sortingOrder": 20},
                {"type": "Rigidbody2D", "mass": 0.2, "angularDrag": 0.2},
                {"type": "BoxCollider2D", "size": [r(w * 0.75), r(h * 0.8)], "offset": [r(-w * 0.125), 0],
                 "friction": 0.5},
                {"type": "RelativeJoint2D", "connectedBody": "", "autoConfigureOffset": False,
                 "maxForce": 2000, "maxTorque": 500},
                {"type": "ItemCollisionDetect", "itemType": "Plastic"},
            ],
            "children": [
                {"name": "Needle", "layer": LAYER_ITEM, "position": [r(w * 0.375), 0],
                 "components": [{"type": "BoxCollider2D", "size": [r(w * 0.25), 0.04], "friction": 0.2},
                                needle]},
                {"name": "Tip", "position": [r(w / 2), 0]},
            ]}]}


# ---- Bombs ----

def burst(name, colours, sprite, count, speed, size, life, gravity=0.0, blend="Alpha", extra=None):
    ps = {"type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 5, "duration": 0.5,
          "looping": False, "startLifetime": life, "startSpeed": speed, "startSize": size,
          "startRotation": [0, 360], "gravityModifier": gravity, "simulationSpace": "World",
          "maxParticles": count[1], "rateOverTime": 0, "bursts": [{"time": 0, "count": count}],
          "shapeType": "Circle", "radius": 0.15, "startColor": {"min": colours[0], "max": colours[1]},
          "sprite": sprite, "blendMode": blend, "colorOverLifetimeEnabled": True,
          "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
          "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 1], [1, 1.6]]}
    if extra:
        ps.update(extra)
    return {"name": name, "components": [ps]}


def vfx_templates():
    explosion = {"name": "ExplosionFX", "layer": LAYER_FX, "components": [], "children": [
        burst("Flash", ("#fff8d0ff", "#ffe080ff"), "FX/Smoke", [3, 4], [0, 0.3], [2.0, 2.6], [0.12, 0.18],
              blend="Additive"),
        burst("Fire", ("#ffd060ff", "#ff5010ff"), "FX/Flame", [24, 32], [2, 5], [0.35, 0.6], [0.3, 0.55],
              gravity=-0.2),
        burst("Smoke", ("#4a4440d0", "#6a6460d0"), "FX/Smoke", [12, 16], [0.6, 1.6], [0.5, 0.9], [0.9, 1.5],
              gravity=-0.1),
        burst("Sparks", ("#ffe6a0ff", "#ffffffff"), "FX/Spark", [14, 20], [4, 8], [0.05, 0.09], [0.3, 0.6],
              gravity=1, blend="Additive"),
    ]}
    fire = {"name": "FireBurstFX", "layer": LAYER_FX, "components": [], "children": [
        burst("Fire", ("#ffd060ff", "#ff3010ff"), "FX/Flame", [30, 40], [1.5, 3.5], [0.3, 0.5], [0.4, 0.8],
              gravity=-0.3),
        burst("Smoke", ("#3a3430c0", "#5a5450c0"), "FX/Smoke", [8, 12], [0.5, 1.2], [0.4, 0.7], [0.8, 1.3],
              gravity=-0.1),
    ]}
    freeze = {"name": "FreezeFX", "layer": LAYER_FX, "components": [], "children": [
        burst("Flash", ("#e0f8ffff", "#b0e8ffff"), "FX/Smoke", [3, 4], [0, 0.3], [1.8, 2.2], [0.15, 0.2],
              blend="Additive"),
        burst("Shards", ("#a0e0ffff", "#ffffffff"), "FX/Spark", [30, 40], [2, 5], [0.06, 0.12], [0.4, 0.8],
              gravity=0.4, blend="Additive"),
        burst("Mist", ("#c0ecffa0", "#e8faffa0"), "FX/Smoke", [10, 14], [0.4, 1.0], [0.4, 0.8], [0.8, 1.2]),
    ]}
    convert = {"name": "ConvertFX", "layer": LAYER_FX, "components": [], "children": [
        burst("Puff", ("#70c040d0", "#a0e060d0"), "FX/Smoke", [16, 22], [0.6, 1.8], [0.4, 0.8], [0.6, 1.1],
              gravity=-0.15),
        burst("Sparks", ("#c0ff80ff", "#ffffffff"), "FX/Spark", [10, 14], [1.5, 3], [0.05, 0.08], [0.4, 0.7],
              blend="Additive"),
    ]}
    # Particles born on the rim and drawn inwards (negative speed), turning as they go.
    hole = {"name": "BlackHoleFX", "layer": LAYER_FX, "components": [], "children": [
        {"name": "Core", "scale": [5, 5, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "FX/Smoke", "sortingLayerName": "Effect", "sortingOrder": 6,
             "color": "#12061cff"}]},
        {"name": "Swirl", "components": [{
            "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 5, "duration": 1,
            "looping": True, "startLifetime": [0.5, 0.7], "startSpeed": [-5, -3], "startSize": [0.08, 0.2],
            "startRotation": [0, 360], "rotationSpeed": [-360, 360], "simulationSpace": "World",
            "maxParticles": 160, "rateOverTime": 220, "shapeType": "Circle", "radius": 2.2, "radiusThickness": 0.1,
            "startColor": {"min": "#9050e0ff", "max": "#f0c0ffff"}, "sprite": "FX/Spark", "blendMode": "Additive",
            "colorOverLifetimeEnabled": True,
            "colorOverLifetime": [{"time": 0, "color": "#ffffff00"}, {"time": 0.3, "color": "#ffffffff"},
                                  {"time": 1, "color": "#ffffff00"}]}]}]}
    tornado = {"name": "TornadoFX", "layer": LAYER_FX, "components": [], "children": [
        {"name": "Funnel", "components": [{
            "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 5, "duration": 1,
            "looping": True, "startLifetime": [0.8, 1.2], "startSpeed": [2, 4], "startSize": [0.3, 0.6],
            "startRotation": [0, 360], "rotationSpeed": [-200, 200], "gravityModifier": -0.3,
            "simulationSpace": "World", "maxParticles": 90, "rateOverTime": 70, "shapeType": "Cone",
            "angle": 25, "radius": 0.4, "startColor": {"min": "#8a8a90c0", "max": "#c0c0c8c0"},
            "sprite": "FX/Smoke", "colorOverLifetimeEnabled": True,
            "colorOverLifetime": [{"time": 0, "color": "#ffffff00"}, {"time": 0.2, "color": "#ffffffc0"},
                                  {"time": 1, "color": "#ffffff00"}],
            "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 0.5], [1, 2.2]]}]}]}
    snow = {"name": "SnowFX", "layer": LAYER_FX, "components": [], "children": [
        {"name": "Flakes", "position": [0, 6], "components": [{
            "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 8, "duration": 1,
            "looping": True, "startLifetime": [4, 6], "startSpeed": [-2.5, -1.2], "startSize": [0.05, 0.12],
            "startRotation": [0, 360], "gravityModifier": 0.02, "simulationSpace": "World",
            "maxParticles": 400, "rateOverTime": 70, "shapeType": "Edge", "radius": 12,
            "startColor": {"min": "#e8f0ffe0", "max": "#ffffffff"}, "sprite": "FX/Spark"}]}]}
    return [explosion, fire, freeze, convert, hole, tornado, snow]


GRENADE_POWER = 8


def bomb(name, effect, fuse=2.0, size=0.3, remove_after=True, trigger=False, extra_children=None, remove_delay=0,
         extra_components=None):
    """An item of one round body: its use lights the fuse, the fuse fires the effect on the body."""
    body_components = [
        {"type": "SpriteRenderer", "sprite": "Items/" + name, "sortingLayerName": "Unit", "sortingOrder": 20},
        {"type": "Rigidbody2D", "mass": 0.5, "angularDrag": 0.2},
        {"type": "CircleCollider2D", "radius": r(size / 2), "friction": 0.6},
        {"type": "RelativeJoint2D", "connectedBody": "", "autoConfigureOffset": False,
         "maxForce": 2000, "maxTorque": 500},
        {"type": "ItemCollisionDetect", "itemType": "Metal"},
        effect,
    ] + (extra_components or [])
    children = [{"name": "Tip", "position": [r(size / 2), 0]}]
    if trigger:
        children.append({"name": "Trigger", "layer": LAYER_EFFECT, "components": [
            {"type": "CircleCollider2D", "radius": 0.01, "isTrigger": True}]})
    children += extra_children or []
    return {
        "name": name, "layer": LAYER_ITEM, "tag": "Item",
        "components": [
            {"type": "Rigidbody2D", "mass": 0.5},
            {"type": "ItemController", "model": "Body", "Rg": "", "body": "Body", "relativeBody": "Body",
             "codeName": name, "Dmg": 1, "Weight": 0.5, "RangeUse": 0.6, "TypeWeapon": "Bomb",
             "ValueAnimATK_L": "PunchArmL", "ValueAnimATK_R": "PunchArmR", "CanBreakMaterial": "NONE",
             "PosSpam": [0.1, 0.0, 0], "angularR": 0, "PosSpamL": [-0.1, 0.0, 0], "angularL": 0,
             "OnActive": [{"target": "", "component": "BombFuse", "method": "Ignite"}]},
            {"type": "BombTargetActivity", "itemController": "", "DirectionPoint": "Body/Tip"},
            {"type": "BombFuse", "delay": fuse, "RemoveAfter": remove_after, "RemoveDelay": remove_delay,
             "OnExplode": [{"target": "Body", "component": effect["type"], "method": "Use"}]},
        ],
        "children": [{"name": "Body", "layer": LAYER_ITEM, "components": body_components, "children": children}]}


def black_hole(name, tornado):
    # A tornado pulls towards a point above the bomb: into its funnel and up.
    effect = {"type": "BlackHole", "LayerValid": PULL_MASK, "intensity": 40,
              "DurationAlive": 5, "range": 2.5, "Collider": "Body/Trigger", "ShowFX": True, "Main": "Body",
              "colliders": ["Body"], "isTornado": tornado, "center": "Body/Center" if tornado else "",
              "EffectCodename": "TornadoFX" if tornado else "BlackHoleFX", "DurationEffect": 5}
    centre = [{"name": "Center", "position": [0, 1.5]}] if tornado else []
    return bomb(name, effect, fuse=1.5, remove_after=False, trigger=True, extra_children=centre)


def anti_organic(name):
    """A blast that reaches only flesh: instead of a fireball its animator sends out a green ring
    (the bomb stays until the ring has faded)."""
    effect = {"type": "AntiOrganic", "ImpactLayer": UNIT_MASK, "Dmg": 35, "materialCanBreak": "WOODS",
              "RangeBreak": 3, "Power": 6, "range": 3, "animator": "Body"}
    ring = {"name": "Ring", "layer": LAYER_FX, "components": [
        {"type": "SpriteRenderer", "sprite": "FX/Smoke", "sortingLayerName": "Effect", "sortingOrder": 6,
         "color": "#60ff70ff"},
        {"type": "PulseRing", "scale": 0, "alpha": 0}]}
    return bomb(name, effect, fuse=2.0, remove_delay=0.8, extra_children=[ring],
                extra_components=[{"type": "Animator", "controller": "Effects/AntiOrganicAnimator"}])


BOMBS = [
    ("Grenade", lambda n: bomb(n, {"type": "Explosion", "Dmg": 40, "materialCanBreak": "WOODS", "RangeBreak": 3,
                                   "Power": GRENADE_POWER, "range": 3, "EffectCodename": "ExplosionFX",
                                   "DurationEffect": 1.6, "SizeEffect": [1, 1, 1]}, fuse=2.0)),
    ("FireBomb", lambda n: bomb(n, {"type": "FireBomb", "ImpactLayer": UNIT_MASK, "range": 2.5, "delay": 0.2,
                                    "dmg": 0.2, "rate": 0.15, "EffectCodename": "FireBurstFX",
                                    "DurationEffect": 1.5}, fuse=1.5, remove_after=False)),
    ("FreezeBomb", lambda n: bomb(n, {"type": "FreezeBomb", "ImpactLayer": UNIT_MASK, "range": 2.5,
                                      "EffectCodename": "FreezeFX", "DurationEffect": 1.5},
                                  fuse=1.5, remove_after=False)),
    ("BlackHoleBomb", lambda n: black_hole(n, False)),
    ("TornadoBomb", lambda n: black_hole(n, True)),
    ("SnowBomb", lambda n: bomb(n, {"type": "Snow_Dense", "EffectCodename": "SnowFX", "DurationEffect": 30},
                                fuse=0.5, remove_after=False)),
    ("ZombieBomb", lambda n: bomb(n, {"type": "BombConvertible", "range": 2.5,
                                      "codenamesTarget": ["Human", "Soldier", "Doctor", "Ninja", "Kid"],
                                      "codenameConvert": "Zombie", "EffectCodename": "ConvertFX",
                                      "DurationEffect": 1.2}, fuse=1.5)),
    ("AntiOrganicBomb", lambda n: anti_organic(n)),
]


def dump(rel, tree):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tree, indent=1) + "\n")


def merge(rel, entries):
    """Replaces this script's entries of a catalogue (by code name), keeping everyone else's."""
    path = os.path.join(ROOT, rel)
    with open(path) as f:
        kept = json.load(f)["entries"]
    names = {e["CodeName"] for e in entries}
    dump(rel, {"entries": [e for e in kept if e["CodeName"] not in names] + entries})


def main():
    items = []
    for name, needle in SYRINGES:
        dump("assets/Templates/Items/%s.json" % name, syringe(name, needle))
        items.append(name)
    for name, make in BOMBS:
        dump("assets/Templates/Items/%s.json" % name, make(name))
        items.append(name)
    fx = vfx_templates()
    for t in fx:
        dump("assets/Templates/FX/%s.json" % t["name"], t)
    merge("assets/Objects/ItemObjectCollection.json", [{"CodeName": n, "Source": "Items/" + n} for n in items])
    merge("assets/Sprites/SpritesCollectionIcon.json", [{"CodeName": n, "Source": "Items/" + n} for n in items])
    merge("assets/Objects/VFXCollection.json", [{"CodeName": t["name"], "Source": "FX/" + t["name"]} for t in fx])


if __name__ == "__main__":
    main()
