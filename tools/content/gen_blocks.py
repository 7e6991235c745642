#!/usr/bin/env python3
"""Writes the building blocks' templates (beams, plates, a wheel, a hinge block, a platform), the
block group object "ParentGroup" and their catalogue entries: the objects catalogue, the icons and
the BUILDS grid of the memory table. Pictures come from tools/machineart (Machines/Block*) and the
vehicles' wheel from tools/vehicleart.

Every block carries snap points ("P0".."Pn") and one preview line per point ("Line0".."Linen",
line 0 the main one). Blocks snap point to point, so points sit where neighbours should meet:
the ends and every half unit along a beam, the corners and edge middles of a plate.

usage: gen_blocks.py REPO_ROOT
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
PPU = 50.0
L_BLOCK, L_EFFECT = 14, 10
LINE_COLOUR = [0.55, 0.95, 1, 1]  # light cyan: apart from the yellow selection tint


def r(v):
    return round(v, 4)


def sprite(name, order=12):
    return {"type": "SpriteRenderer", "sprite": name, "sortingLayerName": "Unit", "sortingOrder": order}


def point(i, pos):
    return {"name": "P%d" % i, "position": [r(pos[0]), r(pos[1])]}


def line(i):
    return {"name": "Line%d" % i, "layer": L_EFFECT, "components": [{
        "type": "LineRenderer", "sortingLayerName": "Effect", "sortingOrder": 40, "useWorldSpace": True,
        "startWidth": 0.06, "endWidth": 0.06, "startColor": LINE_COLOUR, "endColor": LINE_COLOUR,
        "positions": []}]}


def snap_parts(points, prefix=""):
    """The snap points and their lines as children, and the BuildingObject fields naming them.
    `points` are (owner path or "", (x, y)) pairs; a point under a child body moves with it."""
    kids_by_owner = {}
    names = []
    for i, (owner, pos) in enumerate(points):
        kids_by_owner.setdefault(owner, []).append(point(i, pos))
        names.append((owner + "/" if owner else "") + "P%d" % i)
    lines = [line(i) for i in range(len(points))]
    return kids_by_owner, names, ["Line%d" % i for i in range(len(points))], lines


def building(points_field, lines_field, visual, range_=2):
    return {"type": "BuildingObject", "Parent": "", "RangeDetech": range_, "visualTarget": visual,
            "Rigidbody": "", "Points": points_field, "Lines": lines_field}


def plain_block(name, size, mass, art, points, sound="Metal", friction=0.7, frozen=False):
    w, h = size
    kids, names, line_names, lines = snap_parts([("", p) for p in points])
    body = {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.3}
    if frozen:
        body["constraints"] = "FreezeAll"
    return {
        "name": name, "layer": L_BLOCK, "tag": "Block",
        "components": [
            body,
            {"type": "BoxCollider2D", "size": [r(w), r(h)], "friction": friction},
            building(names, line_names, "Visual"),
            {"type": "ActivityObject", "Visual": "Visual", "rigidbody": "", "CodeName": name, "Weight": mass},
            {"type": "ItemCollisionDetect", "itemType": sound},
            {"type": "DestroyRope"},
        ],
        "children": [{"name": "Visual", "components": [sprite("Machines/" + art)]}] + kids.get("", []) + lines}


def along(length, step=0.5):
    n = int(round(length / step))
    return [(-length / 2 + i * step, 0) for i in range(n + 1)]


def beam(name, length, mass, art):
    return plain_block(name, (length, 0.2), mass, art, along(length))


def plate(name, w, h, mass, extra=()):
    corners = [(-w / 2, h / 2), (w / 2, h / 2), (-w / 2, -h / 2), (w / 2, -h / 2)]
    middles = [(0, h / 2), (0, -h / 2), (-w / 2, 0), (w / 2, 0)]
    art = "BlockPlate" if w == h else "BlockPlateWide"
    return plain_block(name, (w, h), mass, art, corners + middles + list(extra), sound="Wood", friction=0.8)


def wheel():
    """The vehicles' wheel on a hub: the hub is the block (its snap point is the axle); the wheel
    turns freely on it."""
    kids, names, line_names, lines = snap_parts([("", (0, 0))])
    radius = 0.37
    return {
        "name": "BlockWheel", "layer": L_BLOCK, "tag": "Block",
        "components": [
            {"type": "Rigidbody2D", "mass": 0.4, "angularDrag": 0.1},
            {"type": "BoxCollider2D", "size": [0.16, 0.16], "friction": 0.5},
            building(names, line_names, "Wheel/Visual"),
            {"type": "ActivityObject", "Visual": "Wheel/Visual", "rigidbody": "", "CodeName": "BlockWheel",
             "Weight": 0.4},
            {"type": "DestroyRope"},
        ],
        "children": [
            {"name": "Wheel", "layer": L_BLOCK, "components": [
                {"type": "Rigidbody2D", "mass": 0.8, "angularDrag": 0.05},
                {"type": "CircleCollider2D", "radius": radius, "friction": 1.0},
                {"type": "HingeJoint2D", "connectedBody": "", "anchor": [0, 0], "connectedAnchor": [0, 0],
                 "autoConfigureConnectedAnchor": False},
                {"type": "ItemCollisionDetect", "itemType": "Other"}],
             "children": [{"name": "Visual", "components": [sprite("Vehicles/CarWheel", 13)]}]},
        ] + kids.get("", []) + lines}


def hinge():
    """Two short plates on a pin: the base is the block's body, the arm swings on it and carries
    its own snap points, so what snaps to the arm swings with it."""
    pts = [("", (-0.25, 0)), ("", (0, -0.1)), ("Arm", (0.25, 0)), ("Arm", (0, -0.1))]
    kids, names, line_names, lines = snap_parts(pts)
    return {
        "name": "HingeBlock", "layer": L_BLOCK, "tag": "Block",
        "components": [
            {"type": "Rigidbody2D", "mass": 0.6, "angularDrag": 0.3},
            {"type": "BoxCollider2D", "size": [0.5, 0.2], "friction": 0.7},
            building(names, line_names, "Visual"),
            {"type": "ActivityObject", "Visual": "Visual", "rigidbody": "", "CodeName": "HingeBlock", "Weight": 0.6},
            {"type": "ItemCollisionDetect", "itemType": "Metal"},
            {"type": "DestroyRope"},
        ],
        "children": [
            {"name": "Visual", "components": [sprite("Machines/BlockHingeBase")]},
            {"name": "Arm", "layer": L_BLOCK, "position": [0.5, 0], "components": [
                {"type": "Rigidbody2D", "mass": 0.6, "angularDrag": 0.3},
                {"type": "BoxCollider2D", "size": [0.5, 0.2], "friction": 0.7},
                {"type": "HingeJoint2D", "connectedBody": "", "anchor": [-0.25, 0], "connectedAnchor": [0.25, 0],
                 "autoConfigureConnectedAnchor": False}],
             "children": [{"name": "Visual", "components": [sprite("Machines/BlockHingeArm")]}] + kids.get("Arm", [])},
        ] + kids.get("", []) + lines}


def platform():
    """A slab that stays where it is put: a base to build on, anywhere."""
    top = [(x, 0.16) for x, _ in along(3.0)]
    return plain_block("BuildPlatform", (3.0, 0.32), 20, "BlockPlatform", top + [(-1.5, 0), (1.5, 0)],
                       friction=0.9, frozen=True)


def group():
    return {"name": "ParentGroup", "tag": "GroupBuilder", "components": [{"type": "GroupController"}]}


BLOCKS = {
    "BeamShort": lambda: beam("BeamShort", 1.0, 0.6, "BlockBeamShort"),
    "Beam": lambda: beam("Beam", 2.0, 1.2, "BlockBeam"),
    "BeamLong": lambda: beam("BeamLong", 3.0, 1.8, "BlockBeamLong"),
    "Plate": lambda: plate("Plate", 1.0, 1.0, 1.0),
    "PlateWide": lambda: plate("PlateWide", 2.0, 0.4, 1.6,
                               extra=[(-0.5, -0.2), (0.5, -0.2), (-0.5, 0.2), (0.5, 0.2)]),
    "BlockWheel": wheel,
    "HingeBlock": hinge,
    "BuildPlatform": platform,
}
ICONS = {"BeamShort": "Machines/BlockBeamShort", "Beam": "Machines/BlockBeam", "BeamLong": "Machines/BlockBeamLong",
         "Plate": "Machines/BlockPlate", "PlateWide": "Machines/BlockPlateWide", "BlockWheel": "Vehicles/CarWheel",
         "HingeBlock": "Machines/IconHingeBlock", "BuildPlatform": "Machines/BlockPlatform"}


def dump(rel, tree, indent=1):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tree, indent=indent, ensure_ascii=False) + "\n")


def load(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)


def main():
    own = {}
    for name, make in BLOCKS.items():
        dump("assets/Templates/Blocks/%s.json" % name, make())
        own[name] = "Blocks/" + name
    dump("assets/Templates/Blocks/ParentGroup.json", group())
    own["ParentGroup"] = "Blocks/ParentGroup"
    others = [e for e in load("assets/Objects/ObjectCollection.json")["entries"] if e["CodeName"] not in own]
    dump("assets/Objects/ObjectCollection.json",
         {"entries": others + [{"CodeName": n, "Source": s} for n, s in own.items()]})
    icons = [e for e in load("assets/Sprites/SpritesCollectionIcon.json")["entries"] if e["CodeName"] not in ICONS]
    dump("assets/Sprites/SpritesCollectionIcon.json",
         {"entries": icons + [{"CodeName": n, "Source": s} for n, s in ICONS.items()]})
    # The blocks open the BUILDS grid (the builder list shows it first).
    memory = load("assets/Config/MemoryItem.json")
    builds = memory["BUILDS"]["ConfigItems"]
    rest = [e for e in builds if e["CodeName"] not in BLOCKS]
    memory["BUILDS"]["ConfigItems"] = [{"CodeName": n, "TimeHSDString": "NONE", "IsNormalItem": True}
                                       for n in BLOCKS] + rest
    dump("assets/Config/MemoryItem.json", memory, indent=2)


if __name__ == "__main__":
    main()
