#!/usr/bin/env python3
"""Writes battle mode's screen template and its catalogue icon ("TapBattleMode"), in the sandbox
screen's style. Run from the repository root; the output is committed."""
import copy

from gen_sandbox_ui import button, call, dump, icon, image, node, rect, scroll_list, text

TABS = [("UNIT", "UNIT"), ("MELEE", "MELEE"), ("RANGE", "RANGE"), ("BOMB", "BOMB"), ("CLOTHES", "CLOTH")]
SCREEN = "ScreenBattleMode"


def screen_battle_mode():
    # Left: the catalogue of fighters and what they fight with.
    tab_buttons = [button("Tab" + tab, "topLeft", (8, -8 - i * 80), (112, 72), label, "OpenList", tab,
                          style="tile", label_size=24, component=SCREEN)
                   for i, (tab, label) in enumerate(TABS)]
    tabs = node("Tabs", [rect("leftStretch", (0, -44), (128, -200), pivot=[0, 0.5]),
                         image(style="panel", color="#0b1430cc", raycastTarget=True)], tab_buttons)
    list_view = scroll_list("ListView", "stretch", (0, 0), (0, 0), "ListContainer")
    list_panel = node("ListPanel", [rect("leftStretch", (128, -44), (352, -200), pivot=[0, 0.5]),
                                    image(style="panel", color="#22305acc")], [list_view])
    arrow = node("ListToggle", [rect("topLeft", (490, -90), (84, 84)), image(style="accent"),
                                {"type": "Button", "style": "default", "pressScale": 0.94,
                                 "onClick": [call(SCREEN, "UpdateHideList")]}],
                 [node("Arrow", [rect("stretch", (0, 0), (0, 0), localRotation=-90),
                                 text("\u25b6", "button", 40)])])
    left = node("LeftSide", [rect("stretch")], [tabs, list_panel, arrow])

    # Right: the time and world controls in one column.
    controls = [("SlowButton", "SLOW", "TimeSlow"), ("PauseButton", "PAUSE", "TimePause"),
                ("ZoomButton", "ZOOM", "ZoomCamBattle"), ("UndoButton", "UNDO", "ReturnSpawn"),
                ("DeleteButton", "DEL", "ClearSelectedObj")]
    control_nodes = []
    for i, (name, label, method) in enumerate(controls):
        extra = None
        if name in ("SlowButton", "PauseButton"):
            extra = [node("Effect", [rect("stretch", (0, 0), (14, 14)),
                                     image(color="#ffd21a00", outlineWidth=6, outlineColor="#ffd21a",
                                           radius=34, raycastTarget=False)], active=False)]
        control_nodes.append(button(name, "topRight", (-24, -170 - i * 124), (112, 112), label, method,
                                    style="primary", label_size=26, children=extra, component=SCREEN))
    controls_node = node("Controls", [rect("stretch")], control_nodes)

    # Bottom centre: start the fight, or clear the arena for the next one.
    fight = node("Fight", [rect("stretch")], [
        button("StartBattleButton", "bottom", (0, 24), (380, 112), "START", "SetBattle", style="confirm",
               label_size=56, component=SCREEN),
        button("NewBattleButton", "bottom", (0, 24), (380, 112), "NEW BATTLE", "NewBattle", style="danger",
               label_size=46, component=SCREEN, active=False),
    ])

    hide = node("HideButton", [rect("bottomRight", (-24, 24), (112, 112)), image(style="accent"),
                               {"type": "Button", "style": "default", "pressScale": 0.94,
                                "onClick": [call(SCREEN, "HidenList")]}],
                [node("IconOn", [rect("stretch"), text("HIDE", "button", 26)]),
                 node("IconOff", [rect("stretch"), text("SHOW", "button", 26)], active=False)])

    top = node("TopBar", [rect("topStretch", (0, 0), (0, 150)),
                          image(color="#0b143080", gradient="#ffffff00", raycastTarget=False)], [
        button("Back", "topLeft", (24, -24), (112, 112), "\u25c0", "BackToMenu", component="ScreenBase",
               style="accent", label_size=56),
        node("Ribbon", [rect("top", (0, -30), (560, 100)), image(style="header", raycastTarget=False)],
             [node("Title", [rect("stretch", (0, 4)), text("BATTLE", "title", 56)])]),
        button("Pause", "topRight", (-24, -24), (112, 112), "II", "OpenPause", component="ScreenBase",
               style="primary", label_size=48),
    ])
    name_label = node("NameLabel", [rect("top", (0, -170), (620, 70)), text("", "heading", 48)], active=False)
    normal = node("NormalInterface", [rect("stretch")], [left, controls_node, fight, top, hide])
    pivot = node("PivotActivityPopup", [rect("right", (-300, 0), (10, 10))])

    return {
        "name": SCREEN, "layer": 5,
        "components": [
            {"type": "RectTransform", "preset": "stretch"},
            {"type": SCREEN,
             "ListPanel": "NormalInterface/LeftSide/ListPanel",
             "ListView": "NormalInterface/LeftSide/ListPanel",
             "ListScroll": "NormalInterface/LeftSide/ListPanel/ListView",
             "ListContainer": "NormalInterface/LeftSide/ListPanel/ListView/Viewport/ListContainer",
             "ParentHiden": ["NormalInterface/LeftSide", "NormalInterface/Controls", "NormalInterface/Fight",
                             "NormalInterface/TopBar"],
             "IconInterfaceOn": "NormalInterface/HideButton/IconOn",
             "IconInterfaceOff": "NormalInterface/HideButton/IconOff",
             "Arrow": "NormalInterface/LeftSide/ListToggle/Arrow",
             "NameLabel": "NameLabel",
             "SlowEffect": "NormalInterface/Controls/SlowButton/Effect",
             "PauseEffect": "NormalInterface/Controls/PauseButton/Effect",
             "SlowButton": "NormalInterface/Controls/SlowButton",
             "PauseButton": "NormalInterface/Controls/PauseButton",
             "NormalInterface": "NormalInterface",
             "PivotActivityPopup": "PivotActivityPopup",
             "StartBattleBnt": "NormalInterface/Fight/StartBattleButton",
             "NewBattleBnt": "NormalInterface/Fight/NewBattleButton",
             "TabListTemplate": "UI/TabList",
             "OnColorButton": "#ffd21a",
             "OffColorButton": "#ff8c1a",  # the buttons' own orange (primary)
             "ItemOffset": [8, 8, 6, 6],
             "UtilityOffset": [6, 6, 6, 6],
             "PowerConfig": ["PowerWire", "Battery", "TimerSwitch"],
             "Monster": ["Zombie", "Skeleton", "Giant"]},
        ],
        "children": [normal, name_label, pivot],
    }


def tap_battle_mode():
    tap = copy.deepcopy(icon())
    tap["name"] = "TapBattleMode"
    for c in tap["components"]:
        if c["type"] == "Button":
            c["onClick"] = [call("DataTapBattleMode", "OnClick")]
        if c["type"] == "DataTap":
            c["type"] = "DataTapBattleMode"
    return tap


if __name__ == "__main__":
    dump("Templates/UI/Screens/ScreenBattleMode.json", screen_battle_mode())
    dump("Templates/UI/TapBattleMode.json", tap_battle_mode())
