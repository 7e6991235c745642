#!/usr/bin/env python3
"""Writes car mode's content: the scene "GameStartCarMode" with its interface, the three stages
(ground line, decoration, fuel cans, coins, obstacles, goal), the cars and the chooser popup.

usage: gen_carmode.py [REPO_ROOT]     (the output is committed)

The ground pictures are drawn by tools/carart from the ground lines written here, in pieces of
CHUNK metres: "CarMode/<Stage>/Ground<i>".
"""
import json
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."

LAYER_DEFAULT, LAYER_UI, LAYER_GROUND, LAYER_VEHICLE, LAYER_TRIGGER, LAYER_DEBRIS = 0, 5, 6, 12, 15, 20
CHUNK = 24.0        # metres of ground per picture
START_X = -6.0      # where the car stands before the camera places it
GROUND_FROM = -30.0
GOAL_AT = 640.0     # metres right of the start line (about x = 634)
GROUND_TO = GOAL_AT + 60


def dump(rel, tree):
    path = os.path.join(ROOT, "assets", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


def node(name, components=None, children=None, position=None, active=True, layer=None, tag=None, **extra):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if position is not None:
        n["position"] = [round(v, 3) for v in position]
    if not active:
        n["active"] = False
    n["components"] = components or []
    if children:
        n["children"] = children
    n.update(extra)
    return n


def sprite(name, layer="Default", order=0, **kw):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayerName": layer, "sortingOrder": order}
    c.update(kw)
    return c


# ---------------------------------------------------------------- stages

def smooth_step(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def height_country(x):
    # Rolling farmland: gentle at first, hillier towards the goal.
    a = smooth_step((x - 12) / 120) * (1 + x / 500)
    return a * (1.7 * math.sin(x / 16.0) + 0.9 * math.sin(x / 6.7 + 1.3) + 0.35 * math.sin(x / 2.9))


def height_mars(x):
    # Long dunes with craters and ramps.
    a = smooth_step((x - 12) / 80) * (1 + x / 400)
    y = 2.6 * math.sin(x / 27.0) + 1.1 * math.sin(x / 9.5 + 0.4)
    for c in (140, 300, 470):  # craters
        d = (x - c) / 6.0
        if abs(d) < 1:
            y -= 1.6 * (1 - d * d)
    return a * y


def height_cave(x):
    # Bumpy rock floor with steps.
    a = smooth_step((x - 12) / 60) * (1 + x / 600)
    return a * (1.2 * math.sin(x / 11.0) + 0.7 * math.sin(x / 4.3 + 2.0) + 0.2 * math.sin(x / 1.9 + 0.7)
                - 0.3 * math.cos(x / 33.0))


STAGES = {
    "Country": {"height": height_country, "decor": ["Tree", "Bush", "Fence", "Tree", "Bush"],
                "obstacle": "WoodenBox", "back": "Hills"},
    "Mars": {"height": height_mars, "decor": ["Rock", "Antenna", "Rock", "Crystal"],
             "obstacle": "ConcreteBlock", "back": "Dunes"},
    "Cave": {"height": height_cave, "decor": ["Stalagmite", "Crystal", "Mushroom", "Stalagmite"],
             "obstacle": "IceBlock", "back": "Rocks"},
}

FUEL_AT = [70, 160, 255, 355, 460, 570]  # metres from the start line: the gaps grow
OBSTACLE_EVERY = 55
COIN_GROUPS_EVERY = 30


def ground_points(h):
    pts = []
    x = GROUND_FROM
    while x <= GROUND_TO + 1e-6:
        pts.append([round(x, 2), round(h(x - START_X) if x > START_X else 0.0, 3)])
        x += 2.0
    return pts


def ground_at(pts, x):
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        if ax <= x <= bx:
            return ay + (by - ay) * (x - ax) / (bx - ax)
    return pts[-1][1]


def slope_at(pts, x):
    return math.degrees(math.atan2(ground_at(pts, x + 0.5) - ground_at(pts, x - 0.5), 1.0))


def trigger_box(size, offset=(0, 0)):
    return {"type": "BoxCollider2D", "size": list(size), "offset": list(offset), "isTrigger": True}


def fuel_can(i, x, y):
    # The trigger reaches high above the can: a car flying over it still fills up.
    return node(f"Fuel{i}", [sprite("CarMode/FuelCan", "Default", 5), trigger_box((0.9, 4.0), (0, 1.5)),
                             {"type": "CollidingObject", "price": 0}],
                position=(x, y + 0.65), layer=LAYER_TRIGGER)


def coin(i, x, y):
    return node(f"Coin{i}", [sprite("CarMode/Coin", "Default", 5), {"type": "CircleCollider2D", "radius": 0.4,
                                                                    "isTrigger": True},
                             {"type": "CollidingObject", "price": 10}],
                position=(x, y), layer=LAYER_TRIGGER)


def obstacle(i, kind, x, y, angle):
    """A pile of the breakable block's quarters that bursts when the car drives in. References are
    paths from the stage's root."""
    root = f"Obstacles/Obstacle{i}"
    size = {"WoodenBox": (1.0, 1.0), "ConcreteBlock": (1.0, 1.0), "IceBlock": (1.0, 1.0)}[kind]
    w, h = size
    pieces = []
    for k, (px, py) in enumerate([(-0.25, 0.25), (0.25, 0.25), (-0.25, -0.25), (0.25, -0.25)]):
        pieces.append(node(f"Piece{k}", [sprite(f"Objects/{kind}_{k}", "Default", 4),
                                         {"type": "Rigidbody2D", "mass": 0.12, "angularDrag": 0.3},
                                         {"type": "BoxCollider2D", "size": [w / 2, h / 2], "friction": 0.6}],
                           position=(px * w, py * h), layer=LAYER_DEBRIS))
    return node(f"Obstacle{i}", [trigger_box((w, h)),
                                 {"type": "ObjImpact", "visuals": f"{root}/Visual",
                                  "collider2Ds": [f"{root}/Pieces/Piece{k}" for k in range(4)],
                                  "ImpactBonus": 80, "ImpactBonusMin": 40}],
                children=[node("Visual", [sprite(f"Objects/{kind}", "Default", 4)]),
                          node("Pieces", [], pieces, active=False)],
                position=(x, y + h / 2 - 0.05), layer=LAYER_TRIGGER, rotation=[0, 0, round(angle, 2)])


def stage(name, looks):
    h = looks["height"]
    pts = ground_points(h)
    chunks = []
    n = int(math.ceil((GROUND_TO - GROUND_FROM) / CHUNK))
    for i in range(n):
        chunks.append(node(f"Piece{i}", [sprite(f"CarMode/{name}/Ground{i}", "Ground", 0)],
                           position=(GROUND_FROM + i * CHUNK, 0)))
    # Solid ground: one quad below each stretch of the line (a one-sided edge lets a hard landing
    # through). The first two corners of each quad trace the line, left to right.
    columns = [[a, b, [b[0], round(b[1] - 4, 3)], [a[0], round(a[1] - 4, 3)]] for a, b in zip(pts, pts[1:])]
    ground = node("Ground", [{"type": "PolygonCollider2D", "paths": columns, "friction": 1.0}], chunks,
                  layer=LAYER_GROUND, tag="Platform")

    decor = []
    kinds = looks["decor"]
    x, k = START_X - 8, 0
    while x < GROUND_TO - 4:
        kind = kinds[k % len(kinds)]
        decor.append(node(f"{kind}{k}", [sprite(f"CarMode/{name}/{kind}", "Background", 5 + k % 3)],
                          position=(x, ground_at(pts, x) - 0.15)))
        k += 1
        x += 7 + (k * 37 % 9)

    pickups = []
    for i, d in enumerate(FUEL_AT):
        fx = START_X + d
        pickups.append(fuel_can(i, fx, ground_at(pts, fx)))
    ci = 0
    for g in range(1, int(GOAL_AT // COIN_GROUPS_EVERY)):
        base = START_X + g * COIN_GROUPS_EVERY + 8
        if any(abs(base - (START_X + d)) < 6 for d in FUEL_AT):
            continue
        for j in range(5):
            cx = base + j * 1.1
            arc = 0.9 + 0.5 * math.sin(j / 4 * math.pi)
            pickups.append(coin(ci, cx, ground_at(pts, cx) + arc))
            ci += 1

    obstacles = []
    for i, d in enumerate(range(40, int(GOAL_AT) - 20, OBSTACLE_EVERY)):
        ox = START_X + d
        if any(abs(ox - (START_X + f)) < 8 for f in FUEL_AT):
            ox += 10
        obstacles.append(obstacle(i, looks["obstacle"], ox, ground_at(pts, ox), slope_at(pts, ox)))

    gx = START_X + GOAL_AT
    goal = node("Goal", [sprite("CarMode/Goal", "Background", 8), trigger_box((1.5, 6), (0, 3)),
                         {"type": "CollidingObject", "price": 0}],
                position=(gx, ground_at(pts, gx)), layer=LAYER_TRIGGER)

    backdrop = node("Backdrop", [], [
        node("Far", [sprite(f"CarMode/{name}/{looks['back']}", "Background", -30),
                     {"type": "ParallaxLayer", "factor": [0.9, 0.6], "anchor": [0, 2]}], position=(28, 0)),
    ])
    if name == "Cave":
        backdrop["children"].append(
            node("Ceiling", [sprite("CarMode/Cave/Ceiling", "Background", -10),
                             {"type": "ParallaxLayer", "factor": [0.95, 1], "anchor": [0, 2]}],
                 position=(25, 2.3)))
    return node(name, [], [backdrop, ground, node("Decor", [], decor), node("Pickups", [], pickups),
                           node("Obstacles", [], obstacles), goal])


# ---------------------------------------------------------------- cars

# name: body size (w, h), wheel radius, wheel x (back, front), wheel y, speed, masses, seat, picture offset
CARS = {
    "Jeep": dict(body=(2.6, 0.7), radius=0.42, wheels=(-0.9, 0.95), wheel_y=-0.45, speed=-1500,
                 mass=30, wheel_mass=4, grip=0.75, seat=(-0.3, -0.05), frequency=4.0, fuel=0.075),
    "MonsterTruck": dict(body=(2.8, 0.8), radius=0.62, wheels=(-1.0, 1.05), wheel_y=-0.7, speed=-1150,
                         mass=35, wheel_mass=6, grip=0.8, seat=(-0.25, 0.05), frequency=3.0, fuel=0.065),
    "Motorbike": dict(body=(1.7, 0.45), radius=0.38, wheels=(-0.7, 0.72), wheel_y=-0.35, speed=-1600,
                       mass=25, wheel_mass=5, grip=0.7, seat=(-0.3, 0.05), frequency=5.0, fuel=0.085),
}


def driver(seat, bike):
    """The seated driver, drawn from the figures' pictures at one and a half times their size."""
    lean = -18 if bike else -8
    parts = [
        node("LegUp", [sprite("Figures/Human/LegUpR", "Default", 4)], position=(0.2, 0.0),
             rotation=[0, 0, 65 if bike else 80]),
        node("BodyUp", [sprite("Figures/Human/BodyUp", "Default", 5)], position=(0, 0.24), rotation=[0, 0, lean]),
        node("ArmUp", [sprite("Figures/Human/ArmUpR", "Default", 9)], position=(0.04, 0.38),
             rotation=[0, 0, -60 if bike else -75], children=[
                 node("ArmDown", [sprite("Figures/Human/ArmDownR", "Default", 10)], position=(0, -0.28),
                      rotation=[0, 0, 35]),
             ]),
        node("Head", [sprite("Figures/Human/Head", "Default", 6),
                      {"type": "CircleCollider2D", "radius": 0.2, "offset": [0, 0.18], "isTrigger": True,
                       "density": 0},
                      {"type": "HeadScrpit"}],
             position=(0.06 if bike else 0.03, 0.43), layer=LAYER_VEHICLE),
    ]
    return node("Driver", [{"type": "PlayerController", "head": "Driver/Head"}], parts,
                position=seat, scale=[1.5, 1.5, 1])


def car(name, c):
    w, h = c["body"]
    bike = name == "Motorbike"
    wheels, joints = [], []
    for label, wx in (("WheelBack", c["wheels"][0]), ("WheelFront", c["wheels"][1])):
        wheels.append(node(label, [
            sprite(f"CarMode/{name}/Wheel", "Default", 14),
            {"type": "Rigidbody2D", "mass": c["wheel_mass"], "angularDrag": 0.05,
             "collisionDetectionMode": "Continuous"},
            {"type": "CircleCollider2D", "radius": c["radius"], "friction": c["grip"]},
        ], position=(wx, c["wheel_y"]), layer=LAYER_VEHICLE, tag="Vehicle"))
        joints.append({"type": "WheelJoint2D", "connectedBody": label, "anchor": [wx, c["wheel_y"]],
                       "suspension": {"dampingRatio": 0.7, "frequency": c["frequency"], "angle": 90},
                       "useMotor": False, "motor": {"motorSpeed": 0, "maxMotorTorque": 10000}})
    # The chassis: a low box with a rounded nose, heavy at the bottom so it lands on its wheels.
    hw, hh = w / 2, h / 2
    chassis = [[-hw, -hh], [hw - 0.15, -hh], [hw, -hh + 0.2], [hw, hh * 0.4], [hw - 0.5, hh], [-hw, hh]]
    comps = [
        {"type": "Rigidbody2D", "mass": c["mass"], "angularDrag": 3, "collisionDetectionMode": "Continuous"},
        {"type": "PolygonCollider2D", "points": [[round(a, 3), round(b, 3)] for a, b in chassis], "friction": 0.5},
        {"type": "CarController", "speed": c["speed"], "fuelConsumption": c["fuel"]},
    ] + joints
    # Ballast: a dense trigger low and forward in the chassis keeps the weight down where the
    # axles are, so full throttle lifts the nose less.
    ballast = node("Ballast", [{"type": "BoxCollider2D", "size": [w * 0.7, 0.15], "offset": [w * 0.08, -hh + 0.1],
                                "isTrigger": True, "density": 25}], layer=LAYER_VEHICLE)
    return node(name, comps, [node("Body", [sprite(f"CarMode/{name}/Body", "Default", 8)]), driver(c["seat"], bike),
                              ballast]
                + wheels, position=(START_X, 1.0 + (0.25 if name == "MonsterTruck" else 0)),
                layer=LAYER_VEHICLE, tag="Vehicle")


# ---------------------------------------------------------------- interface

def rect(preset, pos=(0, 0), size=(0, 0), **extra):
    r = {"type": "RectTransform", "preset": preset, "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def image(**kw):
    c = {"type": "Image"}
    c.update(kw)
    return c


def text(value, style="label", size=40, **kw):
    c = {"type": "Text", "text": value, "style": style, "fontSize": size, "raycastTarget": False}
    c.update(kw)
    return c


def ui(name, components, children=None, active=True):
    n = {"name": name, "layer": LAYER_UI, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def call(component, method, arg=None, target=""):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, preset, pos, size, label, on, style="primary", label_size=40, children=None):
    kids = [ui("Label", [rect("stretch", (0, 2)), text(label, "button", label_size)])] if label else []
    return ui(name, [rect(preset, pos, size), image(style=style),
                     {"type": "Button", "style": "default", "pressScale": 0.94, "onClick": on}],
              kids + (children or []))


def pedal(name, preset, pos, icon, method):
    return ui(name, [rect(preset, pos, (250, 250)), image(sprite=f"UI/CarMode/{icon}", preserveAspect=True),
                     {"type": "PedalButton", "OnPress": [call("CarModeManager", method, True)],
                      "OnRelease": [call("CarModeManager", method, False)]}])


def hud():
    mgr = "CarModeManager"
    fuel = ui("Fuel", [rect("topLeft", (40, -40), (460, 96)), image(style="panelInner", raycastTarget=False)], [
        ui("Icon", [rect("left", (14, 0), (72, 72), pivot=[0, 0.5]),
                    image(sprite="UI/CarMode/Fuel", preserveAspect=True, raycastTarget=False)]),
        ui("Track", [rect("left", (100, 0), (340, 44), pivot=[0, 0.5]), image(style="track", raycastTarget=False)], [
            ui("Fill", [rect("stretch"), image(color="#00ff00", imageType="Filled", fillMethod="Horizontal",
                                                fillOrigin="Left", fillAmount=1, radius=16, raycastTarget=False)]),
        ]),
    ])
    warning = ui("FuelWarning", [rect("topLeft", (40, -150), (460, 64)),
                                 text("LOW FUEL!", "heading", 44, color="#ff4c4c", outlineWidth=3,
                                      outlineColor="#300000")], active=False)
    distance = ui("Distance", [rect("top", (0, -40), (420, 100)), image(style="panelInner", raycastTarget=False)], [
        ui("Value", [rect("stretch"), text("0m", "title", 60)]),
    ])
    money = ui("Money", [rect("topRight", (-190, -40), (330, 96)), image(style="panelInner", raycastTarget=False)], [
        ui("Icon", [rect("left", (12, 0), (72, 72), pivot=[0, 0.5]),
                    image(sprite="UI/CarMode/Coin", preserveAspect=True, raycastTarget=False)]),
        ui("Value", [rect("stretch", (40, 0)), text("0", "value", 50, color="#ffd84c")]),
    ])
    pause_btn = button("PauseButton", "topRight", (-40, -40), (120, 120), "", [call(mgr, "GamePause")],
                       style="accent", children=[
                           ui("Icon", [rect("stretch", (0, 0), (-40, -40)),
                                       image(sprite="UI/CarMode/Pause", preserveAspect=True, raycastTarget=False)])])

    def window(name, title, buttons, extra=None):
        return ui(name, [rect("stretch"), image(style="blocker")], [
            ui("Panel", [rect("center", (0, 0), (900, 640)), image(style="panel")], [
                ui("Ribbon", [rect("top", (0, 50), (560, 110)), image(style="header")], [
                    ui("Title", [rect("stretch", (0, 4)), text(title, "title", 60)])]),
            ] + (extra or []) + buttons),
        ], active=False)

    pause = window("PauseUI", "Paused", [
        button("Resume", "bottom", (-280, 60), (250, 110), "Resume", [call(mgr, "GamePause")], style="confirm"),
        button("Restart", "bottom", (0, 60), (250, 110), "Restart", [call(mgr, "Replay")], style="primary"),
        button("Menu", "bottom", (280, 60), (250, 110), "Menu", [call(mgr, "OnBackToMenu")], style="danger"),
    ], [ui("Hint", [rect("center", (0, 40), (760, 120)), text("Leaving now forfeits this run's coins.", "body", 40)])])
    result = window("GameOverUI", "Result", [
        button("Collect", "bottom", (-180, 60), (320, 110), "Collect", [call(mgr, "LoadScene")], style="confirm"),
        button("Replay", "bottom", (180, 60), (320, 110), "Replay", [call(mgr, "Replay")], style="primary"),
    ], [
        ui("State", [rect("center", (0, 150), (800, 100)), text("", "title", 76, outlineWidth=4,
                                                                 outlineColor="#20140a")]),
        ui("Total", [rect("center", (0, 40), (800, 80)), text("", "heading", 50)]),
        ui("Earned", [rect("center", (0, -60), (800, 80)), text("", "value", 54, color="#ffd84c")]),
    ])
    fade = ui("Fade", [rect("stretch"), image(color="#000000", raycastTarget=False)])
    canvas = ui("HUD", [rect("stretch"), {"type": "Canvas", "sortingOrder": 5}], [
        pedal("BrakeButton", "bottomLeft", (40, 40), "Brake", "BrakeBtn"),
        pedal("GasButton", "bottomRight", (-40, 40), "Gas", "GasBtn"),
        fuel, warning, distance, money, pause_btn, pause, result, fade,
    ])
    return canvas


def audio_sources():
    clips = [("cameraShutter", "CameraShutter", 0.7, False), ("coin", "Coin", 0.8, False),
             ("crack", "Crack", 0.9, False), ("refuel", "Refuel", 0.8, False), ("engine", "EngineLoop", 0.45, True)]
    return node("Sounds", [], [node(n, [{"type": "AudioSource", "clip": f"Sounds/{clip}", "volume": v, "loop": loop}])
                               for n, clip, v, loop in clips])


def scene():
    templates = [f"CarMode/Stages/{s}" for s in STAGES] + [f"CarMode/Cars/{c}" for c in CARS]
    manager = node("CarModeManager", [
        {"type": "ObjectManager", "objectTemplates": templates},
        {"type": "CarModeManager",
         "fuelGauge": "HUD/Fuel/Track/Fill", "fuelWarning": "HUD/FuelWarning", "fadeIn": "HUD/Fade",
         "pauseUI": "HUD/PauseUI", "gameOverUI": "HUD/GameOverUI", "moneyText": "HUD/Money/Value",
         "moneyEarnedText": "HUD/GameOverUI/Panel/Earned", "distanceText": "HUD/Distance/Value",
         "totaldistanceText": "HUD/GameOverUI/Panel/Total", "gameStateText": "HUD/GameOverUI/Panel/State",
         "audio": [f"Sounds/{n}" for n in ("cameraShutter", "coin", "crack", "refuel", "engine")],
         "objectManager": ""},
    ], [hud(), audio_sources()])
    camera = node("Main Camera", [
        {"type": "Camera", "orthographicSize": 5, "backgroundColor": "#2a2430"},
        {"type": "CameraController", "BonusOffset": [-1, 0.6, 0]},
    ], position=(0, 2, -10), tag="MainCamera")
    return {"killDepth": -40, "objects": [camera, manager]}


# ---------------------------------------------------------------- chooser

def chooser():
    pop = "PopupCarMode"

    def tile(name, label, sprite_name, on, price, selectable, x, y, size):
        kids = [
            ui("Icon", [rect("stretch", (0, 22), (-30, -70)),
                        image(sprite=sprite_name, preserveAspect=True, raycastTarget=False)]),
            ui("Name", [rect("bottomStretch", (0, 8), (0, 50)), text(label, "button", 34)]),
        ]
        if selectable:
            kids.insert(0, ui("Selected", [rect("stretch", (0, 0), (16, 16)), image(color="#ffd84c", radius=30,
                                                                                   raycastTarget=False)],
                              active=False))
        if price:
            kids.append(ui("Lock", [rect("stretch"), image(color="#0b1430c0", radius=24, raycastTarget=False)], [
                ui("Padlock", [rect("center", (0, 40), (80, 80)),
                               image(sprite="UI/CarMode/Lock", preserveAspect=True, raycastTarget=False)]),
                ui("Price", [rect("center", (0, -30), (230, 60)), text(f"{price}", "value", 42, color="#ffd84c")]),
            ]))
        return ui(name, [rect("center", (x, y), size), image(style="tile"),
                         {"type": "Button", "style": "default", "pressScale": 0.95, "onClick": on}], kids)

    stages = [tile("StageCountry", "Country", "UI/CarMode/StageCountry", [call(pop, "SelectStage", 0)], 0, True,
                   -290, 170, (260, 200)),
              tile("StageMars", "Mars", "UI/CarMode/StageMars", [call(pop, "SelectStage", 1)], 1500, True,
                   0, 170, (260, 200)),
              tile("StageCave", "Cave", "UI/CarMode/StageCave", [call(pop, "SelectStage", 2)], 3000, True,
                   290, 170, (260, 200))]
    cars = [tile("CarJeep", "Jeep", "UI/CarMode/IconJeep", [call(pop, "SelectCar", "Jeep")], 0, False,
                 -290, -110, (260, 230)),
            tile("CarMonsterTruck", "Truck", "UI/CarMode/IconMonsterTruck", [call(pop, "SelectCar", "MonsterTruck")],
                 0, False, 0, -110, (260, 230)),
            tile("CarMotorcycle", "Bike", "UI/CarMode/IconMotorcycle", [call(pop, "SelectCar", "Motorbike")],
                 2500, False, 290, -110, (260, 230))]
    close = ui("Close", [rect("topRight", (30, 30), (120, 120)), image(style="danger", radius=999),
                         {"type": "Button", "onClick": [call(pop, "OnCloseBtnClick")]}], [
        ui("Icon", [rect("stretch", (0, 2), (-44, -44)),
                    image(sprite="UI/Menu/Close", preserveAspect=True, raycastTarget=False)])])
    panel = ui("Panel", [rect("center", (0, -30), (960, 820)), image(style="panel")], [
        ui("Ribbon", [rect("top", (0, 50), (520, 110)), image(style="header")], [
            ui("Title", [rect("stretch", (0, 4)), text("Car mode", "title", 60)])]),
        ui("StagesLabel", [rect("center", (0, 300), (600, 50)), text("Choose a stage", "heading", 38)]),
        ui("CarsLabel", [rect("center", (0, 30), (600, 50)), text("Choose a car to drive", "heading", 38)]),
        ui("BestDistance", [rect("bottom", (-200, 40), (460, 70)), text("BestDistance: 0m", "label", 40)]),
        ui("Money", [rect("bottom", (250, 40), (300, 70)), image(style="panelInner", raycastTarget=False)], [
            ui("Icon", [rect("left", (10, 0), (56, 56), pivot=[0, 0.5]),
                        image(sprite="UI/CarMode/Coin", preserveAspect=True, raycastTarget=False)]),
            ui("Value", [rect("stretch", (30, 0)), text("0", "value", 42, color="#ffd84c")]),
        ]),
    ] + stages + cars + [close])
    return {"name": pop, "layer": LAYER_UI,
            "components": [rect("stretch"), {"type": "PopupCarMode", "bestDistanceText": "Panel/BestDistance",
                                             "moneyText": "Panel/Money/Value"}],
            "children": [ui("Blocker", [rect("stretch"), image(style="blocker")]), panel]}


def screen():
    return {"name": "ScreenCarMode", "layer": LAYER_UI,
            "components": [{"type": "RectTransform", "preset": "stretch"}, {"type": "ScreenBase"}]}


def main():
    for name, looks in STAGES.items():
        dump(f"Templates/CarMode/Stages/{name}.json", stage(name, looks))
    for name, c in CARS.items():
        dump(f"Templates/CarMode/Cars/{name}.json", car(name, c))
    dump("Scenes/GameStartCarMode.json", scene())
    dump("Templates/Popups/PopupCarMode.json", chooser())
    dump("Templates/UI/Screens/ScreenCarMode.json", screen())


if __name__ == "__main__":
    main()
