#!/usr/bin/env python3
"""Writes the traps', the drones' and the UFO's templates and their catalogue entries.

usage: gen_traps.py REPO_ROOT

Every entry is an item of the BOMB tab's TRAPS grid: bombs whose use lights a fuse, contact charges,
hazards that hurt what touches them, and flying machines whose use switches them on and off
(FlyingSwitch) so that they hunt figures on their own. Pictures come from tools/trapart at 100
texels per unit; the parts they throw out (sub-bombs, spikes, shell pieces, the UFO's bomb) are
pooled templates under Templates/Traps.
"""
import json
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."

LAYER_DEFAULT, LAYER_FX, LAYER_GROUND, LAYER_WALL, LAYER_UNIT, LAYER_ITEM = 0, 1, 6, 7, 8, 9
LAYER_EFFECT, LAYER_PROJECTILE, LAYER_TRIGGER, LAYER_DEBRIS = 10, 11, 15, 20
UNIT_MASK = 1 << LAYER_UNIT
ITEM_MASK = 1 << LAYER_ITEM
# What a figure stands on: loose objects, the map's ground, building blocks.
GROUND_MASK = (1 << LAYER_DEFAULT) | (1 << LAYER_GROUND) | (1 << 14)
FLOOR_MASK = GROUND_MASK | (1 << LAYER_WALL)
# Everything solid a thrown charge can meet.
SOLID_MASK = FLOOR_MASK | UNIT_MASK | ITEM_MASK | (1 << LAYER_DEBRIS)


def r(v):
    return round(v, 4)


def sprite(path, order=20, layer="Unit"):
    return {"type": "SpriteRenderer", "sprite": path, "sortingLayerName": layer, "sortingOrder": order}


def item(name, body_components, children=(), on_active=None, root_extra=(), mass=0.5, activity="ActivityItem",
         grip=True):
    """An item of one body: TypeWeapon Bomb, so figures never pick it up as a weapon. Without a grip
    its root body is left out of the simulation, so the hand joint does not hold the body to it (a
    mine must roll freely)."""
    root_body = {"type": "Rigidbody2D", "mass": mass}
    if not grip:
        root_body["simulated"] = False
    root = [
        root_body,
        {"type": "ItemController", "model": "Body", "Rg": "" if grip else "Body", "body": "Body",
         "relativeBody": "Body", "codeName": name, "Dmg": 1, "Weight": mass, "RangeUse": 0.6, "TypeWeapon": "Bomb",
         "ValueAnimATK_L": "PunchArmL", "ValueAnimATK_R": "PunchArmR", "CanBreakMaterial": "NONE",
         "PosSpam": [0.1, 0.0, 0], "angularR": 0, "PosSpamL": [-0.1, 0.0, 0], "angularL": 0,
         "OnActive": on_active or []},
        {"type": activity, "itemController": "", "DirectionPoint": "Body/Tip"},
    ] + list(root_extra)
    body = [sprite("Items/" + name)] + body_components + [
        {"type": "RelativeJoint2D", "connectedBody": "", "autoConfigureOffset": False,
         "maxForce": 2000, "maxTorque": 500},
        {"type": "ItemCollisionDetect", "itemType": "Metal"},
    ]
    return {"name": name, "layer": LAYER_ITEM, "tag": "Item", "components": root,
            "children": [{"name": "Body", "layer": LAYER_ITEM, "components": body,
                          "children": [{"name": "Tip", "position": [0.15, 0]}] + list(children)}]}


def call(target, component, method):
    return {"target": target, "component": component, "method": method}


def fuse(delay, explode, remove_after=True):
    return {"type": "BombFuse", "delay": delay, "RemoveAfter": remove_after, "OnExplode": explode}


def blast(dmg, power, rng, size=1.0, material="WOODS", hole=2):
    return {"type": "Explosion", "Dmg": dmg, "materialCanBreak": material, "RangeBreak": hole, "Power": power,
            "range": rng, "EffectCodename": "ExplosionFX", "DurationEffect": 1.6, "SizeEffect": [size, size, 1]}


def body(mass, collider, drag=0.2):
    return [{"type": "Rigidbody2D", "mass": mass, "angularDrag": drag}, collider]


def circle(radius, friction=0.6, trigger=False):
    c = {"type": "CircleCollider2D", "radius": r(radius), "friction": friction}
    if trigger:
        c["isTrigger"] = True
    return c


def box(w, h, offset=(0, 0), friction=0.6, trigger=False):
    c = {"type": "BoxCollider2D", "size": [r(w), r(h)], "offset": [r(offset[0]), r(offset[1])], "friction": friction}
    if trigger:
        c["isTrigger"] = True
    return c


# ---- Pooled parts ----

def bomblet():
    """A sub-bomb: blows up on its first contact with anything solid."""
    return {"name": "Bomblet", "layer": LAYER_PROJECTILE, "components": [
        sprite("Traps/Bomblet", 21),
        {"type": "Rigidbody2D", "mass": 0.6, "angularDrag": 0.1},
        circle(0.08, 0.4),
        {"type": "Projectile", "Dmg": 0, "Delay": 0, "layer": SOLID_MASK, "range": 0.5,
         "OnActiveEvent": [call("", "Explosion", "Use")]},
        # Weighty and with a soft push, so one going off does not fling its neighbours away.
        blast(14, 1.2, 1.3, 0.55, "FLESH", 2),
    ]}


def thorn():
    """A spike: it pierces the first body part it meets and is spent on any contact but its own
    bomb's (an item)."""
    return {"name": "Thorn", "layer": LAYER_PROJECTILE, "components": [
        sprite("Traps/Thorn", 21),
        {"type": "Rigidbody2D", "mass": 0.05, "angularDrag": 0.05, "collisionDetectionMode": "Continuous"},
        box(0.28, 0.05, friction=0.2),
        {"type": "Projectile", "Dmg": 9, "Delay": 0, "layer": SOLID_MASK & ~ITEM_MASK, "materialCanBreak": "FLESH",
         "RangeBreak": 1, "range": 0.2},
    ]}


def shell_pieces(name, left_sprite, right_sprite, w, h):
    """The halves a bursting shell falls apart into."""
    def half(side, path, dx):
        return {"name": side, "layer": LAYER_DEBRIS, "position": [r(dx), 0], "components": [
            sprite(path, 19), {"type": "Rigidbody2D", "mass": 0.2, "angularDrag": 0.2},
            box(w / 2 * 0.9, h * 0.8, friction=0.6)]}
    return {"name": name, "layer": LAYER_DEBRIS, "components": [], "children": [
        half("Left", left_sprite, -w / 4), half("Right", right_sprite, w / 4)]}


def ufo_bomb():
    return {"name": "UFOBomb", "layer": LAYER_PROJECTILE, "components": [
        sprite("Traps/UFOBomb", 22),
        {"type": "Rigidbody2D", "mass": 0.1, "gravityScale": 0},
        circle(0.12, trigger=True),
        {"type": "UFOPushDown", "main": "", "forcePush": 500, "speedBullet": 3, "IsGround": FLOOR_MASK, "Exp": ""},
        blast(12, 8, 2.5, 1.2, "FLESH", 3),
    ]}


PARTS = [
    ("Bomblet", bomblet()),
    ("Thorn", thorn()),
    ("ClusterShell", shell_pieces("ClusterShell", "Traps/ClusterShellL", "Traps/ClusterShellR", 0.34, 0.34)),
    ("DroneWreck", shell_pieces("DroneWreck", "Traps/DroneWreckL", "Traps/DroneWreckR", 0.7, 0.23)),
    ("UFOBomb", ufo_bomb()),
]


# ---- Bombs, charges and hazards ----

def cluster_bomb(name):
    return item(name, body(0.6, circle(0.16)) + [
        {"type": "ClusterBomb", "PhanTach": "Traps/ClusterShell", "powerForce": 1.2,
         "Projectile": "Traps/Bomblet", "vollum": 6, "range": 1, "offsetSpawn": [0, 1.05, 0]},
        blast(6, 0.45, 1.4, 0.6, "NONE", 0),
    ], on_active=[call("", "BombFuse", "Ignite")],
        # The sub-bombs first, then the burst that scatters them.
        root_extra=[fuse(2.0, [call("Body", "ClusterBomb", "Spawn"), call("Body", "Explosion", "Use")])])


def thorn_bomb(name):
    markers = []
    for i in range(12):
        a = i * math.tau / 12
        dist = 0.36 if i % 2 == 0 else 0.28  # alternate spikes fly harder
        markers.append({"name": "Spike%d" % i, "position": [r(dist * math.cos(a)), r(dist * math.sin(a))]})
    return item(name, body(0.6, circle(0.17)) + [
        {"type": "ThornBomb", "directions": ["Body/Spike%d" % i for i in range(12)], "Child": "Traps/Thorn",
         "Vantoc": 50},
        blast(4, 1.5, 0.9, 0.5, "NONE", 0),
    ], children=markers, on_active=[call("", "BombFuse", "Ignite")],
        root_extra=[fuse(1.5, [call("Body", "Explosion", "Use"), call("Body", "ThornBomb", "Use")])])


def crawling_mine(name):
    return item(name, body(0.5, circle(0.16, 0.9), drag=0.05) + [
        {"type": "BombMove", "rb": "Body", "RangeLockAt": 14, "RangeActive": 0.55, "movementForce": 2.5,
         "contactFilter": UNIT_MASK, "OnActive": [call("Body", "Explosion", "Use")]},
        blast(20, 9, 2.2, 1.0, "FLESH", 3),
    ], on_active=[call("Body", "BombMove", "SetActive")], grip=False)


def item_bomb(name):
    return item(name, body(0.5, circle(0.15)) + [
        {"type": "SpawnBomb", "layer": UNIT_MASK, "CodeNameItem": "CardboardBox"},
    ])


def random_box(name):
    return item(name, body(1.0, box(0.4, 0.4)) + [{"type": "SpawnRandomItem"}],
             on_active=[call("", "BombFuse", "Ignite")],
             root_extra=[fuse(0.3, [call("Body", "SpawnRandomItem", "Use")])], mass=1.0)


def spikes(name):
    """A heavy plate with points. The points are a hazard piece on the Wall layer: figures ignore
    touches of items, but a part that touches a piece carrying a TrapObject takes its damage."""
    points = {"name": "Points", "layer": LAYER_WALL, "components": [
        {"type": "PolygonCollider2D", "points": [[-0.6, -0.07], [0.6, -0.07], [0.6, 0.02], [0, 0.16], [-0.6, 0.02]],
         "friction": 0.3},
        {"type": "TrapObject", "dmgDefault": 8, "breakMeshDefault": 2, "forceImpactDefault": 40,
         "canBreakMaterialDefault": "FLESH"}]}
    return item(name, [
        {"type": "Rigidbody2D", "mass": 40, "angularDrag": 1},
        box(1.2, 0.09, offset=(0, -0.115), friction=0.9),
    ], children=[points], mass=40)


def fire_charge(name):
    return item(name, body(0.2, {"type": "CapsuleCollider2D", "size": [0.24, 0.14], "direction": "Horizontal",
                                 "friction": 0.5}) + [
        {"type": "FireTrigger", "ImpactLayer": SOLID_MASK, "Dmg": 0.3, "delay": 0.2, "rate": 0.15,
         "isDestoyCollidion": True},
    ], mass=0.2)


def freeze_charge(name):
    return item(name, body(0.4, box(0.4, 0.1, friction=0.8)) + [
        {"type": "FreezeTrigger", "ImpactLayer": UNIT_MASK},
    ], mass=0.4)


def fire_particles(width):
    return {"name": "Flames", "position": [0, 0.05], "components": [{
        "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 5, "duration": 1,
        "looping": True, "playOnAwake": True, "startLifetime": [0.5, 0.9], "startSpeed": [0.3, 0.9],
        "startSize": [0.18, 0.34], "startRotation": [0, 360], "gravityModifier": -0.25,
        "simulationSpace": "World", "maxParticles": 120, "rateOverTime": 70, "shapeType": "Edge",
        "radius": r(width / 2), "angle": 10, "startColor": {"min": "#ffd060ff", "max": "#ff4010ff"},
        "sprite": "FX/Flame", "blendMode": "Additive", "colorOverLifetimeEnabled": True,
        "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
        "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 1], [1, 0.4]]}]}


def burning_zone(name):
    zone = {"name": "Zone", "layer": LAYER_EFFECT, "position": [0, 0.55], "components": [
        box(1.5, 1.0, trigger=True),
        {"type": "TriggerFireRange", "ImpactLayer": UNIT_MASK, "Dmg": 0.2, "rate": 0.15}]}
    return item(name, [
        {"type": "Rigidbody2D", "mass": 30, "angularDrag": 1},
        box(1.6, 0.14, offset=(0, -0.03), friction=0.9),
    ], children=[zone, fire_particles(1.5)], mass=30)


# ---- Flying machines ----

ROTORS = {"name": "Rotors", "position": [0, 0.1], "components": [{
    "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 3, "duration": 1,
    "looping": True, "playOnAwake": True, "startLifetime": [0.15, 0.25], "startSpeed": [-1.2, -0.6],
    "startSize": [0.05, 0.1], "simulationSpace": "Local", "maxParticles": 30, "rateOverTime": 40,
    "shapeType": "Edge", "radius": 0.3, "startColor": {"min": "#ffffff30", "max": "#ffffff60"},
    "sprite": "FX/Smoke"}]}


def drone(name, air, payload, collider, mass=1.0, children=(), root_extra=(), on_stop=None, on_run=None):
    """A flying item: its use switches it on or off; while on it flies and hunts on its own."""
    flight = {"type": "AirTarget", "main": "Body", "balance": "Body", "IsGround": FLOOR_MASK,
              "TimeActive": 1} | air
    body_components = [
        {"type": "Rigidbody2D", "mass": mass, "angularDrag": 2, "drag": 0.5},
        collider,
        {"type": "Balance", "restingAngle": 0, "force": 60},
        flight,
    ] + payload
    switch = {"type": "FlyingSwitch", "SoundCodename": "DroneStart", "OnRun": on_run or [call("Body", "AirTarget", "FindTarget")],
              "OnStop": on_stop or [call("Body", "AirTarget", "UnActive")]}
    return item(name, body_components, children=list(children) + [ROTORS],
                on_active=[call("", "FlyingSwitch", "Toggle")],
                root_extra=[switch, {"type": "SoundsController", "CodeName": "Glock", "Duration": 0.05}]
                + list(root_extra), mass=mass)


def gun_drone(name):
    muzzle = {"name": "Muzzle", "position": [0.3, -0.12], "components": [{
        "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 4, "duration": 0.3,
        "looping": False, "startLifetime": [0.04, 0.09], "startSpeed": [0.6, 1.6], "startSize": [0.05, 0.1],
        "simulationSpace": "World", "rateOverTime": 0, "maxParticles": 40, "bursts": [{"time": 0, "count": [6, 9]}],
        "shapeType": "Cone", "radius": 0.03, "startColor": {"min": "#ffd060ff", "max": "#fff8d0ff"},
        "sprite": "FX/Spark", "blendMode": "Additive", "playOnAwake": False, "angle": 20}]}
    breech = {"name": "Breech", "position": [0.05, -0.02]}
    shooter = {"type": "Shooter", "ReloadTime": 0.6, "pivotSpam": "Body/Muzzle", "center": "Body/Breech",
               "localArm": True, "FightOnStart": True, "dmgDefault": 12, "breakMeshDefault": 2,
               "ForceImpactDefault": 40, "CanBreakMaterialDefault": "FLESH", "directionPointDefault": "Body/Muzzle",
               "OnShooted": [call("", "SoundsController", "PlaySound")], "Raycast": False,
               "ProjectileTrigger": True, "bulletObj": "Projectiles/Bullet9mm", "vanTocBullet": 150,
               "particle": "Body/Muzzle"}
    return drone(name, {"DurationWithGround": 3, "Speed": 3, "RangeActive": 3.2, "RangeMoveToTarget": 2.6,
                        "DestroyInActive": False, "Height": 0.9,
                        "OnActive": [call("", "Shooter", "OnActive")]},
                 [], box(0.6, 0.2, offset=(0, 0.02)), children=[muzzle, breech],
                 root_extra=[shooter])


def bomber_drone(name):
    # It releases its bombs over the target and falls apart.
    load = {"type": "ClusterBomb", "PhanTach": "Traps/DroneWreck", "powerForce": 0.6,
            "Projectile": "Traps/Bomblet", "vollum": 3, "range": 0.25}
    return drone(name, {"DurationWithGround": 3.5, "Speed": 3, "RangeActive": 2.7, "RangeMoveToTarget": 0.2,
                        "DestroyInActive": True, "Height": 2.6,
                        "OnActive": [call("Body", "ClusterBomb", "Spawn")]},
                 [load], box(0.6, 0.22, offset=(0, 0.02)))


def ufo(name):
    beam_glow = {"name": "Glow", "position": [0, -0.3], "components": [{
        "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 2, "duration": 1,
        "looping": True, "playOnAwake": False, "startLifetime": [1.2, 1.6], "startSpeed": [-3.6, -2.8],
        "startSize": [0.3, 0.6], "simulationSpace": "World", "maxParticles": 160, "rateOverTime": 90,
        "shapeType": "Edge", "radius": 0.5, "startColor": {"min": "#80ffb040", "max": "#d0ffe070"},
        "sprite": "FX/Smoke", "blendMode": "Additive", "colorOverLifetimeEnabled": True,
        "colorOverLifetime": [{"time": 0, "color": "#ffffff00"}, {"time": 0.2, "color": "#ffffffff"},
                              {"time": 1, "color": "#ffffff00"}],
        "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 0.6], [1, 1.6]]}]}
    beam = {"name": "Beam", "layer": LAYER_TRIGGER, "position": [0, -2.8], "components": [
        box(1.4, 4.8, trigger=True), {"type": "UFOLine", "UFOAction": "Body"}], "children": []}
    hatch = {"name": "Hatch", "position": [0, -0.42]}
    action = {"type": "UFOAction", "particle": "Body/Glow", "targetMask": UNIT_MASK | ITEM_MASK,
              "Spam": "Body/Hatch", "PushDownObj": "Traps/UFOBomb", "DurationAtk": 2.5, "holdGravity": 0.0}
    return drone(name, {"DurationWithGround": 5, "Speed": 2.5, "RangeActive": 3.02, "RangeMoveToTarget": 0.2,
                     "DestroyInActive": False, "Height": 3.0, "canRotate": False},
              [action], {"type": "CapsuleCollider2D", "size": [1.5, 0.3], "offset": [0, -0.05],
                         "direction": "Horizontal", "friction": 0.5},
              mass=3, children=[beam, beam_glow, hatch],
              on_run=[call("Body", "AirTarget", "FindTarget"), call("Body", "UFOAction", "FindVisibleTargets")],
              on_stop=[call("Body", "AirTarget", "UnActive"), call("Body", "UFOAction", "Release")])


ENTRIES = [
    ("ClusterBomb", cluster_bomb),
    ("ThornBomb", thorn_bomb),
    ("CrawlingMine", crawling_mine),
    ("ItemBomb", item_bomb),
    ("RandomBox", random_box),
    ("Spikes", spikes),
    ("FireCharge", fire_charge),
    ("FreezeCharge", freeze_charge),
    ("BurningZone", burning_zone),
    ("GunDrone", gun_drone),
    ("BomberDrone", bomber_drone),
    ("UFO", ufo),
]


def dump(rel, tree, indent=1):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tree, indent=indent) + "\n")


def merge(rel, entries):
    """Replaces this script's entries of a catalogue (by code name), keeping everyone else's."""
    path = os.path.join(ROOT, rel)
    with open(path) as f:
        kept = json.load(f)["entries"]
    names = {e["CodeName"] for e in entries}
    dump(rel, {"entries": [e for e in kept if e["CodeName"] not in names] + entries})


def main():
    names = []
    for name, make in ENTRIES:
        dump("assets/Templates/Items/%s.json" % name, make(name))
        names.append(name)
    for name, tree in PARTS:
        dump("assets/Templates/Traps/%s.json" % name, tree)
    merge("assets/Objects/ItemObjectCollection.json", [{"CodeName": n, "Source": "Items/" + n} for n in names])
    merge("assets/Sprites/SpritesCollectionIcon.json", [{"CodeName": n, "Source": "Items/" + n} for n in names])
    memory_path = os.path.join(ROOT, "assets/Config/MemoryItem.json")
    with open(memory_path) as f:
        memory = json.load(f)
    memory["TRAPS"]["ConfigItems"] = [{"CodeName": n, "TimeHSDString": "NONE", "IsNormalItem": True} for n in names]
    dump("assets/Config/MemoryItem.json", memory, indent=2)


if __name__ == "__main__":
    main()
