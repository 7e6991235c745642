#!/usr/bin/env python3
"""Writes the creator's content: the mod templates' setups (one per template, "Config/<Name>"),
the models the editor shows (their catalogue "Objects/CreatorModelCollection"), the in-game mod
figure "UnitModInGame", and the creator's screen, list row, template chooser, file browser and import question.

Run from the repository root after a build, with the generated sprites folder:
    tools/content/gen_creator.py build/test/generated/Sprites
The output is committed. A template's setup carries the template's own part pictures (except the
human one, which the in-game mod figure already wears), so a mod looks like its template wherever
the player has not given a part a picture of their own."""
import json
import os
import sys

from gen_sandbox_ui import button, call, dump, image, node, rect, scroll_list, text

SPRITES = sys.argv[1] if len(sys.argv) > 1 else "build/test/generated/Sprites"
# Template code name -> its figure, its tab of the template chooser, whether its pictures are stored.
TEMPLATES = [("Human", "UNIT", False), ("Zombie", "UNIT", True), ("Robot", "MACHINE", True)]
TAB_LABELS = {"UNIT": "PEOPLE", "MACHINE": "MACHINES"}
EDIT_TEMPLATE = "UnitDefault"
# The figure's part objects, in the order the setups list them.
PARTS = ["Head", "BodyUp", "BodyDown", "ArmUpR", "ArmDownR", "HandR", "ArmUpL", "ArmDownL", "HandL",
         "LegUpR", "LegDownR", "FootR", "LegUpL", "LegDownL", "FootL"]
SCREEN = "ScreenCreator"
ON, OFF = "#ffd21a", "#5069b8"


# ---- Templates and their setups ----

def load(rel):
    with open(os.path.join("assets", rel)) as f:
        return json.load(f)


def merged_figure(kind):
    """The figure template with its base merged in (children by name, components by type)."""
    tree = load("Templates/Figures/%s.json" % kind)
    if "base" not in tree:
        return tree
    base = merged_figure(tree["base"])
    children = {c["name"]: c for c in base.get("children", [])}
    for over in tree.get("children", []):
        old = children.get(over["name"])
        if old is None:
            children[over["name"]] = over
            continue
        comps = {c["type"]: dict(c) for c in old.get("components", [])}
        for c in over.get("components", []):
            comps.setdefault(c["type"], {}).update(c)
        merged = dict(old)
        merged.update({k: v for k, v in over.items() if k not in ("components", "children")})
        merged["components"] = list(comps.values())
        children[over["name"]] = merged
    return {"name": tree["name"], "children": [children[c["name"]] for c in base["children"]]}


def component(part, kind):
    for c in part.get("components", []):
        if c["type"] == kind:
            return c
    return {}


def picture_text(png):
    """The stored text form of a picture: the PNG's bytes as XML items, cut into chunks."""
    body = "<root> " + " ".join("<item>%d</item>" % b for b in png) + " </root>"
    limit = 200000
    return [body[i:i + limit] for i in range(0, len(body), limit)] or [body]


def png_size(png):
    return int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")


def texture_save(sprite, store):
    if not store:
        return {"InformationInBytes": [], "numberOfElements": 0, "SizeTexture": {"X": 0, "Y": 0}, "CodeName": ""}
    with open(os.path.join(SPRITES, sprite + ".png"), "rb") as f:
        png = f.read()
    w, h = png_size(png)
    assert w <= 64 and h <= 64, sprite
    chunks = picture_text(png)
    return {"InformationInBytes": chunks, "numberOfElements": len(chunks), "SizeTexture": {"X": w, "Y": h},
            "CodeName": ""}


def collider(part):
    for c in part["components"]:
        if c["type"] == "CircleCollider2D" and "Punch" not in str(c):
            r = c.get("radius", 0.5)
            return "CIRCLE", c.get("offset", [0, 0]), [2 * r, 2 * r]
        if c["type"] == "BoxCollider2D":
            return "BOX", c.get("offset", [0, 0]), c.get("size", [1, 1])
        if c["type"] == "CapsuleCollider2D":
            return "AUTO", c.get("offset", [0, 0]), c.get("size", [0.5, 1])
    return "AUTO", [0, 0], [0.2, 0.2]


def setup(kind, store, special):
    fig = merged_figure(kind)
    by_name = {c["name"]: c for c in fig["children"]}
    parts = {}
    for name in PARTS:
        part = by_name[name]
        body = component(part, "BodyParts")
        kind_name, pos, size = collider(part)
        code = body["Codename"]
        parts[code] = {
            "CodeName": code,
            "ScaleTexture": 50,
            "TextureRes": texture_save(component(part, "SpriteRenderer")["sprite"], store),
            "ColliderTypeString": kind_name,
            "ColliderPos": {"X": pos[0], "Y": pos[1]},
            "ColliderSize": {"X": round(size[0], 4), "Y": round(size[1], 4)},
            "isWeakness": bool(body.get("IsWeakness", False)),
            "isBurn": bool(body.get("IsCanBurn", True)),
            "isCorrosive": bool(body.get("IsCanCorrosive", True)),
            "Weight": component(part, "Rigidbody2D").get("mass", 1),
            "TypeMaterialString": component(part, "MeshCanBreak").get("meshMaterial", "FLESH"),
            "Resistance": component(part, "MaterialCustom").get("resistForce", 0),
        }
    return {"bodyparts": parts, "SpecialParameter": special}


def model(name, kind):
    """What the editor shows: the figure's parts as plain pictures, each a part view."""
    fig = merged_figure(kind)
    children = []
    for part in fig["children"]:
        body = component(part, "BodyParts")
        if not body:
            continue
        sr = component(part, "SpriteRenderer")
        children.append({
            "name": part["name"], "position": part.get("position", [0, 0, 0]),
            "components": [{"type": "SpriteRenderer", "sprite": sr["sprite"], "sortingLayerName": "Unit"},
                           {"type": "ChildDataView", "CodeNameView": body["Codename"]}]})
    return {"name": name, "components": [{"type": "DataSetupModView"}], "children": children}


def write_json(rel, tree, indent=2):
    path = os.path.join("assets", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(tree, f, indent=indent)
        f.write("\n")


def templates():
    entries = []
    for name, _, store in TEMPLATES:
        try:
            special = load("Config/%s.json" % name)["SpecialParameter"]
        except (OSError, KeyError):
            special = {"DAMAGE": 10, "RANGE": 1.2, "UNIT_HP": 100, "MOVESPEED": 1, "ATK_IN_AWAKE": False}
        write_json("Config/%s.json" % name, setup(name, store, special))
        write_json("Templates/Creator/Model%s.json" % name, model("Model" + name, name), 1)
        entries.append({"CodeName": name, "Source": "Creator/Model" + name})
    write_json("Templates/Creator/%s.json" % EDIT_TEMPLATE, model(EDIT_TEMPLATE, "Human"), 1)
    entries.append({"CodeName": EDIT_TEMPLATE, "Source": "Creator/" + EDIT_TEMPLATE})
    write_json("Objects/CreatorModelCollection.json", {"entries": entries}, 1)
    # The figure every mod spawns as; its applier dresses the parts when the figure initialises.
    write_json("Templates/Creator/UnitModInGame.json", {
        "name": "UnitModInGame", "base": "HumanBase",
        "components": [{"type": "Unit", "OnInit": [call("ApplyDataSetupMod", "Setup")]},
                       {"type": "ApplyDataSetupMod"}]}, 1)
    objects = load("Objects/ObjectCollection.json")
    kept = [e for e in objects["entries"] if e["CodeName"] != "UnitModInGame"]
    write_json("Objects/ObjectCollection.json",
               {"entries": kept + [{"CodeName": "UnitModInGame", "Source": "Creator/UnitModInGame"}]}, 1)


# ---- Interface ----

def label(name, preset, pos, size, value, style="label", font=34, pivot=None, **kw):
    r = rect(preset, pos, size, pivot=pivot) if pivot else rect(preset, pos, size)
    return node(name, [r, text(value, style, font, **kw)])


def input_field(name, path, preset, pos, size, method=None, limit=0, read_only=False, content="Standard",
                placeholder=""):
    field = {"type": "InputField", "textComponent": path + "/Text", "placeholder": path + "/Placeholder",
             "characterLimit": limit, "contentType": content, "readOnly": read_only, "caretColor": "#ffd21a"}
    if method:
        field["onEndEdit"] = [call(SCREEN, method)]
    return node(name, [rect(preset, pos, size), image(style="input"), field], [
        node("Text", [rect("stretch", (0, 0), (-36, 0)), text("", "body", 34, alignment="MiddleLeft")]),
        node("Placeholder", [rect("stretch", (0, 0), (-36, 0)),
                             text(placeholder, "body", 34, alignment="MiddleLeft", color="#8a94b8")]),
    ])


def dropdown(name, path, preset, pos, size, options, method=None, interactable=True, component=SCREEN):
    d = {"type": "Dropdown", "options": options, "value": 0, "captionText": path + "/Label", "itemHeight": 84,
         "interactable": interactable}
    if method:
        d["onValueChanged"] = [call(component, method)]
    return node(name, [rect(preset, pos, size), image(style="input"), d], [
        node("Label", [rect("stretch", (-24, 0), (-88, 0)), text(options[0] if options else "", "body", 34,
                                                                   alignment="MiddleLeft")]),
        node("Arrow", [rect("right", (-40, 0), (48, 48)), text("\u25bc", "body", 30)]),
    ])


def switch(name, path, preset, pos, method):
    return node(name, [rect(preset, pos, (140, 76)), image(style="switchOff"),
                       {"type": "Toggle", "isOn": False, "graphic": path + "/On", "offGraphic": path + "/OffKnob",
                        "pressScale": 1, "onValueChanged": [call(SCREEN, method)]}], [
        node("On", [rect("stretch"), image(style="switchOn", raycastTarget=False)],
             [node("Knob", [rect("right", (-8, 0), (60, 60)), image(style="knob", raycastTarget=False)])]),
        node("OffKnob", [rect("left", (8, 0), (60, 60)), image(style="knob", raycastTarget=False)]),
    ])


def slider(name, path, preset, pos, width, lo, hi, method):
    return node(name, [rect(preset, pos, (width, 84)),
                       {"type": "Slider", "minValue": lo, "maxValue": hi, "value": 50, "wholeNumbers": True,
                        "fillRect": path + "/Track/Fill", "handleRect": path + "/Track/Handle",
                        "onValueChanged": [call(SCREEN, method)]}],
                [node("Track", [rect("middleStretch", (0, 0), (0, 30)), image(style="track")],
                      [node("Fill", [rect("stretch"), image(style="fill", raycastTarget=False)]),
                       node("Handle", [rect(None, (0, 0), (72, 72)), image(style="knob")])])])


def top_bar(title, back_method, back_component):
    return node("TopBar", [rect("topStretch", (0, 0), (0, 170)),
                           image(color="#0b143080", gradient="#ffffff00", raycastTarget=False)], [
        button("Back", "topLeft", (40, -30), (124, 124), "\u25c0", back_method, component=back_component,
               style="accent", label_size=60),
        node("Ribbon", [rect("top", (0, -34), (700, 116)), image(style="header", raycastTarget=False)],
             [node("Title", [rect("stretch", (0, 4)), text(title, "title", 62)])]),
    ])


def list_view():
    rows = scroll_list("ModList", "center", (0, -40), (1320, 640), "ListContainer", spacing=16)
    empty = label("EmptyHint", "center", (0, -20), (1100, 200),
                  "No mods yet.\nTap NEW MOD to make a fighter from a template and your pictures,\nor IMPORT one a friend shared.",
                  "heading", 44, color="#c8d2f0")
    return node("MainUI", [rect("stretch"), image(color="#1a2550", gradient="#2c3f80", raycastTarget=False)], [
        top_bar("CREATOR", "BackToMenu", "ScreenBase"),
        label("Hint", "top", (0, -186), (1200, 60), "Make your own fighters from your pictures", "label", 36,
              color="#b4c0e4"),
        rows, empty,
        button("NewMod", "bottom", (-250, 34), (460, 124), "+ NEW MOD", "CreateNew", component=SCREEN,
               style="confirm", label_size=52),
        button("ImportMod", "bottom", (250, 34), (460, 124), "IMPORT", "ImportMod", component=SCREEN,
               style="accent", label_size=52),
    ])


PANEL = "Custom/Settings"


def settings_row(y, name, caption, child, height=84):
    return node(name, [rect("topStretch", (0, y), (-48, height), pivot=[0.5, 1])], [
        label("Caption", "left", (0, 0), (250, height), caption, "label", 32, alignment="MiddleLeft", pivot=[0, 0.5]),
        child,
    ])


def editor():
    p = PANEL
    name_row = settings_row(-24, "NameRow", "NAME", input_field(
        "NameInput", p + "/NameRow/NameInput", "right", (0, 0), (520, 84), "SetName", limit=24,
        placeholder="Name your fighter"))
    type_row = settings_row(-120, "TypeRow", "CATEGORY", dropdown(
        "TypeDropdown", p + "/TypeRow/TypeDropdown", "right", (0, 0), (520, 84), ["LIVING", "MONSTER"], "SetType"))
    icon_row = node("IconRow", [rect("topStretch", (0, -216), (-48, 120), pivot=[0.5, 1])], [
        label("Caption", "left", (0, 0), (250, 96), "ICON", "label", 32, alignment="MiddleLeft", pivot=[0, 0.5]),
        node("IconFrame", [rect("left", (250, 0), (120, 120), pivot=[0, 0.5]), image(style="iconPlate")],
             [node("IconImage", [rect("stretch", (0, 0), (-20, -20)),
                                 image(preserveAspect=True, raycastTarget=False)])]),
        button("IconButton", "right", (0, 0), (340, 92), "CHANGE ICON", "LoadTextureIcon", component=SCREEN,
               style="primary", label_size=32),
    ])
    part_row = node("PartRow", [rect("topStretch", (0, -356), (-48, 100), pivot=[0.5, 1]),
                                image(style="panelInner")], [
        button("PrevPart", "left", (8, 0), (96, 84), "\u25c0", "SelectPreviousPart", component=SCREEN,
               style="accent", label_size=40),
        label("PartName", "stretch", (0, 0), (-240, 0), "Tap a part", "heading", 40),
        button("NextPart", "right", (-8, 0), (96, 84), "\u25b6", "SelectNextPart", component=SCREEN,
               style="accent", label_size=40),
    ])
    tab_names = ["PICTURE", "BODY", "COLLIDER"]
    tabs_row = node("TabButtons", [rect("topStretch", (0, -472), (-48, 86), pivot=[0.5, 1])], [
        node("Tab%d" % i, [rect(None, (-250 + 250 * i, 0), (238, 84), anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5]),
                           image(style="tile", color=OFF),
                           {"type": "Button", "style": "default", "pressScale": 0.94,
                            "onClick": [call(SCREEN, "SelectedSettingTab", i)]}],
             [node("Label", [rect("stretch", (0, 2)), text(caption, "button", 32)])])
        for i, caption in enumerate(tab_names)])

    def tab(name, children):
        # Below the tab buttons, down to the panel's bottom edge.
        return node(name, [rect("stretch", (0, -290), (-48, -604), pivot=[0.5, 0.5]), image(style="panelInner")],
                    children, active=False)

    t = p + "/PictureTab"
    picture_tab = tab("PictureTab", [
        node("PreviewFrame", [rect("topLeft", (24, -24), (190, 190)), image(style="iconPlate")],
             [node("PartPicture", [rect("stretch", (0, 0), (-28, -28)),
                                   image(preserveAspect=True, raycastTarget=False)])]),
        button("PictureButton", "topRight", (-24, -40), (420, 104), "PICK PICTURE", "LoadTextureChild",
               component=SCREEN, style="confirm", label_size=38),
        label("DropHint", "topRight", (-24, -156), (420, 50), "or drop a PNG onto the window", "small", 26,
              color="#b4c0e4"),
        label("SizeCaption", "bottomLeft", (24, 40), (140, 84), "SIZE", "label", 32, alignment="MiddleLeft"),
        slider("SizeSlider", t + "/SizeSlider", "bottomLeft", (170, 40), 420, 10, 150, "SetSizeTexture"),
        label("SizeValue", "bottomRight", (-24, 40), (130, 84), "50", "value", 36),
    ])
    t = p + "/BodyTab"
    toggles = [("WeaknessToggle", "WEAK SPOT", "SetIsWeakness"), ("BurnToggle", "BURNS", "SetIsBurn"),
               ("CorrosiveToggle", "ACID HURTS", "SetIsCorrosive")]
    body_children = []
    for i, (name, caption) in enumerate((n, c) for n, c, _ in toggles):
        x = 18 + 246 * i
        body_children.append(label(name + "Caption", "topLeft", (x, -14), (236, 48), caption, "label", 28))
        body_children.append(switch(name, t + "/" + name, "topLeft", (x + 48, -62), toggles[i][2]))
    rows = [("Weight", "WEIGHT"), ("Material", "MATERIAL"), ("Resistance", "RESISTANCE")]
    for j, (key, caption) in enumerate(rows):
        y = -154 - 92 * j
        body_children.append(label(key + "Caption", "topLeft", (24, y), (300, 84), caption, "label", 32,
                                   alignment="MiddleLeft"))
        if key == "Material":
            body_children.append(dropdown("MaterialDropdown", t + "/MaterialDropdown", "topRight", (-24, y),
                                          (390, 84), ["NONE", "WOODS", "PLASTIC", "FLESH", "BRICK", "METAL"],
                                          "SetTypeMaterial"))
        else:
            method = "SetWeight" if key == "Weight" else "SetResistanceInput"
            body_children.append(input_field(key + "Input", t + "/" + key + "Input", "topRight", (-24, y),
                                             (390, 84), method, limit=10, content="DecimalNumber"))
    body_tab = tab("BodyTab", body_children)
    t = p + "/ColliderTab"
    collider_children = [
        label("ShapeCaption", "topLeft", (24, -24), (260, 84), "SHAPE", "label", 32, alignment="MiddleLeft"),
        dropdown("ColliderDropdown", t + "/ColliderDropdown", "topRight", (-24, -24), (390, 84),
                 ["BOX", "CIRCLE", "AUTO"], interactable=False),
    ]
    for i, (name, caption) in enumerate([("ColliderX", "X"), ("ColliderY", "Y"), ("ColliderWidth", "W"),
                                         ("ColliderHeight", "H")]):
        col, row = i % 2, i // 2
        collider_children.append(label(name + "Caption", "topLeft", (24 + 360 * col, -136 - 100 * row), (60, 84),
                                       caption, "label", 32))
        collider_children.append(input_field(name, t + "/" + name, "topLeft", (90 + 360 * col, -136 - 100 * row),
                                             (260, 84), read_only=True))
    collider_children.append(label("ColliderNote", "bottom", (0, 24), (700, 60),
                                   "Shown only: the figure keeps its own shape.", "small", 26,
                                   color="#b4c0e4"))
    collider_tab = tab("ColliderTab", collider_children)

    # Under the tabs while none is open.
    tab_hint = node("TabHint", [rect("stretch", (0, -290), (-48, -604), pivot=[0.5, 0.5]), image(style="panelInner")],
                    [label("Text", "stretch", (0, 0), (-80, 0),
                           "Choose a part, then its PICTURE, its BODY or its COLLIDER.", "label", 34,
                           color="#b4c0e4")])
    settings = node("Settings", [rect("right", (-24, 0), (840, 1032), pivot=[1, 0.5]), image(style="panel")], [
        name_row, type_row, icon_row, part_row, tabs_row, tab_hint, picture_tab, body_tab, collider_tab,
    ])
    top = node("TopBar", [rect("topLeft", (0, 0), (1040, 170))], [
        button("Back", "topLeft", (40, -30), (124, 124), "\u25c0", "EndCustom", component=SCREEN,
               style="accent", label_size=60),
        node("Ribbon", [rect("topLeft", (190, -34), (560, 116)), image(style="header", raycastTarget=False)],
             [node("Title", [rect("stretch", (0, 4)), text("EDIT MOD", "title", 62)])]),
    ])
    hint = node("TapHint", [rect("topLeft", (40, -180), (700, 64)), image(color="#0b1430a0", radius=32,
                                                                           raycastTarget=False)],
                [label("Text", "stretch", (0, 0), (-40, 0), "Tap a part of the figure to choose it", "label", 32)])
    save = button("SaveButton", "bottomLeft", (40, 34), (380, 120), "SAVE", "SaveMod", component=SCREEN,
                  style="confirm", label_size=54)
    return node("Custom", [rect("stretch")], [top, hint, settings, save], active=False)


def screen():
    s = PANEL
    return {
        "name": SCREEN, "layer": 5,
        "components": [
            {"type": "RectTransform", "preset": "stretch"},
            {"type": SCREEN,
             "MainUI": "MainUI", "Custom": "Custom",
             "Tabs": [s + "/PictureTab", s + "/BodyTab", s + "/ColliderTab"],
             "TabButtons": [s + "/TabButtons/Tab%d" % i for i in range(3)],
             "TabOnColor": ON, "TabOffColor": OFF,
             "ListContainer": "MainUI/ModList/Viewport/ListContainer", "EmptyHint": "MainUI/EmptyHint",
             "ItemModsTemplate": "UI/ItemMods", "ModelCatalogue": "Objects/CreatorModelCollection",
             "NameInput": s + "/NameRow/NameInput", "TypeDropdown": s + "/TypeRow/TypeDropdown",
             "IconImage": s + "/IconRow/IconFrame/IconImage",
             "SizeSlider": s + "/PictureTab/SizeSlider", "SizeValue": s + "/PictureTab/SizeValue",
             "PartName": s + "/PartRow/PartName", "PartPicture": s + "/PictureTab/PreviewFrame/PartPicture",
             "ColliderDropdown": s + "/ColliderTab/ColliderDropdown",
             "ColliderX": s + "/ColliderTab/ColliderX", "ColliderY": s + "/ColliderTab/ColliderY",
             "ColliderWidth": s + "/ColliderTab/ColliderWidth", "ColliderHeight": s + "/ColliderTab/ColliderHeight",
             "WeaknessToggle": s + "/BodyTab/WeaknessToggle", "BurnToggle": s + "/BodyTab/BurnToggle",
             "CorrosiveToggle": s + "/BodyTab/CorrosiveToggle",
             "WeightInput": s + "/BodyTab/WeightInput", "ResistanceInput": s + "/BodyTab/ResistanceInput",
             "MaterialDropdown": s + "/BodyTab/MaterialDropdown"},
        ],
        "children": [list_view(), editor()],
    }


def item_mods():
    """One row of the mod list; its buttons call the row's own component."""
    def row_button(name, pos, size, caption, method, style, font=32):
        b = button(name, "right", pos, size, caption, method, component="ItemMods", style=style, label_size=font)
        return b
    return {
        "name": "ItemMods", "layer": 5,
        "components": [rect("center", (0, 0), (1280, 140)), image(style="tile", color="#2a3a72"),
                       {"type": "LayoutElement", "preferredHeight": 140, "minHeight": 140},
                       {"type": "ItemMods", "Icon": "IconFrame/Icon", "NameText": "Name",
                        "EnableButton": "Enable", "EnableLabel": "Enable/Label", "Tooltips": "Tooltips",
                        "ColorEnableButton": "#3cc864", "ColorDisableButton": "#737890"}],
        "children": [
            node("IconFrame", [rect("left", (16, 0), (116, 116), pivot=[0, 0.5]), image(style="iconPlate")],
                 [node("Icon", [rect("stretch", (0, 0), (-14, -14)), image(preserveAspect=True, raycastTarget=False)])]),
            node("Name", [rect("stretch", (-302, 0), (-904, 0)),
                          text("", "heading", 40, alignment="MiddleLeft")]),
            row_button("Export", (-574, 0), (170, 96), "EXPORT", "ClickShare", "accent", 30),
            row_button("Enable", (-404, 0), (150, 96), "ON", "ClickEnable", "confirm"),
            row_button("Edit", (-214, 0), (170, 96), "EDIT", "ClickEdit", "primary"),
            row_button("Delete", (-16, 0), (180, 96), "DELETE", "ClickDeleted", "danger", 30),
            node("Tooltips", [rect("stretch"), image(color="#10162ef0", radius=24)], [
                label("Question", "left", (40, 0), (640, 100), "Delete this mod for good?", "heading", 40,
                      alignment="MiddleLeft", pivot=[0, 0.5]),
                row_button("ConfirmDelete", (-214, 0), (180, 96), "DELETE", "OnDeleted", "danger", 30),
                row_button("CancelDelete", (-16, 0), (180, 96), "KEEP", "CloseDeleteTooltip", "accent"),
            ], active=False),
        ],
    }


def popup_choose_template():
    tabs = sorted({tab for _, tab, _ in TEMPLATES}, key=lambda t: ["UNIT", "MACHINE"].index(t))
    tab_buttons = [node("Tab" + tab, [rect("top", (-170 + 340 * i, -150), (320, 96)), image(style="tile", color=OFF),
                                      {"type": "Button", "style": "default", "pressScale": 0.94,
                                       "onClick": [call("PopupChooseTheTemplate", "SelectedTab", tab)]}],
                        [node("Label", [rect("stretch", (0, 2)), text(TAB_LABELS[tab], "button", 36)])])
                   for i, tab in enumerate(tabs)]
    grids = []
    for tab in tabs:
        names = [n for n, t, _ in TEMPLATES if t == tab]
        tiles = []
        for j, n in enumerate(names):
            tiles.append(node("Template" + n, [
                rect(None, ((j - (len(names) - 1) / 2) * 300, 0), (260, 300), anchorMin=[0.5, 0.5],
                     anchorMax=[0.5, 0.5]),
                image(style="tile"),
                {"type": "Button", "style": "default", "pressScale": 0.94,
                 "onClick": [call("PopupChooseTheTemplate", "SelectedTemplate", n)]}], [
                node("Icon", [rect("top", (0, -20), (200, 200)), image(preserveAspect=True, raycastTarget=False)]),
                node("Label", [rect("bottom", (0, 16), (240, 60)), text(n.upper(), "button", 36)]),
            ]))
        grids.append(node("Grid" + tab, [rect("stretch", (0, -70), (-80, -340))], tiles))
    return {
        "name": "PopupChooseTheTemplate", "layer": 5,
        "components": [rect("stretch"),
                       {"type": "PopupChooseTheTemplate", "TabNames": tabs,
                        "TabGrids": ["Panel/Grid" + t for t in tabs],
                        "TabButtons": ["Panel/Tab" + t for t in tabs], "TabOnColor": ON, "TabOffColor": OFF}],
        "children": [
            node("Blocker", [rect("stretch"), image(style="blocker")]),
            node("Panel", [rect("center", (0, 0), (1000, 720)), image(style="panel")], [
                node("Header", [rect("top", (0, 50), (760, 120)), image(style="header", raycastTarget=False)],
                     [node("Title", [rect("stretch", (0, 4)), text("CHOOSE A TEMPLATE", "title", 56)])]),
                *tab_buttons, *grids,
                label("Note", "bottom", (0, 40), (900, 60), "Your mod starts as a copy of the template you pick.",
                      "label", 32, color="#b4c0e4"),
                button("Close", "topRight", (30, 30), (100, 100), "\u2715", "OnCloseBtnClick",
                       component="PopupChooseTheTemplate", style="danger", label_size=48),
            ]),
        ],
    }


def popup_pick_picture():
    p = "Panel"
    return {
        "name": "PopupPickPicture", "layer": 5,
        "components": [rect("stretch"),
                       {"type": "PopupPickPicture", "FolderText": p + "/Folder", "FolderInput": p + "/FolderInput",
                        "ListContainer": p + "/Files/Viewport/Entries", "ProblemText": p + "/Problem",
                        "TitleText": p + "/Header/Title", "HomeLabel": p + "/Pictures/Label",
                        "PlaceholderText": p + "/FolderInput/Placeholder",
                        "HereButton": p + "/SaveHere", "EntryTemplate": "UI/PictureFileRow",
                        "ProblemColor": "#ff8a7a", "DoneColor": "#8cf29a"}],
        "children": [
            node("Blocker", [rect("stretch"), image(style="blocker")]),
            node(p, [rect("center", (0, -20), (1300, 720)), image(style="panel")], [
                node("Header", [rect("top", (0, 50), (760, 120)), image(style="header", raycastTarget=False)],
                     [node("Title", [rect("stretch", (0, 4)), text("PICK A PICTURE", "title", 56)])]),
                label("Folder", "topStretch", (0, -70), (-80, 56), "", "small", 28, color="#c8d2f0",
                      alignment="MiddleLeft"),
                button("Up", "topLeft", (40, -136), (150, 90), "\u25b2 UP", "OpenParent",
                       component="PopupPickPicture", style="accent", label_size=32),
                button("Pictures", "topLeft", (206, -136), (230, 90), "PICTURES", "OpenPictures",
                       component="PopupPickPicture", style="primary", label_size=32),
                {**input_field("FolderInput", p + "/FolderInput", "topRight", (-40, -136), (780, 90),
                               placeholder="Type a folder or picture and press Enter"),
                 },
                scroll_list("Files", "stretch", (0, -56), (-80, -384), "Entries", spacing=8),
                label("Problem", "bottomStretch", (-180, 24), (-440, 70), "", "label", 28, color="#ff8a7a"),
                button("SaveHere", "bottomRight", (-40, 16), (320, 90), "SAVE HERE", "ChooseFolder",
                       component="PopupPickPicture", style="confirm", label_size=34, active=False),
                button("Close", "topRight", (30, 30), (100, 100), "\u2715", "OnCloseBtnClick",
                       component="PopupPickPicture", style="danger", label_size=48),
            ]),
        ],
    }


def picture_file_row():
    return {
        "name": "PictureFileRow", "layer": 5,
        "components": [rect("center", (0, 0), (1180, 84)), image(style="tile", color="#2a3a72"),
                       {"type": "LayoutElement", "preferredHeight": 84, "minHeight": 84},
                       {"type": "Button", "style": "default", "pressScale": 0.98,
                        "onClick": [call("PictureFileRow", "OnTap")]},
                       {"type": "PictureFileRow", "Label": "Label"}],
        "children": [node("Label", [rect("stretch", (0, 0), (-48, 0)), text("", "body", 34, alignment="MiddleLeft")])],
    }


def popup_import_choice():
    """Asked before an imported scene or mod takes the place of one of the player's."""
    c = "PopupImportChoice"
    return {
        "name": c, "layer": 5,
        "components": [rect("stretch"), {"type": c, "Question": "Panel/Question"}],
        "children": [
            node("Blocker", [rect("stretch"), image(style="blocker")]),
            node("Panel", [rect("center", (0, 0), (1160, 560)), image(style="panel")], [
                node("Header", [rect("top", (0, 50), (700, 120)), image(style="header", raycastTarget=False)],
                     [node("Title", [rect("stretch", (0, 4)), text("IMPORT", "title", 56)])]),
                label("Question", "center", (0, 60), (1040, 220), "", "heading", 40, color="#e6ecff"),
                button("Replace", "bottom", (-370, 50), (320, 110), "REPLACE", "OnReplace", component=c,
                       style="danger", label_size=38),
                button("KeepBoth", "bottom", (0, 50), (360, 110), "KEEP BOTH", "OnKeepBoth", component=c,
                       style="confirm", label_size=38),
                button("Cancel", "bottom", (370, 50), (320, 110), "CANCEL", "OnCloseBtnClick", component=c,
                       style="accent", label_size=38),
            ]),
        ],
    }


def fix_input_target(tree, component):
    """Input fields of the picture browser report to the browser, not to the creator screen."""
    def walk(n):
        for c in n.get("components", []):
            if c["type"] == "InputField" and n["name"] == "FolderInput":
                c["onEndEdit"] = [call(component, "OpenTypedFolder")]
        for child in n.get("children", []):
            walk(child)
    walk(tree)
    return tree


if __name__ == "__main__":
    templates()
    dump("Templates/UI/Screens/ScreenCreator.json", screen())
    dump("Templates/UI/ItemMods.json", item_mods())
    dump("Templates/UI/PictureFileRow.json", picture_file_row())
    dump("Templates/Popups/PopupChooseTheTemplate.json", popup_choose_template())
    dump("Templates/Popups/PopupPickPicture.json", fix_input_target(popup_pick_picture(), "PopupPickPicture"))
    dump("Templates/Popups/PopupImportChoice.json", popup_import_choice())
