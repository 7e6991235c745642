#!/usr/bin/env python3
"""Writes the vehicles' templates, their catalogue entries and the vehicle popup.

usage: gen_vehicles.py REPO_ROOT

Every vehicle is a chassis body at the root carrying DrivingController (state and events),
ActivityDriving (the popup's controls) and its mover: LandVehicle with one wheel joint per wheel
(the wheels are child bodies on sprung joints), or AirVehicle with a Balance. Seats are light bodies
welded to the chassis. The pictures come from tools/vehicleart, drawn in each vehicle's own frame at
50 texels per unit, so the sprites sit at the positions used here.
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."

LAYER_UNIT, LAYER_GROUND, LAYER_WALL, LAYER_VEHICLE, LAYER_TRIGGER = 8, 6, 7, 12, 15
GROUND_MASK = (1 << LAYER_GROUND) | (1 << LAYER_WALL)
UNIT_MASK = 1 << LAYER_UNIT
# What the saucer's beam catches: anything loose, and the ground it tests its height by.
BEAM_MASK = (1 << 0) | (1 << LAYER_UNIT) | (1 << 9) | (1 << 20) | GROUND_MASK

BEHIND_RIDER = {"sortingLayerName": "Unit", "sortingOrder": -100}
OVER_RIDER = {"sortingLayerName": "Item", "sortingOrder": 0}


def sprite(name, layer, order=0):
    c = {"type": "SpriteRenderer", "sprite": "Vehicles/" + name}
    c.update(layer)
    c["sortingOrder"] = c["sortingOrder"] + order
    return c


def bind(component, method, target="", arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def wheel(name, pos, radius, art, layer, mass):
    return {"name": name, "layer": LAYER_VEHICLE, "position": list(pos),
            "components": [
                {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.8},
                {"type": "CircleCollider2D", "radius": radius, "friction": 1.2},
                sprite(art, layer, 2)]}


def seat(name, pos, ignore):
    """A light body welded to the chassis; a figure touching its trigger is fixed to it by the torso."""
    return {"name": name, "layer": LAYER_VEHICLE, "position": list(pos),
            "components": [
                {"type": "Rigidbody2D", "mass": 0.5},
                # Reaches above the roof: a figure dropped on the vehicle touches the seat first.
                {"type": "BoxCollider2D", "size": [0.8, 1.7], "offset": [0, 0.45], "isTrigger": True},
                {"type": "FixedJoint2D", "connectedBody": ""},
                {"type": "SeatDrive", "isImpact": UNIT_MASK, "rigidbody2D": name, "triggerCol": name,
                 "IgnoreColliders": list(ignore)}]}


def controller(code, speed, colliders, extra_begin=()):
    return {"type": "DrivingController", "CodeName": code, "OriginSpeed": speed, "AllCollider": colliders,
            "BeginActive": [bind("SoundsController", "PlaySound")] + list(extra_begin)}


# ---- Land vehicles ----
# name, chassis mass, polygon, wheels (name, pos, radius, art, mass), seat position, speed,
# body art and its sorting, suspension frequency (the spring is tuned against a wheel's mass, so it
# is stiff here: the chassis and a rider sag a few centimetres), extras (children, bindings).
LAND = [
    {"name": "Car", "mass": 14, "speed": 380, "seat": (0.0, 0.46), "body": "CarBody", "bodyLayer": OVER_RIDER,
     "poly": [[-1.7, -0.45], [1.7, -0.45], [1.7, 0.1], [0.95, 0.1], [0.3, 1.0], [-1.25, 1.0], [-1.45, 0.1],
              [-1.7, 0.1]],
     "wheels": [("WheelBack", (-1.05, -0.55), 0.4, "CarWheel", 1.2), ("WheelFront", (1.05, -0.55), 0.4, "CarWheel", 1.2)],
     "frequency": 9.0},
    {"name": "PickupTruck", "mass": 18, "speed": 340, "seat": (0.55, 0.45), "body": "PickupBody",
     "bodyLayer": OVER_RIDER,
     "poly": [[-2.0, -0.5], [2.0, -0.5], [2.0, 0.12], [1.5, 0.12], [0.9, 0.98], [0.2, 0.98], [0.1, 0.12],
              [-2.0, 0.12]],
     "wheels": [("WheelBack", (-1.25, -0.6), 0.45, "PickupWheel", 1.5),
                ("WheelFront", (1.3, -0.6), 0.45, "PickupWheel", 1.5)],
     "frequency": 9.0,
     "gun": {"pos": (-1.0, 0.75), "art": "PickupGun", "muzzle": (0.62, 0.06), "breech": (-0.3, 0.06),
             "bullet": "Projectiles/Bullet556", "force": 260, "dmg": 18, "sound": "VehicleGun"}},
    {"name": "Motorcycle", "mass": 5, "speed": 450, "seat": (-0.3, 0.62), "body": "MotorcycleBody",
     "bodyLayer": BEHIND_RIDER,
     "poly": [[-0.85, -0.25], [0.6, -0.25], [0.6, 0.25], [-0.8, 0.15]],
     "wheels": [("WheelBack", (-0.7, -0.3), 0.32, "MotorcycleWheel", 0.7),
                ("WheelFront", (0.72, -0.3), 0.32, "MotorcycleWheel", 0.7)],
     "frequency": 10.0},
    {"name": "Tank", "mass": 40, "speed": 260, "seat": (-0.35, 1.15), "body": "TankHull", "bodyLayer": OVER_RIDER,
     "poly": [[-1.95, -0.35], [1.95, -0.35], [1.95, 0.05], [1.6, 0.25], [-1.8, 0.25]],
     "wheels": [("Wheel%d" % i, (-1.5 + 0.75 * i, -0.42), 0.22, "TankWheel", 1.5) for i in range(5)],
     "frequency": 12.0,
     "turret": {"pos": (0.2, 0.5), "size": (1.5, 0.5), "art": "TankTurret", "muzzle": (1.42, -0.05),
                "breech": (0.0, -0.05), "bullet": "Projectiles/BulletSniper", "force": 900, "dmg": 60,
                "sound": "TankCannon"}},
]


def gun_children(g, name):
    return [{"name": "Muzzle", "position": list(g["muzzle"])}, {"name": "Breech", "position": list(g["breech"])}]


def shooter(g, path):
    return {"type": "Shooter", "ReloadTime": 0.15, "pivotSpam": path + "/Muzzle", "center": path + "/Breech",
            "localArm": True, "FightOnStart": True, "SmartArm": False, "dmgDefault": g["dmg"],
            "breakMeshDefault": 2, "ForceImpactDefault": 60, "CanBreakMaterialDefault": "FLESH",
            "directionPointDefault": path + "/Muzzle", "Raycast": False, "ProjectileTrigger": True,
            "bulletObj": g["bullet"], "vanTocBullet": g["force"],
            "OnShooted": [bind("SoundsController", "PlaySound", path)]}


def land(v):
    wheels = v["wheels"]
    colliders = [""] + [w[0] for w in wheels]
    children = [{"name": "Visual", "components": [sprite(v["body"], v["bodyLayer"])]}]
    children += [wheel(n, p, r, a, v["bodyLayer"] if v["name"] != "Motorcycle" else BEHIND_RIDER, m)
                 for n, p, r, a, m in wheels]
    force = []
    if "gun" in v:
        g = v["gun"]
        children.append({"name": "Gun", "position": list(g["pos"]),
                         "components": [sprite(g["art"], BEHIND_RIDER, -1), shooter(g, "Gun"),
                                        {"type": "SoundsController", "CodeName": g["sound"], "Duration": 0.05}],
                         "children": gun_children(g, "Gun")})
        force.append(bind("Shooter", "EnforceActive", "Gun"))
    if "turret" in v:
        g = v["turret"]
        children.append({"name": "Turret", "layer": LAYER_VEHICLE, "position": list(g["pos"]),
                         "components": [sprite(g["art"], OVER_RIDER, 1),
                                        {"type": "BoxCollider2D", "size": list(g["size"]), "offset": [-0.2, -0.05]},
                                        shooter(g, "Turret"),
                                        {"type": "SoundsController", "CodeName": g["sound"], "Duration": 0.3}],
                         "children": gun_children(g, "Turret")})
        colliders.append("Turret")
    children.append(seat("Seat", v["seat"], colliders))
    colliders.append("Seat")
    joints = [{"type": "WheelJoint2D", "connectedBody": n, "anchor": list(p),
               "suspension": {"frequency": v["frequency"], "dampingRatio": 0.7, "angle": 90},
               "useMotor": False, "motor": {"motorSpeed": 0, "maxMotorTorque": 10000}}
              for n, p, r, a, m in wheels]
    ctrl = controller(v["name"], v["speed"], colliders)
    ctrl["OnMoveHorizontal"] = [bind("LandVehicle", "SetMove")]
    ctrl["OnUnMoveHorizontal"] = [bind("LandVehicle", "UnMove")]
    if force:
        ctrl["OnForceActive"] = force
    if "turret" in v:
        ctrl["OnForceActive"] = [bind("Shooter", "EnforceActive", "Turret")]
    return {
        "name": v["name"], "layer": LAYER_VEHICLE, "tag": "Vehicle",
        "components": [
            {"type": "Rigidbody2D", "mass": v["mass"], "angularDrag": 0.6},
            {"type": "PolygonCollider2D", "points": v["poly"], "friction": 0.5},
            {"type": "SoundsController", "CodeName": "EngineStart", "Duration": 1.0},
            ctrl,
            {"type": "ActivityDriving", "IsActiveAvlid": True, "drivingController": "", "mainTarget": "",
             "DirectionActive": 1},
            {"type": "LandVehicle", "SpeedActive": v["speed"] * 2},
        ] + joints,
        "children": children}


# ---- Air vehicles ----

def helicopter():
    colliders = ["", "Skids"]
    return {
        "name": "Helicopter", "layer": LAYER_VEHICLE, "tag": "Vehicle",
        "components": [
            {"type": "Rigidbody2D", "mass": 16, "angularDrag": 2, "drag": 1.0},
            {"type": "PolygonCollider2D", "friction": 0.5,
             "points": [[-0.5, -0.45], [0.3, -0.6], [1.1, -0.42], [1.5, 0.1], [1.2, 0.6], [0.45, 0.8],
                        [-0.4, 0.5], [-2.1, 0.12], [-2.1, -0.02]]},
            {"type": "SoundsController", "CodeName": "RotorStart", "Duration": 1.5},
            {"type": "Balance", "restingAngle": 0, "force": 750, "rb": ""},
            dict(controller("Helicopter", 100, colliders + ["Seat"]),
                 OnActive=[bind("AirVehicle", "OnMoveUp"), bind("RotateFanHelicopter", "OnActive")],
                 OnUnActive=[bind("AirVehicle", "UnMove")]),
            {"type": "ActivityDriving", "IsActiveAvlid": True, "drivingController": "", "mainTarget": ""},
            {"type": "AirVehicle", "rgs": [""], "isGround": GROUND_MASK, "DurationWithGround": 5, "SpeedUp": 2,
             "main": "", "balance": "", "isTarget": False},
            {"type": "RotateFanHelicopter", "Fan": "Rotor", "Speed": 1440},
        ],
        "children": [
            {"name": "Visual", "components": [sprite("HelicopterBody", OVER_RIDER)]},
            {"name": "Rotor", "position": [0.4, 0.92], "components": [sprite("HelicopterRotor", OVER_RIDER, 3)]},
            {"name": "TailRotor", "position": [-2.05, 0.3], "components": [sprite("HelicopterTailRotor", OVER_RIDER, 3)]},
            {"name": "Skids", "layer": LAYER_VEHICLE, "position": [0.45, -0.98],
             "components": [{"type": "BoxCollider2D", "size": [1.8, 0.08], "friction": 0.8}]},
            seat("Seat", (0.62, 0.3), colliders),
        ]}


def saucer():
    # It flies to 3.2 over its prey's torso, well inside the beam's reach (4.6 under the saucer); a
    # caught figure drawn up to the beam's hold point (0.9 under it) comes within RangeHold, where
    # the saucer stays. The pull is stiff and the approach slow, so a catch never trails the saucer
    # by more than RangeHold (it would lead it upwards for good).
    colliders = ["", "Beam"]
    beam_top, beam_bottom = -0.25, -4.85
    return {
        "name": "FlyingSaucer", "layer": LAYER_VEHICLE, "tag": "Vehicle",
        "components": [
            {"type": "Rigidbody2D", "mass": 12, "angularDrag": 2, "drag": 0.5},
            {"type": "PolygonCollider2D", "friction": 0.4,
             "points": [[-1.5, -0.1], [-1.0, -0.3], [1.0, -0.3], [1.5, -0.1], [1.0, 0.08], [0.5, 0.5],
                        [-0.5, 0.5], [-1.0, 0.08]]},
            {"type": "SoundsController", "CodeName": "SaucerHum", "Duration": 1.5},
            {"type": "Balance", "restingAngle": 0, "force": 750, "rb": ""},
            dict(controller("FlyingSaucer", 100, colliders),
                 OnActive=[bind("AirVehicle", "OnMoveUp")], OnUnActive=[bind("AirVehicle", "UnMove")]),
            {"type": "ActivityDriving", "IsActiveAvlid": True, "drivingController": "", "mainTarget": ""},
            {"type": "AirVehicle", "rgs": [""], "isGround": GROUND_MASK, "DurationWithGround": 3.2, "SpeedUp": 2,
             "main": "", "balance": "", "isTarget": True, "RangeHold": 1.6, "Speed": 1.5, "UFOAction": "Beam"},
        ],
        "children": [
            # The first child is where the saucer measures the ground in its beam from.
            {"name": "Bottom", "position": [0, -0.3]},
            {"name": "Visual", "components": [sprite("SaucerBody", OVER_RIDER, 2)]},
            {"name": "Beam", "layer": LAYER_TRIGGER, "position": [0, -2.55],
             "components": [
                 sprite("SaucerBeam", {"sortingLayerName": "Effect", "sortingOrder": 0}),
                 {"type": "PolygonCollider2D", "isTrigger": True,
                  "points": [[-0.35, beam_top + 2.55], [0.35, beam_top + 2.55], [0.95, beam_bottom + 2.55],
                             [-0.95, beam_bottom + 2.55]]},
                 {"type": "SaucerBeam", "targetMask": BEAM_MASK, "holdPoint": "Beam/Hold", "pull": 25, "damping": 8},
             ],
             "children": [{"name": "Hold", "position": [0, 1.65]}]},
        ]}


# ---- The vehicle popup ----

def rect(preset, pos=(0, 0), size=(0, 0), **extra):
    r = {"type": "RectTransform", "preset": preset, "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def text(value, size=34, style="button"):
    return {"type": "Text", "text": value, "style": style, "fontSize": size, "raycastTarget": False}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def button(name, pos, size, label, method, style="primary", label_size=30):
    return node(name, [rect("top", pos, size), {"type": "Image", "style": style},
                       {"type": "Button", "style": "default", "pressScale": 0.94,
                        "onClick": [bind("PopupAvtivityDriving", method)]}],
                [node("Label", [rect("stretch", (0, 2)), text(label, label_size)])])


def hold_button(name, pos, label, direction):
    return node(name, [rect("top", pos, (200, 110)), {"type": "Image", "style": "accent"},
                       {"type": "HoldButtonExtension", "ParameterWithOutput": direction, "DelayPressed": 0,
                        "RatioDown": 0.7, "OnHoldButton": [bind("PopupAvtivityDriving", "ClickControllMove")]}],
                [node("Label", [rect("stretch", (0, 2)), text(label, 52)])])


def slider(name, path, pos, lo, hi, value, method):
    """A slider, tall enough for a finger; path is its object's path from the popup's root (templates
    name parts from there)."""
    return node(name, [rect("top", pos, (420, 84)),
                       {"type": "Slider", "minValue": lo, "maxValue": hi, "value": value,
                        "fillRect": path + "/Track/Fill", "handleRect": path + "/Track/Handle",
                        "onValueChanged": [bind("PopupAvtivityDriving", method)]}],
                [node("Track", [rect("stretch", (0, 0), (0, -54)), {"type": "Image", "style": "panelInner"}], [
                    node("Fill", [rect("stretch"), {"type": "Image", "style": "accent", "raycastTarget": False}]),
                    node("Handle", [rect("center", (0, 0), (44, 76)), {"type": "Image", "style": "primary"}])])])


def popup():
    row = lambda i: -110 - i * 124
    actions = [
        hold_button("DriveLeft", (-112, row(1)), "\u25c0", -1),
        hold_button("DriveRight", (112, row(1)), "\u25b6", 1),
        button("Drive", (-112, row(2)), (200, 110), "DRIVE", "ClickActiveDriving"),
        button("Fire", (112, row(2)), (200, 110), "ACTION", "ClickForceActive"),
    ]
    weight = node("WeightPanel", [rect("bottom", (0, -150), (480, 132)), {"type": "Image", "style": "panel"}],
                  [slider("WeightSlider", "Panel/WeightPanel/WeightSlider", (0, -24), 0.1, 60, 10, "SetWeightless")], active=False)
    size = node("SizePanel", [rect("center", (0, 0), (480, 224)), {"type": "Image", "style": "panel"}],
                [slider("SliderX", "SizePanel/SliderX", (0, -24), 0.3, 3, 1, "SetSizeX"),
                 slider("SliderY", "SizePanel/SliderY", (0, -116), 0.3, 3, 1, "SetSizeY")],
                active=False)
    # Like the other object popups, its right edge sits at the screen's popup anchor, clear of the
    # sandbox's buttons.
    panel = node("Panel", [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [520, 630],
                            "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [1, 0.5]},
                           {"type": "Image", "style": "panel"}], [
        node("Header", [rect("top", (0, 20), (440, 90)), {"type": "Image", "style": "header", "raycastTarget": False}],
             [node("Title", [rect("stretch", (0, 4)), text("VEHICLE", 44, "title")])]),
        button("Engine", (-112, row(0)), (200, 110), "ENGINE", "ClickActive"),
        button("Freeze", (112, row(0)), (200, 110), "FREEZE", "ClickFreeze"),
    ] + actions + [
        button("Weight", (-160, row(3)), (140, 100), "MASS", "ClickWeght", label_size=26),
        button("Size", (0, row(3)), (140, 100), "SIZE", "ClickResize", label_size=26),
        button("Flip", (160, row(3)), (140, 100), "FLIP", "ClickFlip", label_size=26),
        node("Close", [rect("topRight", (30, 30), (90, 90)), {"type": "Image", "style": "danger"},
                       {"type": "Button", "style": "default", "pressScale": 0.94,
                        "onClick": [bind("PopupAvtivityDriving", "OnCloseBtnClick")]}],
             [node("Label", [rect("stretch", (0, 2)), text("\u2715", 44)])]),
        weight,
    ])
    return {
        "name": "PopupAvtivityDriving", "layer": 5,
        "components": [
            {"type": "RectTransform", "preset": "stretch"},
            {"type": "PopupAvtivityDriving", "addToBackStack": True, "hideIsDestroy": True,
             "Header": "Panel/Header/Title", "sliderWeght": "Panel/WeightPanel", "buttonFreeze": "Panel/Freeze",
             "buttonActive": "Panel/Engine", "OnColorAutoAtk": "#ffd21a", "OffColorAutoAtk": "#ff8c1a",
             "Resize": "SizePanel", "sliderX": "SizePanel/SliderX", "sliderY": "SizePanel/SliderY",
             "ActionGroup": ["Panel/" + a["name"] for a in actions], "RectSize": "SizePanel",
             "PivotBase": "Panel"},
        ],
        "children": [panel, size]}


def dump(rel, tree):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


def replace_entries(rel, key, own, new_entries, front=False):
    path = os.path.join(ROOT, rel)
    with open(path) as f:
        table = json.load(f)
    kept = [e for e in table[key] if e["CodeName"] not in own]
    table[key] = new_entries + kept if front else kept + new_entries
    dump(rel, table)


def main():
    templates = [land(v) for v in LAND] + [helicopter(), saucer()]
    for t in templates:
        dump("assets/Templates/Vehicles/%s.json" % t["name"], t)
    dump("assets/Templates/Popups/PopupAvtivityDriving.json", popup())
    names = [t["name"] for t in templates]
    own = set(names)
    replace_entries("assets/Objects/ItemObjectCollection.json", "entries", own,
                    [{"CodeName": n, "Source": "Vehicles/" + n} for n in names])
    replace_entries("assets/Sprites/SpritesCollectionIcon.json", "entries", own,
                    [{"CodeName": n, "Source": "Vehicles/Icon_" + n} for n in names])


if __name__ == "__main__":
    main()
