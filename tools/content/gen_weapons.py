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
    ("Bullet762", "Items/Bullet", (0.11, 0.04), 0.05, 16, False, "#ffd880c0", 2.0),
    # Thrown blades and bolts stick in the first figure they pierce.
    ("ThrownKnife", "Items/ThrownKnife", (0.3, 0.06), 0.1, 8, True, "#ffffff40", 2.5),
    ("ThrownJavelin", "Items/ThrownJavelin", (0.9, 0.04), 0.3, 14, True, "#ffffff30", 3.0),
    ("Bolt", "Items/Bolt", (0.4, 0.04), 0.08, 12, True, "#ffffff40", 2.5),
]


def bullet(name, sprite, size, mass, budget, sticks, trail, life):
    return {
        "name": name, "layer": L_PROJECTILE,
        "components": [
            {"type": "Rigidbody2D", "mass": mass, "gravityScale": 0.15 if sprite.endswith(("Bullet", "Pellet")) else 0.5,
             "angularDrag": 0, "drag": 0},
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
    {"name": "AK47", "cat": "FIREARMS", "size": (0.82, 0.2), "muzzleY": 0.04, "weight": 1.1, "dmg": 22,
     "hole": 2, "push": 60, "breaks": "WOODS", "range": 12, "reload": 0.14, "bullet": "Bullet762",
     "force": 200, "grip": (0.16, 0.0), "twoHand": True},
    {"name": "Minigun", "cat": "FIREARMS", "size": (1.04, 0.22), "muzzleY": 0.04, "weight": 2.6, "dmg": 10,
     "hole": 2, "push": 40, "breaks": "FLESH", "range": 12, "reload": 0.03, "bullet": "Bullet556",
     "force": 200, "grip": (0.2, -0.04), "twoHand": True},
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
# Grips: the hand holds the weapon a distance d from its centre along the blade, so the seat's offset
# is that distance turned by the grip angle (mirrored for the left hand).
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
    # A long three-pronged spear: it reaches further than the knife and stabs deeper.
    {"name": "Trident", "cat": "STABBING", "size": (1.4, 0.14), "weight": 1.2, "dmg": 18, "physic": 1.2, "hole": 4,
     "push": 50, "breaks": "FLESH", "range": 1.5, "anim": "Stabbing", "sound": "Metal", "fx": "BladeHit",
     "grip": ([0.26, -0.15], -30, [-0.26, -0.15], 30)},
    # Light and long: it cuts harder than the sword.
    {"name": "Katana", "cat": "SLASHING", "size": (1.2, 0.06), "weight": 0.8, "dmg": 22, "physic": 1.4, "hole": 4,
     "push": 40, "breaks": "FLESH", "range": 1.3, "anim": "Chopping", "sound": "Metal", "fx": "BladeHit",
     "grip": ([0.42, 0.0], 0, [-0.42, 0.0], 0)},
    # The running chain cuts at the slightest touch and again every tenth of a second it stays on a
    # body, each cut lighter than a blade's blow; its motor sounds while it is used.
    {"name": "Chainsaw", "cat": "SLASHING", "size": (0.9, 0.18), "weight": 2.0, "dmg": 7, "physic": 0.6, "hole": 4,
     "push": 25, "breaks": "FLESH", "range": 1.0, "anim": "Chopping", "sound": "Metal", "fx": "BladeHit",
     "grip": ([0.23, -0.193], -40, [-0.23, -0.193], 40), "start": 0.3, "rest": 0.1, "motor": 0.45},
]


L_BLADE, L_BLADE_RESTING = 17, 18
# The cutting part of each blade, as a share of its length from the tip: it hurts on a layer of its
# own and rests on another (passing through figures) for a moment after each blow. Blunt weapons
# hurt with the whole body.
BLADE_SHARE = {"Knife": 0.6, "Sword": 0.72, "Axe": 0.3, "Trident": 0.25, "Katana": 0.78, "Chainsaw": 0.62}
BLADE_REST = 0.3


def melee(m):
    w, h = m["size"]
    posR, angR, posL, angL = m["grip"]
    share = BLADE_SHARE.get(m["name"])
    edge = {"type": "MeleeOnImpactCollider", "ImpactLayer": MELEE_IMPACT, "StartImpact": m.get("start", 2.5),
            "DPSTime": 0.1,
            "FX_Impact": "FX/" + m["fx"], "ScaleFX": 1}
    if share:
        handle = [{"type": "BoxCollider2D", "size": [r(w * (1 - share)), h], "offset": [r(-w * share / 2), 0],
                   "friction": 0.5}]
        blade = [{"name": "Blade", "layer": L_BLADE, "position": [r(w / 2 - w * share / 2), 0], "components": [
            {"type": "BoxCollider2D", "size": [r(w * share), h], "friction": 0.5},
            dict(edge, rgBody="Body"),
            {"type": "DurationMelee", "isStartAwake": True, "DurationDelayAtk": m.get("rest", BLADE_REST),
             "layerMaskImpact": L_BLADE, "layerMaskBlock": L_BLADE_RESTING, "isLayerPlayer": UNIT_MASK}]}]
        body_edge = []
    else:
        handle = [{"type": "BoxCollider2D", "size": [w, h], "friction": 0.5}]
        blade = []
        body_edge = [edge]
    controller = {"type": "ItemController", "model": "Body", "Rg": "", "body": "Body", "relativeBody": "Body",
                  "codeName": m["name"], "Dmg": m["dmg"], "Weight": m["weight"], "RangeUse": m["range"],
                  "ParameterPhysic": m["physic"], "ParameterRangeBreakBody": m["hole"],
                  "ParameterForceImpact": m["push"], "TypeWeapon": "Sword",
                  "ValueAnimATK_L": m["anim"] + "ArmL", "ValueAnimATK_R": m["anim"] + "ArmR",
                  "CanBreakMaterial": m["breaks"], "PosSpam": posR + [0], "angularR": angR,
                  "PosSpamL": posL + [0], "angularL": angL}
    root = [{"type": "Rigidbody2D", "mass": m["weight"]}, controller,
            {"type": "ActivityItem", "itemController": "", "DirectionPoint": "Body/Tip"}]
    if "motor" in m:
        # Each use (every frame of a fight, a tap of the popup's button) keeps the motor's loop going.
        controller["OnActive"] = [{"target": "", "component": "SoundsController", "method": "PlaySound"}]
        root.append({"type": "SoundsController", "CodeName": m["name"], "Duration": m["motor"]})
    return {
        "name": m["name"], "layer": L_ITEM, "tag": "Item",
        "components": root,
        "children": [{
            "name": "Body", "layer": L_ITEM,
            "components": [
                {"type": "SpriteRenderer", "sprite": "Items/" + m["name"], "sortingLayerName": "Unit",
                 "sortingOrder": 20},
                {"type": "Rigidbody2D", "mass": m["weight"], "angularDrag": 0.2},
            ] + handle + [
                {"type": "RelativeJoint2D", "connectedBody": "", "autoConfigureOffset": False,
                 "maxForce": 2000, "maxTorque": 500},
                {"type": "ItemCollisionDetect", "itemType": m["sound"]},
            ] + body_edge,
            "children": [{"name": "Tip", "position": [r(w / 2), 0]}] + blade}]}


# ---- Cone guns, staffs, throwers and the rocket ----
def item_root(name, size, weight, dmg, hole, push, breaks, rng, kind, direction, twoHand=False, grip=(0.1, 0.0),
              anim="HandGun", activity="ActivityItem", physic=0):
    gx, gy = grip
    return [
        {"type": "Rigidbody2D", "mass": weight},
        {"type": "ItemController", "model": "Body", "Rg": "", "body": "Body", "relativeBody": "Body",
         "codeName": name, "Dmg": dmg, "Weight": weight, "RangeUse": rng, "ParameterPhysic": physic,
         "ParameterRangeBreakBody": hole, "ParameterForceImpact": push, "TypeWeapon": kind,
         "IsTwoHand": twoHand, "ValueAnimATK_L": anim + "ArmL", "ValueAnimATK_R": anim + "ArmR",
         "CanBreakMaterial": breaks, "PosSpam": [gx, gy, 0], "angularR": 0, "PosSpamL": [-gx, gy, 0],
         "angularL": 0},
        {"type": activity, "itemController": "", "DirectionPoint": direction},
        {"type": "SoundsController", "CodeName": name, "Duration": 0.05},
    ]


def item_body(name, size, weight, children, sound="Metal", extra=None):
    w, h = size
    comps = [
        {"type": "SpriteRenderer", "sprite": "Items/" + name, "sortingLayerName": "Unit", "sortingOrder": 20},
        {"type": "Rigidbody2D", "mass": weight, "angularDrag": 0.2},
        {"type": "BoxCollider2D", "size": [w, h], "friction": 0.5},
        {"type": "RelativeJoint2D", "connectedBody": "", "autoConfigureOffset": False,
         "maxForce": 2000, "maxTorque": 500},
        {"type": "ItemCollisionDetect", "itemType": sound},
    ] + (extra or [])
    return {"name": "Body", "layer": L_ITEM, "components": comps, "children": children}


def bind(target, component, method):
    return [{"target": target, "component": component, "method": method}]


def spray(colours, count, speed, life, size, angle, sprite, blend="Additive", gravity=-0.1):
    ps = burst(colours, count, speed, life, size, sprite=sprite, gravity=gravity, blend=blend)
    # Each cast restarts the spray: a burst and a short stream that ends before the next cast.
    ps.update({"playOnAwake": False, "duration": 0.1, "rateOverTime": 160, "shapeType": "Cone", "angle": angle,
               "radius": 0.02, "maxParticles": 160,
               "colorOverLifetimeEnabled": True,
               "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
               "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 0.6], [1, 1.8]]})
    return ps


# Cone guns: hurt every body part in a sector in front of the muzzle.
CONES = [
    {"name": "Flamethrower", "size": (0.84, 0.16), "muzzleY": 0.02, "weight": 1.6, "dmg": 3, "hole": 1,
     "push": 15, "breaks": "FLESH", "range": 2.4, "angle": 40, "reload": 0.12, "delay": 0.1,
     "fx": "FlameLick", "grip": (0.12, -0.02),
     "spray": (({"min": "#ffd060ff", "max": "#ff5010ff"}), [14, 18], [5, 7], [0.35, 0.5], [0.16, 0.3], 12,
               "FX/Flame")},
    {"name": "SonicBlaster", "size": (0.5, 0.24), "muzzleY": 0.02, "weight": 1.2, "dmg": 4, "hole": 0,
     "push": 600, "breaks": "NONE", "range": 3.2, "angle": 90, "reload": 0.8, "delay": 0.05,
     "fx": "SonicRing", "grip": (0.0, -0.06),
     "spray": (({"min": "#c0a0ffc0", "max": "#ffffffe0"}), [10, 14], [5, 7], [0.3, 0.4], [0.1, 0.2], 40,
               "FX/Spark")},
]


def cone_gun(g):
    w, h = g["size"]
    muzzle = [r(w / 2 + 0.02), r(g["muzzleY"])]
    cone = {"type": "ConeGun", "range": g["range"], "targetMask": UNIT_MASK, "viewAngle": g["angle"],
            "ReloadTime": g["reload"], "particle": "Body/Muzzle/Spray", "FightOnStart": True,
            "FxObj": "FX/" + g["fx"], "DelayCast": g["delay"], "center": "Body/Breech",
            "dmgDefault": g["dmg"], "breakMeshDefault": g["hole"], "ForceImpactDefault": g["push"],
            "CanBreakMaterialDefault": g["breaks"], "directionPointDefault": "Body/Muzzle",
            "OnShooted": bind("", "SoundsController", "PlaySound")}
    root = item_root(g["name"], g["size"], g["weight"], g["dmg"], g["hole"], g["push"], g["breaks"],
                     g["range"] * 0.8, "Gun", "Body/Muzzle", twoHand=True, grip=g["grip"])
    root.append(cone)
    root[1]["OnActive"] = bind("", "ConeGun", "OnActiveItem")
    # The spray leaves along the barrel: the emitter's up axis turned onto +x.
    children = [{"name": "Muzzle", "layer": L_ITEM, "position": muzzle, "children": [
                    {"name": "Spray", "rotation": [0, 0, -90], "components": [spray(*g["spray"])]}]},
                {"name": "Breech", "layer": L_ITEM, "position": [r(-w / 4), muzzle[1]]}]
    return {"name": g["name"], "layer": L_ITEM, "tag": "Item", "components": root,
            "children": [item_body(g["name"], g["size"], g["weight"], children)]}


# Staffs: cast an area effect on a random body part of the nearest enemy.
STAFFS = [
    {"name": "FireStaff", "spell": "FireSpell", "glow": {"min": "#ffd060ff", "max": "#ff6010ff"}, "reload": 2.0},
    {"name": "IceStaff", "spell": "FrostSpell", "glow": {"min": "#c0f0ffff", "max": "#60c0ffff"}, "reload": 2.5},
]
STAFF_SIZE = (1.12, 0.1)


def staff(s):
    w, h = STAFF_SIZE
    glow = burst(s["glow"], [10, 14], [0.3, 1.0], [0.3, 0.5], [0.06, 0.12], gravity=-0.2)
    glow["playOnAwake"] = False
    magic = {"type": "Magical", "ReloadTime": s["reload"], "particle": "Body/Tip", "FightOnStart": True,
             "ObjSpam": "Spells/" + s["spell"], "DurationSpam": 3}
    root = item_root(s["name"], STAFF_SIZE, 0.8, 0, 0, 0, "NONE", 8, "Gun", "Body/Tip", grip=(0.1, 0.0))
    root.append(magic)
    root[1]["OnActive"] = bind("", "Magical", "OnActiveItem")
    children = [{"name": "Tip", "layer": L_ITEM, "position": [r(w / 2 - 0.05), 0], "components": [glow]}]
    return {"name": s["name"], "layer": L_ITEM, "tag": "Item", "components": root,
            "children": [item_body(s["name"], STAFF_SIZE, 0.8, children, sound="Wood")]}


def spells():
    """The objects a staff casts: an effect that goes off where it appears, with its own sound."""
    fire = {"name": "FireSpell", "layer": L_FX, "components": [
        {"type": "FireBomb", "ImpactLayer": UNIT_MASK, "range": 0.6, "delay": 0.2, "dmg": 0.3, "rate": 0.15,
         "EffectCodename": "FireBurstFX", "DurationEffect": 1.2, "SizeEffect": [0.5, 0.5, 1]},
        sound("Sounds/MagicCast", 0.6)]}
    frost = {"name": "FrostSpell", "layer": L_FX, "components": [
        {"type": "FreezeBomb", "ImpactLayer": UNIT_MASK, "range": 0.6, "EffectCodename": "FreezeFX",
         "DurationEffect": 1.2, "SizeEffect": [0.5, 0.5, 1]},
        sound("Sounds/MagicCast", 0.6)]}
    for t in (fire, frost):
        dump("assets/Templates/Spells/%s.json" % t["name"], t)


def cone_effects():
    lick = {"name": "FlameLick", "layer": L_FX, "components": [
        burst({"min": "#ffd060ff", "max": "#ff4010ff"}, [4, 6], [0.3, 0.8], [0.2, 0.4], [0.08, 0.14],
              sprite="FX/Flame", gravity=-0.4, blend="Alpha")]}
    ring = {"name": "SonicRing", "layer": L_FX, "components": [
        burst({"min": "#d0c0ffa0", "max": "#ffffffd0"}, [8, 10], [1.5, 2.5], [0.15, 0.25], [0.04, 0.07])]}
    for t in (lick, ring):
        dump("assets/Templates/FX/%s.json" % t["name"], t)
    merge_vfx([t["name"] for t in (lick, ring)])


def merge_vfx(names):
    kept = [e for e in load("assets/Objects/VFXCollection.json")["entries"] if e["CodeName"] not in names]
    dump("assets/Objects/VFXCollection.json", {"entries": kept + [{"CodeName": n, "Source": "FX/" + n} for n in names]})


# Throwers: a figure hurls what the item holds, one at a time by the reload.
THROWERS = [
    {"name": "ThrowingKnife", "size": (0.4, 0.1), "weight": 0.3, "dmg": 18, "hole": 3, "push": 40,
     "breaks": "WOODS", "range": 6, "reload": 0.6, "bullet": "ThrownKnife", "force": 60, "grip": (0.1, 0.0)},
    {"name": "Javelin", "size": (1.24, 0.06), "weight": 0.8, "dmg": 32, "hole": 4, "push": 120,
     "breaks": "WOODS", "range": 8, "reload": 1.2, "bullet": "ThrownJavelin", "force": 200, "grip": (0.2, 0.0)},
    {"name": "Crossbow", "size": (0.6, 0.22), "weight": 1.0, "dmg": 26, "hole": 3, "push": 80,
     "breaks": "WOODS", "range": 10, "reload": 1.0, "bullet": "Bolt", "force": 90, "grip": (0.0, -0.04),
     "twoHand": True},
    {"name": "GrenadeLauncher", "size": (0.7, 0.2), "weight": 1.3, "dmg": 30, "hole": 3, "push": 50,
     "breaks": "WOODS", "range": 9, "reload": 1.5, "bullet": "LauncherGrenade", "force": 60, "grip": (0.1, -0.04),
     "twoHand": True, "solid": True},
]


def thrower(t):
    w, h = t["size"]
    muzzle = [r(w / 2 + 0.04), 0.02 if t.get("solid") else 0.0]
    s = {"type": "Shooter", "ReloadTime": t["reload"], "pivotSpam": "Body/Muzzle", "center": "Body/Breech",
         "localArm": True, "FightOnStart": True, "SmartArm": True, "Raycast": False,
         "ProjectileTrigger": not t.get("solid"), "bulletObj": "Projectiles/" + t["bullet"],
         "vanTocBullet": t["force"], "dmgDefault": t["dmg"], "breakMeshDefault": t["hole"],
         "ForceImpactDefault": t["push"], "CanBreakMaterialDefault": t["breaks"],
         "directionPointDefault": "Body/Muzzle", "OnShooted": bind("", "SoundsController", "PlaySound")}
    root = item_root(t["name"], t["size"], t["weight"], t["dmg"], t["hole"], t["push"], t["breaks"], t["range"],
                     "Gun", "Body/Muzzle", twoHand=t.get("twoHand", False), grip=t["grip"])
    root.append(s)
    root[1]["OnActive"] = bind("", "Shooter", "OnActiveItem")
    children = [{"name": "Muzzle", "layer": L_ITEM, "position": muzzle},
                {"name": "Breech", "layer": L_ITEM, "position": [r(-w / 4), muzzle[1]]}]
    return {"name": t["name"], "layer": L_ITEM, "tag": "Item", "components": root,
            "children": [item_body(t["name"], t["size"], t["weight"], children,
                                   sound="Wood" if t["name"] in ("Javelin", "Crossbow") else "Metal")]}


def launcher_grenade():
    """A solid round that goes off where it first strikes anything."""
    name = "LauncherGrenade"
    everything = (1 << L_DEFAULT) | (1 << L_GROUND) | (1 << L_WALL) | UNIT_MASK | (1 << L_ITEM) | (1 << L_BLOCK)
    dump("assets/Templates/Projectiles/%s.json" % name, {
        "name": name, "layer": L_PROJECTILE,
        "components": [
            {"type": "Rigidbody2D", "mass": 0.2, "gravityScale": 0.8, "angularDrag": 0},
            {"type": "CircleCollider2D", "radius": 0.04, "friction": 0.5},
            {"type": "Projectile", "Dmg": 0, "Delay": 0, "layer": everything, "range": 0.1,
             "OnActiveEvent": bind("", "Explosion", "Use")},
            {"type": "Explosion", "Dmg": 30, "materialCanBreak": "WOODS", "RangeBreak": 3, "Power": 6, "range": 1.8,
             "EffectCodename": "ExplosionFX", "DurationEffect": 1.6, "SizeEffect": [0.7, 0.7, 1],
             "hapticTypes": "MediumImpact"},
            {"type": "SpriteRenderer", "sprite": "Items/" + name, "sortingLayerName": "Effect", "sortingOrder": 2},
            {"type": "TrailRenderer", "sortingLayerName": "Effect", "sortingOrder": 1, "time": 0.15,
             "startWidth": 0.05, "endWidth": 0, "startColor": "#d0d0d080", "endColor": "#ffffff00",
             "minVertexDistance": 0.05},
            {"type": "TrailClearWithPool"},
        ]})
    return name


ROCKET_SIZE = (0.1, 0.56)


def rocket():
    """A steerable rocket: its use fires it along its nose; aimed first, it homes on the nearest figure
    and goes off at the end of its drive or when it bounces off something it struck."""
    name = "HomingRocket"
    w, h = ROCKET_SIZE
    exhaust = {"type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 3, "duration": 3,
               "looping": False, "playOnAwake": False, "startLifetime": [0.3, 0.6], "startSpeed": [1, 2],
               "startSize": [0.12, 0.22], "startRotation": [0, 360], "gravityModifier": 0,
               "simulationSpace": "World", "maxParticles": 150, "rateOverTime": 70, "shapeType": "Cone",
               "angle": 10, "radius": 0.02, "startColor": {"min": "#ffd070ff", "max": "#d0d0d0f0"},
               "sprite": "FX/Smoke", "colorOverLifetimeEnabled": True,
               "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
               "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 0.6], [1, 2.0]]}
    charge = {"type": "BombForce", "rig": "", "MaxForce": 9, "MinForce": 3, "parameterScaleForce": 8,
              "DurationExplosion": 2.5, "DurationDelayDestroy": 1.0, "particlePush": "Body/Exhaust",
              "Visual": "Body", "rotateSpeed": 450, "DelayArming": 0.3,
              "StartExplosion": bind("Body", "Explosion", "Use")}
    root = item_root(name, ROCKET_SIZE, 0.5, 1, 0, 0, "NONE", 0.6, "Bomb", "Body/Nose",
                     activity="BombTargetActivity", anim="Punch", grip=(0.0, 0.0))
    root.append(charge)
    root[1]["OnActive"] = bind("", "BombForce", "OnActiveItem")
    root[1]["Weight"] = 0.5
    blast = {"type": "Explosion", "Dmg": 45, "materialCanBreak": "BRICK", "RangeBreak": 4, "Power": 9, "range": 2.2,
             "EffectCodename": "ExplosionFX", "DurationEffect": 1.6, "SizeEffect": [1, 1, 1]}
    impact = {"type": "ActiveBombWithImpact", "bomb": "", "impactLayerMask": UNIT_MASK | (1 << L_DEFAULT) | (1 << L_BLOCK)}
    children = [{"name": "Nose", "position": [0, r(h / 2)]},
                {"name": "Exhaust", "position": [0, r(-h / 2)], "rotation": [0, 0, 180], "components": [exhaust]}]
    body = item_body(name, ROCKET_SIZE, 0.5, children, extra=[blast, impact])
    return {"name": name, "layer": L_ITEM, "tag": "Item", "components": root, "children": [body]}


def catalogue(weapons):
    # Entries already listed keep their place; new ones go at the end.
    names = [w["name"] for w in weapons]
    for rel in ("assets/Objects/ItemObjectCollection.json", "assets/Sprites/SpritesCollectionIcon.json"):
        entries = [e for e in load(rel)["entries"]]
        for e in entries:
            if e["CodeName"] in names:
                e["Source"] = "Items/" + e["CodeName"]
        listed = {e["CodeName"] for e in entries}
        dump(rel, {"entries": entries + [{"CodeName": n, "Source": "Items/" + n} for n in names if n not in listed]})
    # Their code names are already in the memory table's categories (game/config/CatalogueNames.h).


def main():
    effects()
    bullets()
    for g in GUNS:
        dump("assets/Templates/Items/%s.json" % g["name"], gun(g))
    for m in MELEE:
        dump("assets/Templates/Items/%s.json" % m["name"], melee(m))
    for g in CONES:
        dump("assets/Templates/Items/%s.json" % g["name"], cone_gun(g))
    for s in STAFFS:
        dump("assets/Templates/Items/%s.json" % s["name"], staff(s))
    for t in THROWERS:
        dump("assets/Templates/Items/%s.json" % t["name"], thrower(t))
    dump("assets/Templates/Items/HomingRocket.json", rocket())
    grenade = launcher_grenade()
    kept = [e for e in load("assets/Objects/ObjectProjectileCollection.json")["entries"] if e["CodeName"] != grenade]
    dump("assets/Objects/ObjectProjectileCollection.json",
         {"entries": kept + [{"CodeName": grenade, "Source": "Projectiles/" + grenade}]})
    spells()
    cone_effects()
    catalogue(GUNS + MELEE + CONES + STAFFS + THROWERS + [{"name": "HomingRocket"}])


if __name__ == "__main__":
    main()
