#!/usr/bin/env python3
"""Writes the sandbox screen's templates: the screen itself, the catalogue icon ("TestUI"), the
titled grid and the daily reward popup. Run from the repository root; the output is committed."""
import json
import os

TABS = ["UNIT", "MELEE", "RANGE", "BOMB", "DRIVING", "MATERIAL", "CLOTHES", "MACHINE", "SYRINGE", "TOY"]
TAB_LABELS = {"UNIT": "UNIT", "MELEE": "MELEE", "RANGE": "RANGE", "BOMB": "BOMB", "DRIVING": "CAR",
              "MATERIAL": "BLOCK", "CLOTHES": "CLOTH", "MACHINE": "MACH", "SYRINGE": "SYRNG", "TOY": "TOY"}
MAPS = [("MapCity", "CITY"), ("MapDesert", "DESERT"), ("MapSnow", "SNOW")]


def rect(preset, pos=(0, 0), size=(0, 0), **extra):
    r = {"type": "RectTransform", "preset": preset, "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def image(**kw):
    c = {"type": "Image"}
    c.update(kw)
    return c


def text(value, style="button", size=34, **kw):
    c = {"type": "Text", "text": value, "style": style, "fontSize": size, "raycastTarget": False}
    c.update(kw)
    return c


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def call(component, method, arg=None):
    c = {"target": "", "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, preset, pos, size, label, method, arg=None, style="primary", component="ScreenMain",
           label_size=34, children=None, active=True, target_root=True):
    on = call(component, method, arg)
    if not target_root:
        on["target"] = "."
    kids = [node("Label", [rect("stretch", (0, 2)), text(label, "button", label_size)])]
    if children:
        kids += children
    return node(name, [rect(preset, pos, size), image(style=style),
                       {"type": "Button", "style": "default", "pressScale": 0.94, "onClick": [on]}], kids, active)


def scroll_list(name, preset, pos, size, content_name, vertical=True, layout="VerticalLayoutGroup",
                spacing=6, active=True, extra_children=None):
    content = node(content_name, [
        rect("topStretch" if vertical else "leftStretch", (0, 0), (0, 0), pivot=[0.5, 1] if vertical else [0, 0.5]),
        {"type": layout, "spacing": spacing, "childControlWidth": True, "childControlHeight": True,
         "childForceExpandWidth": True if vertical else False, "childForceExpandHeight": False if vertical else True},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"} if vertical else
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"},
    ])
    view = node("Viewport", [rect("stretch", (0, 0), (-16, -16)), image(color="#00000000", raycastTarget=True)],
                [content])
    kids = [view] + (extra_children or [])
    return node(name, [rect(preset, pos, size), image(style="panelInner", color="#141c3ccc"),
                       {"type": "ScrollRect", "content": "Viewport/" + content_name, "viewport": "Viewport",
                        "horizontal": not vertical, "vertical": vertical, "movementType": "Clamped"}],
                kids, active)


def screen_main():
    # Left: the catalogue (tab strip and the list), its show/hide arrow.
    tab_buttons = []
    for i, tab in enumerate(TABS):
        tab_buttons.append(button("Tab" + tab, "topLeft", (8, -8 - i * 80), (112, 72), TAB_LABELS[tab], "OpenList",
                                  tab, style="tile", label_size=24))
    tabs = node("Tabs", [rect("leftStretch", (0, -44), (128, -200), pivot=[0, 0.5]),
                         image(style="panel", color="#0b1430cc", raycastTarget=True)], tab_buttons)
    list_view = scroll_list("ListView", "stretch", (0, 0), (0, 0), "ListContainer")
    list_panel = node("ListPanel", [rect("leftStretch", (128, -44), (352, -200), pivot=[0, 0.5]),
                                    image(style="panel", color="#22305acc")], [list_view])
    arrow = node("ListToggle", [rect("topLeft", (490, -90), (84, 84)), image(style="accent"),
                                {"type": "Button", "style": "default", "pressScale": 0.94,
                                 "onClick": [call("ScreenMain", "UpdateHideList")]}],
                 [node("Arrow", [rect("stretch", (0, 0), (0, 0), localRotation=-90),
                                 text("\u25b6", "button", 40)])])
    left = node("LeftSide", [rect("stretch")], [tabs, list_panel, arrow])

    # Right: the world controls in two columns.
    controls = [
        ("SlowButton", "SLOW", "TimeSlow", None), ("PauseButton", "PAUSE", "TimePause", None),
        ("ZoomButton", "-", "ZoomCamBattle", None), ("UndoButton", "UNDO", "ReturnSpawn", None),
        ("DeleteButton", "DEL", "ClearSelectedObj", None), ("ClearButton", "CLEAR", "ClearAllObj", None),
        ("DirectionButton", "\u21c4", "RotateObj", None), ("MapsButton", "MAPS", "ShowListMaps", None),
        ("BuilderButton", "BUILD", "ActiveBuider", None), ("DailyButton", "GIFT", "OpenDailyReward", None),
        ("FightButton", "FIGHT", "StartBattle", None),
    ]
    control_nodes = []
    for i, (name, label, method, arg) in enumerate(controls):
        col, row = i % 2, i // 2
        extra = None
        if name in ("SlowButton", "PauseButton"):
            extra = [node("Effect", [rect("stretch", (0, 0), (14, 14)),
                                     image(color="#ffd21a00", outlineWidth=6, outlineColor="#ffd21a",
                                           radius=34, raycastTarget=False)], active=False)]
        control_nodes.append(button(name, "topRight", (-24 - col * 124, -170 - row * 124), (112, 112), label,
                                    method, arg, style="primary", label_size=26 if len(label) > 2 else 48,
                                    children=extra))
    controls_node = node("Controls", [rect("stretch")], control_nodes)

    # The hide button stays when everything else goes.
    hide = node("HideButton", [rect("bottomRight", (-24, 24), (112, 112)), image(style="accent"),
                               {"type": "Button", "style": "default", "pressScale": 0.94,
                                "onClick": [call("ScreenMain", "HidenList")]}],
                [node("IconOn", [rect("stretch"), text("HIDE", "button", 26)]),
                 node("IconOff", [rect("stretch"), text("SHOW", "button", 26)], active=False)])

    # Bottom right: the utility panel (houses, ropes, power) and its buttons.
    util_buttons = [
        button("UtilityHouse", "bottomRight", (-290, 300), (112, 64), "HOUSE", "SelecetedUtility", "HOUSE",
               style="tile", label_size=22),
        button("UtilityRope", "bottomRight", (-410, 300), (112, 64), "ROPE", "SelecetedUtility", "ROPE",
               style="tile", label_size=22),
        button("UtilityPower", "bottomRight", (-530, 300), (112, 64), "POWER", "SelecetedUtility", "POWER",
               style="tile", label_size=22),
    ]
    util_toggle = node("UtilityToggle", [rect("bottomRight", (-290, 372), (112, 56)), image(style="tile"),
                                         {"type": "Button", "style": "default", "pressScale": 0.94,
                                          "onClick": [call("ScreenMain", "ToggleStateButtonUtility")]}],
                       [node("Collapse", [rect("stretch"), text("\u25bc", "button", 28)], active=False),
                        node("Toggle", [rect("stretch"), text("\u25b2", "button", 28)])])
    util_list = scroll_list("UtilityList", "bottomRight", (-290, 24), (352, 264), "UtilityContainer")
    utility = node("Utility", [rect("stretch")], util_buttons + [util_toggle, util_list])

    # Top: counters and the name of the picked entry.
    top = node("TopBar", [rect("topStretch", (0, 0), (0, 150)),
                          image(color="#0b143080", gradient="#ffffff00", raycastTarget=False)], [
        button("Back", "topLeft", (24, -24), (112, 112), "\u25c0", "BackToMenu", component="ScreenBase",
               style="accent", label_size=56),
        node("Coins", [rect("top", (320, -36), (260, 84)), image(style="panelInner", raycastTarget=False)],
             [node("CoinIcon", [rect("left", (14, 0), (56, 56)), image(color="#ffcc22", radius=28,
                                                                     raycastTarget=False)]),
              node("CoinText", [rect("stretch", (30, 2)), text("0", "value", 40)])]),
        node("Characters", [rect("top", (-200, -36), (460, 84)), image(style="panelInner", raycastTarget=False)],
             [node("CharText", [rect("stretch", (0, 2)), text("Character: 0/0", "value", 36)])]),
        button("Pause", "topRight", (-24, -24), (112, 112), "II", "OpenPause", component="ScreenBase",
               style="primary", label_size=48),
    ])
    name_label = node("NameLabel", [rect("top", (0, -170), (620, 70)), text("", "heading", 48)], active=False)

    maps = node("MapList", [rect("center", (0, 0), (900, 300)), image(style="panel")],
                [button(code, "left", (40 + i * 280, 0), (260, 200), label, "SelectedMap", i, style="tile",
                        label_size=40) for i, (code, label) in enumerate(MAPS)], active=False)
    magics = node("MagicList", [rect("center", (0, 0), (600, 300)), image(style="panel")],
                  [node("Empty", [rect("stretch"), text("", "body", 32)])], active=False)

    normal = node("NormalInterface", [rect("stretch")], [left, controls_node, utility, top, hide])

    builder_list = scroll_list("BuilderList", "leftStretch", (0, -44), (400, -200), "BuilderListContainer")
    builder_list["components"][0]["pivot"] = [0, 0.5]
    builder = node("BuilderInterface", [rect("stretch")], [
        builder_list,
        node("BuilderTitle", [rect("top", (0, -40), (700, 100)), image(style="header", raycastTarget=False)],
             [node("Title", [rect("stretch", (0, 4)), text("BUILDER", "title", 56)])]),
        button("BuilderExit", "topRight", (-24, -24), (200, 112), "DONE", "ActiveBuider", style="confirm",
               label_size=40),
    ], active=False)
    pivot = node("PivotActivityPopup", [rect("right", (-300, 0), (10, 10))])

    return {
        "name": "ScreenMain", "layer": 5,
        "components": [
            {"type": "RectTransform", "preset": "stretch"},
            {"type": "ScreenMain",
             "ListPanel": "NormalInterface/LeftSide/ListPanel",
             "ListView": "NormalInterface/LeftSide/ListPanel",
             "ListScroll": "NormalInterface/LeftSide/ListPanel/ListView",
             "ListContainer": "NormalInterface/LeftSide/ListPanel/ListView/Viewport/ListContainer",
             "BuilderListPanel": "BuilderInterface/BuilderList",
             "BuilderListContainer": "BuilderInterface/BuilderList/Viewport/BuilderListContainer",
             "UtilityScroll": "NormalInterface/Utility/UtilityList",
             "UtilityContainer": "NormalInterface/Utility/UtilityList/Viewport/UtilityContainer",
             "UtilityContent": "NormalInterface/Utility/UtilityList",
             "UtilityButtons": ["NormalInterface/Utility/UtilityHouse", "NormalInterface/Utility/UtilityRope",
                                "NormalInterface/Utility/UtilityPower"],
             "ListObject": "NormalInterface/Utility/UtilityList",
             "CollapseSprite": "NormalInterface/Utility/UtilityToggle/Collapse",
             "ToggleSprite": "NormalInterface/Utility/UtilityToggle/Toggle",
             "ParentHiden": ["NormalInterface/LeftSide", "NormalInterface/Controls", "NormalInterface/TopBar",
                             "NormalInterface/Utility/UtilityToggle"],
             "ListObjButtons": [],
             "IconInterfaceOn": "NormalInterface/HideButton/IconOn",
             "IconInterfaceOff": "NormalInterface/HideButton/IconOff",
             "Arrow": "NormalInterface/LeftSide/ListToggle/Arrow",
             "NameLabel": "NameLabel",
             "SlowEffect": "NormalInterface/Controls/SlowButton/Effect",
             "PauseEffect": "NormalInterface/Controls/PauseButton/Effect",
             "SlowButton": "NormalInterface/Controls/SlowButton",
             "PauseButton": "NormalInterface/Controls/PauseButton",
             "ZoomLabel": "NormalInterface/Controls/ZoomButton/Label",
             "CoinText": "NormalInterface/TopBar/Coins/CoinText",
             "CharText": "NormalInterface/TopBar/Characters/CharText",
             "MapList": "MapList",
             "MagicList": "MagicList",
             "NormalInterface": "NormalInterface",
             "BuilderInterface": "BuilderInterface",
             "PivotActivityPopup": "PivotActivityPopup",
             "TabListTemplate": "UI/TabList",
             "OnColorButton": "#ffd21a",
             "OffColorButton": "#ff8c1a",  # the buttons' own orange (primary)
             "ItemOffset": [8, 8, 6, 6],
             "UtilityOffset": [6, 6, 6, 6],
             "RopeConfig": ["Rope", "SpringLink", "Rod"],
             "PowerConfig": ["PowerWire", "Battery", "TimerSwitch"],
             "Monster": ["Zombie", "Skeleton", "Giant"],
             "newItem": ["Ninja", "Robot", "Kid"]},
        ],
        "children": [normal, builder, name_label, maps, magics, pivot],
    }


def icon():
    return {
        "name": "TestUI", "layer": 5,
        "components": [
            {"type": "RectTransform", "preset": "topLeft", "sizeDelta": [95, 95]},
            {"type": "Image", "color": "#ffffff00", "raycastTarget": True},
            {"type": "Button", "style": "flat", "pressScale": 0.92, "onClick": [call("DataTap", "OnTap")]},
            {"type": "DataTap", "Icon": "Icon", "BackGround": "Bg", "newIcon": "New",
             "SelectedColor": "#ffd21a", "UnSelectedColor": "#e8ecf6", "UnBuildingSelectedColor": "#bcd4ff"},
        ],
        "children": [
            node("Bg", [rect("stretch"), image(color="#e8ecf6", radius=18, raycastTarget=False)]),
            node("Icon", [rect("stretch", (0, 0), (-14, -14)), image(raycastTarget=False, preserveAspect=True)]),
            node("New", [rect("topRight", (6, 6), (52, 26)), image(color="#e83a3a", radius=12, raycastTarget=False)],
                 [node("Label", [rect("stretch"), text("NEW", "small", 18)])], active=False),
        ],
    }


def tab_list():
    return {
        "name": "TabList", "layer": 5,
        "components": [
            {"type": "RectTransform", "preset": "topStretch", "sizeDelta": [0, 100], "pivot": [0.5, 1]},
            {"type": "VerticalLayoutGroup", "spacing": 2, "childControlWidth": True, "childControlHeight": True,
             "childForceExpandWidth": True, "childForceExpandHeight": False},
            {"type": "TabList", "Header": "Header", "grid": "Grid", "ParentSpam": "Grid"},
        ],
        "children": [
            node("Header", [rect("topStretch", (0, 0), (0, 44)),
                            text("", "label", 30, alignment="MiddleLeft"),
                            {"type": "LayoutElement", "preferredHeight": 44, "minHeight": 44}]),
            node("Grid", [rect("topStretch", (0, 0), (0, 100)),
                          {"type": "GridLayoutGroup", "cellSize": [95, 95], "spacing": [6, 6],
                           "constraint": "FixedColumnCount", "constraintCount": 3}]),
        ],
    }


def popup_daily():
    slots = []
    for day in range(7):
        base = "Panel/PageView/Viewport/Slots/Day%d" % (day + 1)
        slots.append(node("Day%d" % (day + 1), [
            rect("left", (0, 0), (360, 380)),
            {"type": "LayoutElement", "preferredWidth": 360, "minWidth": 360},
            {"type": "ItemDaily", "Icon": base + "/Icon", "LopPhu": base + "/Taken", "BgClaim": base + "/BgClaim",
             "Bg": base + "/Bg"},
        ], [
            node("Bg", [rect("stretch", (0, 0), (-20, -20)), image(style="tile", raycastTarget=False)]),
            node("BgClaim", [rect("stretch", (0, 0), (-20, -20)),
                             image(color="#7ad36a", radius=30, raycastTarget=False)], active=False),
            node("DayLabel", [rect("top", (0, -20), (300, 60)), text("DAY %d" % (day + 1), "heading", 44)]),
            node("Icon", [rect("center", (0, -20), (220, 220)), image(raycastTarget=False, preserveAspect=True)]),
            node("Taken", [rect("stretch", (0, 0), (-20, -20)), image(color="#0b143099", radius=30,
                                                                   raycastTarget=False)],
                 [node("Check", [rect("stretch"), text("\u2713", "title", 120)])], active=False),
        ]))
    page = {
        "name": "PageView",
        "components": [rect("center", (0, 10), (380, 400)), image(style="panelInner"),
                       {"type": "ScrollRect", "content": "Viewport/Slots", "viewport": "Viewport",
                        "horizontal": True, "vertical": False, "movementType": "Clamped", "inertia": False}],
        "children": [node("Viewport", [rect("stretch", (0, 0), (-20, -20)),
                                       image(color="#00000000", raycastTarget=True)],
                          [node("Slots", [rect("leftStretch", (0, 0), (0, 0), pivot=[0, 0.5]),
                                          {"type": "HorizontalLayoutGroup", "spacing": 0,
                                           "childControlWidth": True, "childControlHeight": True,
                                           "childForceExpandWidth": False, "childForceExpandHeight": True},
                                          {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                                slots)])],
    }
    return {
        "name": "PopupDaily", "layer": 5,
        "components": [
            {"type": "RectTransform", "preset": "stretch"},
            {"type": "PopupDaily", "dataDailies": ["Panel/PageView/Viewport/Slots/Day%d" % (d + 1) for d in range(7)],
             "ClaimBnt": "Panel/Claim", "EarlyClaimBnt": "Panel/ClaimEarly", "PageView": "Panel/PageView"},
        ],
        "children": [
            node("Blocker", [rect("stretch"), image(style="blocker")]),
            node("Panel", [rect("center", (0, 0), (1000, 760)), image(style="panel")], [
                node("Header", [rect("top", (0, 50), (720, 120)), image(style="header", raycastTarget=False)],
                     [node("Title", [rect("stretch", (0, 4)), text("DAILY GIFT", "title", 64)])]),
                page,
                button("Prev", "center", (-300, 10), (110, 110), "\u25c0", "PrevPage", component="PopupDaily",
                       style="accent", label_size=48),
                button("Next", "center", (300, 10), (110, 110), "\u25b6", "NextPage", component="PopupDaily",
                       style="accent", label_size=48),
                button("Claim", "bottom", (0, 40), (360, 120), "CLAIM", "TakeReward", component="PopupDaily",
                       style="confirm", label_size=48),
                button("ClaimEarly", "bottom", (0, 40), (360, 120), "GET NOW", "TakeRewardEarly",
                       component="PopupDaily", style="primary", label_size=44),
                button("Close", "topRight", (30, 30), (100, 100), "\u2715", "OnCloseBtnClick",
                       component="PopupDaily", style="danger", label_size=48),
            ]),
        ],
    }


def root_paths(tree):
    """Scroll views name their parts by path from the template's root."""
    def walk(n, path):
        for c in n.get("components", []):
            if c["type"] == "ScrollRect":
                for key in ("content", "viewport"):
                    c[key] = path + "/" + c[key] if path else c[key]
        for child in n.get("children", []):
            walk(child, (path + "/" if path else "") + child["name"])
    walk(tree, "")
    return tree


def dump(rel, tree):
    root_paths(tree)
    path = os.path.join("assets", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    dump("Templates/UI/Screens/ScreenMain.json", screen_main())
    dump("Templates/UI/TestUI.json", icon())
    dump("Templates/UI/TabList.json", tab_list())
    dump("Templates/Popups/PopupDaily.json", popup_daily())
