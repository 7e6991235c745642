#!/usr/bin/env python3
"""Writes the breakable objects' and plain hand items' templates and their catalogue entries.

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
    for entry in ITEMS:
        dump("assets/Templates/Items/%s.json" % entry["name"], item(entry))
    # Object entries join the figures' and clothes' catalogue; items have their own.
    path = os.path.join(ROOT, "assets/Objects/ObjectCollection.json")
    with open(path) as f:
        catalogue = json.load(f)
    entries = [e for e in catalogue["entries"] if not e["Source"].startswith("Objects/")]
    entries += [{"CodeName": s[0], "Source": "Objects/" + s[0]} for s in OBJECTS]
    dump("assets/Objects/ObjectCollection.json", {"entries": entries})
    # Catalogue icons: each entry's own picture (other scripts' entries are kept).
    own = {s[0] for s in OBJECTS} | {s["name"] for s in ITEMS}
    path = os.path.join(ROOT, "assets/Sprites/SpritesCollectionIcon.json")
    with open(path) as f:
        icons = [e for e in json.load(f)["entries"] if e["CodeName"] not in own]
    icons += [{"CodeName": s[0], "Source": "Objects/" + s[0]} for s in OBJECTS]
    icons += [{"CodeName": s["name"], "Source": "Items/" + s["name"]} for s in ITEMS]
    dump("assets/Sprites/SpritesCollectionIcon.json", {"entries": icons})
    with open(os.path.join(ROOT, "assets/Objects/ItemObjectCollection.json")) as f:
        others = [e for e in json.load(f)["entries"] if e["CodeName"] not in own]
    dump("assets/Objects/ItemObjectCollection.json",
         {"entries": [{"CodeName": s["name"], "Source": "Items/" + s["name"]} for s in ITEMS] + others})


if __name__ == "__main__":
    main()
