#!/usr/bin/env python3
"""Writes the weapons' templates (firearms, energy guns, blades and blunt weapons), their bullets and
hit effects, and their catalogue entries.

usage: gen_weapons.py REPO_ROOT

Pictures come from tools/objectart at 100 texels per unit, so each template's size follows its
picture. Other generators' catalogue entries are kept.
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."

L_DEFAULT, L_FX, L_GROUND, L_WALL, L_UNIT, L_ITEM, L_PROJECTILE, L_BLOCK = 0, 1, 6, 7, 8, 9, 11, 14
UNIT_MASK = 1 << L_UNIT
BULLET_IMPACT = (1 << L_DEFAULT) | UNIT_MASK | (1 << L_BLOCK)
BULLET_BLOCK = (1 << L_GROUND) | (1 << L_WALL)
LINE_IMPACT = BULLET_IMPACT | BULLET_BLOCK
MELEE_IMPACT = (1 << L_DEFAULT) | UNIT_MASK | (1 << L_BLOCK)

KINDS = ["Human", "Soldier", "Doctor", "Ninja", "Robot", "WoodenDummy", "Zombie", "Skeleton", "Giant", "Kid"]
OBJECTS = ["WoodenBox", "PlasticBarrel", "GlassPane", "BrickBlock", "ConcreteBlock", "MetalBeam", "IceBlock",
           "WoodenPlank", "WoodenTable"]


def r(v):
    return round(v, 4)


def dump(rel, tree):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tree, indent=1) + "\n")


def load(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)


def burst(colour, count, speed, life, size, sprite="FX/Spark", gravity=0.6, blend="Additive", order=4):
    return {"type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": order, "duration": 0.3,
            "looping": False, "startLifetime": life, "startSpeed": speed, "startSize": size,
            "gravityModifier": gravity, "simulationSpace": "World", "rateOverTime": 0, "maxParticles": 40,
            "bursts": [{"time": 0, "count": count}], "shapeType": "Circle", "radius": 0.03,
            "startColor": colour, "sprite": sprite, "blendMode": blend}


def sound(clip, volume):
    return {"type": "AudioSource", "clip": clip, "volume": volume, "playOnAwake": True}


# ---- Hit effects ----
def effects():
    fx = {
        "BulletSpark": [burst({"min": "#ffd070ff", "max": "#fff2c0ff"}, [8, 12], [1.5, 3.5], [0.12, 0.28],
                              [0.03, 0.06]), sound("Sounds/SFX_ConcreteImpact", 0.3)],
        "BulletDust": [burst({"min": "#7a6650c0", "max": "#b8a488e0"}, [6, 9], [0.6, 1.6], [0.3, 0.6],
                             [0.06, 0.12], sprite="FX/Smoke", gravity=0.3, blend="Alpha"),
                       sound("Sounds/SFX_WoodImpact", 0.35)],
        "BulletFlesh": [burst({"min": "#a00c16ff", "max": "#d8283aff"}, [8, 12], [1.0, 2.8], [0.2, 0.4],
                              [0.04, 0.08], sprite="FX/BloodDrop", gravity=1, blend="Alpha"),
                        sound("Sounds/BloodSplat", 0.45)],
        "BladeHit": [burst({"min": "#fff0c0ff", "max": "#ffffffff"}, [5, 8], [1.0, 2.5], [0.1, 0.22],
                           [0.03, 0.05]), sound("Sounds/SFX_MetalHit", 0.35)],
        "BluntHit": [burst({"min": "#c8c0b0a0", "max": "#f0e8d8d0"}, [5, 7], [0.4, 1.0], [0.2, 0.35],
                           [0.08, 0.14], sprite="FX/Smoke", gravity=0.1, blend="Alpha"),
                     sound("Sounds/Punch", 0.8)],
    }
    for name, comps in fx.items():
        dump("assets/Templates/FX/%s.json" % name, {"name": name, "layer": L_FX, "components": comps})
    # The aim line of a line gun and the marker at its first hit.
    dump("assets/Templates/FX/AimLine.json", {
        "name": "AimLine", "layer": L_FX,
        "components": [{"type": "LineRenderer", "sortingLayerName": "Effect", "sortingOrder": 3,
                        "startWidth": 0.018, "endWidth": 0.01, "startColor": "#ff3030d0",
                        "endColor": "#ff303050", "useWorldSpace": True}]})
    dump("assets/Templates/FX/AimMarker.json", {
        "name": "AimMarker", "layer": L_FX, "scale": [0.35, 0.35, 1],
        "components": [{"type": "SpriteRenderer", "sprite": "FX/Spark", "sortingLayerName": "Effect",
                        "sortingOrder": 5, "color": "#ff4040ff"}]})
    # Hit effects by the struck thing's code name: "<name>_In_FXImpact".
    by_name = {"Ground": "BulletSpark", "MetalBeam": "BulletSpark", "Robot": "BulletSpark",
               "WoodenDummy": "BulletDust", "Skeleton": "BulletDust"}
    for name in OBJECTS:
        by_name.setdefault(name, "BulletDust")
    for kind in KINDS:
        by_name.setdefault(kind, "BulletFlesh")
    own = {n + "_In_FXImpact" for n in by_name} | {"BladeHit", "BluntHit", "AimLine", "AimMarker"}
    kept = [e for e in load("assets/Objects/VFXCollection.json")["entries"] if e["CodeName"] not in own]
    entries = kept + [{"CodeName": n + "_In_FXImpact", "Source": "FX/" + fx_name} for n, fx_name in by_name.items()]
    entries += [{"CodeName": n, "Source": "FX/" + n} for n in ("BladeHit", "BluntHit", "AimLine", "AimMarker")]
    dump("assets/Objects/VFXCollection.json", {"entries": entries})


# ---- Bullets ----
# name, picture, size (w, h), mass, budget (BreakThrough), sticks, trail colour, lifetime
BULLETS = [
    ("Bullet9mm", "Items/Bullet", (0.11, 0.04), 0.05, 10, False, "#ffe08cc0", 2.0),
    ("Bullet556", "Items/Bullet", (0.11, 0.04), 0.05, 14, False, "#ffe8a0c0", 2.0),
    ("BulletSniper", "Items/Bullet", (0.11, 0.04), 0.05, 40, False, "#fff4d0e0", 2.5),
    ("Pellet", "Items/Pellet", (0.04, 0.04), 0.02, 9, True, "#d0d0d0a0", 1.2),
]


def bullet(name, sprite, size, mass, budget, sticks, trail, life):
    return {
        "name": name, "layer": L_PROJECTILE,
        "components": [
            {"type": "Rigidbody2D", "mass": mass, "gravityScale": 0.15, "angularDrag": 0, "drag": 0},
            {"type": "CircleCollider2D", "radius": r(size[1] / 2), "isTrigger": True},
            {"type": "MaterialCustom", "BreakThrough": budget},
            {"type": "ProjectileTrigger", "ImpactLayer": BULLET_IMPACT, "BlockLayer": BULLET_BLOCK,
             "UnitLayer": UNIT_MASK, "MyCollider": "", "myRigidbody": "", "MyMaterialCustom": "",
             "ForceImpac": 200, "ratiForceReduce": 15, "FXBlockCodeName": "Ground", "IsCanFixed": sticks,
             "LifeTime": life},
            {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Effect", "sortingOrder": 2},
            {"type": "TrailRenderer", "sortingLayerName": "Effect", "sortingOrder": 1, "time": 0.06,
             "startWidth": r(size[1] * 0.8), "endWidth": 0, "startColor": trail, "endColor": "#ffffff00",
             "minVertexDistance": 0.05},
            {"type": "TrailClearWithPool"},
        ]}


def bullets():
    for entry in BULLETS:
        dump("assets/Templates/Projectiles/%s.json" % entry[0], bullet(*entry))
    kept = [e for e in load("assets/Objects/ObjectProjectileCollection.json")["entries"]
            if e["CodeName"] not in {b[0] for b in BULLETS}]
    dump("assets/Objects/ObjectProjectileCollection.json",
         {"entries": kept + [{"CodeName": b[0], "Source": "Projectiles/" + b[0]} for b in BULLETS]})


# ---- Firearms ----
# Each: picture size, muzzle height (from the picture's centre), grip, item values and the shot.
GUNS = [
    {"name": "Glock", "cat": "FIREARMS", "size": (0.34, 0.2), "muzzleY": 0.07, "weight": 0.6, "dmg": 20,
     "hole": 2, "push": 60, "breaks": "FLESH", "range": 8, "reload": 0.35, "bullet": "Bullet9mm",
     "force": 150, "grip": (0.1, 0.02)},
    {"name": "M4A1", "cat": "FIREARMS", "size": (0.76, 0.18), "muzzleY": 0.03, "weight": 1.0, "dmg": 16,
     "hole": 2, "push": 50, "breaks": "FLESH", "range": 12, "reload": 0.1, "bullet": "Bullet556",
     "force": 200, "grip": (0.16, 0.0), "twoHand": True},
    {"name": "Remington870", "cat": "FIREARMS", "size": (0.9, 0.14), "muzzleY": 0.04, "weight": 1.2, "dmg": 9,
     "hole": 1, "push": 40, "breaks": "FLESH", "range": 6, "reload": 0.9, "bullet": "Pellet",
     "force": 50, "grip": (0.22, 0.0), "pellets": 6, "twoHand": True},
    {"name": "M40S", "cat": "FIREARMS", "size": (1.06, 0.16), "muzzleY": 0.0, "weight": 1.4, "dmg": 60,
     "hole": 3, "push": 120, "breaks": "BRICK", "range": 20, "reload": 1.6, "bullet": "BulletSniper",
     "force": 300, "grip": (0.26, 0.0), "twoHand": True},
    {"name": "LaserPistol", "cat": "ENERGY", "size": (0.34, 0.18), "muzzleY": 0.05, "weight": 0.7, "dmg": 12,
     "hole": 2, "push": 40, "breaks": "METAL", "range": 10, "reload": 0.2, "line": True,
     "grip": (0.1, 0.02)},
]


def shooter(g, pivot, muzzle_flash):
    s = {"type": "Shooter", "ReloadTime": g["reload"], "pivotSpam": pivot, "center": "Body/Breech", "localArm": True,
         "FightOnStart": True, "SmartArm": True,
         # The same values when a figure or a machine drives the action without the item.
         "dmgDefault": g["dmg"], "breakMeshDefault": g["hole"], "ForceImpactDefault": g["push"],
         "CanBreakMaterialDefault": g["breaks"], "directionPointDefault": "Body/Muzzle",
         "OnShooted": [{"target": "", "component": "SoundsController",
                                              "method": "PlaySound"}]}
    if g.get("line"):
        s.update({"Raycast": True, "rangeRayCast": 20, "rangeSphereCast": 0.03, "ImpactLayer": LINE_IMPACT,
                  "LineTemplate": "FX/AimLine", "FxImpact": "FX/AimMarker", "TimeFxImpactDelay": 0.6})
    else:
        s.update({"Raycast": False, "ProjectileTrigger": True, "bulletObj": "Projectiles/" + g["bullet"],
                  "vanTocBullet": g["force"]})
        if muzzle_flash:
            s["particle"] = "Body/Muzzle"
    return s


def gun(g):
    w, h = g["size"]
    gx, gy = g["grip"]
    muzzle = [r(w / 2 + 0.02), r(g["muzzleY"])]
    flash = burst({"min": "#ffd060ff", "max": "#fff8d0ff"}, [6, 9], [0.6, 1.6], [0.04, 0.09], [0.05, 0.1])
    flash.update({"playOnAwake": False, "shapeType": "Cone", "angle": 20})
    # The barrel runs from the breech to the muzzle: shots leave along it.
    children = [{"name": "Muzzle", "layer": L_ITEM, "position": muzzle, "components": [flash]},
                {"name": "Breech", "layer": L_ITEM, "position": [r(-w / 4), muzzle[1]]}]
    root_comps = [
        {"type": "Rigidbody2D", "mass": g["weight"]},
        {"type": "ItemController", "model": "Body", "Rg": "", "body": "Body", "relativeBody": "Body",
         "codeName": g["name"], "Dmg": g["dmg"], "Weight": g["weight"], "RangeUse": g["range"],
         "ParameterPhysic": 0, "ParameterRangeBreakBody": g["hole"], "ParameterForceImpact": g["push"],
         "TypeWeapon": "Gun", "IsTwoHand": g.get("twoHand", False), "ValueAnimATK_L": "HandGunArmL",
         "ValueAnimATK_R": "HandGunArmR", "CanBreakMaterial": g["breaks"], "PosSpam": [gx, gy, 0],
         "angularR": 0, "PosSpamL": [-gx, gy, 0], "angularL": 0},
        {"type": "ActivityItem", "itemController": "", "DirectionPoint": "Body/Muzzle"},
        {"type": "SoundsController", "CodeName": g["name"], "Duration": 0.05},
    ]
    bindings = []
    if g.get("pellets"):
        # One action per pellet, each along its own muzzle: the spread of a shotgun's cone.
        n = g["pellets"]
        for i in range(n):
            spread = (i - (n - 1) / 2) * 0.035
            name = "Pellet%d" % i
            s = shooter(g, "Body/" + name, i == 0)
            children.append({"name": name, "layer": L_ITEM, "position": [muzzle[0], r(muzzle[1] + spread)],
                             "components": [s]})
            bindings.append({"target": "Body/" + name, "component": "Shooter", "method": "OnActiveItem"})
    else:
        root_comps.append(shooter(g, "Body/Muzzle", True))
        bindings.append({"target": "", "component": "Shooter", "method": "OnActiveItem"})
    root_comps[1]["OnActive"] = bindings
    if g.get("line"):
        root_comps[1]["OnHoldActive"] = [{"target": "", "component": "Shooter",
                                          "method": "PreviewLineHoldShootNoUser"}]
        root_comps[1]["UnActiveShootEvent"] = [{"target": "", "component": "Shooter",
                                                "method": "OffVisualLineInRaycast"}]
    return {
        "name": g["name"], "layer": L_ITEM, "tag": "Item", "components": root_comps,
        "children": [{
            "name": "Body", "layer": L_ITEM,
            "components": [
                {"type": "SpriteRenderer", "sprite": "Items/" + g["name"], "sortingLayerName": "Unit",
                 "sortingOrder": 20},
                {"type": "Rigidbody2D", "mass": g["weight"], "angularDrag": 0.2},
                {"type": "BoxCollider2D", "size": [w, h], "friction": 0.5},
                {"type": "RelativeJoint2D", "connectedBody": "", "autoConfigureOffset": False,
                 "maxForce": 2000, "maxTorque": 500},
                {"type": "ItemCollisionDetect", "itemType": "Metal"},
            ],
            "children": children}]}


# ---- Melee ----
MELEE = [
    {"name": "Knife", "cat": "STABBING", "size": (0.5, 0.1), "weight": 0.3, "dmg": 10, "physic": 1.0, "hole": 3,
     "push": 30, "breaks": "FLESH", "range": 0.8, "anim": "Stabbing", "sound": "Metal", "fx": "BladeHit",
     "grip": ([0.12, 0.0], -90, [-0.12, 0.0], 90)},
    {"name": "BaseballBat", "cat": "BLUNT", "size": (0.9, 0.1), "weight": 0.8, "dmg": 14, "physic": 1.5, "hole": 0,
     "push": 60, "breaks": "WOODS", "range": 1.0, "anim": "Chopping", "sound": "Wood", "fx": "BluntHit",
     "grip": ([0.3, 0.0], -80, [-0.3, 0.0], 80)},
    {"name": "Sword", "cat": "SLASHING", "size": (1.1, 0.08), "weight": 1.0, "dmg": 16, "physic": 1.2, "hole": 4,
     "push": 40, "breaks": "FLESH", "range": 1.2, "anim": "Chopping", "sound": "Metal", "fx": "BladeHit",
     "grip": ([0.4, 0.0], -80, [-0.4, 0.0], 80)},
    {"name": "Axe", "cat": "SLASHING", "size": (0.8, 0.12), "weight": 1.4, "dmg": 20, "physic": 1.5, "hole": 5,
     "push": 70, "breaks": "BRICK", "range": 1.0, "anim": "Chopping", "sound": "Metal", "fx": "BladeHit",
     "grip": ([0.28, 0.0], -80, [-0.28, 0.0], 80)},
]


def melee(m):
    w, h = m["size"]
    posR, angR, posL, angL = m["grip"]
    return {
        "name": m["name"], "layer": L_ITEM, "tag": "Item",
        "components": [
            {"type": "Rigidbody2D", "mass": m["weight"]},
            {"type": "ItemController", "model": "Body", "Rg": "", "body": "Body", "relativeBody": "Body",
             "codeName": m["name"], "Dmg": m["dmg"], "Weight": m["weight"], "RangeUse": m["range"],
             "ParameterPhysic": m["physic"], "ParameterRangeBreakBody": m["hole"],
             "ParameterForceImpact": m["push"], "TypeWeapon": "Sword",
             "ValueAnimATK_L": m["anim"] + "ArmL", "ValueAnimATK_R": m["anim"] + "ArmR",
             "CanBreakMaterial": m["breaks"], "PosSpam": posR + [0], "angularR": angR,
             "PosSpamL": posL + [0], "angularL": angL},
            {"type": "ActivityItem", "itemController": "", "DirectionPoint": "Body/Tip"},
        ],
        "children": [{
            "name": "Body", "layer": L_ITEM,
            "components": [
                {"type": "SpriteRenderer", "sprite": "Items/" + m["name"], "sortingLayerName": "Unit",
                 "sortingOrder": 20},
                {"type": "Rigidbody2D", "mass": m["weight"], "angularDrag": 0.2},
                {"type": "BoxCollider2D", "size": [w, h], "friction": 0.5},
                {"type": "RelativeJoint2D", "connectedBody": "", "autoConfigureOffset": False,
                 "maxForce": 2000, "maxTorque": 500},
                {"type": "ItemCollisionDetect", "itemType": m["sound"]},
                {"type": "MeleeOnImpactCollider", "ImpactLayer": MELEE_IMPACT, "StartImpact": 2.5,
                 "DPSTime": 0.1, "FX_Impact": "FX/" + m["fx"], "ScaleFX": 1},
            ],
            "children": [{"name": "Tip", "position": [r(w / 2), 0]}]}]}


def catalogue(weapons):
    names = [w["name"] for w in weapons]
    items = [e for e in load("assets/Objects/ItemObjectCollection.json")["entries"] if e["CodeName"] not in names]
    dump("assets/Objects/ItemObjectCollection.json",
         {"entries": items + [{"CodeName": n, "Source": "Items/" + n} for n in names]})
    icons = [e for e in load("assets/Sprites/SpritesCollectionIcon.json")["entries"] if e["CodeName"] not in names]
    dump("assets/Sprites/SpritesCollectionIcon.json",
         {"entries": icons + [{"CodeName": n, "Source": "Items/" + n} for n in names]})
    # Their code names are already in the memory table's categories (game/config/CatalogueNames.h).


def main():
    effects()
    bullets()
    for g in GUNS:
        dump("assets/Templates/Items/%s.json" % g["name"], gun(g))
    for m in MELEE:
        dump("assets/Templates/Items/%s.json" % m["name"], melee(m))
    catalogue(GUNS + MELEE)


if __name__ == "__main__":
    main()
