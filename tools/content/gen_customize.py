#!/usr/bin/env python3
"""Writes the customize content: the customize table (parts, pivots, prices), the parts' templates
and catalogue entries, the customized figure's template, the preview figure and its scene, and the
customize screen with its two row templates. Run from the repository root; the output is committed.
The parts' pictures are drawn by tools/customizeart at build time."""
import json
import os

from gen_sandbox_ui import button, call, image, node, rect, scroll_list, text

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCREEN = "ScreenCustomize"

# Where a part's picture is centred on its attachment point: the points sit at the centres of the
# head, the hands and the feet, as the pictures of the parts are drawn.
HEAD_CENTRE = (0.0, 0.0)
HAND_CENTRE = (0.0, 0.0)
FOOT_CENTRE = (0.0, 0.0)

# (code name, price, offset from the centre, scale, hurts what it strikes)
HEADS = [("HeadCat", 120, (0, 0.02), 1.0), ("HeadKnight", 260, (0, 0.01), 1.0),
         ("HeadPumpkin", 180, (0, 0.01), 1.05), ("HeadRobot", 300, (0, 0.0), 1.0),
         ("HeadViking", 220, (0, 0.03), 1.0)]
HANDS = [("HandBoxingGlove", 150, (0, 0.0), 1.0, False), ("HandRobot", 240, (0, 0.0), 1.0, False),
         ("HandClaw", 280, (0, -0.02), 1.0, True), ("HandHook", 200, (0, -0.02), 1.0, True),
         ("HandMace", 320, (0, -0.03), 0.9, True)]
LEGS = [("LegRobot", 220, (0, 0.0), 1.0), ("LegSpring", 180, (0, 0.01), 1.0), ("LegSneaker", 90, (0, 0.01), 1.0),
        ("LegBoot", 140, (0, 0.0), 1.0), ("LegFlipper", 110, (0, 0.0), 1.0)]

# Damage and health upgrades: value and price of each level (level 0 is where a figure starts).
DMG = [1, 1.1, 1.25, 1.4, 1.6, 1.8, 2]
HP = [1, 1.15, 1.3, 1.5, 1.75, 2, 2.5]
UPGRADE_COINS = [0, 100, 200, 350, 500, 800, 1200]
SLOTS = [100, 300, 600, 1000, 1500]

POINTS = [("PointHead", "Head"), ("PointRHand", "HandR"), ("PointLHand", "HandL"), ("PointRLeg", "FootR"),
          ("PointLLeg", "FootL")]


def dump(rel, obj):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def load(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)


def merge(rel, entries):
    """Replaces this script's entries of a catalogue (by code name), keeping everyone else's."""
    names = {e["CodeName"] for e in entries}
    kept = [e for e in load(rel)["entries"] if e["CodeName"] not in names]
    dump(rel, {"entries": kept + entries})


def v2(x, y):
    return {"X": round(x, 3), "Y": round(y, 3)}


def item(name, cost, centre, offset, scale):
    return {"CodeName": name, "PosPivot": v2(centre[0] + offset[0], centre[1] + offset[1]),
            "SizePivot": v2(scale, scale), "RotPivot": {"X": 0, "Y": 0, "Z": 0}, "Cost": cost}


def table():
    return {
        "DataDmgConfigs": DMG, "CoinDmgConfigs": UPGRADE_COINS,
        "DataHpConfigs": HP, "CoinHpConfigs": UPGRADE_COINS,
        "ItemCustomizeConfigs": {
            "HEAD": [item(n, c, HEAD_CENTRE, o, s) for n, c, o, s in HEADS],
            "HAND": [item(n, c, HAND_CENTRE, o, s) for n, c, o, s, _ in HANDS],
            "LEG": [item(n, c, FOOT_CENTRE, o, s) for n, c, o, s in LEGS],
        },
        "CostSlotConfigs": SLOTS,
    }


def part_template(name, melee=False):
    comps = [{"type": "SpriteRenderer", "sprite": "Customizes/" + name, "sortingLayerName": "Unit"},
             {"type": "MatchSortingParent", "isAwake": True}]
    layer = 8
    if melee:
        # The hurting edge: a small blade shape on the limb, hurting other figures it strikes.
        layer = 17
        comps += [{"type": "BoxCollider2D", "size": [0.16, 0.2], "offset": [0, -0.05], "friction": 0.4},
                  {"type": "CustomizesMelee", "ImpactLayer": 1 << 8, "StartImpact": 2.5, "DPSTime": 0.1,
                   "FX_Impact": "FX/BladeHit", "ScaleFX": 0.8, "defaultDmg": 6, "defaultParameterPhysic": 0.6,
                   "defaultmeshMaterial": "FLESH", "defaultParameterRangeBreakBody": 2}]
    return {"name": name, "layer": layer, "components": comps}


def figure_children():
    return [{"name": part, "children": [{"name": point, "position": [0, 0, -0.015]}]} for point, part in POINTS]


def refs():
    return {point: part + "/" + point for point, part in POINTS}


def figure_in_game():
    apply = {"type": "ApplyCustomizes", "Head": "Head"}
    apply.update(refs())
    return {"name": "UnitCustomizesInGame", "base": "HumanBase",
            "components": [{"type": "Unit", "OnInit": [call("ApplyCustomizes", "OnApplyCustomizes")]}, apply],
            "children": figure_children()}


def figure_preview():
    manager = {"type": "CustomizesManager"}
    manager.update(refs())
    return {"name": "UnitCustomizesPreview", "base": "HumanBase", "components": [manager],
            "children": figure_children()}


def scene():
    s = load("assets/Scenes/CustomizesScene.json")
    objects = [o for o in s["objects"] if o["name"] != "PreviewFigure"]
    for o in objects:
        if o["name"] == "Main Camera":
            # The figure stands between the figure list (left) and the parts (right).
            o["position"] = [0.2, 1.34, -10]
            for c in o["components"]:
                if c["type"] == "Camera":
                    c["orthographicSize"] = 1.57
    objects.append({"name": "PreviewFigure", "base": "UnitCustomizesPreview", "position": [0, 1.15, 0]})
    s["objects"] = objects
    return s


def coin(size, name="Coin"):
    return node(name, [rect("left", (0, 0), (size, size), pivot=[0, 0.5]),
                       image(color="#ffc830", radius=999, gradient="#e0a030", outlineWidth=3, outlineColor="#b87800",
                             raycastTarget=False)],
                [node("Mark", [rect("stretch", (0, 1)), text("$", "label", int(size * 0.5), color="#b87800",
                                                            outlineWidth=0)])])


def price_row(name, size, font, preset="bottom", pos=(0, 14), width=150):
    return node(name + "Row", [rect(preset, pos, (width, size))], [
        coin(size),
        node(name, [rect("stretch", (size / 2 + 4, 0), (-size - 8, 0)),
                    text("0", "value", font, alignment="MiddleCenter")]),
    ])


def unit_row():
    return {
        "name": "CustomizeUnitRow", "layer": 5,
        "components": [rect("topStretch", (0, 0), (0, 112)),
                       image(color="#ffffff00", raycastTarget=True),
                       {"type": "LayoutElement", "preferredHeight": 112, "minHeight": 112},
                       {"type": "Button", "style": "flat", "pressScale": 0.96,
                        "onClick": [call("UnitCustomizeUI", "Click")]},
                       {"type": "UnitCustomizeUI", "Icon": "IconPlate/Icon", "NameText": "Name", "BackGround": "Bg",
                        "SelectedColor": "#ffd21a", "UnSelectedColor": "#e8ecf6"}],
        "children": [
            node("Bg", [rect("stretch"), image(color="#e8ecf6", radius=20, raycastTarget=False)]),
            node("IconPlate", [rect("left", (12, 0), (88, 88), pivot=[0, 0.5]),
                               image(color="#2a3a6a", radius=16, raycastTarget=False)],
                 [node("Icon", [rect("stretch", (0, 0), (-10, -10)), image(raycastTarget=False, preserveAspect=True)])]),
            node("Name", [rect("stretch", (60, 0), (-136, 0)),
                          text("", "label", 34, alignment="MiddleLeft", color="#1c2440", outlineWidth=0)]),
        ],
    }


def item_row():
    return {
        "name": "CustomizeItemRow", "layer": 5,
        "components": [rect("topLeft", (0, 0), (158, 188)),
                       image(color="#ffffff00", raycastTarget=True),
                       {"type": "Button", "style": "flat", "pressScale": 0.94,
                        "onClick": [call("ItemBodyPartUI", "Click")]},
                       {"type": "ItemBodyPartUI", "Icon": "IconPlate/Icon", "PriceText": "PriceRow/Price", "BackGround": "Bg",
                        "WornColor": "#ffd21a", "NormalColor": "#e8ecf6"}],
        "children": [
            node("Bg", [rect("stretch"), image(color="#e8ecf6", radius=22, raycastTarget=False)]),
            node("IconPlate", [rect("top", (0, -10), (136, 118)), image(color="#2a3a6a", radius=18, raycastTarget=False)],
                 [node("Icon", [rect("stretch", (0, 0), (-18, -18)), image(raycastTarget=False, preserveAspect=True)])]),
            node("PriceRow", [rect("bottom", (0, 10), (140, 46))], [
                coin(40),
                node("Price", [rect("stretch", (24, 0), (-48, 0)),
                               text("0", "value", 34, alignment="MiddleCenter", color="#1c2440", outlineWidth=0)]),
            ]),
        ],
    }


def upgrade_button(name, label, method, y):
    return node(name, [rect("bottom", (0, y), (512, 120)), image(style="primary"),
                       {"type": "Button", "style": "default", "pressScale": 0.95, "onClick": [call(SCREEN, method)]}], [
        node("Label", [rect("left", (24, 16), (220, 50), pivot=[0, 0.5]), text(label, "button", 36, alignment="MiddleLeft")]),
        node("Level", [rect("left", (24, -24), (220, 40), pivot=[0, 0.5]),
                       text("Lv.0", "label", 30, alignment="MiddleLeft", color="#ffe680")]),
        node("PricePlate", [rect("right", (-16, 0), (220, 84), pivot=[1, 0.5]),
                            image(color="#0b1430aa", radius=20, raycastTarget=False)],
             [price_row("Price", 54, 38, preset="center", pos=(0, 0), width=190)]),
    ])


# Component references are paths from the template's root: the helpers give them from their own
# object, so they are made whole here.
LOCAL_REFS = {"ScrollRect": ["content", "viewport"], "InputField": ["textComponent", "placeholder"]}


def rootify(n, path=""):
    for c in n.get("components", []):
        for field in LOCAL_REFS.get(c["type"], []):
            if field in c and path:
                c[field] = path + "/" + c[field]
    for child in n.get("children", []):
        rootify(child, (path + "/" if path else "") + child["name"])
    return n


def screen():
    tabs = [button("Tab" + area, "topLeft", (16 + i * 176, -16), (168, 80), area, "ShowListItemBodyPart", area,
                   style="primary", label_size=30, component=SCREEN)
            for i, area in enumerate(["HEAD", "HAND", "LEG"])]
    items = scroll_list("ItemList", "stretch", (0, 80), (-24, -396), "ItemContainer", layout="GridLayoutGroup")
    grid = items["children"][0]["children"][0]
    for c in grid["components"]:
        if c["type"] == "GridLayoutGroup":
            c.clear()
            c.update({"type": "GridLayoutGroup", "cellSize": [158, 188], "spacing": [10, 10],
                      "constraint": "FixedColumnCount", "constraintCount": 3, "padding": [6, 6, 6, 6]})
    parts_panel = node("PartsPanel", [rect("rightStretch", (-24, -110), (560, -244), pivot=[1, 0.5]),
                                      image(style="panel", color="#22305add")], [
        node("Tabs", [rect("topStretch", (0, 0), (0, 110))], tabs),
        items,
        upgrade_button("UpgradeDmgButton", "DAMAGE", "UpgradeDmg", 152),
        upgrade_button("UpgradeHpButton", "HEALTH", "UpgradeHp", 20),
    ])
    name_panel = node("NamePanel", [rect("top", (-70, -214), (640, 110))], [
        node("IconButton", [rect("left", (0, 0), (110, 110), pivot=[0, 0.5]), image(color="#2a3a6a", radius=22),
                            {"type": "Button", "style": "default", "pressScale": 0.94,
                             "onClick": [call(SCREEN, "OnChangeIconUnit")]}],
             [node("IconUnit", [rect("stretch", (0, 0), (-14, -14)), image(raycastTarget=False, preserveAspect=True)])]),
        node("NameField", [rect("stretch", (62, 0), (-124, -10)), image(style="input"),
                           {"type": "InputField", "text": "", "textComponent": "Text", "placeholder": "Placeholder",
                            "characterLimit": 16, "onEndEdit": [call(SCREEN, "UpdateNameUnit")]}], [
            node("Text", [rect("stretch", (0, 0), (-36, 0)), text("", "label", 40, alignment="MiddleLeft")]),
            node("Placeholder", [rect("stretch", (0, 0), (-36, 0)),
                                 text("Name your figure", "label", 40, alignment="MiddleLeft", color="#8a94b4")]),
        ]),
    ])
    editor = node("Editor", [rect("stretch")], [parts_panel, name_panel])

    units = scroll_list("UnitList", "stretch", (0, 30), (-24, -240), "UnitContainer", spacing=10)
    new_unit = node("NewUnitButton", [rect("bottom", (0, 16), (376, 132)), image(style="confirm"),
                                      {"type": "Button", "style": "default", "pressScale": 0.95,
                                       "onClick": [call(SCREEN, "CreateNewUnit")]}], [
        node("Label", [rect("top", (0, -8), (360, 60)), text("+ NEW FIGURE", "button", 38)]),
        price_row("SlotPrice", 48, 36, pos=(0, 10), width=170),
    ])
    figures_panel = node("FiguresPanel", [rect("leftStretch", (24, -110), (408, -244), pivot=[0, 0.5]),
                                          image(style="panel", color="#22305add")], [
        node("Header", [rect("topStretch", (0, -8), (-24, 56), pivot=[0.5, 1]), text("MY FIGURES", "label", 34)]),
        units, new_unit,
    ])

    coins = node("CoinPanel", [rect("topRight", (-40, -46), (300, 100)), image(color="#0b1430cc", radius=50,
                                                                            raycastTarget=False)],
                 [price_row("TextCoin", 76, 48, preset="center", pos=(0, 0), width=260)])
    top = node("TopBar", [rect("topStretch", (0, 0), (0, 160)),
                          image(color="#0b143080", gradient="#ffffff00", raycastTarget=False)], [
        button("Back", "topLeft", (40, -24), (112, 112), "\u25c0", "Back", component=SCREEN, style="accent",
               label_size=56),
        node("Ribbon", [rect("top", (0, -24), (620, 110)), image(style="header", raycastTarget=False)],
             [node("Title", [rect("stretch", (0, 4)), text("CUSTOMIZE", "title", 60)])]),
        coins,
    ])
    hint = node("EmptyHint", [rect("bottom", (-70, 60), (820, 140)), image(color="#0b1430cc", radius=30,
                                                                        raycastTarget=False)],
                [node("Label", [rect("stretch", (0, 0), (-40, 0)),
                                text("Earn Flopsy Coins in the sandbox, then open your first figure",
                                     "label", 34)])], active=False)
    return rootify({
        "name": "ScreenCustomizes", "layer": 5,
        "components": [
            {"type": "RectTransform", "preset": "stretch"},
            {"type": SCREEN,
             "TextCoin": "TopBar/CoinPanel/TextCoinRow/TextCoin",
             "TextCostNewUnit": "FiguresPanel/NewUnitButton/SlotPriceRow/SlotPrice",
             "TextCostDmg": "Editor/PartsPanel/UpgradeDmgButton/PricePlate/PriceRow/Price",
             "TextCostHp": "Editor/PartsPanel/UpgradeHpButton/PricePlate/PriceRow/Price",
             "TextLevelDmg": "Editor/PartsPanel/UpgradeDmgButton/Level",
             "TextLevelHp": "Editor/PartsPanel/UpgradeHpButton/Level",
             "UpgradeDmgButton": "Editor/PartsPanel/UpgradeDmgButton",
             "UpgradeHpButton": "Editor/PartsPanel/UpgradeHpButton",
             "IconUnit": "Editor/NamePanel/IconButton/IconUnit",
             "NameField": "Editor/NamePanel/NameField",
             "ListUnitContainer": "FiguresPanel/UnitList/Viewport/UnitContainer",
             "ListItemContainer": "Editor/PartsPanel/ItemList/Viewport/ItemContainer",
             "Editor": "Editor",
             "EmptyHint": "EmptyHint",
             "TabButtons": ["Editor/PartsPanel/Tabs/TabHEAD", "Editor/PartsPanel/Tabs/TabHAND",
                            "Editor/PartsPanel/Tabs/TabLEG"],
             "TabOnColor": "#ffd21a", "TabOffColor": "#7f95e0",
             "UnitRowTemplate": "UI/CustomizeUnitRow",
             "ItemRowTemplate": "UI/CustomizeItemRow"},
        ],
        "children": [top, figures_panel, editor, hint],
    })


def main():
    os.makedirs(os.path.join(ROOT, "assets/Templates/Customizes"), exist_ok=True)
    dump("assets/Config/CustomizeConfigs.json", table())
    melee = {n for n, _, _, _, m in HANDS if m}
    names = [n for n, *_ in HEADS] + [n for n, *_ in HANDS] + [n for n, *_ in LEGS]
    for n in names:
        dump("assets/Templates/Customizes/%s.json" % n, part_template(n, n in melee))
    dump("assets/Objects/CustomizesCollection.json",
         {"entries": [{"CodeName": n, "Source": "Customizes/" + n} for n in names]})
    merge("assets/Sprites/SpritesCollectionIcon.json", [{"CodeName": n, "Source": "Customizes/" + n} for n in names])
    dump("assets/Templates/Customizes/UnitCustomizesInGame.json", figure_in_game())
    dump("assets/Templates/Customizes/UnitCustomizesPreview.json", figure_preview())
    merge("assets/Objects/ObjectCollection.json",
          [{"CodeName": "UnitCustomizesInGame", "Source": "Customizes/UnitCustomizesInGame"}])
    dump("assets/Scenes/CustomizesScene.json", scene())
    dump("assets/Templates/UI/Screens/ScreenCustomizes.json", screen())
    dump("assets/Templates/UI/CustomizeUnitRow.json", unit_row())
    dump("assets/Templates/UI/CustomizeItemRow.json", item_row())


if __name__ == "__main__":
    main()
