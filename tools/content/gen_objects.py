#!/usr/bin/env python3
"""Writes the breakable objects', toys', houses' and plain hand items' templates and their catalogue
entries.

usage: gen_objects.py REPO_ROOT

Objects: an intact body with its picture ("Visual") and four loose quarters under "Chucks" that
MaterialController shows when the object breaks. The pictures come from tools/objectart at 50
texels per unit, so each template's size follows its picture.
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."

LAYER_DEFAULT, LAYER_GROUND, LAYER_WALL, LAYER_ITEM, LAYER_BLOCK, LAYER_DEBRIS = 0, 6, 7, 9, 14, 20
GROUND_MASK = (1 << LAYER_GROUND) | (1 << LAYER_WALL)
DEFAULT_MASK = (1 << LAYER_DEFAULT) | (1 << LAYER_BLOCK)

# name, texels (w, h), MaxHP, hardness, mass, impact sound, friction
OBJECTS = [
    ("WoodenBox", (50, 50), 20, "WOODS", 2.0, "Wood", 0.6),
    ("PlasticBarrel", (36, 50), 25, "PLASTIC", 1.5, "Plastic", 0.5),
    ("GlassPane", (10, 60), 8, "NONE", 1.0, "Other", 0.3),
    ("BrickBlock", (80, 60), 60, "BRICK", 6.0, "Other", 0.8),
    ("ConcreteBlock", (50, 50), 80, "BRICK", 5.0, "Other", 0.8),
    ("MetalBeam", (80, 16), 120, "METAL", 4.0, "Metal", 0.5),
    ("IceBlock", (50, 50), 14, "WOODS", 1.8, "Other", 0.05),
    ("WoodenPlank", (100, 10), 12, "WOODS", 1.0, "Wood", 0.6),
    ("WoodenTable", (70, 40), 25, "WOODS", 2.5, "Wood", 0.6),
    # The houses' parts.
    ("ShedWall", (12, 94), 18, "WOODS", 2.0, "Wood", 0.7),
    ("ShedRoof", (130, 10), 16, "WOODS", 2.2, "Wood", 0.7),
    ("BrickWall", (20, 100), 70, "BRICK", 8.0, "Other", 0.9),
    ("ConcreteSlab", (150, 16), 90, "BRICK", 9.0, "Other", 0.9),
    ("SteelPost", (10, 124), 140, "METAL", 4.0, "Metal", 0.6),
]

# Toys: name, texels (w, h), collider ("circle" or "box"), mass, bounciness, friction, linear drag,
# impact sound. Plain bodies that bounce and roll; they do not break.
TOYS = [
    ("Ball", (30, 30), "circle", 0.45, 0.75, 0.4, 0.05, "Plastic"),
    ("BeachBall", (44, 44), "circle", 0.12, 0.8, 0.5, 0.9, "Plastic"),
    ("RubberDuck", (36, 32), "box", 0.3, 0.45, 0.6, 0.1, "Plastic"),
    ("ToyBlock", (26, 26), "box", 0.35, 0.15, 0.7, 0.05, "Wood"),
    ("TeddyBear", (40, 50), "box", 0.5, 0.1, 0.9, 0.2, "Other"),
]

# Houses: parts (a breakable object and its top-left corner in texels from the house's
# bottom-centre). Keep in step with Houses() in tools/objectart/main.cpp, which draws their icons.
HOUSES = [
    ("WoodenShed", [("ShedWall", -56, 94), ("ShedWall", 44, 94), ("ShedRoof", -65, 104)]),
    ("BrickHouse", [("BrickWall", -70, 100), ("BrickWall", 50, 100), ("ConcreteSlab", -75, 116)]),
    ("Watchtower", [("SteelPost", -45, 124), ("SteelPost", 35, 124), ("WoodenPlank", -50, 134)]),
]

PPU = 50.0

# What a bullet pays to pass through an object, by hardness: a pistol round pierces a crate and
# stops in a brick wall.
RESIST_FORCE = {"NONE": 1, "WOODS": 5, "PLASTIC": 4, "FLESH": 4, "BRICK": 30, "METAL": 60}


def r(v):
    return round(v, 4)


def material(name, texels, hp, hardness, mass, sound, friction):
    w, h = texels[0] / PPU, texels[1] / PPU
    hw, hh = (texels[0] // 2) / PPU, (texels[1] // 2) / PPU
    # Quarters in picture order: top-left, top-right, bottom-left, bottom-right.
    sizes = [(hw, hh), (w - hw, hh), (hw, h - hh), (w - hw, h - hh)]
    centres = [(-w / 2 + hw / 2, h / 2 - hh / 2), (w / 2 - (w - hw) / 2, h / 2 - hh / 2),
               (-w / 2 + hw / 2, -h / 2 + (h - hh) / 2), (w / 2 - (w - hw) / 2, -h / 2 + (h - hh) / 2)]
    pieces = []
    for i in range(4):
        sw, sh = sizes[i]
        pieces.append({
            "name": "Piece%d" % i, "layer": LAYER_DEBRIS, "position": [r(centres[i][0]), r(centres[i][1])],
            "components": [
                {"type": "SpriteRenderer", "sprite": "Objects/%s_%d" % (name, i), "sortingOrder": 1},
                {"type": "Rigidbody2D", "mass": r(mass / 4), "angularDrag": 0.3},
                {"type": "BoxCollider2D", "size": [r(sw), r(sh)], "friction": friction},
            ]})
    return {
        "name": name, "layer": LAYER_DEFAULT, "tag": "Material",
        "components": [
            {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.2},
            {"type": "BoxCollider2D", "size": [r(w), r(h)], "friction": friction},
            {"type": "ActivityObject", "Visual": "Visual", "rigidbody": "", "CodeName": name, "Weight": mass},
            {"type": "MaterialController", "MaxHP": hp, "activity": "", "ParameterPhysicGround": 1,
             "rgBody": "", "col": "", "virual": "Visual", "chucks": "Chucks",
             "ChuckColliderWalls": ["Chucks/Piece%d" % i for i in range(4)], "material": hardness,
             "DefaultLayer": DEFAULT_MASK, "GroundLayer": GROUND_MASK},
            {"type": "ItemCollisionDetect", "itemType": sound},
            {"type": "MaterialCustom", "resistForce": RESIST_FORCE[hardness]},
            {"type": "DestroyRope"},
        ],
        "children": [
            {"name": "Visual", "components": [{"type": "SpriteRenderer", "sprite": "Objects/" + name,
                                               "sortingOrder": 1}]},
            {"name": "Chucks", "active": False, "children": pieces},
        ]}


def toy(name, texels, shape, mass, bounce, friction, drag, sound):
    w, h = texels[0] / PPU, texels[1] / PPU
    collider = ({"type": "CircleCollider2D", "radius": r(w / 2)} if shape == "circle"
                else {"type": "BoxCollider2D", "size": [r(w), r(h)]})
    collider.update({"friction": friction, "bounciness": bounce})
    return {
        "name": name, "layer": LAYER_DEFAULT, "tag": "Toy",
        "components": [
            {"type": "Rigidbody2D", "mass": mass, "drag": drag, "angularDrag": 0.3},
            collider,
            {"type": "ActivityObject", "Visual": "Visual", "rigidbody": "", "CodeName": name, "Weight": mass},
            {"type": "ItemCollisionDetect", "itemType": sound},
        ],
        "children": [{"name": "Visual", "components": [{"type": "SpriteRenderer", "sprite": "Objects/" + name,
                                                         "sortingOrder": 1}]}]}


# The fields of material() that name objects of the template.
REFERENCE_FIELDS = ("Visual", "rigidbody", "activity", "rgBody", "col", "virual", "chucks", "ChuckColliderWalls")


def prefixed(root, path):
    if isinstance(path, list):
        return [prefixed(root, p) for p in path]
    return root + "/" + path if path else root


def house(name, parts):
    by_name = {o[0]: o for o in OBJECTS}
    children = []
    for i, (part, left, top) in enumerate(parts):
        entry = by_name[part]
        w, h = entry[1]
        child = material(*entry)
        child["name"] = "%s%d" % (part, i)
        # Object references in a template are paths from its root: the part's own become its child's.
        for component in child["components"]:
            for key in REFERENCE_FIELDS:
                if key in component:
                    component[key] = prefixed(child["name"], component[key])
        child["position"] = [r((left + w / 2) / PPU), r((top - h / 2) / PPU)]
        children.append(child)
    # The root is where the player tapped: the middle of the floor line.
    return {"name": name, "layer": LAYER_DEFAULT, "tag": "House", "children": children}


# Plain hand items: picture texels at 100 per unit. The weapons are written by gen_weapons.py.
ITEMS = [
    {"name": "CardboardBox", "size": (0.4, 0.4), "weight": 0.5, "dmg": 1, "range": 0.6, "breaks": "NONE",
     "kind": "Sword", "animL": "PunchArmL", "animR": "PunchArmR", "sound": "Plastic",
     "grip": ([0.15, 0.0], 0, [-0.15, 0.0], 0)},
]


def item(entry):
    w, h = entry["size"]
    posR, angR, posL, angL = entry["grip"]
    return {
        "name": entry["name"], "layer": LAYER_ITEM, "tag": "Item",
        "components": [
            {"type": "Rigidbody2D", "mass": entry["weight"]},
            {"type": "ItemController", "model": "Body", "Rg": "", "body": "Body", "relativeBody": "Body",
             "codeName": entry["name"], "Dmg": entry["dmg"], "Weight": entry["weight"], "RangeUse": entry["range"],
             "TypeWeapon": entry["kind"], "ValueAnimATK_L": entry["animL"], "ValueAnimATK_R": entry["animR"],
             "CanBreakMaterial": entry["breaks"], "PosSpam": posR + [0], "angularR": angR,
             "PosSpamL": posL + [0], "angularL": angL},
            {"type": "ActivityItem", "itemController": "", "DirectionPoint": "Body/Tip"},
        ],
        "children": [{
            "name": "Body", "layer": LAYER_ITEM,
            "components": [
                {"type": "SpriteRenderer", "sprite": "Items/" + entry["name"], "sortingLayerName": "Unit",
                 "sortingOrder": 20},
                {"type": "Rigidbody2D", "mass": entry["weight"], "angularDrag": 0.2},
                {"type": "BoxCollider2D", "size": [w, h], "friction": 0.5},
                {"type": "RelativeJoint2D", "connectedBody": "", "autoConfigureOffset": False,
                 "maxForce": 2000, "maxTorque": 500},
                {"type": "ItemCollisionDetect", "itemType": entry["sound"]},
            ],
            "children": [{"name": "Tip", "position": [r(w / 2), 0]}]}]}


def dump(rel, tree):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tree, indent=1) + "\n")


def main():
    for entry in OBJECTS:
        dump("assets/Templates/Objects/%s.json" % entry[0], material(*entry))
    for entry in TOYS:
        dump("assets/Templates/Objects/%s.json" % entry[0], toy(*entry))
    for name, parts in HOUSES:
        dump("assets/Templates/Objects/%s.json" % name, house(name, parts))
    for entry in ITEMS:
        dump("assets/Templates/Items/%s.json" % entry["name"], item(entry))
    # Object entries join the figures' and clothes' catalogue; items have their own.
    path = os.path.join(ROOT, "assets/Objects/ObjectCollection.json")
    with open(path) as f:
        catalogue = json.load(f)
    placed = [s[0] for s in OBJECTS] + [s[0] for s in TOYS] + [h[0] for h in HOUSES]
    # Other scripts' entries keep their places: figures first, the interface's entries last.
    others = [e for e in catalogue["entries"] if not e["Source"].startswith("Objects/")]
    entries = [e for e in others if not e["Source"].startswith("UI/")]
    entries += [{"CodeName": n, "Source": "Objects/" + n} for n in placed]
    entries += [e for e in others if e["Source"].startswith("UI/")]
    dump("assets/Objects/ObjectCollection.json", {"entries": entries})
    # Catalogue icons: each entry's own picture (other scripts' entries are kept).
    own = set(placed) | {s["name"] for s in ITEMS}
    path = os.path.join(ROOT, "assets/Sprites/SpritesCollectionIcon.json")
    with open(path) as f:
        icons = [e for e in json.load(f)["entries"] if e["CodeName"] not in own]
    icons += [{"CodeName": n, "Source": "Objects/" + n} for n in placed]
    icons += [{"CodeName": s["name"], "Source": "Items/" + s["name"]} for s in ITEMS]
    dump("assets/Sprites/SpritesCollectionIcon.json", {"entries": icons})
    with open(os.path.join(ROOT, "assets/Objects/ItemObjectCollection.json")) as f:
        others = [e for e in json.load(f)["entries"] if e["CodeName"] not in own]
    dump("assets/Objects/ItemObjectCollection.json",
         {"entries": [{"CodeName": s["name"], "Source": "Items/" + s["name"]} for s in ITEMS] + others})


if __name__ == "__main__":
    main()
