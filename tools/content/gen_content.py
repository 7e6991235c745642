#!/usr/bin/env python3
"""Writes the effects and clothes templates and the figure/VFX/clothes catalogue entries."""
import json
import math
import os
import sys

GEN = sys.argv[1]
ROOT = sys.argv[2]
KINDS = ["Human", "Soldier", "Doctor", "Ninja", "Robot", "WoodenDummy", "Zombie", "Skeleton", "Giant", "Kid"]
# Outfits and the catalogue grid each one is listed in; armour is clothes with plates and a helmet.
OUTFITS = [("Police", "CLOTHES"), ("Chef", "CLOTHES"), ("Sporty", "CLOTHES"), ("Knight", "ARMOR"),
           ("Riot", "ARMOR")]
LAYER_CLOTHES = 19


def outfit_name(outfit, grid):
    return ("Armor" if grid == "ARMOR" else "Clothes") + outfit
SLOT_ORDER = ["Hat", "Shirt", "RSleeve", "LSleeve", "RPants", "LPants", "RShoe", "LShoe"]


def dump(rel, tree, indent=1):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(tree, indent=indent) + "\n")


def effects():
    blood = {
        "name": "FX_Blood", "layer": 1,
        "components": [{
            "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 2,
            "duration": 0.5, "looping": False, "startLifetime": [0.25, 0.45], "startSpeed": [1.2, 3.2],
            "startSize": [0.05, 0.11], "startRotation": [0, 360], "gravityModifier": 0.9,
            "simulationSpace": "World", "maxParticles": 40, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": [12, 18]}], "shapeType": "Cone", "angle": 70, "radius": 0.03,
            "startColor": {"min": "#b0101aff", "max": "#e0283aff"}, "sprite": "FX/BloodDrop",
            "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 1], [1, 0.5]]}]}
    splash = {
        "name": "BloodBreak", "layer": 1,
        "components": [{"type": "SpriteRenderer", "sprite": "FX/BloodSplat", "sortingLayerName": "Effect",
                        "sortingOrder": 1, "color": [1, 1, 1, 0.9]}],
        "scale": [0.6, 0.6, 1],
        "children": [{"name": "Drops", "components": [{
            "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 2,
            "duration": 0.4, "looping": False, "startLifetime": [0.2, 0.4], "startSpeed": [0.8, 2.0],
            "startSize": [0.04, 0.08], "gravityModifier": 1, "simulationSpace": "World", "rateOverTime": 0,
            "bursts": [{"time": 0, "count": [6, 10]}], "shapeType": "Circle", "radius": 0.05,
            "startColor": {"min": "#a00c16ff", "max": "#d0202eff"}, "sprite": "FX/BloodDrop"}]}]}
    fire = {
        "name": "FireFX", "layer": 1,
        "components": [{
            "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 3,
            "duration": 1, "looping": True, "startLifetime": [0.25, 0.5], "startSpeed": [0.4, 0.9],
            "startSize": [0.1, 0.2], "startRotation": [-15, 15], "gravityModifier": -0.12,
            "simulationSpace": "World", "maxParticles": 30, "rateOverTime": 11,
            "shapeType": "Circle", "radius": 0.1, "radiusThickness": 1, "arc": 360,
            "startColor": {"min": "#ffc060f0", "max": "#ff7028f0"}, "sprite": "FX/Flame", "blendMode": "Alpha",
            "colorOverLifetimeEnabled": True,
            "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 0.6, "color": "#ffb060d0"},
                                  {"time": 1, "color": "#ff502000"}],
            "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 1], [1, 0.35]]}],
        "children": [
            {"name": "Smoke", "components": [{
                "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 2,
                "duration": 1, "looping": True, "startLifetime": [0.7, 1.1], "startSpeed": [0.4, 0.8],
                "startSize": [0.18, 0.3], "startRotation": [0, 360], "rotationSpeed": [-40, 40],
                "gravityModifier": -0.05, "simulationSpace": "World", "maxParticles": 12, "rateOverTime": 2.5,
                "shapeType": "Circle", "radius": 0.12, "startColor": "#3a3430a0", "sprite": "FX/Smoke",
                "colorOverLifetimeEnabled": True,
                "colorOverLifetime": [{"time": 0, "color": "#ffffff00"}, {"time": 0.2, "color": "#ffffffb0"},
                                      {"time": 1, "color": "#ffffff00"}],
                "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 0.7], [1, 1.8]]}]},
            {"name": "Sparks", "components": [{
                "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 4,
                "duration": 1, "looping": True, "startLifetime": [0.3, 0.6], "startSpeed": [0.8, 1.6],
                "startSize": [0.04, 0.07], "gravityModifier": -0.2, "simulationSpace": "World",
                "maxParticles": 8, "rateOverTime": 2, "shapeType": "Cone", "angle": 35, "radius": 0.1,
                "startColor": "#ffe6a0ff", "sprite": "FX/Spark", "blendMode": "Additive"}]}]}
    # A fist landing: a puff of dust and a few sparks.
    punch = {
        "name": "HitFromPunch", "layer": 1,
        "components": [{
            "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 4,
            "duration": 0.3, "looping": False, "startLifetime": [0.15, 0.3], "startSpeed": [1.0, 2.4],
            "startSize": [0.04, 0.08], "gravityModifier": 0.4, "simulationSpace": "World", "maxParticles": 12,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": [6, 9]}], "shapeType": "Circle", "radius": 0.04,
            "startColor": {"min": "#fff0c0ff", "max": "#ffd070ff"}, "sprite": "FX/Spark", "blendMode": "Additive",
            "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 1], [1, 0.3]]}]}
    # Where the player taps something into the world: a ring of dust and a few bright specks.
    touch = {
        "name": "TouchFX", "layer": 1,
        "components": [{
            "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 5,
            "duration": 0.3, "looping": False, "startLifetime": [0.3, 0.5], "startSpeed": [1.6, 2.6],
            "startSize": [0.26, 0.4], "startRotation": [0, 360], "rotationSpeed": [-90, 90],
            "gravityModifier": -0.05, "simulationSpace": "World", "maxParticles": 16, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": [12, 14]}], "shapeType": "Circle", "radius": 0.15,
            "radiusThickness": 0, "arc": 360, "startColor": "#fffaf0f0", "sprite": "FX/Smoke",
            "colorOverLifetimeEnabled": True,
            "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
            "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 0.6], [1, 1.4]]}],
        "children": [{"name": "Specks", "components": [{
            "type": "ParticleSystem", "sortingLayerName": "Effect", "sortingOrder": 6,
            "duration": 0.3, "looping": False, "startLifetime": [0.2, 0.35], "startSpeed": [2.0, 3.2],
            "startSize": [0.08, 0.13], "gravityModifier": 0.3, "simulationSpace": "World", "maxParticles": 10,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": [6, 9]}], "shapeType": "Circle", "radius": 0.1,
            "startColor": "#fff6d0ff", "sprite": "FX/Spark", "blendMode": "Additive",
            "sizeOverLifetimeEnabled": True, "sizeOverLifetime": [[0, 1], [1, 0.2]]}]}]}
    # The lock range of a fighting figure: a ring of diameter 1, scaled to the range.
    ring = 48
    circle = {
        "name": "RangeLockCircle", "layer": 1,
        "components": [{
            "type": "LineRenderer", "sortingLayerName": "Effect", "sortingOrder": 0,
            "useWorldSpace": False, "loop": True, "startWidth": 0.05, "endWidth": 0.05,
            "startColor": [0, 0, 0, 0], "endColor": [0, 0, 0, 0],
            "positions": [[round(0.5 * math.cos(2 * math.pi * i / ring), 5),
                           round(0.5 * math.sin(2 * math.pi * i / ring), 5), 0] for i in range(ring)]}]}
    fx = (blood, splash, fire, punch, touch, circle)
    for t in fx:
        dump("assets/Templates/FX/%s.json" % t["name"], t)
    own = tuple(t["name"] for t in fx)
    with open(os.path.join(ROOT, "assets/Objects/VFXCollection.json")) as f:
        others = [e for e in json.load(f)["entries"] if e["CodeName"] not in own]  # other scripts' effects
    dump("assets/Objects/VFXCollection.json",
         {"entries": [{"CodeName": n, "Source": "FX/" + n} for n in own] + others})


def clothes():
    """Clothes lie in the world as items (so the catalogue spawns them like any item) that nobody
    picks up: a figure that touches one puts it on."""
    sprite_entries = []
    objects = []
    for outfit, grid in OUTFITS:
        with open(os.path.join(GEN, "Clothes", outfit, "clothes.json")) as f:
            doc = json.load(f)
        by_slot = {}
        for piece in doc["pieces"]:
            by_slot.setdefault(piece["slot"], []).append(piece)
            stem = piece["file"][:-4]
            sprite_entries.append({"CodeName": "%s%s%d" % (outfit, piece["slot"], piece["index"]),
                                   "Source": "Clothes/%s/%s" % (outfit, stem)})
        packs = []
        for slot in SLOT_ORDER:
            pieces = sorted(by_slot.get(slot, []), key=lambda p: p["index"])
            if not pieces:
                continue
            packs.append({"codeName": outfit + slot, "type": slot,
                          "localPos": [[p["offset"][0], p["offset"][1]] for p in pieces],
                          "size": [[1, 1] for _ in pieces]})
        name = outfit_name(outfit, grid)
        mass = 1.2 if grid == "ARMOR" else 0.6
        dump("assets/Templates/Clothes/%s.json" % name, {
            "name": name, "layer": LAYER_CLOTHES, "tag": "Clothes",
            "components": [
                {"type": "SpriteRenderer", "sprite": "Icons/Clothes" + outfit, "sortingLayerName": "Item"},
                {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.5},
                {"type": "BoxCollider2D", "size": [1.9, 1.9], "friction": 0.7},
                {"type": "ItemController", "Rg": "", "codeName": name, "Weight": mass, "TypeWeapon": "Bomb"},
                {"type": "ClothesManager", "packs": packs}],
            "scale": [0.42, 0.42, 1]})
        objects.append({"CodeName": name, "Source": "Clothes/" + name})
    dump("assets/Sprites/SpritesCollectionClothes.json", {"entries": sprite_entries})
    return objects


def catalogues(clothes_items):
    figures = [{"CodeName": k, "Source": "Figures/" + k} for k in KINDS]
    # The other objects' entries (breakable objects, toys, houses, the catalogue icon "TestUI") are
    # written by other scripts; keep them.
    with open(os.path.join(ROOT, "assets/Objects/ObjectCollection.json")) as f:
        kept = [e for e in json.load(f)["entries"] if not e["Source"].startswith(("Figures/", "Clothes/"))]
    dump("assets/Objects/ObjectCollection.json", {"entries": figures + kept})
    # The items' catalogue: the clothes, then every other script's items.
    with open(os.path.join(ROOT, "assets/Objects/ItemObjectCollection.json")) as f:
        items = [e for e in json.load(f)["entries"] if not e["Source"].startswith("Clothes/")]
    dump("assets/Objects/ItemObjectCollection.json", {"entries": clothes_items + items})
    icons = [{"CodeName": k, "Source": "Icons/" + k} for k in KINDS]
    icons += [{"CodeName": outfit_name(o, g), "Source": "Icons/Clothes" + o} for o, g in OUTFITS]
    icons += [{"CodeName": "FlagTeam%d" % i, "Source": "FX/FlagTeam%d" % i} for i in range(1, 10)]
    # The other entries' icons are written by other scripts; keep them.
    own = {e["CodeName"] for e in icons}
    with open(os.path.join(ROOT, "assets/Sprites/SpritesCollectionIcon.json")) as f:
        icons += [e for e in json.load(f)["entries"] if e["CodeName"] not in own]
    dump("assets/Sprites/SpritesCollectionIcon.json", {"entries": icons})


effects()
catalogues(clothes())
