#!/usr/bin/env python3
"""Gives every ground line of the sandbox maps a solid floor under it.

A one-sided edge line holds bodies on its upper side only: a hard landing on something lying on the
ground (a figure dropped on a knife, a block thrown on it) can press it through. Under each
`EdgeCollider2D` line on the map's `Ground` object and its line children (`Ice`, `Drift`; the roofs
sit on solid building boxes and need none) this writes a `Floor` child on the ground layer: one
four-cornered column per stretch of the line, its top just under the line and its bottom flat at FLOOR_BOTTOM,
with the line's friction. Run it again after changing a line; it replaces the floors it wrote.

    python3 tools/content/gen_map_floors.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
MAPS = ["MapCity", "MapDesert", "MapSnow"]
GROUND_LAYER = 6
FLOOR_BOTTOM = -4.0  # well below the lowest line, well above the kill depth
# The floor's top sits this far under the line: what rests on the ground touches the line alone
# (one contact, one landing impact, joins that do not catch), the floor only what is pressed under it.
FLOOR_GAP = 0.12


def component(node, kind):
    return next((c for c in node.get("components", []) if c.get("type") == kind), None)


def floor_for(edge):
    pts = edge["points"]
    top = [[x, round(y - FLOOR_GAP, 3)] for x, y in pts]
    columns = [[a, b, [b[0], FLOOR_BOTTOM], [a[0], FLOOR_BOTTOM]] for a, b in zip(top, top[1:])]
    return {"name": "Floor", "layer": GROUND_LAYER,
            "components": [{"type": "PolygonCollider2D", "paths": columns,
                            "friction": edge.get("friction", 0.8)}]}


def add_floor(node):
    edge = component(node, "EdgeCollider2D")
    if edge is None:
        return
    children = [c for c in node.get("children", []) if c.get("name") != "Floor"]
    children.insert(0, floor_for(edge))
    node["children"] = children


def main():
    for name in MAPS:
        path = ROOT / "assets" / "Scenes" / f"{name}.json"
        scene = json.loads(path.read_text())
        ground = next(o for o in scene["objects"] if o.get("name") == "Ground")
        add_floor(ground)
        for child in ground.get("children", []):
            if child.get("name") != "Roof" and child.get("layer") == GROUND_LAYER and not component(child, "BoxCollider2D"):
                add_floor(child)
        path.write_text(json.dumps(scene, indent=2) + "\n")


if __name__ == "__main__":
    main()
