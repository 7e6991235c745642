#!/usr/bin/env python3
"""Writes the machines', ropes' and power sources' templates and their catalogue
entries (items catalogue and icons). Pictures come from tools/machineart at 50 texels per unit.

usage: gen_machines.py REPO_ROOT
"""
import json
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
PPU = 50.0
L_DEFAULT, L_UNIT, L_ITEM, L_EFFECT, L_VEHICLE, L_ROPE, L_TRIGGER, L_MACHINE = 0, 8, 9, 10, 12, 13, 15, 16
SOLID = sum(1 << l for l in (0, 6, 7, 8, 9, 12, 14, 16, 20))


def call(component, method, target=""):
    return {"target": target, "component": component, "method": method}


def sprite(name, order=10, **kw):
    c = {"type": "SpriteRenderer", "sprite": "Machines/" + name, "sortingLayerName": "Unit", "sortingOrder": order}
    c.update(kw)
    return c


def size(w, h):
    return [round(w / PPU, 3), round(h / PPU, 3)]


def line(width, colour, order=30, active=True, name="Line", points=2, **kw):
    n = {"name": name, "layer": L_EFFECT, "components": [{
        "type": "LineRenderer", "sortingLayerName": "Effect", "sortingOrder": order, "useWorldSpace": True,
        "startWidth": width, "endWidth": width, "startColor": colour, "endColor": colour,
        "positions": [[0, 0, 0]] * points}]}
    n["components"][0].update(kw)
    if not active:
        n["active"] = False
    return n


def machine(name, body, children, behaviours, on_active, end_active, hold=True, mass=4, update=None,
            start_on=False, weights=(1, 50)):
    ctrl = {"type": "MachineController", "CodeName": name, "rigidbody": "", "isHoldActive": hold,
            "isActive": start_on, "MinWeght": weights[0], "MaxWeght": weights[1],
            "OnActive": on_active, "EndActive": end_active}
    return {"name": name, "layer": L_MACHINE, "tag": "Machine",
            "components": [{"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.5}] + body + [ctrl] + behaviours
            + [{"type": "DestroyRope"}],
            "children": children}


def flame(name="Flame", pos=(0, 0), angle=180):
    return {"name": name, "layer": L_EFFECT, "position": list(pos), "rotation": angle, "active": False,
            "components": [{
                "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 5, "duration": 1,
                "looping": True, "startLifetime": [0.15, 0.3], "startSpeed": [2.5, 4.5], "startSize": [0.12, 0.24],
                "gravityModifier": 0, "simulationSpace": "World", "maxParticles": 60, "rateOverTime": 70,
                "shapeType": "Cone", "angle": 12, "radius": 0.05,
                "startColor": {"min": "#ffd060ff", "max": "#ff6020ff"}, "sprite": "FX/Flame", "blendMode": "Additive",
                "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 1], [1, 0.2]]}]}


def block_snap(points):
    """A machine that is also a building block: snap points and their preview lines (children) and
    the BuildingObject naming them, so builder mode can fix it to a structure."""
    colour = [0.55, 0.95, 1, 1]
    kids = [{"name": "P%d" % i, "position": list(p)} for i, p in enumerate(points)]
    kids += [line(0.06, colour, order=40, name="Line%d" % i, points=0) for i in range(len(points))]
    comp = {"type": "BuildingObject", "Parent": "", "visualTarget": "Visual", "Rigidbody": "",
            "Points": ["P%d" % i for i in range(len(points))], "Lines": ["Line%d" % i for i in range(len(points))]}
    return comp, kids


def rocket():
    snap, snap_kids = block_snap([(0, -0.2), (0, 0.2), (-0.6, 0)])
    return machine("RocketBooster", [{"type": "BoxCollider2D", "size": size(60, 20), "friction": 0.5}, snap],
                   [{"name": "Visual", "components": [sprite("RocketBooster")]},
                    {"name": "Nose", "position": [1.0, 0]}, flame(pos=(-0.62, 0))] + snap_kids,
                   [{"type": "Rocket", "rig": "", "Direction": "Nose", "MaxForce": 0.9, "MinForce": 0.1,
                     "parameter": 1.2, "ActiveFX": "Flame"},
                    {"type": "SoundsController", "CodeName": "Rocket", "Duration": 0.5}],
                   [call("Rocket", "StartActive"), call("SoundsController", "PlaySound")],
                   [call("Rocket", "EndActive")], mass=2)


def cannon():
    return machine("Cannon", [{"type": "BoxCollider2D", "size": size(66, 30), "offset": [0.05, 0.12], "friction": 0.8}],
                   [{"name": "Visual", "components": [sprite("Cannon")]},
                    {"name": "Muzzle", "position": [0.75, 0.28]}, {"name": "Aim", "position": [1.5, 0.36]}],
                   [{"type": "PushMachine", "center": "Muzzle", "direction": "Aim", "Projectile": "Machines/CannonBall",
                     "IgnoreColliders": [""], "Power": 6},
                    {"type": "SoundsController", "CodeName": "Cannon", "Duration": 0.2}],
                   [call("PushMachine", "StartActive"), call("SoundsController", "PlaySound")],
                   [call("PushMachine", "EndActive")], hold=False, mass=8)


def cannon_ball():
    return {"name": "CannonBall", "layer": L_ITEM,
            "components": [{"type": "Rigidbody2D", "mass": 1.2},
                           {"type": "CircleCollider2D", "radius": 0.12, "friction": 0.4},
                           {"type": "SpriteRenderer", "sprite": "Machines/RopeNode", "sortingLayerName": "Unit",
                            "sortingOrder": 12, "color": [0.25, 0.25, 0.28, 1]}],
            "scale": [3, 3, 1]}


def tesla():
    return machine("TeslaCoil", [{"type": "BoxCollider2D", "size": size(32, 90), "friction": 0.8}],
                   [{"name": "Visual", "components": [sprite("TeslaCoil")]},
                    {"name": "Top", "position": [0, 0.66]},
                    {"name": "Glow", "position": [0, 0.66], "active": False,
                     "components": [sprite("Glow", 11, color=[0.6, 0.9, 1, 1])],
                     "children": [{"name": "Pulse", "components": [
                         {"type": "PingPongScale", "min": [0.8, 0.8, 1], "max": [1.3, 1.3, 1], "duration": 0.3}]}]},
                    line(0.07, [0.7, 0.92, 1, 1], name="Arc", active=False, points=13)],
                   [{"type": "TeslaCoil", "center": "Top", "DmgTesla": 8, "VFX_TeslaCoil": "Glow", "VFX_TeslaLine": "Arc",
                     "OnStrike": [call("SoundsController", "PlaySound")]},
                    {"type": "SoundsController", "CodeName": "Tesla", "Duration": 0.3}],
                   [call("TeslaCoil", "StartActive")],
                   [call("TeslaCoil", "EndActive")], mass=10, weights=(5, 50))


def tesla_mech():
    t = machine("TeslaMech", [{"type": "BoxCollider2D", "size": size(60, 96), "friction": 0.9}],
                [{"name": "Visual", "components": [sprite("TeslaMech")]},
                 seat("Seat", (0, 0.2), [""]),
                 {"name": "Top", "position": [0, 0.86]},
                 {"name": "Glow", "position": [0, 0.86], "active": False, "components": [sprite("Glow", 11)]},
                 line(0.07, [0.7, 0.92, 1, 1], name="Arc", active=False, points=13)],
                [{"type": "TeslaMech", "seatDrive": "Seat"},
                 {"type": "TeslaCoil", "center": "Top", "DmgTesla": 6, "VFX_TeslaCoil": "Glow", "VFX_TeslaLine": "Arc",
                  "OnStrike": [call("SoundsController", "PlaySound")]},
                 {"type": "SoundsController", "CodeName": "Tesla", "Duration": 0.3}],
                [call("TeslaMech", "OnActive"), call("TeslaCoil", "StartActive")],
                [call("TeslaMech", "UnActive"), call("TeslaCoil", "EndActive")], mass=20)
    t["components"][0]["constraints"] = "FreezeRotation"
    return t


def seat(name, pos, ignore):
    """A driver's seat welded to the machine: a figure dropped on it is fixed there by the torso."""
    return {"name": name, "layer": L_VEHICLE, "position": list(pos),
            "components": [
                {"type": "Rigidbody2D", "mass": 0.5},
                {"type": "BoxCollider2D", "size": [0.8, 1.7], "offset": [0, 0.45], "isTrigger": True},
                {"type": "FixedJoint2D", "connectedBody": ""},
                {"type": "SeatDrive", "isImpact": 1 << L_UNIT, "rigidbody2D": name, "triggerCol": name,
                 "IgnoreColliders": list(ignore)}]}


def gun_shooter(range_, dmg, reload, extra=None):
    s = {"type": "Shooter", "ReloadTime": reload, "pivotSpam": "Gun/Muzzle", "center": "Gun",
         "directionPointDefault": "Gun/Muzzle", "dmgDefault": dmg, "breakMeshDefault": 2, "ForceImpactDefault": 40,
         "CanBreakMaterialDefault": "FLESH", "Raycast": True, "rangeRayCast": range_, "rangeSphereCast": 0.05,
         "ImpactLayer": (1 << L_UNIT) | (1 << 0), "FightOnStart": True, "LineTemplate": "FX/AimLine"}
    if extra:
        s.update(extra)
    return s


def turret():
    gun = {"name": "Gun", "position": [0, 0.2], "components": [sprite("TurretGun", 9, )],
           "children": [{"name": "Muzzle", "position": [0.44, 0]}]}
    return machine("Turret", [{"type": "BoxCollider2D", "size": size(48, 20), "offset": [0, -0.3], "friction": 0.9}],
                   [{"name": "Visual", "components": [sprite("Turret")]}, gun],
                   [{"type": "Stationary", "Gun": "Gun", "shooter": "", "MinAngle": -5, "MaxAngle": 170,
                     "OnParentActive": True},
                    gun_shooter(12, 6, 0.4, {"OnShooted": [call("SoundsController", "PlaySound")]}),
                    {"type": "SoundsController", "CodeName": "Turret", "Duration": 0.1}],
                   [], [], mass=12)


def hwacha():
    # A volley launcher on a two-wheeled cart: the cart drives from the vehicle popup, whose fire
    # button starts a volley; a volley stops the cart.
    wheels = [("WheelBack", (-0.55, -0.36)), ("WheelFront", (0.55, -0.36))]
    t = machine("Hwacha", [{"type": "BoxCollider2D", "size": size(80, 40), "offset": [0, 0.1], "friction": 0.6}],
                [{"name": "Visual", "components": [sprite("Hwacha")]},
                 {"name": "Gun", "position": [0.7, 0.35], "rotation": 20,
                  "children": [{"name": "Muzzle", "position": [0.2, 0]}]}]
                + [{"name": n, "layer": L_MACHINE, "position": list(p),
                    "components": [{"type": "Rigidbody2D", "mass": 0.8, "angularDrag": 0.8},
                                   {"type": "CircleCollider2D", "radius": 0.22, "friction": 1.2},
                                   {"type": "SpriteRenderer", "sprite": "Vehicles/TankWheel", "sortingLayerName": "Unit",
                                    "sortingOrder": 12}]} for n, p in wheels],
                [{"type": "Hwacha", "TimeShoot": 3, "shooter": "", "RateLoadShoot": 0.25,
                  "OnStopDrive": [dict(call("DrivingController", "SetActive"), arg=False)]},
                 {"type": "Shooter", "ReloadTime": 0.1, "pivotSpam": "Gun/Muzzle", "center": "Gun",
                  "directionPointDefault": "Gun/Muzzle", "dmgDefault": 10, "Raycast": False,
                  "bulletObj": "Machines/CannonBall", "vanTocBullet": 2.5,
                  "OnShooted": [call("SoundsController", "PlaySound")]},
                 {"type": "SoundsController", "CodeName": "Rocket", "Duration": 0.1},
                 {"type": "DrivingController", "CodeName": "Hwacha", "OriginSpeed": 300,
                  "AllCollider": [""] + [n for n, _ in wheels],
                  "OnMoveHorizontal": [call("LandVehicle", "SetMove")],
                  "OnUnMoveHorizontal": [call("LandVehicle", "UnMove")],
                  "OnForceActive": [call("MachineController", "ActiveMachine")]},
                 {"type": "ActivityDriving", "IsActiveAvlid": True, "drivingController": "", "mainTarget": "",
                  "DirectionActive": 1},
                 {"type": "LandVehicle", "SpeedActive": 600}]
                + [{"type": "WheelJoint2D", "connectedBody": n, "anchor": list(p),
                    "suspension": {"frequency": 10.0, "dampingRatio": 0.7, "angle": 90},
                    "useMotor": False, "motor": {"motorSpeed": 0, "maxMotorTorque": 10000}} for n, p in wheels],
                [call("Hwacha", "OnActive")], [], hold=False, mass=10)
    return t


def hwasong():
    ramp = {"name": "Ramp", "layer": L_MACHINE, "position": [-0.8, 0.45],
            "components": [{"type": "Rigidbody2D", "mass": 3},
                           {"type": "BoxCollider2D", "size": size(120, 12), "offset": [1.2, 0]},
                           {"type": "HingeJoint2D", "connectedBody": "", "anchor": [0, 0], "connectedAnchor": [-0.8, 0.45],
                            "autoConfigureConnectedAnchor": False, "useLimits": True, "limits": {"min": 0, "max": 0}}],
            "children": [{"name": "Visual", "position": [1.2, 0], "components": [sprite("HwasongRamp", 9)]},
                         {"name": "CordEnd", "position": [1.6, 0]}]}
    rocket_item = {"name": "Rocket", "layer": L_MACHINE, "position": [0.5, 0.62],
                   "components": [{"type": "Rigidbody2D", "mass": 1.5, "gravityScale": 0.2},
                                  {"type": "BoxCollider2D", "size": size(100, 14)},
                                  {"type": "FixedJoint2D", "connectedBody": "Ramp"},
                                  sprite("HwasongRocket", 11),
                                  # Paths in a template start at its root, so the rocket names itself.
                                  {"type": "MachineController", "CodeName": "HwasongRocket", "rigidbody": "Rocket",
                                   "OnActive": [call("Rocket", "SelfActive", "Rocket")],
                                   "EndActive": [call("Rocket", "EndActive", "Rocket")]},
                                  {"type": "Rocket", "rig": "Rocket", "Direction": "Rocket/Nose", "MaxForce": 1.2,
                                   "MinForce": 0.3, "parameter": 2, "ActiveFX": "Rocket/Flame"}],
                   "children": [{"name": "Nose", "position": [2, 0]}, flame(pos=(-1.05, 0))]}
    base = machine("Hwasong", [{"type": "BoxCollider2D", "size": size(80, 20), "offset": [0, -0.1], "friction": 0.9}],
                   [{"name": "Visual", "components": [sprite("HwasongBase")]}, ramp, rocket_item,
                    {"name": "Mast", "position": [-0.7, 0.3]},
                    {"name": "RedHook", "position": [-0.7, 0.4], "active": False,
                     "components": [sprite("RopeNode", 12, color=[1, 0.2, 0.2, 1])]},
                    line(0.03, [0.2, 0.2, 0.2, 1], name="Cord")],
                   [{"type": "Hwasong", "Pivot": "Ramp", "cord": "Cord", "cordFrom": "Mast", "cordTo": "Ramp/CordEnd",
                     "Fix": "Rocket", "RedHook": "RedHook",
                     "OnStart": [call("MachineController", "ForceActive", "Rocket")]}],
                   [call("Hwasong", "ActiveHwasong")], [], hold=False, mass=30)
    return base


def door():
    return machine("Door", [],
                   [{"name": "Closed", "layer": L_MACHINE,
                     "components": [sprite("DoorClosed"), {"type": "BoxCollider2D", "size": size(20, 110)}]},
                    {"name": "Open", "active": False, "components": [sprite("DoorOpen")]}],
                   [{"type": "Door", "Active": "Open", "UnActive": "Closed", "DetechMask": 1 << L_UNIT}],
                   [call("Door", "StartActive")], [call("Door", "EndActive")], mass=6)


def lamp(name, off, on, w, h, colour):
    return machine(name, [{"type": "BoxCollider2D", "size": size(w, h), "friction": 0.6}],
                   [{"name": "Dark", "components": [sprite(off)]},
                    {"name": "Lit", "active": False, "components": [sprite(on)],
                     "children": [{"name": "Halo", "scale": [3, 3, 1],
                                   "components": [sprite("Glow", 8, color=colour),
                                                  {"type": "PingPongScale", "min": [3, 3, 1], "max": [3.4, 3.4, 1],
                                                   "duration": 1.2}]}]}],
                   [{"type": "CathodeLight", "Active": "Lit", "UnActive": "Dark"}],
                   [call("CathodeLight", "StartActive")], [call("CathodeLight", "EndActive")], mass=1.5, start_on=True)


def spring_table():
    return machine("SpringTable", [{"type": "BoxCollider2D", "size": size(90, 10), "offset": [0, -0.4], "friction": 0.8}],
                   [{"name": "Base", "position": [0, -0.4], "components": [sprite("SpringPlate")]},
                    {"name": "Top", "layer": L_MACHINE, "position": [0, 0.4],
                     "components": [sprite("SpringPlate"), {"type": "Rigidbody2D", "mass": 1, "constraints": "FreezeRotation"},
                                    {"type": "BoxCollider2D", "size": size(90, 10), "friction": 0.8, "bounciness": 0.6},
                                    {"type": "SpringJoint2D", "connectedBody": "", "autoConfigureDistance": False,
                                     "distance": 0.8, "frequency": 3.5, "dampingRatio": 0.1}]},
                    {"name": "Coil1", "position": [-0.6, -0.4], "components": [sprite("SpringCoil", 9)]},
                    {"name": "Coil2", "position": [0.6, -0.4], "components": [sprite("SpringCoil", 9)]}],
                   [{"type": "SpringTable", "target1": "Base", "target2": "Top", "parameter": 1,
                     "Loxos": ["Coil1", "Coil2"]}], [], [], mass=5)


def overclock():
    return machine("OverclockField", [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": True}],
                   [{"name": "Visual", "components": [sprite("OverclockField", 2, color=[1, 1, 1, 0.85])]},
                    # The field's floor plate: the one solid part, so the field stands where it is put.
                    {"name": "Floor", "layer": L_MACHINE, "position": [0, -0.95],
                     "components": [{"type": "BoxCollider2D", "size": [2, 0.1], "friction": 0.8}]}],
                   [{"type": "Overclocked", "IsImpactLayer": (1 << L_ITEM) | (1 << L_MACHINE) | (1 << L_VEHICLE)}],
                   [], [], mass=1)


def ray_gun(name, effect):
    gun = {"name": "Gun", "position": [0, 0], "components": [sprite(name, 10)],
           "children": [{"name": "Muzzle", "position": [0.5, 0]}]}
    shooter = gun_shooter(14, 1, 0.5, {"OnShootedWithBody": [call(effect["type"], "Use")],
                                      "OnShooted": [call("SoundsController", "PlaySound")]})
    return machine(name, [{"type": "BoxCollider2D", "size": size(50, 20), "friction": 0.6}],
                   [gun], [{"type": "Stationary", "Gun": "Gun", "shooter": "", "MinAngle": -80, "MaxAngle": 80,
                            "OnParentActive": True}, shooter, effect,
                           {"type": "SoundsController", "CodeName": "RayGun", "Duration": 0.2}],
                   [call("Stationary", "FindTarget")], [], hold=False, mass=1)


def rope(name, kind, colour, width, **extra):
    t = {"name": name, "layer": L_ROPE, "components": [], "children": [line(width, colour, order=6, points=2)]}
    comp = {"type": kind, "lineRenderer": "Line"}
    comp.update(extra)
    t["components"].append(comp)
    return t


def rope_node():
    return {"name": "RopeNode", "layer": L_ROPE,
            "components": [{"type": "Rigidbody2D", "mass": 0.08, "angularDrag": 0.5},
                           {"type": "CircleCollider2D", "radius": 0.06, "friction": 0.8}]}


def rod():
    def holder(n, x):
        return {"name": n, "layer": L_ROPE, "position": [x, 0],
                "components": [{"type": "Rigidbody2D", "mass": 0.3},
                               {"type": "CircleCollider2D", "radius": 0.08},
                               {"type": "HolderLink", "solidsLinkVer2": "", "colDetect": n + "/Detect",
                                "anchor": n, "Visual": n + "/Visual"},
                               {"type": "FixedJoint2D", "enabled": False}],
                "children": [{"name": "Detect", "layer": L_TRIGGER,
                              "components": [{"type": "CircleCollider2D", "radius": 0.16, "isTrigger": True}]},
                             {"name": "Visual", "components": [sprite("RodHolder", 14)]}]}
    return {"name": "Rod", "layer": L_ROPE,
            "components": [{"type": "SolidsLinkVer2", "HolderA": "HolderA", "HolderB": "HolderB", "LineVisual": "Line"}],
            "children": [holder("HolderA", -0.5), holder("HolderB", 0.5),
                         line(0.1, [0.32, 0.34, 0.38, 1], order=13)]}


def power(name, delay, w, h):
    return {"name": name, "layer": L_EFFECT,
            "components": [sprite(name, 40), {"type": "PowerBase", "Delay": delay, "Radius": 0.4,
                                              "OnActive": [call("PowerBase", "PowerNearby")]}]}


MACHINES = {
    "RocketBooster": rocket, "Cannon": cannon, "TeslaCoil": tesla, "TeslaMech": tesla_mech, "Turret": turret,
    "Hwacha": hwacha, "Hwasong": hwasong, "SpringTable": spring_table,
    "Lamp": lambda: lamp("Lamp", "LampOff", "LampOn", 24, 70, [1, 0.9, 0.5, 1]),
    "NeonLight": lambda: lamp("NeonLight", "NeonOff", "NeonOn", 80, 14, [0.8, 0.5, 1, 1]),
    "Door": door, "OverclockField": overclock,
    "GravityGun": lambda: ray_gun("GravityGun", {"type": "Gravity"}),
    "ResizeGun": lambda: ray_gun("ResizeGun", {"type": "Resize", "reSize": 1.25, "multiple": True}),
}
ICON = {"Lamp": "LampOn", "NeonLight": "NeonOn", "Door": "DoorClosed", "Hwasong": "HwasongBase",
        "SpringTable": "SpringPlate"}
ROPES = {
    "Rope": lambda: rope("Rope", "RopeScript", [0.55, 0.38, 0.2, 1], 0.07, distance=0.2,
                         nodeTemplate="Machines/RopeNode"),
    "SpringLink": lambda: rope("SpringLink", "SolidsLink", [0.95, 0.8, 0.2, 1], 0.05, Frequency=1.5, Damping=0.2),
    "Rod": rod,
}
POWERS = {"PowerWire": lambda: power("PowerWire", 0.2, 30, 14), "Battery": lambda: power("Battery", 1, 30, 40),
          "TimerSwitch": lambda: power("TimerSwitch", 3, 30, 30)}


def dump(rel, tree):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tree, indent=1) + "\n")


def main():
    own = {}
    for group in (MACHINES, ROPES, POWERS):
        for name, make in group.items():
            dump("assets/Templates/Machines/%s.json" % name, make())
            own[name] = "Machines/" + name
    dump("assets/Templates/Machines/CannonBall.json", cannon_ball())
    dump("assets/Templates/Machines/RopeNode.json", rope_node())
    # Machines, ropes and power sources are objects, not hand items: the general catalogue (the
    # touch input's item look-up falls back to it). Earlier runs put them among the items.
    path = os.path.join(ROOT, "assets/Objects/ItemObjectCollection.json")
    with open(path) as f:
        items = [e for e in json.load(f)["entries"] if e["CodeName"] not in own]
    dump("assets/Objects/ItemObjectCollection.json", {"entries": items})
    path = os.path.join(ROOT, "assets/Objects/ObjectCollection.json")
    with open(path) as f:
        others = [e for e in json.load(f)["entries"] if e["CodeName"] not in own]
    dump("assets/Objects/ObjectCollection.json",
         {"entries": others + [{"CodeName": n, "Source": s} for n, s in own.items()]})
    icons = {n: "Machines/" + ICON.get(n, n) for n in MACHINES}
    icons.update({n: "Machines/Icon" + n for n in ROPES})
    icons.update({n: "Machines/" + n for n in POWERS})
    path = os.path.join(ROOT, "assets/Sprites/SpritesCollectionIcon.json")
    with open(path) as f:
        others = [e for e in json.load(f)["entries"] if e["CodeName"] not in icons]
    dump("assets/Sprites/SpritesCollectionIcon.json",
         {"entries": others + [{"CodeName": n, "Source": s} for n, s in icons.items()]})


if __name__ == "__main__":
    main()
