#!/usr/bin/env python3
"""Writes the figure templates (HumanBase + ten kinds) from the generated parts.json files.

Usage: gen_figures.py GENERATED_SPRITES_DIR REPO_ROOT
"""
import json
import os
import sys

GEN = sys.argv[1]
ROOT = sys.argv[2]
OUT = os.path.join(ROOT, "assets/Templates/Figures")

# Drawing order (far limbs first) is also the child order: the parts take their drawing bands in
# the order they start.
ORDER = ["ArmUpL", "ArmDownL", "HandL", "LegUpL", "LegDownL", "FootL", "LegUpR", "LegDownR", "FootR",
         "BodyDown", "BodyUp", "Head", "ArmUpR", "ArmDownR", "HandR"]
MOD_KEY = {"Head": "Head", "BodyUp": "Body", "BodyDown": "BodyDown", "ArmUpR": "UpperArmR",
           "ArmDownR": "LowerArmR", "HandR": "HandR", "ArmUpL": "UpperArmL", "ArmDownL": "LowerArmL",
           "HandL": "HandL", "LegUpR": "UpperLegR", "LegDownR": "LowerLegR", "FootR": "FootR",
           "LegUpL": "UpperLegL", "LegDownL": "LowerLegL", "FootL": "FootL"}
# Clothes slot renderer of each part (one piece per part).
CLOTHES = {"Head": "Hats", "BodyUp": "Shirts", "BodyDown": "Shirts", "ArmUpR": "RSleeve",
           "ArmDownR": "RSleeve", "ArmUpL": "LSleeve", "ArmDownL": "LSleeve", "LegUpR": "RPants",
           "LegDownR": "RPants", "LegUpL": "LPants", "LegDownL": "LPants", "FootR": "RShoe",
           "FootL": "LShoe"}
SLOT_ORDER = ["Hats", "Shirts", "RSleeve", "LSleeve", "RPants", "LPants", "RShoe", "LShoe"]
MASS = {"Head": 1.5, "BodyUp": 3.0, "BodyDown": 2.0, "ArmUp": 1.0, "ArmDown": 0.8, "Hand": 0.3,
        "LegUp": 2.0, "LegDown": 1.5, "Foot": 0.6}
HP = {"Head": 60, "BodyUp": 120, "BodyDown": 100, "ArmUp": 70, "ArmDown": 60, "Hand": 40, "LegUp": 80,
      "LegDown": 70, "Foot": 45}
# Hurt limits (AngleHigh x lower, y upper) and break strength (z).
# Joints whose natural range depends on the facing (elbows, knees) get a loose symmetric range here:
# the figure sets their natural one, and a hurt limb falls back to this.
ANGLE_HIGH = {"Head": [-25, 25, 9000], "BodyDown": [-12, 12, 14000], "ArmUp": [-170, 170, 7000],
              "ArmDown": [-150, 150, 6000], "Hand": [-40, 40, 5000], "LegUp": [-90, 90, 9000],
              "LegDown": [-150, 150, 8000], "Foot": [-40, 40, 6000]}
# Natural limits while the part is healthy (the facing ones come from the figure).
START_LIMITS = {"Head": [-25, 25], "BodyDown": [-12, 12], "ArmUp": [-170, 170], "ArmDown": [-5, 140],
                "Hand": [-40, 40], "LegUp": [-90, 90], "LegDown": [-140, 5], "Foot": [-40, 30]}
# Layer masks.
L_DEFAULT, L_GROUND, L_WALL, L_UNIT, L_ITEM, L_EFFECT, L_PROJ, L_ROPE = 0, 6, 7, 8, 9, 10, 11, 13
L_BLADE, L_BLADEREST, L_CLOTHES = 17, 18, 19
# Ground hits come from what a figure falls or is thrown onto. The maps' walls are invisible
# bounds that a walking figure leans on for as long as it walks: they stop figures, not hurt them.
GROUND_MASK = (1 << L_DEFAULT) | (1 << L_GROUND) | (1 << 14)
HIDE_MASK = (1 << L_ITEM) | (1 << L_EFFECT) | (1 << L_PROJ) | (1 << L_ROPE) | (1 << L_BLADE) | (1 << L_BLADEREST)
CLOTHES_MASK = 1 << L_CLOTHES
PPU = 50.0
LEG_FORCE = 750


def kind_of(part):
    for k in ("ArmUp", "ArmDown", "Hand", "LegUp", "LegDown", "Foot"):
        if part.startswith(k):
            return k
    return part


def load(kind):
    with open(os.path.join(GEN, "Figures", kind, "parts.json")) as f:
        return json.load(f)


def r(v, n=4):
    return round(v + 0.0, n)


def geometry(parts, scale):
    """Pivot (joint) and centre of every part relative to the torso centre, world units."""
    pivot, centre = {}, {}

    def place(name):
        if name in pivot:
            return
        p = parts[name]
        if p["parent"] is None:
            pivot[name] = (0.0, 0.0)
        else:
            place(p["parent"])
            pp = pivot[p["parent"]]
            pivot[name] = (pp[0] + p["anchorInParent"][0] * scale, pp[1] + p["anchorInParent"][1] * scale)
        c = p["centreFromPivot"]
        centre[name] = (pivot[name][0] + c[0] * scale, pivot[name][1] + c[1] * scale)

    for n in parts:
        place(n)
    return pivot, centre


def collider(name, p):
    w, h = p["w"] / PPU, p["h"] / PPU
    k = kind_of(name)
    if k == "Head":
        return {"type": "CircleCollider2D", "id": "shape", "radius": r(min(w, h) * 0.46), "friction": 0.5}
    if k in ("BodyUp", "BodyDown"):
        return {"type": "BoxCollider2D", "size": [r(w * 0.86), r(h * 0.92)], "friction": 0.5}
    if k == "Foot":
        return {"type": "BoxCollider2D", "size": [r(w * 0.95), r(h * 0.8)], "friction": 0.9}
    if k == "Hand":
        return {"type": "CircleCollider2D", "id": "shape", "radius": r(min(w, h) * 0.42), "friction": 0.6}
    return {"type": "CapsuleCollider2D", "size": [r(w * 0.8), r(h * 0.95)], "direction": "Vertical", "friction": 0.5}


def part_node(name, parts, pivot, centre, info, num, scale):
    p = parts[name]
    k = kind_of(name)
    kind = info["kind"]
    cx, cy = centre[name]
    node = {"name": name, "layer": L_UNIT, "position": [r(cx), r(cy), 0]}
    if scale != 1:
        node["scale"] = [scale, scale, 1]
    sprite = "Figures/%s/%s" % (kind, name)
    comps = [
        {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Unit"},
        {"type": "SpriteMask"},
        {"type": "Rigidbody2D", "mass": r(MASS[k] * num["mass"], 3), "angularDrag": 0.5, "drag": 0.05},
        collider(name, p),
    ]
    if p["parent"] is not None:
        parent = p["parent"]
        ppx, ppy = pivot[name]
        pcx, pcy = centre[parent]
        comps.append({
            "type": "HingeJoint2D", "connectedBody": parent,
            "autoConfigureConnectedAnchor": False,
            "anchor": [r((ppx - cx) / scale), r((ppy - cy) / scale)],
            "connectedAnchor": [r((ppx - pcx) / scale), r((ppy - pcy) / scale)],
            "useLimits": True, "limits": {"min": START_LIMITS[k][0], "max": START_LIMITS[k][1]},
        })
    comps.append({"type": "MeshCanBreak", "baseTexture": sprite, "meshMaterial": info["material"]})
    clothes = name in CLOTHES
    fixer = {"type": "SpriteMaskRangeFixer", "renderer": name, "mask": name}
    if clothes:
        fixer["rendererClothes"] = name + "/Clothes"
    comps.append(fixer)
    hp = HP[k] * num["hp"]
    bp = {
        "type": "BodyParts", "Codename": MOD_KEY[name],
        "IsWeakness": k == "Head",
        "IsCanBurn": num["burn"], "IsCanCorrosive": True, "IsCanFreeze": True,
        "MaxBodyPartsHP": r(hp, 2), "MediumBodyPartsHP": r(hp * 0.6, 2), "LowBodyPartsHP": r(hp * 0.3, 2),
        "DmgWithBleeding": 5, "ParameterPhysic": 0.2,
        "ParameterRangeBreakWithImpact": 1 if k == "Head" else 0,
        "AngleHigh": ANGLE_HIGH.get(k, [0, 0, 0]) if p["parent"] is not None else [0, 0, 0],
        "Minor": "#%02x%02x%02x%02x" % tuple(info["woundMinor"]),
        "Major": "#%02x%02x%02x%02x" % tuple(info["woundMajor"]),
        "RangeDetectedBurning": num["spread"],
        "isGround": GROUND_MASK, "isHideImpact": HIDE_MASK, "isClothes": CLOTHES_MASK,
        "RatioBonusMeshBreak": num["bonus"],
        "UseBloodFx": num["blood"],
        "listeningEvent": name,
    }
    children = BALANCE_CHILDREN.get(name)
    if children:
        bp["balancesChildren"] = children
    comps.append(bp)
    # What a bullet pays to pass through the part (a pistol round pierces two).
    comps.append({"type": "MaterialCustom", "resistForce": PART_RESIST_FORCE})
    comps.append({"type": "ListeningEvent"})
    if k in ("BodyUp", "BodyDown"):
        comps.append({"type": "Balance", "restingAngle": 0, "force": 750})
    if k in ("LegUp", "LegDown", "Foot"):
        # Legs follow their angles a little softly, so a planted foot gives instead of kicking.
        comps.append({"type": "Balance", "restingAngle": 0, "force": LEG_FORCE})
    if k == "Head":
        comps.append({"type": "Balance", "restingAngle": 0, "force": 12.5})
    if k in ("ArmUp", "ArmDown", "Hand"):
        comps.append({"type": "Arms", "speed": 0})
    if k in ("Hand", "Head"):
        # The pick-up circle sits on a child of its own: the part's shape is a circle as well, and
        # the grabber switches its pick-up collider off at the first hold.
        comps.append({"type": "Grabbing", "hand": name, "collider2D": name + "/Grab"})
    if name == "BodyDown":
        comps.append({"type": "JointBreakDetection",
                      "OnBreakJoint": [{"target": "", "component": "Unit", "method": "OnShockDeath"}]})
    node["components"] = comps
    kids = []
    # Clothes and ice pictures draw nothing until a figure is dressed or a part freezes: they are
    # built on first use, not with every figure.
    if clothes:
        kids.append({"name": "Clothes", "onDemand": True, "layer": L_UNIT, "position": [0, 0, -0.01],
                     "components": [{"type": "SpriteRenderer", "sortingLayerName": "Unit",
                                     "maskInteraction": "None" if k == "Head" else "VisibleInsideMask"}]})
    kids.append({"name": "Freeze", "onDemand": True, "layer": L_UNIT, "active": False, "position": [0, 0, -0.02],
                 "scale": [r(p["w"] / 32.0), r(p["h"] / 32.0), 1],
                 "components": [{"type": "SpriteRenderer", "sprite": "FX/FreezeOverlay", "sortingLayerName": "Unit",
                                 "color": [1, 1, 1, 0.85], "maskInteraction": "VisibleInsideMask"},
                                {"type": "MatchSortingParent", "isAwake": True}]})
    if k == "Hand":
        # The fist: it strikes what it enters inside the window of its attack cycle (the punch
        # animation swings it once a cycle).
        kids.append({"name": "Punch", "layer": L_UNIT,
                     "components": [{"type": "CircleCollider2D", "radius": 0.15, "isTrigger": True},
                                    {"type": "Punch", "dmgDefault": num["punchDmg"],
                                     "ForceImpactDefault": num["punchForce"], "ReadyFightAWake": True,
                                     "timeCircleAtk": 0.45, "timeBeginAtk": 0.1, "timeEndAtk": 0.3,
                                     "isTriggerLayer": 1 << L_UNIT}]})
    if k in ("Hand", "Head"):
        kids.append({"name": "Grab", "layer": L_UNIT,
                     "components": [{"type": "CircleCollider2D", "radius": 0.16 if k == "Hand" else 0.22,
                                     "isTrigger": True, "enabled": False}]})
    if name == "Head":
        # The team flag shows once the figure joins a team, the icon once it turns super.
        kids.append({"name": "TeamFlag", "onDemand": True, "layer": L_UNIT,
                     "position": [0, r(p["h"] / PPU * 0.5 + 0.3), -0.03],
                     "components": [{"type": "SpriteRenderer", "sortingLayerName": "Effect", "sortingOrder": 5}]})
        kids.append({"name": "IconSuper", "onDemand": True, "layer": L_UNIT, "active": False,
                     "position": [r(p["w"] / PPU * 0.5 + 0.12), r(p["h"] / PPU * 0.5 + 0.08), -0.03],
                     "components": [{"type": "SpriteRenderer", "sprite": "FX/SuperIcon", "sortingLayerName": "Effect",
                                     "sortingOrder": 6}]})
    node["children"] = kids
    return node


PART_RESIST_FORCE = 4

BALANCE_CHILDREN = {
    "BodyDown": ["LegUpR", "LegDownR", "FootR", "LegUpL", "LegDownL", "FootL"],
    "LegUpR": ["LegDownR", "FootR"], "LegDownR": ["FootR"],
    "LegUpL": ["LegDownL", "FootL"], "LegDownL": ["FootL"],
    "ArmUpR": ["ArmDownR", "HandR"], "ArmDownR": ["HandR"],
    "ArmUpL": ["ArmDownL", "HandL"], "ArmDownL": ["HandL"],
}


def unit_component(num, simplify):
    clothes = {slot: [] for slot in SLOT_ORDER}
    for name in ["Head", "BodyUp", "BodyDown", "ArmUpR", "ArmDownR", "ArmUpL", "ArmDownL", "LegUpR", "LegDownR",
                 "LegUpL", "LegDownL", "FootR", "FootL"]:
        clothes[CLOTHES[name]].append(name + "/Clothes")
    u = {
        "type": "SimplifyAnimationUnit" if simplify else "Unit",
        "ArmJoints": ["ArmDownR", "ArmDownL"],
        "LegJoints": ["LegDownR", "LegDownL"],
        "FootJoints": ["FootR", "FootL"],
        # x upper, y lower; the left facing mirrors the right one.
        "AngleArmR": [140, -5], "AngleArmL": [5, -140],
        "AngleLegR": [5, -140], "AngleLegL": [140, -5],
        "AngleFootR": [30, -40], "AngleFootL": [40, -30],
        "RangePunch": num["punch"], "movementForce": num["force"],
        "rgMainMovement": "BodyUp",
        "MaxHp": num["maxHp"],
        "RighHand": "HandR", "LeftHand": "HandL",
        "grabbingHead": "Head", "grabbingR": "HandR", "grabbingL": "HandL",
        "activityUnit": "", "head": "Head", "MainAnim": "",
        "canWearClothes": num["clothes"],
        "CloseWithSeats": ["BodyDown", "LegUpR", "LegUpL", "LegDownR", "LegDownL"],
        "TeamRenderer": "Head/TeamFlag",
        "BurnColor": num["burnColor"], "AcidColor": num["acidColor"],
        "IconSuper": "Head/IconSuper",
    }
    for slot in SLOT_ORDER:
        u[slot] = clothes[slot]
    return u


KINDS = {
    "Human": dict(punchDmg=6, punchForce=150, maxHp=100, force=70, punch=1.0, mass=1.0, hp=1.0, burn=True, blood=True, bonus=0.5, spread=0.6,
                  clothes=True, simplify=False),
    "Soldier": dict(punchDmg=7, punchForce=170, maxHp=130, force=77, punch=1.1, mass=1.1, hp=1.3, burn=True, blood=True, bonus=0.5, spread=0.6,
                    clothes=True, simplify=False),
    "Doctor": dict(punchDmg=5, punchForce=140, maxHp=90, force=66, punch=0.9, mass=0.95, hp=0.9, burn=True, blood=True, bonus=0.5, spread=0.6,
                   clothes=True, simplify=False),
    "Ninja": dict(punchDmg=8, punchForce=170, maxHp=90, force=77, punch=1.25, mass=0.85, hp=0.9, burn=True, blood=True, bonus=0.5, spread=0.6,
                  clothes=True, simplify=False),
    "Robot": dict(punchDmg=10, punchForce=260, maxHp=180, force=90, punch=1.3, mass=1.6, hp=1.8, burn=False, blood=False, bonus=0.25,
                  spread=0.5, clothes=True, simplify=False),
    "WoodenDummy": dict(punchDmg=4, punchForce=110, maxHp=60, force=34, punch=0.9, mass=0.7, hp=0.8, burn=True, blood=False, bonus=1.0,
                        spread=0.8, clothes=True, simplify=False),
    "Zombie": dict(punchDmg=7, punchForce=160, maxHp=120, force=42, punch=1.0, mass=1.0, hp=1.2, burn=True, blood=True, bonus=0.5, spread=0.6,
                   clothes=True, simplify=True),
    "Skeleton": dict(punchDmg=5, punchForce=120, maxHp=70, force=38, punch=1.0, mass=0.6, hp=0.7, burn=False, blood=False, bonus=0.5,
                     spread=0.6, clothes=True, simplify=False),
    "Giant": dict(punchDmg=14, punchForce=380, maxHp=250, force=123, punch=1.5, mass=2.2, hp=2.2, burn=True, blood=True, bonus=0.5, spread=0.8,
                  clothes=False, simplify=False, scale=1.35),
    "Kid": dict(punchDmg=3, punchForce=80, maxHp=60, force=38, punch=0.7, mass=0.55, hp=0.6, burn=True, blood=True, bonus=0.5, spread=0.45,
                clothes=False, simplify=False),
}
BURN = "#3a2216ff"
ACID = "#5c8c1aff"


def build(kind):
    info = load(kind)
    num = dict(KINDS[kind])
    num.setdefault("scale", 1)
    num["burnColor"], num["acidColor"] = BURN, ACID
    parts = info["parts"]
    scale = num["scale"]
    pivot, centre = geometry(parts, scale)
    root = {"name": kind, "layer": L_UNIT, "tag": "Unit",
            "components": [unit_component(num, num["simplify"]), {"type": "ActivityUnit"},
                           {"type": "Animator", "controller": "Figures/%s" % (
                               "ZombieAnimator" if num["simplify"] else "HumanAnimator")}],
            "children": [part_node(n, parts, pivot, centre, info, num, scale) for n in ORDER]}
    return root


def diff(base, over):
    """The smallest override of `base` that gives `over` (templates merge by name, type and id)."""
    if isinstance(base, dict) and isinstance(over, dict):
        out = {}
        for k, v in over.items():
            if k in ("name",):
                continue
            if k not in base:
                out[k] = v
            elif k in ("children", "components"):
                items = []
                for item in v:
                    key = lambda e: (e.get("name"), e.get("type"), e.get("id"))
                    match = [b for b in base[k] if key(b) == key(item)]
                    if not match:
                        items.append(item)
                        continue
                    d = diff(match[0], item)
                    if d:
                        for kk in ("name", "type", "id"):
                            if kk in item:
                                d[kk] = item[kk]
                        items.append(d)
                for b in base[k]:
                    key = lambda e: (e.get("name"), e.get("type"), e.get("id"))
                    if not any(key(b) == key(i) for i in v):
                        rem = {kk: b[kk] for kk in ("name", "type", "id") if kk in b}
                        rem["remove"] = True
                        items.append(rem)
                if items:
                    out[k] = items
            elif base[k] != v:
                out[k] = v
        return out
    return over


def dump(path, tree):
    with open(path, "w") as f:
        f.write(json.dumps(tree, indent=1, separators=(",", ": ")) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    base = build("Human")
    base["name"] = "HumanBase"
    dump(os.path.join(OUT, "HumanBase.json"), base)
    for kind in KINDS:
        tree = build(kind)
        d = diff(base, tree)
        # A different behaviour type replaces the figure behaviour as a whole.
        if tree["components"][0]["type"] != "Unit":
            comps = d.get("components", [])
            comps = [c for c in comps if c.get("type") not in ("Unit", "SimplifyAnimationUnit")]
            comps = [{"type": "Unit", "remove": True}, tree["components"][0]] + comps
            d["components"] = comps
        out = {"name": kind, "base": "HumanBase"}
        out.update(d)
        dump(os.path.join(OUT, kind + ".json"), out)


main()
